#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// Locked pixels of a bitmap; releasing the accessor ends the lock.
class IBitmapAccessor : public FUnknown {
public:
    static constexpr FUID iid { 0xE5B0915D, 0x9DE04CC5, 0xB92563DD, 0x2B53BF6D };

    // kPixelFormatBGRA.
    virtual int32 getPixelFormat() = 0;
    // Bytes from one row to the next.
    virtual int32 getRowBytes() = 0;
    // Row y, top row first; null for y at or beyond the height. y must not be negative.
    virtual uint8* getRow(int32 y) = 0;

protected:
    ~IBitmapAccessor() = default;
};

} // namespace Quillmark::Graphics
