#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UBitmap;

// A bitmap that code outside the framework draws into through the surface's
// IHostDrawContext. The bitmap is set or created once.
class IHostBitmapSurface : public FUnknown {
public:
    static constexpr FUID iid { 0x23E02587, 0xE5554F77, 0x98869E82, 0xD7FEB4E9 };

    // Takes a UBitmap: kResultOk; kResultFalse when the surface has one or it is no UBitmap.
    virtual tresult setBitmap(FUnknown* bitmap) = 0;
    // A new bitmap of the size: kResultOk; kResultFalse when the surface has one.
    virtual tresult createBitmap(int32 width, int32 height) = 0;
    // Raises every pixel's alpha to at least minimumAlpha (255 leaves the pixels) and hands
    // out the bitmap without a reference: kResultOk; kResultFalse without a bitmap.
    virtual tresult getBitmap(uint8 minimumAlpha, UBitmap*& bitmap) = 0;

protected:
    ~IHostBitmapSurface() = default;
};

} // namespace Quillmark
