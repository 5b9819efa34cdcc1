// CvStatic: a text, or the bitmap resource named by message 0x600 (module in
// wParam, bitmap id in lParam). It keeps the font it is given.
#include "standin/controls/control_state.h"

#include "host/control_messages.h"

#include <new>

namespace standin {

namespace {

#if defined(_WIN32)
// Bitmaps are drawn with their magenta as the dialog's own colour: a mask of
// the magenta pixels, and the bitmap put in through it (XOR, AND, XOR).
constexpr COLORREF kTransparentColour = RGB(255, 0, 255);

void DrawKeyedBitmap(HDC dc, HBITMAP bitmap, const RECT& client) {
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    // Only the bitmap's own pixels: beyond them the control keeps its colour.
    const RECT area = {0, 0, size.bmWidth < client.right ? size.bmWidth : client.right,
                       size.bmHeight < client.bottom ? size.bmHeight : client.bottom};
    HDC colour = CreateCompatibleDC(dc);
    HDC mask = CreateCompatibleDC(dc);
    HBITMAP maskBitmap = CreateBitmap(area.right, area.bottom, 1, 1, nullptr);
    HGDIOBJ oldColour = SelectObject(colour, bitmap);
    HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
    SetBkColor(colour, kTransparentColour); // magenta becomes 1 in the mask
    BitBlt(mask, 0, 0, area.right, area.bottom, colour, 0, 0, SRCCOPY);
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, 0, 0, area.right, area.bottom, colour, 0, 0, SRCINVERT);
    BitBlt(dc, 0, 0, area.right, area.bottom, mask, 0, 0, SRCAND);
    BitBlt(dc, 0, 0, area.right, area.bottom, colour, 0, 0, SRCINVERT);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SelectObject(mask, oldMask);
    SelectObject(colour, oldColour);
    DeleteObject(maskBitmap);
    DeleteDC(mask);
    DeleteDC(colour);
}

void PaintStatic(HWND window, const StaticState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HBITMAP bitmap =
        state.bitmapId != 0 ? LoadBitmapA(state.module, MAKEINTRESOURCEA(state.bitmapId)) : nullptr;
    if (bitmap != nullptr) {
        DrawKeyedBitmap(dc, bitmap, client);
        DeleteObject(bitmap);
    } else {
        char text[256];
        GetWindowTextA(window, text, sizeof text);
        HGDIOBJ oldFont = state.font != nullptr ? SelectObject(dc, state.font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text, -1, &client, DT_LEFT | DT_NOPREFIX);
        if (oldFont != nullptr) {
            SelectObject(dc, oldFont);
        }
    }
    EndPaint(window, &paint);
}
#endif

} // namespace

LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return CreateControlState<StaticState>(window);
    }
    StaticState* state = StaticStateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        return DestroyControlState(window, state);
    case CVM_STATIC_SETBITMAP:
        state->module = reinterpret_cast<HINSTANCE>(wParam);
        state->bitmapId = static_cast<LONG>(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0) {
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
#if defined(_WIN32)
    case WM_PAINT:
        PaintStatic(window, *state);
        return 0;
#endif
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace standin
