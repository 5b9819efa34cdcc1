// The window tree: CreateWindowExA, DestroyWindow, IsWindow, IsChild, GetParent and
// GetWindow. Children keep their z-order in creation order (a new child goes
// to the bottom, so GW_CHILD is the first one created); SetWindowPos moves
// them. A top-level window created with a parent is owned by that parent's
// top-level ancestor.
#include "win32/window_core.h"

#include <memory>
#include <unordered_map>

namespace win32 {

namespace {

// The map owns each record through a unique_ptr, so a Window* keeps its address when the map
// rehashes and dies only when FreeTree erases the entry. Links between windows are kept as handles
// and looked up again at each use, so a stale link finds null, not freed memory.
struct WindowTable {
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel; // z-order, top first
    // Only ever grows, by 2 per creation (0x10010, 0x10012, ...), which is what keeps a dead
    // handle from naming a later window.
    uintptr_t nextHandle = 0x10010;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

// Climbs parent links to the first window without WS_CHILD. A top-level window yields itself; a
// link that finds no record yields null.
HWND TopLevelAncestor(HWND window) {
    Window* record = FindWindowRecord(window);
    while (record != nullptr && IsChildWindow(*record)) {
        record = FindWindowRecord(record->parent);
    }
    return record != nullptr ? record->handle : nullptr;
}

// Flags the whole subtree before a message goes out, so a handler that calls DestroyWindow on one
// of these windows gets FALSE, not a second teardown inside the first.
void MarkDestroying(Window& window) {
    window.destroying = true;
    for (HWND child : window.children) {
        if (Window* record = FindWindowRecord(child)) {
            MarkDestroying(*record);
        }
    }
}

// WM_DESTROY goes to a window before its children.
void SendDestroy(HWND window) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    // Looked up only after the message, because the handler runs arbitrary code and may have
    // removed the record.
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        return;
    }
    // A copy, since handlers called in the loop can change the live list and invalidate its
    // iterators.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (FindWindowRecord(child) != nullptr) {
            SendDestroy(child);
        }
    }
}

// Must run while the record and its parent's record both exist, as Siblings reads the style and
// the parent handle to choose the list.
void Unlink(Window& window) {
    std::vector<HWND>& siblings = Siblings(window);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (*it == window.handle) {
            siblings.erase(it);
            break;
        }
    }
}

// WM_NCDESTROY goes to the children first; then the record goes.
void FreeTree(HWND window) {
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        return;
    }
    // A copy, because each child's FreeTree ends by unlinking that child from record->children.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        FreeTree(child);
    }
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    record = FindWindowRecord(window);
    if (record == nullptr) {
        return;
    }
    ForgetTimersOf(window);
    ForgetPostedMessagesOf(window);
    ForgetFocusOf(window);
    // The class count and Unlink still read the record, so the erase that frees it comes last.
    --record->windowClass->windows;
    Unlink(*record);
    Table().windows.erase(window);
}

} // namespace

// The pointer holds only until the window is freed, which any sent message may cause; look the
// handle up again after each SendMessageA.
Window* FindWindowRecord(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    auto& windows = Table().windows;
    auto it = windows.find(window);
    return it != windows.end() ? it->second.get() : nullptr;
}

Window* WindowOrError(HWND window) {
    Window* record = FindWindowRecord(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return record;
}

std::vector<HWND>& TopLevelWindows() {
    return Table().topLevel;
}

bool IsChildWindow(const Window& window) {
    return (window.style & WS_CHILD) != 0;
}

// Returns the live list, not a copy, so creating or destroying windows changes it under the
// caller. A child whose parent has no record falls back to the top-level list.
std::vector<HWND>& Siblings(const Window& window) {
    if (IsChildWindow(window)) {
        if (Window* parent = FindWindowRecord(window.parent)) {
            return parent->children;
        }
    }
    return Table().topLevel;
}

// Climbs from the descendant through parents, not owners, so an owned pop-up does not count as
// inside its owner.
bool IsSelfOrDescendant(HWND ancestor, HWND descendant) {
    Window* record = FindWindowRecord(descendant);
    while (record != nullptr) {
        if (record->handle == ancestor) {
            return true;
        }
        record = IsChildWindow(*record) ? FindWindowRecord(record->parent) : nullptr;
    }
    return false;
}

} // namespace win32

using win32::FindWindowRecord;
using win32::Window;

extern "C" HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                                       DWORD style, int x, int y, int width, int height,
                                       HWND parent, HMENU menuOrId, HINSTANCE instance,
                                       LPVOID createParam) {
    win32::WindowClass* windowClass = win32::FindWindowClass(className, instance);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (parent != nullptr && win32::WindowOrError(parent) == nullptr) {
        return nullptr;
    }
    // The lambda captures by reference, so the CW_USEDEFAULT values replaced inside it also reach
    // the CREATESTRUCTA filled in below.
    HWND handle = win32::Guarded<HWND>(nullptr, [&]() -> HWND {
        auto record = std::make_unique<Window>();
        win32::WindowTable& table = win32::Table();
        record->handle = reinterpret_cast<HWND>(table.nextHandle);
        table.nextHandle += 2;
        record->windowClass = windowClass;
        record->procedure = windowClass->procedure;
        record->style = style & ~static_cast<DWORD>(WS_VISIBLE); // shown after WM_CREATE
        record->exStyle = exStyle;
        record->idOrMenu = reinterpret_cast<LONG_PTR>(menuOrId);
        record->instance = instance;
        record->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
        if (child) {
            record->parent = parent;
        } else if (parent != nullptr) {
            // `parent` may itself be a child; storing its top-level ancestor lets DestroyWindow
            // find owned windows by comparing a single handle.
            record->owner = win32::TopLevelAncestor(parent);
        }
        // CW_USEDEFAULT: the top-left corner of the screen and 640 x 480 for a
        // top-level window; nothing for a child.
        if (x == CW_USEDEFAULT) {
            // x alone decides: with x at CW_USEDEFAULT, a y of 50 is dropped and becomes 0. Width
            // decides for height in the same way.
            x = 0;
            y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = child ? 0 : 640;
            height = child ? 0 : 480;
        }
        record->rect = {x, y, x + width, y + height};
        HWND created = record->handle;
        // Refers to the Window itself, which stays put when the unique_ptr moves into the map and
        // leaves `record` empty.
        Window& placed = *record;
        table.windows.emplace(created, std::move(record));
        win32::Siblings(placed).push_back(created);
        ++windowClass->windows;
        return created;
    });
    if (handle == nullptr) {
        return nullptr;
    }

    CREATESTRUCTA create{};
    create.lpCreateParams = createParam;
    create.hInstance = instance;
    create.hMenu = menuOrId;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // A zero answer refuses the window. FreeTree is called directly, so the window gets
    // WM_NCDESTROY but no WM_DESTROY.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (Window* record = FindWindowRecord(handle)) {
            win32::MarkDestroying(*record);
            win32::FreeTree(handle);
        }
        return nullptr;
    }
    // The lookup comes first so that WM_CREATE is not sent to a window its WM_NCCREATE handler
    // destroyed. An answer of -1 takes the full DestroyWindow path, WM_DESTROY included.
    if (FindWindowRecord(handle) == nullptr ||
        SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    Window* record = FindWindowRecord(handle);
    if (record == nullptr) {
        return nullptr;
    }
    RECT client{};
    GetClientRect(handle, &client);
    SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    if ((record = FindWindowRecord(handle)) == nullptr) {
        return nullptr;
    }
    // Uses the record's style, which a handler may have changed since creation. WM_MOVE carries
    // the client corner: a rect at (100, 50) with insets of 1 and 19 gives (101, 69).
    const RECT insets = win32::NonClientInsets(record->style);
    SendMessageA(handle, WM_MOVE, 0,
                 MAKELPARAM(record->rect.left + insets.left, record->rect.top + insets.top));
    // Tests the argument, because WS_VISIBLE was stripped from the record's style.
    if ((style & WS_VISIBLE) != 0 && FindWindowRecord(handle) != nullptr) {
        ShowWindow(handle, SW_SHOW);
    }
    return FindWindowRecord(handle) != nullptr ? handle : nullptr;
}

// Owned windows go first; then WM_DESTROY to the window and its children
// (parents first), then WM_NCDESTROY (children first), and the handles die.
extern "C" BOOL WINAPI DestroyWindow(HWND window) {
    Window* record = win32::WindowOrError(window);
    if (record == nullptr || record->destroying) {
        return FALSE;
    }
    // Comes before the owned windows go, since their handlers could call DestroyWindow on this
    // one.
    win32::MarkDestroying(*record);
    // A copy, as each nested DestroyWindow erases from the live list; handles that died meanwhile
    // find no record and are skipped.
    const std::vector<HWND> topLevel = win32::TopLevelWindows();
    for (HWND other : topLevel) {
        Window* owned = FindWindowRecord(other);
        if (owned != nullptr && owned->owner == window) {
            DestroyWindow(other);
        }
    }
    // The whole tree hears WM_DESTROY before FreeTree erases anything, so a parent's handler can
    // still reach its children.
    win32::SendDestroy(window);
    win32::FreeTree(window);
    return TRUE;
}

extern "C" BOOL WINAPI IsWindow(HWND window) {
    return FindWindowRecord(window) != nullptr;
}

// The parent of a child window, the owner of a pop-up, null otherwise.
extern "C" HWND WINAPI GetParent(HWND window) {
    Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (win32::IsChildWindow(*record)) {
        return record->parent;
    }
    // An owned window without WS_POPUP gives null here, though GetWindow with GW_OWNER still
    // reports its owner.
    return (record->style & WS_POPUP) != 0 ? record->owner : nullptr;
}

// Whether `window` is a child (or a child's child) of `parent`.
extern "C" BOOL WINAPI IsChild(HWND parent, HWND window) {
    // The inequality is needed because IsSelfOrDescendant counts a window as inside itself.
    return parent != window && win32::FindWindowRecord(parent) != nullptr &&
           win32::IsSelfOrDescendant(parent, window);
}

extern "C" HWND WINAPI GetWindow(HWND window, UINT relation) {
    Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return record->children.empty() ? nullptr : record->children.front();
    }
    if (relation == GW_OWNER) {
        return win32::IsChildWindow(*record) ? nullptr : record->owner;
    }
    const std::vector<HWND>& siblings = win32::Siblings(*record);
    // Ends equal to the list's size if the window is not found, and next and previous then both
    // give null.
    size_t index = 0;
    while (index < siblings.size() && siblings[index] != window) {
        ++index;
    }
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        // With siblings A, B, C and the window B, index is 1: next is C, previous is A. Past
        // either end the result is null and the last error is left alone.
        return index + 1 < siblings.size() ? siblings[index + 1] : nullptr;
    case GW_HWNDPREV:
        return index > 0 && index < siblings.size() ? siblings[index - 1] : nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}
