// Inside the custom controls: the state each control window keeps (behind
// GWLP_USERDATA, from WM_CREATE to WM_DESTROY), and the window procedures
// that control_classes.cpp registers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <new>
#include <vector>

namespace standin {

enum class ControlKind { Spinner, Fader, Trackbar, Envelope, Static };

// What the left mouse button holds on a spinner, fader or trackbar, from the
// press until it goes up: nothing, a fader's or trackbar's thumb being
// dragged, or a step (a spinner's half, the track beside a thumb) that
// repeats while held.
enum class RangePress { None, Thumb, Step };

// Spinners, faders and trackbars: a value within a range.
struct RangeControlState {
    LONG minimum = 0;
    LONG maximum = 100;
    LONG value = 0;
    // While the control reports its own thumb (SB_THUMBTRACK, SB_THUMBPOSITION)
    // the whole 32-bit position, of which the notification carries 16 bits.
    bool reportingThumb = false;
    LONG thumb = 0;
    HWND buddy = nullptr;
    LONG buddyKind = 0;
    // The mouse and the wheel (range_input.cpp).
    RangePress press = RangePress::None;
    WORD pressCode = 0;          // Step: the scroll code repeated while held
    bool pressRepeating = false; // Step: the repeat delay has passed
    bool pointerInside = true;   // Step: the pointer is where the press began to step
    LONG pointer = 0;            // Step on a fader or trackbar: the pointer along the track, pixels
    LONG grabOffset = 0;         // Thumb: the pointer's distance from the thumb's leading edge
    LONG dragValue = 0;          // Thumb: the value last reported
    int wheelRest = 0;           // wheel turn not yet a whole step (WHEEL_DELTA)
};

struct EnvelopeState {
    LONG levelMinimum = 0;
    LONG levelMaximum = 100;
    LONG positionMinimum = 0;
    LONG positionMaximum = 100;
    LONG maxPoints = 8;
    HWND notifyWindow = nullptr;
    std::vector<int32_t> points; // position, level pairs
    // Editing by the mouse and the keys (envelope_editing.h).
    int selected = -1;     // the point that the keys move and Delete removes; -1: none
    bool dragging = false; // the selected point follows the mouse
    POINT grab{0, 0};      // dragging: the pointer's offset from the point's pixel
};

struct StaticState {
    HINSTANCE module = nullptr;
    LONG bitmapId = 0;
    HFONT font = nullptr;
};

// Upper bound of an envelope's point count, whatever 0x601 asks for.
constexpr LONG kEnvelopePointLimit = 64;

// The control's kind, from its class name; false for other windows.
bool ControlKindOf(HWND window, ControlKind* kind);
// The state of a spinner, fader or trackbar; null for any other window.
RangeControlState* RangeStateOf(HWND control);
EnvelopeState* EnvelopeStateOf(HWND control);
StaticState* StaticStateOf(HWND control);

// WM_CREATE: a fresh state behind GWLP_USERDATA; -1 (the creation fails)
// when there is no memory for it.
template <class State> LRESULT CreateControlState(HWND window) {
    State* created = new (std::nothrow) State();
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    return created != nullptr ? 0 : -1;
}

// WM_DESTROY: the state goes with the window.
template <class State> LRESULT DestroyControlState(HWND window, State* state) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    delete state;
    return 0;
}

// A mouse message's point in client coordinates (signed: it may lie outside
// while the mouse is captured), and a window's client area.
inline POINT PointOf(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}
inline RECT ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// `value` brought into the control's range (the minimum wins when the range
// is upside down).
LONG ClampToRange(const RangeControlState& state, int64_t value);
// Sets the value (clamped) and redraws.
void SetRangeValue(HWND control, RangeControlState* state, int64_t value);

// The user pressed, dragged or typed: a drag moves the thumb first; then the
// parent hears of it, with the full position kept for the scroll procedure.
// The parent may destroy the control meanwhile: fetch its state again after.
void ReportUserScroll(HWND window, ControlKind kind, WORD code, LONG position);

// A range control's mouse, wheel, key and timer messages (range_input.cpp);
// false when `message` is none of them.
bool RangeInput(ControlKind kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                LRESULT* result);
// One step of a spinner as a press of its arrow gives it: the press-start code
// (or, with `repeat`, the auto-repeat code) and then `code`.
void SpinOnce(HWND spinner, WORD code, bool repeat);
// The spinner's coupled edit passes Up, Down, Page Up and Page Down to the
// spinner (spinner_coupling.cpp). Coupling again replaces the edit; a null
// edit, or the spinner's WM_DESTROY, ends the coupling.
void CoupleSpinnerEdit(HWND spinner, HWND edit);

LRESULT CALLBACK SpinnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TrackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EnvelopeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PresetFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PreviewWaveProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module whose instance the host's classes are registered with.
HINSTANCE HostInstance();
extern const char kPresetFrameClass[];
extern const char kPreviewWaveClass[]; // the frame's picture of the last preview

} // namespace standin
