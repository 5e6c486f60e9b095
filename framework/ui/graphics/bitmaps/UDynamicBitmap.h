#pragma once

#include "ui/graphics/bitmaps/UDelegatedBitmap.h"

namespace Quillmark {

// A bitmap that fills a frame of any size from a small picture: an inner rectangle cuts the
// delegate into nine parts; the corners keep their size, the edges and the centre are
// stretched or tiled (flag bit 0 tiles horizontally, bit 1 vertically).
class UDynamicBitmap : public UDelegatedBitmap {
    QM_CLASS(UDynamicBitmap, UDelegatedBitmap)
public:
    static constexpr int32 kTileHorizontally = 1;
    static constexpr int32 kTileVertically = 2;

    UDynamicBitmap(UBitmap* delegate, int32 flags, const Rect& inner);
    UDynamicBitmap(const UDynamicBitmap& other);

    [[nodiscard]] CmObject* clone() const override { return new UDynamicBitmap(*this); }

    // The parts of the delegate that meet source, fitted into destination; true.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) override;

    const Rect& getInner() const { return m_inner; }
    int32 getFlags() const { return m_flags; }

protected:
    ~UDynamicBitmap() override = default;

private:
    class Painter;

    Rect m_inner;
    int32 m_flags = 0;
    bool m_tileHorizontally = false;
    bool m_tileVertically = false;
    Point m_size;
};

} // namespace Quillmark
