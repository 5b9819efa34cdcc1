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
};

struct EnvelopeState {
    LONG levelMinimum = 0;
    LONG levelMaximum = 100;
    LONG positionMinimum = 0;
    LONG positionMaximum = 100;
    LONG maxPoints = 8;
    HWND notifyWindow = nullptr;
    std::vector<int32_t> points; // position, level pairs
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

// `value` brought into the control's range (the minimum wins when the range
// is upside down).
LONG ClampToRange(const RangeControlState& state, int64_t value);
// Sets the value (clamped) and redraws.
void SetRangeValue(HWND control, RangeControlState* state, int64_t value);

LRESULT CALLBACK SpinnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TrackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EnvelopeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PresetFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The module whose instance the host's classes are registered with.
HINSTANCE HostInstance();
extern const char kPresetFrameClass[];

} // namespace standin
