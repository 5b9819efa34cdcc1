#include "plugin/tool_table.h"

// Until the DTMF/MF tool lands, its row behaves as a cancelled dialog.
extern "C" LONG WINAPI ProcessToneTool(DocumentContext* document) {
    (void)document;
    return -1;
}
