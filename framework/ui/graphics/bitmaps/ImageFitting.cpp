/*
 * Draws a bitmap into a rectangle as a fitted image, as repeated tiles, or cut by insets into
 * three or nine parts. The public functions work out source and destination rectangles,
 * forEachTile supplies the positions of repeated pieces, and PieceSink passes most pieces to the
 * device. Vertical variants swap the axes, run the horizontal code and let the sink swap them
 * back. drawImageMode picks one of these functions by number, and weaveBitmap uses it to draw into
 * another bitmap. A null bitmap draws nothing.
 */
#include "ui/graphics/bitmaps/ImageFitting.h"

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/PartTiling.h"
#include "ui/graphics/devices/UOffscreen.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The plain drawing mode: the bitmap's pixels as they are.
constexpr int16 kPlainMode = 0;

using PartTiling::transposed;

// Floor division, so that a grid reaches negative coordinates too.
int32 cellIndex(int32 position, int32 size)
{
    // Division truncates toward zero, so a negative remainder means one cell further down: -5 by 4
    // gives -1 with remainder -1, hence cell -2, while -4 gives exactly -1. The size must be above
    // 0.
    int32 index = position / size;
    return position % size < 0 ? index - 1 : index;
}

// Draws pieces on a device, with both rectangles transposed when the work runs along the
// vertical axis as if it were horizontal.
class PieceSink {
public:
    PieceSink(UDrawDevice& device, UBitmap* bitmap, bool transpose)
        : m_device(device)
        , m_bitmap(bitmap)
        , m_transpose(transpose)
    {
    }

    void draw(const Rect& source, const Rect& destination) const
    {
        // Callers that set the flag compute with x as the running axis, so both rectangles are
        // swapped back together; swapping only one would distort the piece.
        if (m_transpose)
            m_device.drawBitmap(m_bitmap, transposed(source), transposed(destination), kPlainMode);
        else
            m_device.drawBitmap(m_bitmap, source, destination, kPlainMode);
    }

    // Draws only when destination is not empty and meets the clip.
    void drawClipped(const Rect& source, const Rect& destination, const Rect& clip) const
    {
        // The test runs before any swap, so with a transposing sink the clip has to be transposed
        // like the destination. An empty destination is normal here, for example from an inset of
        // 0.
        if (!destination.isEmpty() && destination.rectOverlap(clip))
            draw(source, destination);
    }

private:
    UDrawDevice& m_device;
    // Borrowed like the device; a sink lives no longer than the drawing call that made it.
    UBitmap* m_bitmap;
    bool m_transpose;
};

// Calls tile(position, length) for the runs of length size from `from` up to `to`, the last
// one cut, that meet clipFrom..clipTo; the work starts at the run that holds clipFrom.
template<class Tile>
void forEachTile(int32 from, int32 to, int32 size, int32 clipFrom, int32 clipTo, Tile tile)
{
    // Protects the division below and the loop from a step of 0. It also covers a bitmap whose
    // insets leave no middle, which then simply gets no repeated pieces.
    if (size <= 0)
        return;
    int32 x = from;
    // Whole runs are skipped so that the pattern stays aligned to from, not to the clip. With from
    // 0, to 25, size 10 and a clip of 12 to 30, x starts at 10: the loop calls tile(10, 10) and
    // the remainder below calls tile(20, 5).
    if (from < clipFrom)
        x = from + size * ((clipFrom - from) / size);
    for (; x <= to - size; x += size) {
        if (x > clipTo)
            return;
        // Both clip tests are inclusive, so a run that only touches the clip's edge is still
        // passed on; drawClipped can drop it later.
        if (x + size >= clipFrom)
            tile(x, size);
    }
    if (x < to && x <= clipTo)
        tile(x, to - x);
}

// Tiles along x; each piece shows the bitmap's left part, as high as the destination.
void tileAlong(const PieceSink& sink, int32 tileWidth, const Rect& destination, const Rect& clip)
{
    // Source and destination pieces have the same size, so nothing is scaled: a cut last tile
    // shows fewer columns instead of squeezed ones. Only the clip's left and right limit the work
    // here.
    int32 rows = height(destination);
    forEachTile(destination.left, destination.right, tileWidth, clip.left, clip.right, [&](int32 x, int32 length) {
        sink.draw(Rect(0, 0, length, rows), Rect(x, destination.top, x + length, destination.bottom));
    });
}

// A band of the source (along x from band.left to band.right, rows band.top to
// band.bottom) at the destination's top: a start cap, an end cap ending at the
// destination's right, the middle repeated between them.
void threeParts(const PieceSink& sink, const Rect& band, const Rect& destination, const Rect& clip, int32 capStart,
    int32 capEnd)
{
    int32 top = destination.top;
    // The height comes from the band, so the destination's own bottom has no effect.
    int32 bottom = top + height(band);
    int32 middleStart = band.left + capStart;
    sink.drawClipped(Rect(band.left, band.top, middleStart, band.bottom), Rect(destination.left, top, destination.left + capStart, bottom), clip);
    // A band 30 wide with caps of 10 and 8 leaves a middle of 12. In a destination from 0 to 50 it
    // fills 10 to 42 with runs of 12, 12 and 8. Caps that use up the band leave no middle to
    // repeat.
    int32 middle = width(band) - capStart - capEnd;
    forEachTile(destination.left + capStart, destination.right - capEnd, middle, clip.left, clip.right, [&](int32 x, int32 length) {
        sink.drawClipped(Rect(middleStart, band.top, middleStart + length, band.bottom), Rect(x, top, x + length, bottom), clip);
    });
    // Placed from the right edge and drawn last, so in a destination narrower than both caps it
    // goes over the start cap.
    sink.drawClipped(Rect(band.right - capEnd, band.top, band.right, band.bottom),
        Rect(destination.right - capEnd, top, destination.right, bottom), clip);
}

// Corners at their size, edges repeated between them, the centre repeated both ways when
// asked for; tile positions count from the inner edges.
void ninePartsTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip, const Rect& insets,
    bool withCentre)
{
    if (!bitmap)
        return;
    PieceSink sink(device, bitmap, false);
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    const Rect& d = destination;
    const Rect& m = insets;
    // The insets are used as given, without fitInsets, so corners keep their size even in a small
    // destination.
    Rect inner(d.left + m.left, d.top + m.top, d.right - m.right, d.bottom - m.bottom);
    // A bitmap 30 wide with side insets of 8 has a tile width of 14. A destination from 0 to 60
    // then has an inner span of 8 to 52, filled by three full tiles and one of 2.
    int32 tileWidth = w - m.left - m.right;
    int32 tileHeight = h - m.top - m.bottom;

    sink.drawClipped(Rect(0, 0, m.left, m.top), Rect(d.left, d.top, inner.left, inner.top), clip);
    sink.drawClipped(Rect(w - m.right, 0, w, m.top), Rect(inner.right, d.top, d.right, inner.top), clip);
    sink.drawClipped(Rect(0, h - m.bottom, m.left, h), Rect(d.left, inner.bottom, inner.left, d.bottom), clip);
    sink.drawClipped(Rect(w - m.right, h - m.bottom, w, h), Rect(inner.right, inner.bottom, d.right, d.bottom), clip);
    // One pass serves the top and bottom edges, which keeps their tiles at the same x positions;
    // the next pass does the same for left and right.
    forEachTile(inner.left, inner.right, tileWidth, clip.left, clip.right, [&](int32 x, int32 length) {
        sink.drawClipped(Rect(m.left, 0, m.left + length, m.top), Rect(x, d.top, x + length, inner.top), clip);
        sink.drawClipped(Rect(m.left, h - m.bottom, m.left + length, h), Rect(x, inner.bottom, x + length, d.bottom), clip);
    });
    forEachTile(inner.top, inner.bottom, tileHeight, clip.top, clip.bottom, [&](int32 y, int32 length) {
        sink.drawClipped(Rect(0, m.top, m.left, m.top + length), Rect(d.left, y, inner.left, y + length), clip);
        sink.drawClipped(Rect(w - m.right, m.top, w, m.top + length), Rect(inner.right, y, d.right, y + length), clip);
    });
    if (!withCentre)
        return;
    // The centre uses the same starting points and steps as the edges, so its tiles line up with
    // theirs. The last row and column are cut in the source as well, not scaled.
    forEachTile(inner.top, inner.bottom, tileHeight, clip.top, clip.bottom, [&](int32 y, int32 rowHeight) {
        forEachTile(inner.left, inner.right, tileWidth, clip.left, clip.right, [&](int32 x, int32 length) {
            sink.drawClipped(Rect(m.left, m.top, m.left + length, m.top + rowHeight), Rect(x, y, x + length, y + rowHeight), clip);
        });
    });
}

// Lowers first, then second, by 1 a pass (a side at 0 or below is passed over) until their
// sum fits size or neither can go lower: the pass-by-pass result, reached in one step.
void fitInsetPair(int32& first, int32& second, int32 size)
{
    // Computed in 64 bits so that two large insets cannot overflow the sum.
    int64 excess = int64(first) + second - size;
    if (excess <= 0)
        return;
    // A side at 0 or below has no room and keeps its value.
    int64 firstRoom = std::max(first, 0);
    int64 secondRoom = std::max(second, 0);
    // The first side takes the odd unit because it is lowered first. What one side cannot give
    // falls to the other: for 10 and 2 in a size of 4 the excess is 8, the cuts start at 4 and 2,
    // and the first is then raised to 6, leaving 4 and 0.
    int64 firstCut = std::min((excess + 1) / 2, firstRoom);
    int64 secondCut = std::min(excess - firstCut, secondRoom);
    firstCut = std::min(excess - secondCut, firstRoom);
    first = static_cast<int32>(first - firstCut);
    second = static_cast<int32>(second - secondCut);
}

// The three spans of a length cut by a start and an end inset.
struct Cuts {
    // Span i runs from edge[i] to edge[i + 1]; a length of 30 with insets of 8 gives 0, 8, 22, 30.
    int32 edge[4];
};

Cuts cutsOf(int32 from, int32 to, int32 startInset, int32 endInset)
{
    return Cuts { { from, from + startInset, to - endInset, to } };
}

Rect partOf(const Cuts& across, const Cuts& down, int32 column, int32 row)
{
    // Column and row must be 0 to 2, since the next edge is read too.
    return Rect(across.edge[column], down.edge[row], across.edge[column + 1], down.edge[row + 1]);
}

void ninePartsStretched(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip, const Rect& insets,
    bool withCentre)
{
    if (!bitmap)
        return;
    // The insets are fitted to the destination and then cut the source as well, so corners are
    // drawn unscaled even when reduced. With insets of 8 and 8 in a width of 10 both become 5, and
    // the empty middle column is skipped by drawClipped.
    Rect fitted = fitInsets(insets, width(destination), height(destination));
    Cuts sourceAcross = cutsOf(0, bitmap->getWidth(), fitted.left, fitted.right);
    Cuts sourceDown = cutsOf(0, bitmap->getHeight(), fitted.top, fitted.bottom);
    Cuts across = cutsOf(destination.left, destination.right, fitted.left, fitted.right);
    Cuts down = cutsOf(destination.top, destination.bottom, fitted.top, fitted.bottom);
    // Top left, top, top right, right, bottom right, bottom, bottom left, left, centre.
    static constexpr int32 kOrder[9][2] = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 }, { 1, 2 }, { 0, 2 }, { 0, 1 }, { 1, 1 } };
    PieceSink sink(device, bitmap, false);
    // The centre is last in the order, so stopping after 8 parts leaves just the frame.
    for (int32 i = 0; i < (withCentre ? 9 : 8); ++i) {
        auto [column, row] = kOrder[i];
        sink.drawClipped(partOf(sourceAcross, sourceDown, column, row), partOf(across, down, column, row), clip);
    }
}

} // namespace

// The horizontal and vertical pairs are fitted independently, so a narrow but tall area reduces
// only left and right.
Rect fitInsets(const Rect& insets, int32 width, int32 height)
{
    Rect fitted = insets;
    fitInsetPair(fitted.left, fitted.right, width);
    fitInsetPair(fitted.top, fitted.bottom, height);
    return fitted;
}

void drawImageKeepAspect(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, bool force)
{
    if (!bitmap)
        return;
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    int32 spaceWidth = width(destination);
    int32 spaceHeight = height(destination);
    if (w <= 0 || h <= 0)
        return;
    // Without force a bitmap that fits is not enlarged; with force it is scaled up to the space as
    // well.
    if (!force && spaceWidth >= w && spaceHeight >= h) {
        Rect natural(0, 0, w, h);
        natural.center(destination);
        device.drawBitmapAt(bitmap, Point(natural.left, natural.top), kPlainMode);
        return;
    }
    Rect fitted = destination;
    // The full width is tried first, and the height decides if that is too tall. A 200 by 100
    // bitmap in a 100 by 100 space gets height 50, from 25 to 75; in 100 by 20 the height 50 does
    // not fit, so the width becomes 40, from 30 to 70. The 64-bit products avoid overflow.
    int32 heightAtFullWidth = static_cast<int32>(int64(spaceWidth) * h / w);
    if (heightAtFullWidth > spaceHeight) {
        int32 scaledWidth = static_cast<int32>(int64(w) * spaceHeight / h);
        fitted.left = destination.left + (spaceWidth - scaledWidth) / 2;
        fitted.right = fitted.left + scaledWidth;
    } else {
        fitted.top = destination.top + (spaceHeight - heightAtFullWidth) / 2;
        fitted.bottom = fitted.top + heightAtFullWidth;
    }
    device.drawBitmap(bitmap, Rect(0, 0, w, h), fitted, kPlainMode);
}

void drawImageTiledHorizontally(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip)
{
    if (bitmap)
        tileAlong(PieceSink(device, bitmap, false), bitmap->getWidth(), destination, clip);
}

// With the axes swapped, the bitmap's height is the tile length and the destination's width sets
// how many source columns show.
void drawImageTiledVertically(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip)
{
    if (bitmap)
        tileAlong(PieceSink(device, bitmap, true), bitmap->getHeight(), transposed(destination), transposed(clip));
}

void drawImageTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip)
{
    if (!bitmap)
        return;
    int32 rowHeight = bitmap->getHeight();
    if (rowHeight <= 0)
        return;
    Rect area(std::max(destination.left, clip.left), std::max(destination.top, clip.top),
        std::min(destination.right, clip.right), std::min(destination.bottom, clip.bottom));
    // A clip that misses the destination would give a negative extent; it becomes an empty area,
    // for which no tile is drawn.
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    // Rows of 10 in an area 25 high come out as 10, 10 and 5. The last is cut, not squeezed,
    // because tileAlong takes as many source rows as its destination is high.
    forEachTile(area.top, area.bottom, rowHeight, clip.top, clip.bottom, [&](int32 y, int32 height) {
        drawImageTiledHorizontally(device, bitmap, Rect(area.left, y, area.right, y + height), clip);
    });
}

void drawImageThreePartHorizontal(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    if (bitmap)
        threeParts(PieceSink(device, bitmap, false), Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), destination,
            clip, insets.left, insets.right);
}

void drawImageThreePartVertical(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets, int32 sourceTop, int32 sourceHeight)
{
    if (!bitmap)
        return;
    // A negative height stands for the bitmap's full height. Otherwise a top of 20 and a height of
    // 20 use just rows 20 to 40 of the bitmap.
    int32 height = sourceHeight < 0 ? bitmap->getHeight() : sourceHeight;
    Rect band(0, sourceTop, bitmap->getWidth(), sourceTop + height);
    // After the swap, the top and bottom insets act as start and end caps, and the bitmap's width
    // sets the drawn width.
    threeParts(PieceSink(device, bitmap, true), transposed(band), transposed(destination), transposed(clip), insets.top,
        insets.bottom);
}

void drawImageNinePartTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    ninePartsTiled(device, bitmap, destination, clip, insets, true);
}

void drawImageFrameTiled(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    ninePartsTiled(device, bitmap, destination, clip, insets, false);
}

void drawImageNinePartStretched(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    ninePartsStretched(device, bitmap, destination, clip, insets, true);
}

void drawImageFrameStretched(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    ninePartsStretched(device, bitmap, destination, clip, insets, false);
}

void drawImageTiledFrom(UDrawDevice& device, UBitmap* bitmap, const Rect& destination, const Point& offset)
{
    if (!bitmap)
        return;
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    if (w <= 0 || h <= 0)
        return;
    // Moves the destination into a grid whose cells start at 0, so the pattern depends on device
    // coordinates and the offset, not on the destination's corner. Adjacent destinations drawn
    // with the same offset therefore join without a seam.
    Rect moved(destination.left + offset.x, destination.top + offset.y, destination.right + offset.x,
        destination.bottom + offset.y);
    for (int32 row = cellIndex(moved.top, h); row * h < moved.bottom; ++row) {
        for (int32 column = cellIndex(moved.left, w); column * w < moved.right; ++column) {
            Rect cell(column * w, row * h, (column + 1) * w, (row + 1) * h);
            Rect part;
            if (!Rect::getIntersection(cell, moved, part) || part.isEmpty())
                continue;
            // The source is taken relative to its cell and the offset is removed again for the
            // device. With width 10, destination 0 to 25 and offset 3, the first part is 3 to 10
            // of cell 0, drawn at 0 to 7.
            device.drawBitmap(bitmap, Rect(part.left - cell.left, part.top - cell.top, part.right - cell.left, part.bottom - cell.top),
                Rect(part.left - offset.x, part.top - offset.y, part.right - offset.x, part.bottom - offset.y), kPlainMode);
        }
    }
}

void drawImageMode(UDrawDevice& device, UBitmap* bitmap, int32 mode, const Rect& destination, const Rect& clip,
    const Rect& insets)
{
    switch (mode) {
    case kWeaveTiledHorizontally:
        return drawImageTiledHorizontally(device, bitmap, destination, clip);
    case kWeaveTiledVertically:
        return drawImageTiledVertically(device, bitmap, destination, clip);
    case kWeaveThreePartHorizontal:
        return drawImageThreePartHorizontal(device, bitmap, destination, clip, insets);
    case kWeaveThreePartVertical:
        // Top 0 with height -1 selects the whole bitmap.
        return drawImageThreePartVertical(device, bitmap, destination, clip, insets, 0, -1);
    case kWeaveTiled:
        return drawImageTiled(device, bitmap, destination, clip);
    case kWeaveNinePartTiled:
        return drawImageNinePartTiled(device, bitmap, destination, clip, insets);
    case kWeaveFrameTiled:
        return drawImageFrameTiled(device, bitmap, destination, clip, insets);
    case kWeaveNinePartStretched:
        return drawImageNinePartStretched(device, bitmap, destination, clip, insets);
    case kWeaveFrameStretched:
        return drawImageFrameStretched(device, bitmap, destination, clip, insets);
    default:
        // An unknown mode draws nothing and reports nothing.
        return;
    }
}

void weaveBitmap(UBitmap* source, UBitmap* target, int32 mode, const Rect& insets)
{
    if (!source || !target)
        return;
    OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(target));
    // The target's full area is both destination and clip, so its size decides how far the source
    // is repeated or stretched. Nothing here clears the target first.
    Rect whole(0, 0, target->getWidth(), target->getHeight());
    drawImageMode(*offscreen, source, mode, whole, whole, insets);
}

} // namespace Quillmark
