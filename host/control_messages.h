// Window classes and messages of the host's custom controls.
#pragma once

#include <windows.h>

#define CV_SPINNER_CLASS "CvSpinner"
#define CV_FADER_CLASS "CvFader"
#define CV_TRACKBAR_CLASS "CvTrackbar"
#define CV_ENVELOPE_CLASS "CvEnvelope"
#define CV_STATIC_CLASS "CvStatic"

// Spinners, faders and trackbars.
constexpr UINT CVM_GETVALUE = 0x600; // fader, trackbar: returns the value
constexpr UINT CVM_SETMIN = 0x604;   // lParam: lower bound
constexpr UINT CVM_SETMAX = 0x605;   // lParam: upper bound
constexpr UINT CVM_SETVALUE = 0x606; // wParam 1, lParam: value, shown
constexpr UINT CVM_SETBUDDY = 0x60D; // wParam: edit window, lParam: 8 times, 12 frequencies

// Spinner scroll codes beyond the standard ones: the user starts (8) or
// continues (9) pressing, and the dialog takes over typed text first.
constexpr WORD CV_SB_SPINSTART = 8;
constexpr WORD CV_SB_SPINREPEAT = 9;

// The envelope editor.
constexpr UINT CVM_ENV_SETMAXPOINTS = 0x601; // lParam: at most this many points
constexpr UINT CVM_ENV_GETPOINTS = 0x603;    // wParam: room, lParam: points; returns the count
constexpr UINT CVM_ENV_SETPOINTS = 0x604;    // wParam: count, lParam: points
constexpr UINT CVM_ENV_SETLEVELMIN = 0x607;
constexpr UINT CVM_ENV_SETLEVELMAX = 0x609;
constexpr UINT CVM_ENV_SETPOSMIN = 0x60b;
constexpr UINT CVM_ENV_SETPOSMAX = 0x60d;
constexpr UINT CVM_ENV_NOTIFYWINDOW = 0x618; // lParam: window receiving 0x618 notifications
constexpr UINT CVM_ENV_POINTINFO = 0x618;    // to the dialog: lParam position | level << 16

// The static picture control.
constexpr UINT CVM_STATIC_SETBITMAP = 0x600; // wParam: module, lParam: bitmap id
