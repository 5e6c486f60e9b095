#pragma once

#include "base/core/object/Types.h"

#include <array>

class KIV_Device;

namespace JMU {

// The bitmap template of the knob displays: a Windows bitmap file of a 96 x 39 pixel,
// 1-bit display (rows bottom-up, palette black then white) whose pixels are all black. The
// encoder controller copies it for each display it draws.
struct JMU_DisplayBitmap {
    static constexpr Quillmark::int32 kWidth = 96;
    static constexpr Quillmark::int32 kHeight = 39;
    static constexpr Quillmark::int32 kRowBytes = 12;
    static constexpr Quillmark::int32 kPixelOffset = 62;
    static constexpr Quillmark::int32 kFileSize = kPixelOffset + kRowBytes * kHeight;

    explicit JMU_DisplayBitmap(KIV_Device* owner);

    // Not counted.
    KIV_Device* device;
    std::array<Quillmark::uint8, kFileSize> file;
};

} // namespace JMU
