#include "tools/fm/fm_dialog.h"

#include "plugin/float_state.h"
#include "tools/fm/fm_controls.h"

namespace {

// The window rectangle of `window` in the dialog's client coordinates.
RECT InDialog(HWND dialog, HWND window) {
    RECT placed;
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    return placed;
}

LONG ClientHeight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.bottom;
}

// Keeps the size, does not activate, shows; after `previous` in the window
// order when that is a sibling.
void MoveTo(HWND window, HWND previous, LONG x, LONG y) {
    const UINT keepOrder = previous == nullptr ? SWP_NOZORDER : 0;
    CallHost(SetWindowPos, window, previous, x, y, 0, 0,
             SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | keepOrder);
}

} // namespace

void PlaceConfigurationControls(HWND dialog) {
    const HWND label = GetDlgItem(dialog, kFmConfigurationLabel);
    const HWND diagram = GetDlgItem(dialog, kFmConfigurationPicture);
    const HWND trackbar = GetDlgItem(dialog, kFmConfigurationTrackbar);
    if (label == nullptr || diagram == nullptr || trackbar == nullptr) {
        return;
    }
    // Control 70 belongs to the host: in the dialog, or in the window that
    // holds the dialog (then the group keeps its place in the window order).
    HWND anchor = GetDlgItem(dialog, kHostAnchorControl);
    HWND after = anchor;
    const HWND holder = GetParent(dialog);
    if (anchor == nullptr && holder != nullptr) {
        anchor = GetDlgItem(holder, kHostAnchorControl);
        after = nullptr;
    }
    RECT place;
    if (anchor != nullptr) {
        place = InDialog(dialog, anchor);
    } else {
        // No such control: the group goes under the template's own controls,
        // at the left margin of its labels.
        RECT margin = {6, 0, 0, 0};
        MapDialogRect(dialog, &margin);
        RECT client;
        GetClientRect(dialog, &client);
        place = {margin.left, client.bottom - 20, margin.left, client.bottom - 20};
    }
    MoveTo(label, after, place.left, place.bottom + 20);
    const RECT labelAt = InDialog(dialog, label);
    MoveTo(diagram, after != nullptr ? label : nullptr, place.left - 4,
           labelAt.top + ClientHeight(label) + 1);
    const RECT diagramAt = InDialog(dialog, diagram);
    MoveTo(trackbar, after != nullptr ? diagram : nullptr, place.left,
           diagramAt.top + ClientHeight(diagram) + 1);
    if (anchor == nullptr) {
        // No host places the group: the dialog grows to hold it.
        RECT client;
        GetClientRect(dialog, &client);
        const RECT trackbarAt = InDialog(dialog, trackbar);
        RECT outer;
        GetWindowRect(dialog, &outer);
        CallHost(SetWindowPos, dialog, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + trackbarAt.bottom + place.left - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
