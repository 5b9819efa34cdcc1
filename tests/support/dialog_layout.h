// The layout of an open preset dialog as a person sees it: every visible
// control of the tool's dialog lies inside the dialog, every control of the
// host's column inside the frame, the dialog inside the frame, and no two
// visible controls overlap, apart from the overlaps that a template itself
// gives (kTemplateOverlaps). Header only, so that the native tests
// and the test hosts under wine check the same thing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace dialog_layout {

// An overlap that template `templateId` gives between its controls
// `first` and `second` (either order).
struct AllowedOverlap {
    unsigned templateId;
    int first;
    int second;
};

// Overlaps that the templates give themselves (-1: a template's unnamed
// label): the Simple dialog's length and frequency labels reach 2 dialog units
// into their edits.
inline constexpr AllowedOverlap kTemplateOverlaps[] = {{101, -1, 100}, {101, 111, 105}};

struct Placed {
    std::string name;
    RECT rect; // screen coordinates, as seen
    int id;
    bool inDialog;
};

inline bool Overlaps(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline std::string Describe(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld)-(%ld, %ld)", static_cast<long>(r.left),
                  static_cast<long>(r.top), static_cast<long>(r.right),
                  static_cast<long>(r.bottom));
    return text;
}

inline RECT ClientOnScreen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    ClientToScreen(window, &corners[0]);
    ClientToScreen(window, &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A drop-down combo box shows its selection field, not the list that drops
// below it: at most 14 dialog units of `dialog` high (Windows sizes the field
// by its font and reports that; the native subset keeps the template's height).
inline RECT SeenRect(HWND control, HWND dialog) {
    RECT rect;
    GetWindowRect(control, &rect);
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    if (lstrcmpiA(className, "ComboBox") == 0 && (style & 3) != CBS_SIMPLE) {
        RECT field = {0, 0, 0, 14};
        MapDialogRect(dialog, &field);
        if (rect.bottom - rect.top > field.bottom) {
            rect.bottom = rect.top + field.bottom;
        }
    }
    return rect;
}

inline void Collect(HWND parent, HWND dialog, HWND skip, bool inDialog,
                    std::vector<Placed>* placed) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == skip || (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        // A 16-bit template's -1 reads back as 65535.
        const int id = GetDlgCtrlID(child) == 0xFFFF ? -1 : GetDlgCtrlID(child);
        placed->push_back({std::string(inDialog ? "control " : "host control ") +
                               std::to_string(id) + " (" + className + ")",
                           SeenRect(child, dialog), id, inDialog});
    }
}

inline bool Allowed(const Placed& a, const Placed& b, unsigned templateId) {
    if (!a.inDialog || !b.inDialog) {
        return false;
    }
    for (const AllowedOverlap& o : kTemplateOverlaps) {
        if (o.templateId == templateId &&
            ((o.first == a.id && o.second == b.id) || (o.first == b.id && o.second == a.id))) {
            return true;
        }
    }
    return false;
}

// Everything wrong with the layout of the tool's `dialog` (template
// `templateId`) inside its frame; empty when it is right.
inline std::vector<std::string> LayoutFaults(HWND dialog, unsigned templateId) {
    std::vector<std::string> faults;
    HWND frame = GetParent(dialog);
    if (frame == nullptr) {
        return {"the dialog has no frame"};
    }
    const RECT frameClient = ClientOnScreen(frame);
    const RECT dialogClient = ClientOnScreen(dialog);
    RECT dialogRect;
    GetWindowRect(dialog, &dialogRect);
    if (!Inside(dialogRect, frameClient)) {
        faults.push_back("the dialog " + Describe(dialogRect) + " leaves the frame " +
                         Describe(frameClient));
    }
    std::vector<Placed> placed;
    Collect(dialog, dialog, nullptr, true, &placed);
    Collect(frame, dialog, dialog, false, &placed);
    for (size_t i = 0; i < placed.size(); ++i) {
        const RECT& area = placed[i].inDialog ? dialogClient : frameClient;
        if (!Inside(placed[i].rect, area)) {
            faults.push_back(placed[i].name + " " + Describe(placed[i].rect) + " leaves " +
                             (placed[i].inDialog ? "the dialog " : "the frame ") + Describe(area));
        }
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (Overlaps(placed[i].rect, placed[j].rect) &&
                !Allowed(placed[i], placed[j], templateId)) {
                faults.push_back(placed[i].name + " " + Describe(placed[i].rect) + " overlaps " +
                                 placed[j].name + " " + Describe(placed[j].rect));
            }
        }
    }
    return faults;
}

} // namespace dialog_layout
