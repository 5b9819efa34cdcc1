// The STATIC control: a text (kept by the default procedure) and a font.
#include "win32/window_core.h"

#include <unordered_map>

namespace {

std::unordered_map<HWND, HFONT>& Fonts() {
    static std::unordered_map<HWND, HFONT> fonts;
    return fonts;
}

} // namespace

namespace win32 {

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        return Guarded<LRESULT>(0, [&]() -> LRESULT {
            Fonts()[window] = reinterpret_cast<HFONT>(wParam);
            return 0;
        });
    case WM_GETFONT: {
        auto it = Fonts().find(window);
        return it != Fonts().end() ? reinterpret_cast<LRESULT>(it->second) : 0;
    }
    case WM_NCDESTROY:
        Fonts().erase(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace win32
