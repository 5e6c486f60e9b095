#pragma once

#include "extension/rfb/encoders/PixelFormat.h"

namespace Quillmark::RFB {

// The pixels a pixel translator reads: their format (32-bit little-endian true colour), their
// size, and the pixels themselves between lockPixels and unlockPixels. The panel's bitmap is
// one (FramebufferBitmap); a copy of the panel kept in memory of its own can be another.
class IFramebufferPixels {
public:
    // Locked pixels: the first one, null when the pixels cannot be had now, and rows
    // rowLength pixels apart. One answer for both, as the encoders lock per rectangle and
    // some per tile.
    struct Locked {
        void* first = nullptr;
        int32 rowLength = 0;
    };

    virtual const PixelFormat& getPixelFormat() const = 0;
    // 0 x 0 without pixels.
    virtual void getSize(int32& width, int32& height) const = 0;
    // The pixels until unlockPixels.
    virtual Locked lockPixels() = 0;
    virtual void unlockPixels() = 0;

protected:
    ~IFramebufferPixels() = default;
};

} // namespace Quillmark::RFB
