#pragma once

#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IBitmapOptions.h"
#include "ui/graphics/cairo/bitmaps/PixelAlpha.h"
#include "base/core/object/FObject.h"

#include <cstdlib>
#include <memory>

namespace Quillmark::Graphics {

// A bitmap of the Cairo back end: 32-bit premultiplied pixels, bytes blue, green, red,
// alpha, rows top down, width * 4 bytes apart (Cairo's ARGB32 image layout, so a surface
// can be laid over the memory to draw into it). The bitmap owns its memory and holds no
// library object, so it outlives the back end's process state without harm.
//
// The first pixel lies on a cache line (kPixelAlignment), so that the rows of a bitmap as
// wide as a multiple of 16 pixels all do, which the copies of whole rows (uploads, the
// framebuffer's encoders) run fastest from.
//
// The alpha flag says whether the alpha bytes carry meaning; an opaque bitmap (flag clear)
// keeps every alpha byte at 255.
class CairoBitmap : public FObject, public IBitmap, public IBitmapOptions {
    QM_CLASS(CairoBitmap, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr size_t kPixelAlignment = 64;

    // Every pixel 0, alpha flag set. A negative height counts as positive; without memory
    // for the pixels the bitmap has none.
    CairoBitmap(int32 width, int32 height);
    CairoBitmap(const CairoBitmap&) = delete;
    CairoBitmap& operator=(const CairoBitmap&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    Point getSize() override { return { double(m_width), double(m_height) }; }
    IBitmapAccessor* lock(int32 mode) override;
    tresult setOptions(int32 options) override;

    // The bitmap of this back end behind an interface, or null for any other object.
    static CairoBitmap* fromInterface(FUnknown* object);

    int32 width() const { return m_width; }
    int32 height() const { return m_height; }
    int32 rowBytes() const { return m_width * 4; }
    uint8* pixels() const { return m_pixels; }
    uint8* row(int32 y) const { return m_pixels + size_t(y) * size_t(rowBytes()); }
    bool hasAlpha() const { return m_alpha; }
    void setAlpha(bool alpha) { m_alpha = alpha; }
    // Sets every alpha byte to 255.
    void makeOpaque();
    // Straight alpha to premultiplied, and back; the reverse rounds up, so that
    // premultiplying again gives the stored bytes.
    void premultiply();
    void unpremultiply();

private:
    ~CairoBitmap() override = default;

    // Replaces the colour bytes of every pixel that is not opaque by the table's entry.
    void convertColors(const PixelAlpha::Table& table);

    struct FreeBlock {
        void operator()(uint8* block) const { std::free(block); }
    };

    int32 m_width;
    int32 m_height;
    // The memory, zeroed by the C library (for a large bitmap, fresh pages untouched), and
    // the first pixel within it, on a cache line; null without memory.
    std::unique_ptr<uint8, FreeBlock> m_block;
    uint8* m_pixels = nullptr;
    bool m_alpha = true;
};

} // namespace Quillmark::Graphics
