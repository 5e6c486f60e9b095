#pragma once

#include "ui/graphics/bitmaps/UDelegatedBitmap.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

// A rectangle of a larger bitmap that behaves as a bitmap of its own: sizes, copies and
// drawing are those of the rectangle, in the delegate's pixels moved by its origin.
class UBitmapSection : public UDelegatedBitmap {
    QM_CLASS(UBitmapSection, UDelegatedBitmap)
public:
    UBitmapSection(UBitmap* bitmap, const URect& section);

    // A new section of the same delegate and rectangle.
    [[nodiscard]] CmObject* clone() const override;

    int32 getWidth() const override { return m_section.right - m_section.left; }
    int32 getHeight() const override { return m_section.bottom - m_section.top; }
    bool copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode) override;
    [[nodiscard]] UBitmap* copyRegion(const Rect& rect) override;
    // A source of the destination's size draws straight from the delegate; any other is
    // copied out first and that copy is stretched into the destination.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) override;
    void getOffset(Point& offset) override { offset = Point(m_section.left, m_section.top); }

protected:
    ~UBitmapSection() override = default;

private:
    Rect toDelegate(const Rect& rect) const;

    Rect m_section;
};

} // namespace Quillmark
