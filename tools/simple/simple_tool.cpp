#include "plugin/tool_table.h"

// Until the Simple tool lands, its row behaves as a cancelled dialog.
extern "C" LONG WINAPI ProcessSimpleTool(DocumentContext* document) {
    (void)document;
    return -1;
}
