#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// Options of a bitmap; a caller that does not get the interface skips the call.
class IBitmapOptions : public FUnknown {
public:
    static constexpr FUID iid { 0x1A3A4656, 0xB0DF4C36, 0x8C1287FF, 0x8BC4F726 };

    // Bit 0: the bitmap is opaque, treated as having no alpha channel.
    static constexpr int32 kOpaque = 1;

    virtual tresult setOptions(int32 options) = 0;

protected:
    ~IBitmapOptions() = default;
};

} // namespace Quillmark::Graphics
