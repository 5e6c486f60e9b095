/*
 * Gives readers a bitmap's pixels as one run of 32-bit values, with the format that describes
 * them. The constructor opens an access to the bitmap's image and takes the channel shifts from
 * it; lockPixels reuses that access and opens another only when the bitmap has a different image.
 * The lock is a plain flag that makes a second reader come away empty instead of waiting, so each
 * successful lockPixels needs its unlockPixels.
 */
#include "extension/rfb/FramebufferBitmap.h"

#include "platform/system/Assert.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/UBitmap.h"

#include <iterator>

namespace Quillmark::RFB {

namespace {

constexpr int32 kFramebufferBitsPerPixel = 32;
constexpr int32 kFramebufferDepth = 24;
constexpr int32 kComponentMax = 255;

struct ChannelShifts {
    int32 red;
    int32 green;
    int32 blue;
};
// By channel-order code 0 to 3; other codes give 0, 0, 0.
constexpr ChannelShifts kChannelShifts[] = { { 8, 16, 24 }, { 0, 8, 16 }, { 24, 16, 8 }, { 16, 8, 0 } };

} // namespace

FramebufferBitmap::FramebufferBitmap(UBitmap* bitmap)
    : m_bitmap(bitmap)
{
    m_format.bitsPerPixel = kFramebufferBitsPerPixel;
    m_format.depth = kFramebufferDepth;
    m_format.bigEndian = false;
    m_format.trueColour = true;
    m_format.redMax = m_format.greenMax = m_format.blueMax = kComponentMax;
    // These shifts stay in force when the image's pixels cannot be had.
    shiftsOfChannelOrder(Graphics::kPixelFormatBGRA, m_format);
    if (bitmap && access(bitmap->getImage()))
        shiftsOfChannelOrder(m_access->getPixelFormat(), m_format);
}

FramebufferBitmap::~FramebufferBitmap() = default;

void FramebufferBitmap::shiftsOfChannelOrder(int32 code, PixelFormat& format)
{
    // The range check keeps a negative or too large code from indexing outside the table.
    const bool known = code >= 0 && code < int32(std::size(kChannelShifts));
    const ChannelShifts shifts = known ? kChannelShifts[code] : ChannelShifts { 0, 0, 0 };
    format.redShift = shifts.red;
    format.greenShift = shifts.green;
    format.blueShift = shifts.blue;
}

void FramebufferBitmap::getSize(int32& width, int32& height) const
{
    width = m_bitmap ? m_bitmap->getWidth() : 0;
    height = m_bitmap ? m_bitmap->getHeight() : 0;
}

FramebufferBitmap::Locked FramebufferBitmap::lockPixels()
{
    Graphics::IBitmap* image = m_bitmap ? m_bitmap->getImage() : nullptr;
    if (m_locked || !image)
        return {};
    // An image whose access failed is not tried again while it stays the bitmap's: m_image already
    // equals it, and the null m_firstRow below answers with no pixels.
    if (image != m_image.get() && !access(image))
        return {};
    if (!m_firstRow)
        return {};
    m_locked = true;
    return { m_firstRow, rowLength() };
}

bool FramebufferBitmap::access(Graphics::IBitmap* image)
{
    m_firstRow = nullptr;
    // Let go before m_image is replaced, since the access must not outlive the image it reads.
    m_access = nullptr;
    m_image = image;
    if (!image)
        return false;
    m_access = adoptRef(image->lock(Graphics::kLockPremultiplied));
    if (!m_access)
        return false;
    // Readers step from row to row by the width alone, so a row of 100 pixels has to take exactly
    // 400 bytes.
    QM_ASSERT(m_access->getRowBytes() == rowLength() * kFramebufferBitsPerPixel / 8, "framebuffer rows are unpadded");
    m_firstRow = m_access->getRow(0);
    return m_firstRow != nullptr;
}

int32 FramebufferBitmap::rowLength() const
{
    return m_bitmap ? m_bitmap->getWidth() : 0;
}

} // namespace Quillmark::RFB
