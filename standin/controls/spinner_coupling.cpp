// A spinner's coupled edit field answers Up and Down (a line) and Page Up and
// Page Down (a page) as the spinner's arrows do: its window procedure is
// wrapped while the coupling lasts, and every other message goes on to the
// edit's own procedure.
#include "standin/controls/control_state.h"

#include <vector>

namespace standin {

namespace {

struct Coupling {
    HWND edit;
    HWND spinner;
    WNDPROC editProcedure; // the edit's own, restored when the coupling ends
};

std::vector<Coupling>& Couplings() {
    static std::vector<Coupling> couplings;
    return couplings;
}

Coupling* CouplingOfEdit(HWND edit) {
    for (Coupling& coupling : Couplings()) {
        if (coupling.edit == edit) {
            return &coupling;
        }
    }
    return nullptr;
}

bool SpinKey(WPARAM key, WORD* code) {
    switch (key) {
    case VK_UP:
        *code = SB_LINEUP;
        return true;
    case VK_DOWN:
        *code = SB_LINEDOWN;
        return true;
    case VK_PRIOR:
        *code = SB_PAGEUP;
        return true;
    case VK_NEXT:
        *code = SB_PAGEDOWN;
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK CoupledEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

void Uncouple(HWND edit) {
    std::vector<Coupling>& couplings = Couplings();
    for (auto it = couplings.begin(); it != couplings.end(); ++it) {
        if (it->edit != edit) {
            continue;
        }
        const bool stillWrapped =
            IsWindow(edit) && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)) ==
                                  CoupledEditProcedure;
        if (stillWrapped) {
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->editProcedure));
        }
        couplings.erase(it);
        return;
    }
}

LRESULT CALLBACK CoupledEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const Coupling* coupling = CouplingOfEdit(edit);
    if (coupling == nullptr) {
        return DefWindowProcA(edit, message, wParam, lParam);
    }
    const WNDPROC own = coupling->editProcedure;
    const HWND spinner = coupling->spinner;
    WORD code = 0;
    if (message == WM_KEYDOWN && SpinKey(wParam, &code) && RangeStateOf(spinner) != nullptr) {
        // Bit 30: the key was already down (the keyboard's own repeat).
        SpinOnce(spinner, code, (static_cast<DWORD>(lParam) & 0x40000000u) != 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        Uncouple(edit);
    }
    return CallWindowProcA(own, edit, message, wParam, lParam);
}

} // namespace

void CoupleSpinnerEdit(HWND spinner, HWND edit) {
    for (const Coupling& coupling : Couplings()) {
        if (coupling.spinner == spinner) {
            Uncouple(coupling.edit);
            break;
        }
    }
    if (edit == nullptr || !IsWindow(edit) || CouplingOfEdit(edit) != nullptr) {
        return;
    }
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
    try {
        Couplings().push_back({edit, spinner, own});
    } catch (...) {
        return; // no room: the edit stays as it is, without the keys
    }
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CoupledEditProcedure));
}

} // namespace standin
