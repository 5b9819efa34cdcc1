// Finding and loading resources of a module. A resource handle (HRSRC) is the
// address of the module's entry; LoadResource hands back the data itself, as
// Win32 does, and LockResource returns it unchanged. The subset's locale is
// US English: without a requested language a neutral resource is preferred,
// then US English, then any English, then the first in the file.
#include "win32/module_registry.h"

#include "win32/ansi_text.h"

#include <cstdlib>

namespace {

constexpr WORD kLanguageUsEnglish = 0x0409;
constexpr WORD kPrimaryLanguageMask = 0x03FF;

// An integer resource name, "#123" standing for 123, or a text.
bool KeyMatches(const win32::ResourceKey& key, LPCSTR wanted) {
    if (IS_INTRESOURCE(wanted)) {
        return key.isOrdinal &&
               key.ordinal == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
    }
    if (wanted[0] == '#') {
        char* end = nullptr;
        const unsigned long ordinal = std::strtoul(wanted + 1, &end, 10);
        return *end == '\0' && ordinal <= 0xFFFF && key.isOrdinal && key.ordinal == ordinal;
    }
    return !key.isOrdinal && win32::AnsiEqualNoCase(key.text.c_str(), wanted);
}

int LanguageRank(WORD language) {
    if (language == 0) {
        return 0;
    }
    if (language == kLanguageUsEnglish) {
        return 1;
    }
    if ((language & kPrimaryLanguageMask) == (kLanguageUsEnglish & kPrimaryLanguageMask)) {
        return 2;
    }
    return 3;
}

HRSRC FindEntry(HMODULE handle, LPCSTR type, LPCSTR name, bool anyLanguage, WORD language) {
    if (handle == nullptr) {
        handle = GetModuleHandleA(nullptr);
    }
    win32::Module* module = win32::FindModule(handle);
    if (module == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (type == nullptr || name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const win32::ResourceEntry* best = nullptr;
    bool typeSeen = false;
    bool nameSeen = false;
    for (const win32::ResourceEntry& entry : module->resources) {
        if (!KeyMatches(entry.type, type)) {
            continue;
        }
        typeSeen = true;
        if (!KeyMatches(entry.name, name)) {
            continue;
        }
        nameSeen = true;
        if (anyLanguage) {
            if (best == nullptr || LanguageRank(entry.language) < LanguageRank(best->language)) {
                best = &entry;
            }
        } else if (entry.language == language) {
            best = &entry;
            break;
        }
    }
    if (best == nullptr) {
        SetLastError(!typeSeen   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                     : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND
                                 : ERROR_RESOURCE_LANG_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<win32::ResourceEntry*>(best));
}

const win32::ResourceEntry* Entry(HRSRC resource) {
    return reinterpret_cast<const win32::ResourceEntry*>(resource);
}

} // namespace

extern "C" HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return FindEntry(module, type, name, true, 0);
}

// Language 0 (neutral) takes the preferred language; any other must match.
extern "C" HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
    return FindEntry(module, type, name, language == 0, language);
}

extern "C" HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource) {
    (void)module;
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<unsigned char*>(Entry(resource)->data);
}

extern "C" LPVOID WINAPI LockResource(HGLOBAL data) {
    return data;
}

extern "C" DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource) {
    (void)module;
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return Entry(resource)->size;
}
