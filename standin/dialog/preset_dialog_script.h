// The stand-in preset dialog plays a script of user actions given by the
// hosting program: the next PresetDialogBox call takes the script set here.
// Each action acts on the tool's dialog as a user would (through the controls'
// own messages and notifications); the host's messages 0x600..0x604 go to the
// dialog procedure as the real preset dialog sends them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin {

struct DialogAction {
    enum Kind {
        LoadPreset,    // built-in preset `value`: 0x600 value, then 0x601
        LoadStored,    // the stored preset named `text` (parsed by the field format) into
                       // the record, its name into presetName, then 0x601
        SaveStored,    // reads the controls (0x600 0xFFFF) into a copy of the record and
                       // stores the copy as `text`
        TypeText,      // sets the text of edit `control` to `text` (as typed: limit, case)
        PickCombo,     // selects entry `value` of combo `control` and notifies CBN_SELCHANGE
        PickComboText, // selects the entry whose text is `text`
        Click,         // clicks button or radio button `control` (BN_CLICKED)
        Scroll,        // scroll notification from custom control `control`: code `value`
                       // (SB_LINEUP, ..., 8, 9), thumb position `position`
        Drag,          // moves fader/trackbar `control` to `position` and notifies
                       // SB_THUMBTRACK, then SB_THUMBPOSITION
        SetKey,        // GetKeyState(`value`) returns `position` from now on (native only)
        Key,           // key `value` (a virtual key) pressed where the keys are, with the
                       // modifiers in `position` (kKeyShift, kKeyCtrl, kKeyAlt), through
                       // the frame's own keys and then the dialog manager (native only)
        EnvelopePoint, // envelope `control` reports point (position `value`, level `position`)
        Tick,          // lets `value` milliseconds of timers pass, in 10 ms steps
        Inspect,       // calls `inspect` with the dialog window
        Preview,       // 0x604 with a copy of the record read from the controls
        Interact,      // hands the dialog to the person at the screen: the preset list
                       // filled, the host's column answering (load, save, delete,
                       // preview, OK, Cancel) until the dialog is closed or `value`
                       // milliseconds have passed (0: no limit; natively, where no one
                       // is at the screen, the time passes and what was clicked in the
                       // column is done, and without a limit the dialog is cancelled)
        Accept,        // 0x600 0xFFFF into the record, 0x602, and close with success
        Cancel,        // close, cancelled
    };
    Kind kind;
    int control = 0;
    int32_t value = 0;
    int32_t position = 0;
    std::string text{};
    std::function<void(HWND dialog)> inspect{};
};

// The modifiers of a Key action.
constexpr int32_t kKeyShift = 1;
constexpr int32_t kKeyCtrl = 2;
constexpr int32_t kKeyAlt = 4;

using DialogScript = std::vector<DialogAction>;

// The script of the next PresetDialogBox call, played after the record has
// been shown (0x601). With no script the dialog is accepted as shown; a script
// that ends without Accept or Cancel cancels. An action that cannot be played
// is skipped and noted in the outcome's `error`.
void SetDialogScript(DialogScript script);

// What the last PresetDialogBox call saw.
struct DialogOutcome {
    bool ran = false; // the dialog was created
    bool accepted = false;
    std::vector<unsigned char> record; // accepted: the record as the tool got it back
    std::vector<LONG_PTR> results;     // DWLP_MSGRESULT after each host message, in order
    std::string error;                 // why a script step could not be played, if any
    std::string previewStatus;         // what the column said of the last preview ("": none)
};
const DialogOutcome& LastDialogOutcome();

} // namespace standin
