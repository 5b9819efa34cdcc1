// GDI handles without drawing: stock objects are distinct fixed handles,
// bitmaps remember the module and resource they were loaded from, and
// DeleteObject always succeeds.
#include "win32/native.h"
#include "win32/window_core.h"

#include <memory>

namespace {

constexpr int kStockObjects = 32; // WHITE_BRUSH (0) .. DC_PEN (19) and room to spare

struct Bitmap {
    HMODULE module;
    UINT id;
};

std::vector<std::unique_ptr<Bitmap>>& Bitmaps() {
    static std::vector<std::unique_ptr<Bitmap>> bitmaps;
    return bitmaps;
}

} // namespace

extern "C" HGDIOBJ WINAPI GetStockObject(int object) {
    static unsigned char stock[kStockObjects];
    if (object < 0 || object >= kStockObjects) {
        return nullptr;
    }
    return &stock[object];
}

extern "C" BOOL WINAPI DeleteObject(HGDIOBJ object) {
    (void)object;
    return TRUE;
}

// Any RT_BITMAP resource of the module; integer names only are remembered.
extern "C" HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (FindResourceA(instance, name, RT_BITMAP) == nullptr) {
        return nullptr;
    }
    return win32::Guarded<HBITMAP>(nullptr, [&]() -> HBITMAP {
        const UINT id =
            IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
        Bitmaps().push_back(std::make_unique<Bitmap>(Bitmap{instance, id}));
        return reinterpret_cast<HBITMAP>(Bitmaps().back().get());
    });
}

BOOL Win32BitmapResource(HBITMAP bitmap, HMODULE* module, UINT* id) {
    for (const auto& loaded : Bitmaps()) {
        if (reinterpret_cast<HBITMAP>(loaded.get()) == bitmap) {
            if (module != nullptr) {
                *module = loaded->module;
            }
            if (id != nullptr) {
                *id = loaded->id;
            }
            return TRUE;
        }
    }
    return FALSE;
}
