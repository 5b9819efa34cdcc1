// The UI fonts that dialogs ask for by index: 100 the small axis labels (the
// FM envelope's "100 %" and its time axis, in boxes laid out for a small font:
// Small Fonts at 7 points), 102 the envelope editor's status line (the system's
// GUI font). The native build draws no text: both are its GUI font there.
#include "host/cvnusr32.h"

extern "C" HFONT WINAPI CvGetUIFont(LONG index) {
    if (index != 100 && index != 102) {
        return nullptr;
    }
#if defined(_WIN32)
    if (index == 100) {
        // 7 points at the screen's 96 dots per inch: a character height of 9 pixels.
        static const HFONT small = CreateFontA(
            -9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Small Fonts");
        if (small != nullptr) {
            return small;
        }
    }
#endif
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
