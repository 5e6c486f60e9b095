#pragma once

#include "ui/graphics/interfaces/IBitmapFactory.h"

namespace Quillmark::Graphics {

// The native-handle part of a bitmap factory. A factory answers this id and
// IBitmapFactory's with the same interface. Handles are the platform's own (a module, an
// icon, a native bitmap); a platform without such a handle kind answers null.
class IPlatformBitmapFactory : public IBitmapFactory {
public:
    static constexpr FUID iid { 0x0B14BCB8, 0x2C434795, 0xBAB27417, 0x75FD3166 };

    // A bitmap resource of a module.
    virtual IBitmap* loadFromResource(void* module, const char16* name) = 0;
    [[nodiscard]] virtual IBitmap* createFromIcon(void* icon) = 0;
    [[nodiscard]] virtual IBitmap* createFromNativeBitmap(void* bitmap) = 0;
    // A copy of a screen area.
    [[nodiscard]] virtual IBitmap* createFromScreen(Rect area) = 0;
    // A native bitmap handle for the bitmap; callerOwns tells whether the caller frees it.
    virtual void* getNativeBitmap(IBitmap* bitmap, bool& callerOwns) = 0;

protected:
    ~IPlatformBitmapFactory() = default;
};

} // namespace Quillmark::Graphics
