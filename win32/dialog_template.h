// Dialog templates as windres writes them, in both layouts: DIALOG (a
// DLGTEMPLATE with DLGITEMTEMPLATE items) and DIALOGEX (signature 0xFFFF,
// with help ids, a DWORD item id and font weight, italic and charset).
// Internal to the Win32 subset.
#pragma once

#include <windows.h>

#include "win32/resource_file.h"

#include <string>
#include <vector>

namespace win32 {

struct DialogItem {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;          // dialog units
    int id = 0;                                  // a DIALOG item's WORD id is not sign-extended
    ResourceKey windowClass;                     // an atom (0x80 BUTTON .. 0x85 COMBOBOX) or a name
    ResourceKey title;                           // an ordinal (a resource id) or a text
    const unsigned char* creationData = nullptr; // the size WORD and the bytes after it
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0; // dialog units; cx, cy: the client area
    ResourceKey menu;                   // ordinal 0: none
    ResourceKey windowClass;            // ordinal 0: the dialog class
    std::string caption;
    bool hasFont = false; // DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string face;
    std::vector<DialogItem> items;
};

// False when the bytes are not a complete template of either layout.
bool ParseDialogTemplate(const unsigned char* bytes, size_t size, DialogTemplate& result);

// The class name of a predefined control atom of a template ("BUTTON" for
// 0x80 and so on), or null.
const char* PredefinedControlClass(WORD atom);

} // namespace win32
