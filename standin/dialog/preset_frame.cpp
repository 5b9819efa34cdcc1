// The preset dialog's frame and the host's column (standin/dialog/preset_frame.h).
// The frame only collects what the person does with the column; the preset
// dialog acts on it. Closing the frame is Cancel.
#include "standin/dialog/preset_frame.h"

#include "standin/controls/control_state.h"
#include "standin/dialog/dialog_keys.h"
#include "standin/presets/preset_store.h"

#include <cstring>

namespace standin {

namespace {

// Sizes in pixels.
constexpr int kGap = 8;              // between the dialog and the column, and round the column
constexpr int kColumnWidth = 200;    // the column's controls
constexpr int kButtonWidth = 96;     // Save, Delete, OK, Cancel: two side by side
constexpr int kButtonHeight = 24;    //
constexpr int kListDropHeight = 180; // the preset list dropped down
constexpr int kStatusHeight = 44;    // three lines of the preview status
constexpr int kWaveTop = 168;        // the preview picture, below the status
constexpr int kWaveHeight = 84;      // its waveform and time axis
constexpr int kBelowToolMargin = 8;  // below the lowest control the tool placed
// The anchor: this many dialog units in from the dialog's sides, and 4 pixels
// below the template area.
constexpr LONG kAnchorInsetUnits = 6;
constexpr int kAnchorGap = 4;
constexpr int kAnchorHeight = 2;

constexpr DWORD kEtchedRule = 0x10; // SS_ETCHEDHORZ
#if defined(CBS_AUTOHSCROLL)
constexpr DWORD kListStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL;
#else
constexpr DWORD kListStyle = CBS_DROPDOWN | 0x40;
#endif

std::vector<FrameCommand>& PendingCommands() {
    static std::vector<FrameCommand> commands;
    return commands;
}

struct ColumnControl {
    int id;
    const char* windowClass;
    const char* text;
    DWORD style;
};

const ColumnControl kColumn[] = {
    {kPresetLabelId, "STATIC", "&Presets:", SS_LEFT},
    {kPresetListId, "COMBOBOX", "", kListStyle | WS_VSCROLL | WS_TABSTOP},
    {kSavePresetId, "BUTTON", "&Save", BS_PUSHBUTTON | WS_TABSTOP},
    {kDeletePresetId, "BUTTON", "&Delete", BS_PUSHBUTTON | WS_TABSTOP},
    {kPreviewId, "BUTTON", "Pre&view", BS_PUSHBUTTON | WS_TABSTOP},
    {kPreviewStatusId, "STATIC", "", SS_LEFT | SS_NOPREFIX},
    {kPreviewWaveId, kPreviewWaveClass, "", 0},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP},
};

// Where each column control goes, left to right and top to bottom, in the
// frame's client area of height `height` with the column at x.
RECT ColumnPlace(int id, LONG x, LONG height) {
    const LONG right = x + kButtonWidth + (kColumnWidth - 2 * kButtonWidth);
    switch (id) {
    case kPresetListId:
        return {x, 26, x + kColumnWidth, 26 + kListDropHeight};
    case kSavePresetId:
        return {x, 56, x + kButtonWidth, 56 + kButtonHeight};
    case kDeletePresetId:
        return {right, 56, right + kButtonWidth, 56 + kButtonHeight};
    case kPreviewId:
        return {x, 90, x + kColumnWidth, 90 + kButtonHeight};
    case kPreviewStatusId:
        return {x, 120, x + kColumnWidth, 120 + kStatusHeight};
    case kPreviewWaveId:
        return {x, kWaveTop, x + kColumnWidth, kWaveTop + kWaveHeight};
    case IDOK:
        return {x, height - kGap - kButtonHeight, x + kButtonWidth, height - kGap};
    case IDCANCEL:
        return {right, height - kGap - kButtonHeight, right + kButtonWidth, height - kGap};
    default: // kPresetLabelId
        return {x, 8, x + kColumnWidth, 24};
    }
}

// The column's least height: the status and the preview picture, then OK and Cancel.
constexpr LONG kColumnMinimumHeight = kWaveTop + kWaveHeight + 2 * kGap + kButtonHeight + kGap;

bool IsColumnControl(int id) {
    for (const ColumnControl& control : kColumn) {
        if (control.id == id) {
            return true;
        }
    }
    return false;
}

// The outer size of `window` for a client area of width x height.
SIZE OuterSize(HWND window, LONG width, LONG height) {
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return {width + (outer.right - outer.left) - client.right,
            height + (outer.bottom - outer.top) - client.bottom};
}

void Place(HWND window, const RECT& place) {
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

uint16_t ReadWord(const unsigned char* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

void WriteWord(unsigned char* at, uint16_t value) {
    at[0] = static_cast<unsigned char>(value & 0xFFu);
    at[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

namespace {

// The control that had the keys when the frame was last deactivated.
HWND keysBeforeDeactivation = nullptr;

HWND ToolDialogOf(HWND frame) {
    return reinterpret_cast<HWND>(GetWindowLongPtrA(frame, GWLP_USERDATA));
}

} // namespace

LRESULT CALLBACK PresetFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NEXTDLGCTL: {
        // As a dialog: lParam's low word nonzero, wParam is the control;
        // otherwise wParam 0 is the next control, nonzero the previous one.
        HWND to = LOWORD(lParam) != 0
                      ? reinterpret_cast<HWND>(wParam)
                      : NextKeyControl(window, ToolDialogOf(window), GetFocus(), wParam != 0);
        if (to != nullptr && IsChild(window, to)) {
            GiveKeys(to);
        }
        return 0;
    }
    case WM_ACTIVATE:
        // As a dialog, the keys stay with the control that had them, rather
        // than going to the frame itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            keysBeforeDeactivation = IsChild(window, focus) ? focus : keysBeforeDeactivation;
        } else if (keysBeforeDeactivation != nullptr && IsChild(window, keysBeforeDeactivation)) {
            SetFocus(keysBeforeDeactivation);
        } else if (!IsChild(window, GetFocus())) {
            GiveKeys(NextKeyControl(window, ToolDialogOf(window), nullptr, false));
        }
        return 0;
    case WM_CLOSE:
        PendingCommands().push_back({IDCANCEL, BN_CLICKED});
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (IsColumnControl(id)) {
            PendingCommands().push_back({id, HIWORD(wParam)});
        }
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

std::vector<FrameCommand> TakeFrameCommands() {
    std::vector<FrameCommand> taken;
    taken.swap(PendingCommands());
    return taken;
}

std::vector<unsigned char> ChildDialogTemplate(HINSTANCE module, UINT templateId,
                                               std::string* error) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    const DWORD size = resource != nullptr ? SizeofResource(module, resource) : 0;
    const void* bytes =
        resource != nullptr ? LockResource(LoadResource(module, resource)) : nullptr;
    // The fixed header of either template form: style, extended style, item
    // count, x, y, cx, cy (18 bytes), or the extended form's 26.
    if (bytes == nullptr || size < 26) {
        *error =
            "the tool's dialog (template " + std::to_string(templateId) + ") could not be created";
        return {};
    }
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + size);
    const bool extended = ReadWord(&copy[0]) == 1 && ReadWord(&copy[2]) == 0xFFFF;
    const size_t styleAt = extended ? 12 : 0;
    const size_t xAt = extended ? 18 : 10;
    DWORD style;
    std::memcpy(&style, &copy[styleAt], sizeof style);
    style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                 DS_MODALFRAME | DS_CENTER | DS_ABSALIGN);
    style |= WS_CHILD | DS_CONTROL;
    std::memcpy(&copy[styleAt], &style, sizeof style);
    WriteWord(&copy[xAt], 0);
    WriteWord(&copy[xAt + 2], 0);
    return copy;
}

HWND CreatePresetFrame(HWND parent, const char* title) {
    HWND frame = CreateWindowExA(0, kPresetFrameClass, title != nullptr ? title : "",
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 480, 480, parent, nullptr, HostInstance(), nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    PendingCommands().clear();
    keysBeforeDeactivation = nullptr;
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (const ColumnControl& control : kColumn) {
        HWND made = CreateWindowExA(0, control.windowClass, control.text,
                                    WS_CHILD | WS_VISIBLE | control.style, 0, 0, 10, 10, frame,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                    HostInstance(), nullptr);
        if (made == nullptr) {
            DestroyWindow(frame);
            return nullptr;
        }
        SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return frame;
}

HWND CreateAnchor(HWND window, HWND dialog) {
    RECT inset = {kAnchorInsetUnits, 0, 0, 0};
    MapDialogRect(dialog, &inset);
    RECT client;
    GetClientRect(dialog, &client);
    POINT corner = {inset.left, client.bottom + kAnchorGap};
    ClientToScreen(dialog, &corner);
    ScreenToClient(window, &corner);
    return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | kEtchedRule, corner.x, corner.y,
                           client.right - 2 * inset.left, kAnchorHeight, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnchorId)), HostInstance(),
                           nullptr);
}

void CentrePresetFrame(HWND frame, HWND owner) {
    RECT area{};
    if (owner != nullptr && IsWindowVisible(owner)) {
        GetWindowRect(owner, &area);
    } else {
#if defined(_WIN32)
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
#else
        return;  // no screen in this build
#endif
    }
    RECT placed;
    GetWindowRect(frame, &placed);
    const LONG width = placed.right - placed.left;
    const LONG height = placed.bottom - placed.top;
    LONG x = area.left + (area.right - area.left - width) / 2;
    LONG y = area.top + (area.bottom - area.top - height) / 2;
    // Its caption stays on the screen when it is larger than what it is centred on.
    x = x < area.left && owner == nullptr ? area.left : x;
    y = y < area.top && owner == nullptr ? area.top : y;
    SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitPresetListDrop(HWND frame) {
#if defined(_WIN32)
    HWND list = GetDlgItem(frame, kPresetListId);
    HDC dc = GetDC(list);
    if (dc == nullptr) {
        return;
    }
    HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char name[kMaxPresetNameLength + 2] = "";
        if (SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >=
            static_cast<LRESULT>(sizeof name)) {
            continue;
        }
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
        SIZE extent{};
        GetTextExtentPoint32A(dc, name, lstrlenA(name), &extent);
        widest = extent.cx > widest ? extent.cx : widest;
    }
    SelectObject(dc, font);
    ReleaseDC(list, dc);
    // Room for the list's frame, its scroll bar and a margin either side.
    const LONG dropped = widest + GetSystemMetrics(SM_CXVSCROLL) + 12;
    SendMessageA(list, CB_SETDROPPEDWIDTH,
                 static_cast<WPARAM>(dropped > kColumnWidth ? dropped : kColumnWidth), 0);
#else
    (void)frame; // nothing is drawn in this build
#endif
}

void ShowPreviewStatus(HWND frame, const std::string& text, bool pictured) {
    HWND status = GetDlgItem(frame, kPreviewStatusId);
    HWND wave = GetDlgItem(frame, kPreviewWaveId);
    if (status == nullptr || wave == nullptr) {
        return;
    }
    RECT placed;
    GetWindowRect(status, &placed);
    POINT corner = {placed.left, placed.top};
    ScreenToClient(frame, &corner);
    RECT place = ColumnPlace(kPreviewStatusId, corner.x, 0);
    if (!pictured) {
        place.bottom = kWaveTop + kWaveHeight; // a long reason takes the picture's room
    }
    Place(status, place);
    ShowWindow(wave, pictured ? SW_SHOW : SW_HIDE);
    SetWindowTextA(status, text.c_str());
}

void LayOutPresetFrame(HWND frame, HWND dialog) {
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    RECT client;
    GetClientRect(dialog, &client);
    LONG bottom = client.bottom;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT placed;
        GetWindowRect(child, &placed);
        POINT corner = {placed.right, placed.bottom};
        ScreenToClient(dialog, &corner);
        bottom = corner.y + kBelowToolMargin > bottom ? corner.y + kBelowToolMargin : bottom;
    }
    const LONG height = bottom > kColumnMinimumHeight ? bottom : kColumnMinimumHeight;
    const SIZE dialogSize = OuterSize(dialog, client.right, height);
    SetWindowPos(dialog, nullptr, 0, 0, dialogSize.cx, dialogSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const LONG columnX = dialogSize.cx + kGap;
    for (const ColumnControl& control : kColumn) {
        if (HWND placed = GetDlgItem(frame, control.id)) {
            Place(placed, ColumnPlace(control.id, columnX, dialogSize.cy));
        }
    }
    const SIZE frameSize = OuterSize(frame, columnX + kColumnWidth + kGap, dialogSize.cy);
    SetWindowPos(frame, nullptr, 0, 0, frameSize.cx, frameSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace standin
