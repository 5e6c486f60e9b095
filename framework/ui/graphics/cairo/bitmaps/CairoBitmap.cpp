/*
 * Keeps the pixel memory of a bitmap and converts it in place between premultiplied and straight
 * alpha. The constructor allocates the block once, and every later step works on that same memory.
 * A lock hands the pixels to an accessor, which calls back into the conversion methods and into
 * makeOpaque when it begins and ends. Code that writes pixels has to leave them premultiplied, or
 * at alpha 255 while the alpha flag is clear.
 */
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"

#include "ui/graphics/cairo/bitmaps/CairoBitmapAccessor.h"
#include "ui/graphics/cairo/bitmaps/PixelAlpha.h"

namespace Quillmark::Graphics {

namespace {

// The order of the bytes of one pixel in memory.
constexpr int32 kAlpha = 3;

} // namespace

// INT32_MIN has no positive counterpart in int32, so it becomes INT32_MAX instead of going through
// std::abs.
CairoBitmap::CairoBitmap(int32 width, int32 height)
    : m_width(width < 0 ? 0 : width)
    , m_height(height == INT32_MIN ? INT32_MAX : std::abs(height))
{
    const size_t bytes = size_t(m_width) * size_t(m_height) * 4;
    if (bytes == 0)
        return;
    // The 63 spare bytes leave room to move the first pixel up to the next multiple of 64.
    m_block.reset(static_cast<uint8*>(std::calloc(bytes + kPixelAlignment - 1, 1)));
    if (!m_block)
        return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_block.get());
    // For a block at an address with remainder 16 this skips 48 bytes; with remainder 0 the outer
    // modulo turns 64 into 0.
    m_pixels = m_block.get() + (kPixelAlignment - start % kPixelAlignment) % kPixelAlignment;
}

tresult CairoBitmap::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IBitmap>(iid, this, obj) || answerInterface<IBitmapOptions>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

CairoBitmap* CairoBitmap::fromInterface(FUnknown* object)
{
    // The query adds a reference that is given back below, so the result is borrowed and lives
    // only as long as the caller's own reference.
    FObject* identity = queryInterfaceOf<FObject>(object);
    if (!identity)
        return nullptr;
    CairoBitmap* bitmap = identity->isTypeOf("CairoBitmap", true) ? static_cast<CairoBitmap*>(identity) : nullptr;
    identity->release();
    return bitmap;
}

IBitmapAccessor* CairoBitmap::lock(int32 mode)
{
    if (!m_pixels)
        return nullptr;
    return new CairoBitmapAccessor(*this, mode);
}

// Options without kOpaque change nothing; alpha is not switched back on here.
tresult CairoBitmap::setOptions(int32 options)
{
    if (options & kOpaque) {
        m_alpha = false;
        makeOpaque();
    }
    return kResultOk;
}

void CairoBitmap::makeOpaque()
{
    uint8* pixel = m_pixels;
    if (!pixel)
        return;
    uint8* end = pixel + size_t(rowBytes()) * size_t(m_height);
    for (; pixel < end; pixel += 4)
        pixel[kAlpha] = 255;
}

void CairoBitmap::premultiply()
{
    convertColors(PixelAlpha::premultiplied());
}

void CairoBitmap::unpremultiply()
{
    convertColors(PixelAlpha::straight());
}

void CairoBitmap::convertColors(const PixelAlpha::Table& table)
{
    uint8* pixel = m_pixels;
    if (!pixel)
        return;
    uint8* end = pixel + size_t(rowBytes()) * size_t(m_height);
    for (; pixel < end; pixel += 4) {
        uint32 a = pixel[kAlpha];
        // At alpha 255 both tables map each colour to itself, so skipping the pixel only saves
        // time.
        if (a == 255)
            continue;
        const uint8* row = table[a];
        pixel[0] = row[pixel[0]];
        pixel[1] = row[pixel[1]];
        pixel[2] = row[pixel[2]];
    }
}

} // namespace Quillmark::Graphics
