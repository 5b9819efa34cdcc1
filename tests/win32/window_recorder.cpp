/*
 * Keeps one log of window messages for the whole process, filled by the Recorder class's procedure
 * and read by the tests, whole or by window. It grows until a test clears it.
 */
#include "tests/win32/window_recorder.h"

std::vector<RecordedMessage>& RecordedMessages() {
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::vector<UINT> MessagesOf(HWND window) {
    std::vector<UINT> messages;
    for (const RecordedMessage& m : RecordedMessages()) {
        if (m.window == window) {
            messages.push_back(m.message);
        }
    }
    return messages;
}

namespace {

LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the default handling, so messages sent from inside DefWindowProcA come after
    // the one that caused them.
    RecordedMessages().push_back({window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

LPCSTR RecorderClass() {
    // The static initializer registers the class on the first call and is skipped on later ones.
    static const ATOM atom = [] {
        WNDCLASSA description{};
        description.style = CS_GLOBALCLASS;
        description.lpfnWndProc = Record;
        description.cbWndExtra = 16;
        description.lpszClassName = "Recorder";
        return RegisterClassA(&description);
    }();
    (void)atom;
    return "Recorder";
}

HWND CreateRecorder(HWND parent, DWORD style, int id, RECT rect) {
    // The rectangle holds edges: {10, 10, 210, 110} makes a window 200 wide and 100 high.
    return CreateWindowExA(0, RecorderClass(), "", style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}
