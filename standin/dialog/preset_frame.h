// The preset dialog's frame: the top-level window that holds the tool's
// dialog (as a child, at the frame's client origin) and the host's column to
// its right, and control 70, the anchor beneath which the FM dialog hangs its
// configuration group. Internal to the stand-in UI library.
//
//   +------------------------------+-------------------+
//   | the tool's template          | Presets:          |
//   |                              | [name         v]  |
//   |                              | [Save] [Delete]   |
//   |                              | [Preview]         |
//   |------------------------------| (preview status)  |
//   |  control 70 (a rule)         | (preview picture) |
//   |  what the tool hangs below   |                   |
//   |                              |   [OK] [Cancel]   |
//   +------------------------------+-------------------+
#pragma once

#include <windows.h>

#include "standin/kernel/documents.h"
#include "standin/dialog/waveform_overview.h"

#include <string>
#include <vector>

namespace standin {

// The host's controls. The frame holds the column; control 70 lives in the
// tool's dialog (and, while the tool's WM_INITDIALOG runs, in the frame too, at
// the same place, so that the tool finds it in either window).
constexpr int kAnchorId = 70;
constexpr int kPresetListId = 71; // drop-down combo: built-in and saved presets, the name to save
constexpr int kSavePresetId = 72;
constexpr int kDeletePresetId = 73;
constexpr int kPreviewId = 74;
constexpr int kPreviewStatusId = 75; // what the last preview did
constexpr int kPresetLabelId = 76;
constexpr int kPreviewWaveId = 77; // the last preview's waveform (preview_wave.cpp)
// OK and Cancel are IDOK and IDCANCEL.

// The tool's template from `module`, made a child dialog without caption or
// frame at (0, 0); empty, with *error set, when the module has no such
// template.
std::vector<unsigned char> ChildDialogTemplate(HINSTANCE module, UINT templateId,
                                               std::string* error);

// The frame (hidden) with the host's column; null when it cannot be created.
HWND CreatePresetFrame(HWND parent, const char* title);

// Control 70 in `window` (the frame or the dialog), a rule across the dialog
// just below its template area; null when it cannot be created.
HWND CreateAnchor(HWND window, HWND dialog);

// After the tool's WM_INITDIALOG (the frame keeps `dialog` for its keys,
// standin/dialog/dialog_keys.h): the dialog grows to show every control the
// tool placed below its template, the column takes the dialog's height and
// the frame the size of both.
void LayOutPresetFrame(HWND frame, HWND dialog);

// Moves the frame to the middle of its owner (when it has a visible one) or of
// the screen's work area, its caption kept on the screen.
void CentrePresetFrame(HWND frame, HWND owner);

// The preset list drops down wide enough for its longest name.
void FitPresetListDrop(HWND frame);

// The preview picture shows `preview` (one column per pixel across it).
void ShowPreviewWave(HWND frame, const Document* preview);
// The preview status says `text`; beside the picture when `pictured`, else in
// the picture's place (the picture hidden), for a reason of several lines.
void ShowPreviewStatus(HWND frame, const std::string& text, bool pictured);
// What the preview picture shows; false when `control` is not one.
bool GetPreviewWave(HWND control, std::vector<WaveColumn>* columns, std::string* lengthText);

// What the person at the screen did in the frame since the last call: the ids
// of the column's controls with their notification codes (closing the frame
// counts as IDCANCEL).
struct FrameCommand {
    int id;
    int notification;
};
std::vector<FrameCommand> TakeFrameCommands();

} // namespace standin
