#include "tools/tool_table.h"

// The FM tool is not built yet: its row behaves as a cancelled dialog.
extern "C" LONG WINAPI ProcessFmTool(DocumentContext* document) {
    (void)document;
    return -1;
}
