/*
 * Draws a small picture into a frame of any size by cutting both into three rows of three parts.
 * For each draw call a short-lived Painter works out four guide lines in the destination, then
 * paint visits the top, middle and bottom rows that the source touches. Each part is intersected
 * with the source before drawing, and a disjoint part is dropped. Corners and tiles go through the
 * delegate's own draw, whereas stretched parts go to the device's drawBitmap. The tiling itself is
 * left to PartTiling, which calls back for the pieces.
 */
#include "ui/graphics/bitmaps/UDynamicBitmap.h"

#include "ui/graphics/bitmaps/PartTiling.h"
#include "ui/graphics/devices/UDrawDevice.h"

#include <algorithm>

namespace Quillmark {

// One drawing pass: the guide lines of the destination and the ways the parts are drawn.
class UDynamicBitmap::Painter {
public:
    // The guide lines bound the centre in the destination. For a 30 x 30 delegate with inner (10,
    // 10, 20, 20), the full source and destination (100, 0, 200, 100), they are x1 = 110, x2 = 200
    // - (30 - 20) = 190, y1 = 10 and y2 = 90, and the middle height is 90 - 10 = 80.
    Painter(UDynamicBitmap& bitmap, UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
        : m_bitmap(bitmap)
        , m_delegate(*bitmap.getDelegate())
        , m_device(device)
        , m_source(source)
        , m_destination(destination)
        , m_mode(mode)
    {
        const Rect& inner = bitmap.m_inner;
        const Point& size = bitmap.m_size;
        m_x1 = destination.left + std::max(source.left, inner.left);
        m_x2 = destination.right - (size.x - std::min(inner.right, source.right));
        m_y1 = destination.top + std::max(source.top, inner.top);
        m_y2 = destination.bottom - (size.y - std::min(inner.bottom, source.bottom));
        m_middleHeight = m_y2 - (destination.top + inner.top);
    }

    void paint()
    {
        const Rect& inner = m_bitmap.m_inner;
        const Point& size = m_bitmap.m_size;
        const Rect& d = m_destination;
        if (inner.top >= m_source.top) {
            // In a destination that is too low the top row gives way. With top and bottom insets
            // of 10 and a height of 15, y2 is 5 and the middle height -5, so the top corners use
            // only delegate rows 0 to 5 and end where the bottom row begins.
            int32 rowBottom = m_middleHeight < 0 ? inner.top + m_middleHeight : inner.top;
            corner(Rect(0, 0, inner.left, rowBottom), Point(d.left, d.top));
            horizontalEdge(Rect(inner.left, 0, inner.right, rowBottom), d.top, m_y1);
            corner(Rect(inner.right, 0, size.x, rowBottom), Point(m_x2, d.top));
        }
        // The middle row needs both contact with the source and height left over between the other
        // two rows.
        if (inner.bottom >= m_source.top && m_source.bottom >= inner.top && m_middleHeight > 0) {
            verticalEdge(Rect(0, inner.top, inner.left, inner.bottom), d.left, m_x1);
            centre(Rect(inner.left, inner.top, inner.right, inner.bottom));
            verticalEdge(Rect(inner.right, inner.top, size.x, inner.bottom), m_x2, d.right);
        }
        if (m_source.bottom >= inner.bottom) {
            corner(Rect(0, inner.bottom, inner.left, size.y), Point(d.left, m_y2));
            horizontalEdge(Rect(inner.left, inner.bottom, inner.right, size.y), m_y2, d.bottom);
            corner(Rect(inner.right, inner.bottom, size.x, size.y), Point(m_x2, m_y2));
        }
    }

private:
    // The part's intersection with the source; false when they are disjoint.
    bool meet(const Rect& part, Rect& met) const { return Rect::getIntersection(part, m_source, met); }

    void drawPiece(const Rect& source, const Rect& destination) { m_delegate.draw(m_device, source, destination, m_mode); }
    // Takes the whole part, not its intersection with the source; the intersection only decides
    // whether to draw.
    void stretch(const Rect& part, const Rect& destination) { m_device.drawBitmap(&m_delegate, part, destination, m_mode); }

    void corner(const Rect& part, const Point& at)
    {
        Rect met;
        // The destination takes its size from the intersection, so a corner is never scaled, and
        // one cut by the source still starts at the given point.
        if (meet(part, met))
            drawPiece(met, Rect(at.x, at.y, at.x + met.right - met.left, at.y + met.bottom - met.top));
    }

    // The top or bottom edge: tiled into a band as high as what meets the source, or
    // stretched from top to bottom.
    void horizontalEdge(const Rect& part, int32 top, int32 bottom)
    {
        Rect met;
        // An inner rectangle without width leaves no strip to stretch or repeat.
        if (!meet(part, met) || met.right - met.left <= 0)
            return;
        if (!m_bitmap.m_tileHorizontally) {
            stretch(part, Rect(m_x1, top, m_x2, bottom));
            return;
        }
        // The offset says how far into the strip the source begins: with the inner left at 10 and
        // a source starting at 13 it is 3.
        PartTiling::tileHorizontally(part, Rect(m_x1, top, m_x2, top + met.bottom - met.top), met.left - m_bitmap.m_inner.left, false,
            [this](const Rect& source, const Rect& destination) { drawPiece(source, destination); });
    }

    void verticalEdge(const Rect& part, int32 left, int32 right)
    {
        Rect met;
        if (!meet(part, met) || met.bottom - met.top <= 0)
            return;
        // Mirrors horizontalEdge with the axes swapped: the band runs from y1 to y2, and tiles
        // keep the width that meets the source.
        if (!m_bitmap.m_tileVertically) {
            stretch(part, Rect(left, m_y1, right, m_y2));
            return;
        }
        PartTiling::tileVertically(part, Rect(left, m_y1, left + met.right - met.left, m_y2), met.top - m_bitmap.m_inner.top, false,
            [this](const Rect& source, const Rect& destination) { drawPiece(source, destination); });
    }

    void centre(const Rect& part)
    {
        Rect met;
        if (!meet(part, met))
            return;
        Rect span(m_x1, m_y1, m_x2, m_y2);
        int32 offsetX = met.left - m_bitmap.m_inner.left;
        int32 offsetY = met.top - m_bitmap.m_inner.top;
        auto draw = [this](const Rect& source, const Rect& destination) { drawPiece(source, destination); };
        bool across = m_bitmap.m_tileHorizontally;
        bool down = m_bitmap.m_tileVertically;
        if (across && down) {
            // Horizontal tiling yields columns, and each callback then tiles its column downwards.
            // The callback refers to the local draw and offsetY, so it must run before this method
            // returns.
            PartTiling::tileHorizontally(part, span, offsetX, true, [&](const Rect& column, const Rect& columnSpan) {
                PartTiling::tileVertically(column, columnSpan, offsetY, false, draw);
            });
        } else if (down) {
            PartTiling::tileVertically(part, span, offsetY, true, draw);
        } else if (across) {
            PartTiling::tileHorizontally(part, span, offsetX, true, draw);
        } else {
            stretch(part, span);
        }
    }

    UDynamicBitmap& m_bitmap;
    UBitmap& m_delegate;
    UDrawDevice& m_device;
    Rect m_source;
    Rect m_destination;
    int16 m_mode;
    int32 m_x1 = 0;
    int32 m_x2 = 0;
    int32 m_y1 = 0;
    int32 m_y2 = 0;
    // The middle row's height from the top inset; negative when the destination is lower
    // than the top and bottom rows together.
    int32 m_middleHeight = 0;
};

// The delegate is measured once, here, and the guide lines rely on that size; a null delegate
// measures 0 by 0.
UDynamicBitmap::UDynamicBitmap(UBitmap* delegate, int32 flags, const Rect& inner)
    : UDelegatedBitmap(delegate)
    , m_inner(inner)
    , m_flags(flags)
    , m_tileHorizontally(flags & kTileHorizontally)
    , m_tileVertically(flags & kTileVertically)
    , m_size(delegate ? delegate->getWidth() : 0, delegate ? delegate->getHeight() : 0)
{
}

UDynamicBitmap::UDynamicBitmap(const UDynamicBitmap& other)
    : UDelegatedBitmap(other.getDelegate())
    , m_inner(other.m_inner)
    , m_flags(other.m_flags)
    , m_tileHorizontally(other.m_tileHorizontally)
    , m_tileVertically(other.m_tileVertically)
    , m_size(other.m_size)
{
    // The base part is built afresh from the delegate, which sets the delegate's opacity, so the
    // other's must be put back.
    setOpacity(other.getOpacity());
}

bool UDynamicBitmap::draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
{
    // Painter binds a reference to the delegate, so null has to be turned away first. Having
    // nothing to draw counts as success here, unlike in the base class.
    if (!getDelegate())
        return true;
    Painter(*this, device, source, destination, mode).paint();
    return true;
}

} // namespace Quillmark
