// Window geometry. Each window has a rectangle in its parent's client
// coordinates (a top-level window: on the screen). The client area lies
// inside the non-client frame of NonClientInsets: a 1-pixel border with
// WS_BORDER, and below it a caption bar of kCaptionHeight pixels with
// WS_CAPTION; other frame styles draw nothing and take no room.
#include "win32/window_core.h"

namespace win32 {

// The result holds four frame thicknesses (left, top, right, bottom), not a rectangle. With
// WS_CAPTION it is {1, 1 + kCaptionHeight, 1, 1}, because that style contains the WS_BORDER bit.
RECT NonClientInsets(DWORD style) {
    const LONG border = (style & WS_BORDER) != 0 ? 1 : 0;
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a test for
    // nonzero would give a caption bar to a window that has only a border.
    const LONG caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
    return {border, border + caption, border, border};
}

// Climbs the parent chain by recursion, each level adding its own corner and insets. A frameless
// child at (10, 20) in a top-level window at (100, 50) with WS_BORDER gets (101, 51) + (10, 20) =
// (111, 71).
POINT ClientOriginOnScreen(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    if (IsChildWindow(window)) {
        if (const Window* parent = FindWindowRecord(window.parent)) {
            const POINT parentOrigin = ClientOriginOnScreen(*parent);
            origin.x += parentOrigin.x;
            origin.y += parentOrigin.y;
        }
    }
    const RECT insets = NonClientInsets(window.style);
    return {origin.x + insets.left, origin.y + insets.top};
}

} // namespace win32

namespace {

// Null stands for the screen and is valid; `valid` separates that (0, 0) from the one returned for
// a bad handle.
POINT OriginOrScreen(HWND window, bool& valid) {
    valid = true;
    if (window == nullptr) {
        return {0, 0};
    }
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        valid = false;
        return {0, 0};
    }
    return win32::ClientOriginOnScreen(*record);
}

// The front of the sibling list is the top of the z-order. The window is taken out and put back
// in, so it stays in the list once.
void PlaceInZOrder(win32::Window& window, HWND insertAfter) {
    if (insertAfter == window.handle) {
        return;
    }
    std::vector<HWND>& siblings = win32::Siblings(window);
    // Topmost and non-topmost both mean the front here; no separate topmost group is kept.
    const bool front =
        insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
    const bool back = insertAfter == HWND_BOTTOM;
    size_t target = 0;
    // The search comes before the removal, so an unknown `insertAfter` leaves the list untouched.
    if (!front && !back) {
        while (target < siblings.size() && siblings[target] != insertAfter) {
            ++target;
        }
        if (target == siblings.size()) {
            return; // not a sibling: the order stays
        }
    }
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (*it == window.handle) {
            siblings.erase(it);
            break;
        }
    }
    if (front) {
        siblings.insert(siblings.begin(), window.handle);
    } else if (back) {
        siblings.push_back(window.handle);
    } else {
        // The index is searched again because the removal may have shifted it: moving A after C in
        // [A, B, C] first leaves [B, C], where C is at 1 and no longer at 2.
        size_t after = 0;
        while (after < siblings.size() && siblings[after] != insertAfter) {
            ++after;
        }
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(after + 1), window.handle);
    }
}

} // namespace

// The stored rectangle is relative to the parent's client area, so a child is shifted by the
// parent's client origin; its own insets stay out, as the frame is part of the result.
extern "C" BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    POINT offset{0, 0};
    if (win32::IsChildWindow(*record)) {
        if (win32::Window* parent = win32::FindWindowRecord(record->parent)) {
            offset = win32::ClientOriginOnScreen(*parent);
        }
    }
    *rect = {record->rect.left + offset.x, record->rect.top + offset.y,
             record->rect.right + offset.x, record->rect.bottom + offset.y};
    return TRUE;
}

// Left and top are 0, so right and bottom are the client size. A frame larger than the window
// gives 0: a bordered window 1 pixel wide would come to 1 - 1 - 1 = -1.
extern "C" BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || rect == nullptr) {
        return FALSE;
    }
    const RECT insets = win32::NonClientInsets(record->style);
    const LONG width = record->rect.right - record->rect.left - insets.left - insets.right;
    const LONG height = record->rect.bottom - record->rect.top - insets.top - insets.bottom;
    *rect = {0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
    return TRUE;
}

extern "C" BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = win32::ClientOriginOnScreen(*record);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

extern "C" BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || point == nullptr) {
        return FALSE;
    }
    const POINT origin = win32::ClientOriginOnScreen(*record);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// From the client coordinates of `from` to those of `to` (null: the screen).
// Returns the horizontal shift in the low word and the vertical in the high.
extern "C" int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    // Both handles are resolved before a point changes, so a bad one returns 0 with the points
    // untouched. Two equal origins also return 0.
    bool fromValid = false;
    bool toValid = false;
    const POINT source = OriginOrScreen(from, fromValid);
    const POINT target = OriginOrScreen(to, toValid);
    if (!fromValid || !toValid) {
        return 0;
    }
    // From origin (101, 51) to origin (111, 71) the shift is (-10, -20).
    const LONG dx = source.x - target.x;
    const LONG dy = source.y - target.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Each half keeps only 16 bits, so a shift of -10 is 0xFFF6 in the low word and must be read
    // back as signed.
    return MAKELONG(dx, dy);
}

// Position, size, z-order and visibility; WM_MOVE and WM_SIZE follow a change.
extern "C" BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width,
                                    int height, UINT flags) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return FALSE;
    }
    // The old rectangle is kept to decide later which messages are due.
    const RECT before = record->rect;
    RECT after = before;
    if ((flags & SWP_NOMOVE) == 0) {
        after.left = x;
        after.top = y;
    }
    const LONG newWidth =
        (flags & SWP_NOSIZE) != 0 ? before.right - before.left : (width > 0 ? width : 0);
    const LONG newHeight =
        (flags & SWP_NOSIZE) != 0 ? before.bottom - before.top : (height > 0 ? height : 0);
    // Recomputed even with SWP_NOSIZE, so that a pure move carries the far edges along.
    after.right = after.left + newWidth;
    after.bottom = after.top + newHeight;
    // Stored before the messages go out, so a handler that asks for the geometry sees the new one.
    record->rect = after;
    if ((flags & SWP_NOZORDER) == 0) {
        PlaceInZOrder(*record, insertAfter);
    }
    // Showing wins when both flags are given.
    if ((flags & SWP_SHOWWINDOW) != 0) {
        record->style |= WS_VISIBLE;
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        record->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
    const RECT insets = win32::NonClientInsets(record->style);
    const bool moved = after.left != before.left || after.top != before.top;
    const bool sized =
        newWidth != before.right - before.left || newHeight != before.bottom - before.top;
    // WM_MOVE reports the corner of the client area, not of the window, hence the insets.
    if (moved) {
        SendMessageA(window, WM_MOVE, 0,
                     MAKELPARAM(after.left + insets.left, after.top + insets.top));
    }
    // The WM_MOVE handler may have destroyed the window, so it is looked up again and `record` is
    // not used from here on.
    if (sized && win32::FindWindowRecord(window) != nullptr) {
        RECT client{};
        // Reads the current record, so WM_SIZE includes a resize made by the WM_MOVE handler.
        GetClientRect(window, &client);
        SendMessageA(window, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    return TRUE;
}

extern "C" BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    (void)repaint;
    // Without SWP_NOZORDER the null `insertAfter` would equal HWND_TOP and raise the window.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Right and bottom are outside: {0, 0, 10, 10} contains (9, 9) but not (10, 9). An empty rectangle
// contains no point.
extern "C" BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
           point.y >= rect->top && point.y < rect->bottom;
}
