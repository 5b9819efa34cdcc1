// The UI fonts that dialogs ask for by index: 100 the small axis labels, 102
// the envelope editor's status line. Both are the system's GUI font here.
#include "host/cvnusr32.h"

extern "C" HFONT WINAPI CvGetUIFont(LONG index) {
    if (index != 100 && index != 102) {
        return nullptr;
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
