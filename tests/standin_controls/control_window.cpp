/*
 * Hosts controls under test in one top-level window and logs the notifications they send. The
 * constructor registers the classes, publishes the object in `current` and creates the window; Add
 * then puts controls into it. Procedure is static and finds its object through `current`, so one
 * object should be alive at a time.
 */
#include "control_window.h"

#include "host/control_messages.h"
#include "host/cvnusr32.h"
#include "standin/controls/custom_controls.h"

namespace ui_test {

namespace {

const char kClassName[] = "UiTestControlWindow";
ControlWindow* current = nullptr;

} // namespace

ControlWindow::ControlWindow() {
    standin::RegisterHostControls();
    // A class name can be registered once per process, so the static initializer keeps later
    // objects from trying again.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
    current = this;
    window_ = CreateWindowExA(0, kClassName, "controls", WS_OVERLAPPED, 0, 0, 300, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
}

ControlWindow::~ControlWindow() {
    DestroyWindow(window_);
    current = nullptr;
}

HWND ControlWindow::Add(const char* className, int id, int width, int height) {
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 10, 10, width, height, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK ControlWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (current == nullptr ||
        (message != WM_VSCROLL && message != WM_HSCROLL && message != CVM_ENV_POINTINFO)) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // For CVM_ENV_POINTINFO lParam is a packed point, not a window, so the class lookup is skipped
    // and value stays 0.
    HWND control = reinterpret_cast<HWND>(lParam);
    LONG value = 0;
    char name[32] = "";
    if (message != CVM_ENV_POINTINFO) {
        GetClassNameA(control, name, sizeof name);
        if (lstrcmpiA(name, CV_SPINNER_CLASS) == 0) {
            // The spinner steps from spinnerCurrent; the other two procedures take no start value.
            value = Spinner_DefScrollProc(message, wParam, control, 1, 10, current->spinnerCurrent);
        } else if (lstrcmpiA(name, CV_FADER_CLASS) == 0) {
            value = Fader_DefScrollProc(message, wParam, control, 1, 10);
        } else {
            value = Trackbar_DefScrollProc(message, wParam, control, 1, 0);
        }
    }
    current->heard_.push_back({message, wParam, control, lParam, value});
    return 0;
}

} // namespace ui_test
