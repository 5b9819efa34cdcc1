// The host's custom controls, as window classes that a tool's dialog template
// names: CvSpinner (up/down arrows beside an edit), CvFader (a vertical level
// slider, maximum at the top), CvTrackbar (a horizontal slider), CvEnvelope
// (the breakpoint-envelope editor) and CvStatic (a text or a bitmap). Their
// messages are those of host/control_messages.h. The classes are global
// (CS_GLOBALCLASS), so a template in any module can create them; they are
// registered by the first PresetDialogBox call, or by RegisterHostControls
// for a host that creates a tool's dialog itself. Natively nothing is drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace standin {

// Registers the custom control classes and the preset dialog's frame class,
// once per process; later calls do nothing. False if a class could not be
// registered.
bool RegisterHostControls();

// Messages by which the stand-in host plays a user's actions on its controls
// (beyond the tool-facing messages of host/control_messages.h).
// wParam: scroll code, lParam: thumb position. The control moves its thumb for
// SB_THUMBTRACK and SB_THUMBPOSITION, then notifies its parent with
// WM_VSCROLL (spinner, fader) or WM_HSCROLL (trackbar), MAKEWPARAM(code,
// position) and its own window as lParam.
constexpr UINT CVM_USER_SCROLL = 0x6E0;
// Envelope editor: the mouse is over (position wParam, level lParam); the
// editor sends 0x618 with MAKELPARAM(position, level) to its notify window.
constexpr UINT CVM_USER_POINT = 0x6E1;

// What a spinner, fader or trackbar holds (false for any other window).
struct RangeControlInfo {
    LONG minimum;
    LONG maximum;
    LONG value;
    HWND buddy;     // spinner: the coupled edit, or null
    LONG buddyKind; // spinner: 8 times in ms, 12 frequencies in hundredths of Hz
};
bool GetRangeControlInfo(HWND control, RangeControlInfo* info);

struct EnvelopeInfo {
    LONG levelMinimum;
    LONG levelMaximum;
    LONG positionMinimum;
    LONG positionMaximum;
    LONG maxPoints;
    HWND notifyWindow;           // null: the parent
    std::vector<int32_t> points; // position, level, position, level, ...
};
bool GetEnvelopeInfo(HWND control, EnvelopeInfo* info);

// A CvStatic's bitmap (module and id from message 0x600); false for any
// other window. A static that was never given one shows its text: id 0.
bool GetStaticBitmap(HWND control, HINSTANCE* module, LONG* bitmapId);

} // namespace standin
