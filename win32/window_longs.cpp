// GetWindowLong(Ptr)A and SetWindowLong(Ptr)A: the window procedure
// (subclassing), instance, id, styles, user data, and the cbWndExtra bytes at
// indexes 0 and up. The Long forms read and write 32 bits, the Ptr forms the
// width of a pointer. A dialog's DWLP_ slots are pointer-sized in this 64-bit
// build; SetWindowLongA stores a 32-bit value there sign-extended, so that
// code written for the 32-bit layout (DWLP_MSGRESULT set with SetWindowLongA)
// keeps its meaning.
#include "win32/window_core.h"

#include <cstring>

namespace {

bool ExtraFits(const win32::Window& window, int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) + size <= window.extra.size();
}

bool IsDialogSlot(const win32::Window& window, int index) {
    return window.dialog &&
           (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER);
}

// Reads (value null) or writes `size` bytes of a field; returns the old value.
bool Access(win32::Window& window, int index, size_t size, const LONG_PTR* value,
            LONG_PTR& previous) {
    if (index >= 0) {
        if (!ExtraFits(window, index, size)) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        unsigned char* field = window.extra.data() + index;
        if (size == sizeof(LONG)) {
            LONG old;
            std::memcpy(&old, field, sizeof old);
            previous = old;
            if (value != nullptr) {
                const LONG stored = static_cast<LONG>(*value);
                std::memcpy(field, &stored, sizeof stored);
            }
        } else {
            std::memcpy(&previous, field, sizeof previous);
            if (value != nullptr) {
                std::memcpy(field, value, sizeof *value);
            }
        }
        return true;
    }
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window.procedure);
        if (value != nullptr) {
            window.procedure = reinterpret_cast<WNDPROC>(*value);
        }
        return true;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(window.instance);
        if (value != nullptr) {
            window.instance = reinterpret_cast<HINSTANCE>(*value);
        }
        return true;
    case GWLP_ID:
        previous = window.idOrMenu;
        if (value != nullptr) {
            window.idOrMenu = *value;
        }
        return true;
    case GWL_STYLE:
        previous = static_cast<LONG>(window.style);
        if (value != nullptr) {
            window.style = static_cast<DWORD>(*value);
        }
        return true;
    case GWL_EXSTYLE:
        previous = static_cast<LONG>(window.exStyle);
        if (value != nullptr) {
            window.exStyle = static_cast<DWORD>(*value);
        }
        return true;
    case GWLP_USERDATA:
        previous = window.userData;
        if (value != nullptr) {
            window.userData = *value;
        }
        return true;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
}

} // namespace

extern "C" LONG WINAPI GetWindowLongA(HWND window, int index) {
    win32::Window* record = win32::WindowOrError(window);
    LONG_PTR previous = 0;
    if (record == nullptr || !Access(*record, index, sizeof(LONG), nullptr, previous)) {
        return 0;
    }
    return static_cast<LONG>(previous);
}

extern "C" LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr) {
        return 0;
    }
    const LONG_PTR wide = value;
    LONG_PTR previous = 0;
    const size_t size = IsDialogSlot(*record, index) ? sizeof(LONG_PTR) : sizeof(LONG);
    if (!Access(*record, index, size, &wide, previous)) {
        return 0;
    }
    return static_cast<LONG>(previous);
}

extern "C" LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
    win32::Window* record = win32::WindowOrError(window);
    LONG_PTR previous = 0;
    if (record == nullptr || !Access(*record, index, sizeof(LONG_PTR), nullptr, previous)) {
        return 0;
    }
    return previous;
}

extern "C" LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    win32::Window* record = win32::WindowOrError(window);
    LONG_PTR previous = 0;
    if (record == nullptr || !Access(*record, index, sizeof(LONG_PTR), &value, previous)) {
        return 0;
    }
    return previous;
}
