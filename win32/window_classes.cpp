// Window classes: RegisterClassA, UnregisterClassA, GetClassNameA and the
// lookup that CreateWindowExA uses. Class names compare case-insensitively; a
// class registered without CS_GLOBALCLASS is found only for its own instance.
// The predefined classes Button, Edit, ComboBox, Static and the dialog class
// #32770 exist from the start.
#include "win32/window_core.h"

#include "win32/ansi_text.h"

#include <memory>

namespace win32 {

namespace {

// Window records hold plain WindowClass pointers, so each class is allocated on its own: its
// address stays the same when the vector grows or closes a gap.
struct ClassTable {
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000; // registered classes' atoms, as Windows numbers them
};

// Control state lives in a map of each control's file; the dialog class
// carries its DWLP_ slots in its extra bytes.
constexpr int kDialogExtra = DLGWINDOWEXTRA > DWLP_USER + (int)sizeof(LONG_PTR)
                                 ? DLGWINDOWEXTRA
                                 : DWLP_USER + (int)sizeof(LONG_PTR);

// The instance stays null, since FindWindowClass accepts a predefined class for every caller. The
// system flag also keeps it out of the clash test in RegisterClassA and out of reach of
// UnregisterClassA.
std::unique_ptr<WindowClass> SystemClass(const char* name, ATOM atom, WNDPROC procedure,
                                         int extra) {
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = name;
    windowClass->atom = atom;
    windowClass->procedure = procedure;
    windowClass->windowExtra = extra;
    windowClass->style = CS_GLOBALCLASS;
    windowClass->system = true;
    return windowClass;
}

// The table is built on the first call, so the predefined classes are there before any lookup or
// registration can see it.
ClassTable& Classes() {
    static ClassTable table = [] {
        ClassTable t;
        // The atoms of the predefined classes are those of dialog templates.
        t.classes.push_back(SystemClass("Button", 0x80, ButtonProcedure, 0));
        t.classes.push_back(SystemClass("Edit", 0x81, EditProcedure, 0));
        t.classes.push_back(SystemClass("Static", 0x82, StaticProcedure, 0));
        t.classes.push_back(SystemClass("ComboBox", 0x85, ComboBoxProcedure, 0));
        t.classes.push_back(SystemClass("#32770", 0x8002, DefDlgProcA, kDialogExtra));
        return t;
    }();
    return table;
}

// An atom arrives as a small number in the pointer and must be sorted out before anything reads it
// as text. For example, MAKEINTATOM(0x80) is compared with the atom field and matches Button.
bool NameMatches(const WindowClass& windowClass, LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    }
    return AnsiEqualNoCase(windowClass.name.c_str(), name);
}

} // namespace

// Scans the whole table up to three times, one scope per pass, so scope outranks the order of
// registration. A local class named "Edit" therefore hides the predefined one for its own
// instance, while other instances still get the predefined one. The result points into the table
// and is valid until the class is unregistered.
WindowClass* FindWindowClass(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr) {
        return nullptr;
    }
    auto& classes = Classes().classes;
    for (int pass = 0; pass < 3; ++pass) {
        for (auto& windowClass : classes) {
            const bool global = (windowClass->style & CS_GLOBALCLASS) != 0;
            const bool eligible = pass == 0   ? !global && windowClass->instance == instance
                                  : pass == 1 ? global && !windowClass->system
                                              : windowClass->system;
            if (eligible && NameMatches(*windowClass, name)) {
                return windowClass.get();
            }
        }
    }
    return nullptr;
}

} // namespace win32

extern "C" ATOM WINAPI RegisterClassA(const WNDCLASSA* description) {
    // The name must be real text here, because it is copied into the class below; an atom in its
    // place is refused.
    if (description == nullptr || description->lpszClassName == nullptr ||
        IS_INTRESOURCE(description->lpszClassName) || description->cbWndExtra < 0 ||
        description->cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return win32::Guarded<ATOM>(0, [&]() -> ATOM {
        const bool global = (description->style & CS_GLOBALCLASS) != 0;
        for (auto& existing : win32::Classes().classes) {
            // A name has to be unique only within its scope: global classes clash with global ones
            // of any instance, local classes with local ones of the same instance. Predefined
            // classes never clash, which lets a program register its own "Button".
            const bool sameScope = existing->system
                                       ? false
                                       : (global ? (existing->style & CS_GLOBALCLASS) != 0
                                                 : existing->instance == description->hInstance &&
                                                       (existing->style & CS_GLOBALCLASS) == 0);
            if (sameScope &&
                win32::AnsiEqualNoCase(existing->name.c_str(), description->lpszClassName)) {
                SetLastError(ERROR_CLASS_ALREADY_EXISTS);
                return 0;
            }
        }
        auto windowClass = std::make_unique<win32::WindowClass>();
        windowClass->name = description->lpszClassName;
        windowClass->style = description->style;
        windowClass->procedure = description->lpfnWndProc;
        windowClass->windowExtra = description->cbWndExtra;
        windowClass->instance = description->hInstance;
        windowClass->atom = win32::Classes().nextAtom++;
        // Read before the move below, which leaves windowClass null.
        const ATOM atom = windowClass->atom;
        win32::Classes().classes.push_back(std::move(windowClass));
        return atom;
    });
}

extern "C" BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    auto& classes = win32::Classes().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        win32::WindowClass& windowClass = **it;
        const bool global = (windowClass.style & CS_GLOBALCLASS) != 0;
        // A global class can be removed through any instance, a local one only through the
        // instance it was registered with.
        if (windowClass.system || (!global && windowClass.instance != instance) ||
            !win32::NameMatches(windowClass, className)) {
            continue;
        }
        // Live windows still point to this class, so it has to stay until the last of them is
        // gone.
        if (windowClass.windows > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        // Frees the class and invalidates the iterator, so the loop must not go on from here.
        classes.erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}

// Copies the class name as registered, cut to bufferSize - 1 characters.
extern "C" int WINAPI GetClassNameA(HWND window, LPSTR buffer, int bufferSize) {
    win32::Window* record = win32::WindowOrError(window);
    if (record == nullptr || buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const std::string& name = record->windowClass->name;
    // With "ComboBox" and a bufferSize of 5 the count is 4 and the caller gets "Comb"; a
    // bufferSize of 1 gives an empty string and 0.
    const int count = static_cast<int>(name.size()) < bufferSize - 1 ? static_cast<int>(name.size())
                                                                     : bufferSize - 1;
    // std::string::copy writes no terminator, hence the separate zero after it.
    name.copy(buffer, static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}
