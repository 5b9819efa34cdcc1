// The preset frame's picture of the last preview: the preview document's
// min/max overview (waveform_overview.h), one column per pixel across the
// picture, full scale over the height of its upper part, and below it the time
// axis from "0" to the preview's length in seconds.
#include "standin/controls/control_state.h"
#include "standin/dialog/preset_frame.h"
#include "standin/dialog/waveform_overview.h"

namespace standin {

// Shows the latest preview as a small picture control that keeps its own copy of what it draws.
// ShowPreviewWave computes the columns and the length text for the control's current width, stores
// them in its PreviewWaveState and invalidates it; the later WM_PAINT draws from that state
// without touching the document. GetPreviewWave copies the same state out. All of them reach the
// state through WaveStateOf.
const char kPreviewWaveClass[] = "CvPreviewWave";

namespace {

struct PreviewWaveState {
    std::vector<WaveColumn> columns;
    std::string lengthText; // "" before the first preview
};

// Checks the class before reading GWLP_USERDATA, since another control's user data would not point
// to a PreviewWaveState. The comparison ignores case, as Windows does for class names.
PreviewWaveState* WaveStateOf(HWND control) {
    char name[32];
    if (control == nullptr || GetClassNameA(control, name, sizeof name) == 0 ||
        lstrcmpiA(name, kPreviewWaveClass) != 0) {
        return nullptr;
    }
    return reinterpret_cast<PreviewWaveState*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

#if defined(_WIN32)
constexpr LONG kAxisHeight = 14; // pixels below the waveform for the time axis

void PaintPreviewWave(HWND window, const PreviewWaveState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    RECT wave = client;
    // A picture of 14 pixels or less has no room for the axis and gives its whole height to the
    // waveform.
    wave.bottom = client.bottom > kAxisHeight ? client.bottom - kAxisHeight : client.bottom;
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    FillRect(dc, &wave, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &wave, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    const LONG middle = (wave.top + wave.bottom) / 2;
    const LONG half = (wave.bottom - wave.top) / 2 - 1;
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The columns were made for the width at the time of the preview, so a control resized since
    // then stops at whichever ends first.
    for (size_t x = 0; x < state.columns.size() && static_cast<LONG>(x) < client.right; ++x) {
        const WaveColumn& column = state.columns[x];
        // Samples are scaled by 32768 and subtracted, as y grows downwards. In a waveform 60
        // pixels high, middle is 30 and half 29: a high of 16384 gives 14 and so row 16, a low of
        // -16384 row 44.
        const LONG top = middle - static_cast<LONG>(int64_t{column.high} * half / 32768);
        const LONG bottom = middle - static_cast<LONG>(int64_t{column.low} * half / 32768);
        MoveToEx(dc, static_cast<int>(x), top, nullptr);
        // LineTo leaves out its end point; the extra pixel draws the bottom row and keeps a column
        // with equal low and high visible.
        LineTo(dc, static_cast<int>(x), bottom + 1);
    }
    SelectObject(dc, pen);
    if (!state.lengthText.empty()) {
        HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        RECT axis = {client.left, wave.bottom + 1, client.right, client.bottom};
        DrawTextA(dc, "0", -1, &axis, DT_LEFT | DT_TOP | DT_SINGLELINE);
        DrawTextA(dc, state.lengthText.c_str(), -1, &axis, DT_RIGHT | DT_TOP | DT_SINGLELINE);
        DrawTextA(dc, "seconds", -1, &axis, DT_CENTER | DT_TOP | DT_SINGLELINE);
        SelectObject(dc, font);
    }
    EndPaint(window, &paint);
}
#endif

} // namespace

LRESULT CALLBACK PreviewWaveProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return CreateControlState<PreviewWaveState>(window);
    }
    PreviewWaveState* state = WaveStateOf(window);
    // Messages such as WM_NCCREATE arrive before WM_CREATE, when there is no state yet.
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        return DestroyControlState(window, state);
#if defined(_WIN32)
    case WM_PAINT:
        PaintPreviewWave(window, *state);
        return 0;
#endif
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void ShowPreviewWave(HWND frame, const Document* preview) {
    HWND picture = GetDlgItem(frame, kPreviewWaveId);
    PreviewWaveState* state = WaveStateOf(picture);
    if (state == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(picture, &client);
    try {
        // A null preview is allowed: it gives no columns and the length "0.000 s", so the axis is
        // still drawn.
        state->columns = WaveformOverview(preview, client.right - client.left);
        state->lengthText = OverviewLengthText(preview);
    } catch (...) {
        state->columns.clear(); // no memory for the picture: an empty one
        state->lengthText.clear();
    }
    InvalidateRect(picture, nullptr, TRUE);
}

bool GetPreviewWave(HWND control, std::vector<WaveColumn>* columns, std::string* lengthText) {
    const PreviewWaveState* state = WaveStateOf(control);
    if (state == nullptr) {
        return false;
    }
    *columns = state->columns;
    *lengthText = state->lengthText;
    return true;
}

} // namespace standin
