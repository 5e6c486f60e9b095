#pragma once

#include "extension/rfb/encoders/IFramebufferPixels.h"
#include "extension/rfb/encoders/PixelFormat.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class UBitmap;
namespace Graphics {
class IBitmap;
class IBitmapAccessor;
} // namespace Graphics
} // namespace Quillmark

namespace Quillmark::RFB {

// The panel's pixel memory as the server and the encoders read it: a bitmap, its format
// (32 bits, depth 24, little-endian true colour, 8 bits a component, the shifts those of
// the image's channel order) and the lock of its pixels. Rows follow each other without
// padding. Locked by one reader at a time, under the source view's framebuffer lock.
// The bitmap's image is accessed premultiplied, as it is drawn, once and for as long as it
// stays the bitmap's: such an access reads the image's own memory and changes nothing, and
// taking one per lock cost a tenth of a button's raw encode (an encoder locks per
// rectangle, some per tile).
class FramebufferBitmap final : public IFramebufferPixels {
public:
    // Keeps a reference to bitmap, which may be null.
    explicit FramebufferBitmap(UBitmap* bitmap);
    ~FramebufferBitmap();
    FramebufferBitmap(const FramebufferBitmap&) = delete;
    FramebufferBitmap& operator=(const FramebufferBitmap&) = delete;

    const PixelFormat& getPixelFormat() const override { return m_format; }
    // 0 x 0 without a bitmap.
    void getSize(int32& width, int32& height) const override;
    // The pixels until unlockPixels; none when locked already or without an image.
    Locked lockPixels() override;
    void unlockPixels() override { m_locked = false; }
    UBitmap* getBitmap() const { return m_bitmap.get(); }

    // The shifts of red, green and blue for an image channel-order code.
    static void shiftsOfChannelOrder(int32 code, PixelFormat& format);

private:
    // Accesses image (which may be null) in the place of the image accessed before; false
    // without its pixels.
    bool access(Graphics::IBitmap* image);
    // The bitmap's width, which its rows' length is (0 without a bitmap).
    int32 rowLength() const;

    IPtr<UBitmap> m_bitmap;
    // The image accessed, its access and first row; the access goes before the image.
    IPtr<Graphics::IBitmap> m_image;
    OPtr<Graphics::IBitmapAccessor> m_access;
    uint8* m_firstRow = nullptr;
    bool m_locked = false;
    PixelFormat m_format;
};

} // namespace Quillmark::RFB
