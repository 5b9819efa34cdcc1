// A parent window for the custom-control tests: it answers its controls'
// notifications as a tool's dialog does (the scroll procedure's value for
// WM_VSCROLL and WM_HSCROLL, the point for 0x618) and keeps what it heard.
#pragma once

#include <windows.h>

#include <vector>

namespace ui_test {

struct Notification {
    UINT message;
    WPARAM wParam;
    HWND control;  // lParam of the scroll notifications
    LPARAM lParam; // lParam as sent
    LONG newValue; // what the scroll procedure returned during the notification
};

class ControlWindow {
  public:
    ControlWindow();
    ~ControlWindow();
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND window() const { return window_; }
    // A child control of `className` with id `id`, its client area width x height.
    HWND Add(const char* className, int id, int width = 40, int height = 80);
    std::vector<Notification>& heard() { return heard_; }
    // The value a spinner's notification starts from (the dialog's record).
    LONG spinnerCurrent = 0;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    std::vector<Notification> heard_;
};

} // namespace ui_test
