#pragma once

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class UDrawDevice;

// A bitmap of a size whose every pixel carries one colour, drawn with an opacity: tiled
// over a rectangle it lays a plain or translucent wash over what is below.
class UBitmapFill : public UBitmap {
    QM_CLASS(UBitmapFill, UBitmap)
public:
    // Every pixel painted with colour; the opacity held within 0..1.
    UBitmapFill(int32 width, int32 height, const UColor& colour, float opacity);
    // A copy of the pixels with the same colour and opacity.
    UBitmapFill(const UBitmapFill& other);
    UBitmapFill& operator=(const UBitmapFill&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapFill(*this); }

    // Covers the rectangle in tiles of the fill's own size, the last ones cut.
    void drawOver(UDrawDevice& device, const Rect& rect);

    const UColor& getFillColor() const { return m_fillColor; }
    // Paints every pixel again when the colour differs from the one held.
    void setColor(const UColor& colour);
    // Held within 0..1.
    void setOpacity(float opacity);

private:
    void paint(const UColor& colour);

    UColor m_fillColor;
};

// Rows and columns of the bitmap from the rectangle's top left corner, the last ones cut to
// the rectangle, drawn only where they meet the clip.
void tileBitmap(UDrawDevice& device, UBitmap* bitmap, const Rect& rect, const Rect& clip);
// The same with the rectangle as its own clip.
void tileBitmap(UDrawDevice& device, UBitmap* bitmap, const Rect& rect);

} // namespace Quillmark
