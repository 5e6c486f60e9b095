#include "ui/controls/images/UScaledMarginImage.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/caches/BitmapSectionCache.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

namespace {

// The plain drawing mode of every piece.
constexpr int16 kScaledMarginDrawMode = 0;

bool meetsUpdate(const Rect& area, const URect& update)
{
    return !area.isEmpty() && area.rectOverlap(update);
}

} // namespace

UScaledMarginImage::UScaledMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
    : UImage(frame, bitmap)
    , m_margins(defaultedMargins(margins))
    , m_type(type)
{
    cutPieces();
}

UScaledMarginImage::UScaledMarginImage(const UScaledMarginImage& other)
    : UImage(other)
    , m_margins(other.m_margins)
    , m_type(other.m_type)
{
    acquirePieces(other.m_piecesSource);
}

UScaledMarginImage::~UScaledMarginImage()
{
    dropPieces();
}

Rect UScaledMarginImage::fitMargins(const Rect& margins, int32 width, int32 height)
{
    Rect positive(std::max(margins.left, 0), std::max(margins.top, 0), std::max(margins.right, 0),
        std::max(margins.bottom, 0));
    return fitInsets(positive, std::max(width, 0), std::max(height, 0));
}

UScaledMarginImage::Sections UScaledMarginImage::sectionsOf(const Rect& fitted, int32 width, int32 height)
{
    const int32 l = fitted.left, t = fitted.top, r = fitted.right, b = fitted.bottom;
    return Sections { Rect(l, 0, width - r, t), Rect(0, t, l, height - b), Rect(l, t, width - r, height - b),
        Rect(width - r, t, width, height - b), Rect(l, height - b, width - r, height) };
}

Rect UScaledMarginImage::fittedMargins(UBitmap* bitmap) const
{
    return fitMargins(m_margins, bitmap->getWidth(), bitmap->getHeight());
}

UBitmap* UScaledMarginImage::getPiece(int32 piece) const
{
    if (piece < 0 || piece >= kPieceCount)
        return nullptr;
    return m_pieces[piece];
}

void UScaledMarginImage::acquirePieces(UBitmap* source)
{
    m_piecesSource = source;
    if (!source)
        return;
    Sections sections = sectionsOf(fittedMargins(source), source->getWidth(), source->getHeight());
    for (int32 piece = 0; piece < kPieceCount; ++piece) {
        if (!sections[piece].isEmpty())
            m_pieces[piece] = BitmapSectionCache::acquire(source, sections[piece]);
    }
}

void UScaledMarginImage::dropPieces()
{
    UBitmap* source = std::exchange(m_piecesSource, nullptr);
    if (!source)
        return;
    Sections sections = sectionsOf(fittedMargins(source), source->getWidth(), source->getHeight());
    for (int32 piece = 0; piece < kPieceCount; ++piece) {
        // Only what was acquired: an empty section or a failed copy holds no use.
        if (std::exchange(m_pieces[piece], nullptr))
            BitmapSectionCache::release(source, sections[piece]);
    }
}

void UScaledMarginImage::cutPieces()
{
    if (getBitmap() == m_piecesSource)
        return;
    dropPieces();
    acquirePieces(getBitmap());
}

bool UScaledMarginImage::selectBitmap(int32 index)
{
    UImage::selectBitmap(index);
    cutPieces();
    return true;
}

bool UScaledMarginImage::setBitmap(UBitmap* bitmap)
{
    if (getBitmap() && getBitmap() == m_piecesSource)
        dropPieces();
    return UImage::setBitmap(bitmap);
}

void UScaledMarginImage::removeAllBitmaps()
{
    dropPieces();
    UImage::removeAllBitmaps();
}

void UScaledMarginImage::updateClientRect()
{
    UImage::updateClientRect();
    invalidate();
}

bool UScaledMarginImage::drawBackground(const URect& update)
{
    UBitmap* bitmap = getBitmap();
    if (!bitmap)
        return false;
    const int32 w = bitmap->getWidth(), h = bitmap->getHeight();
    const Rect m = fittedMargins(bitmap);
    const Rect c = clientArea();
    const int32 innerLeft = c.left + m.left, innerRight = c.right - m.right;
    const int32 innerTop = c.top + m.top, innerBottom = c.bottom - m.bottom;
    UDrawPort port(this);
    auto corner = [&](const Rect& source, const Rect& destination) {
        if (!source.isEmpty() && meetsUpdate(destination, update))
            port.drawBitmap(bitmap, source, destination, kScaledMarginDrawMode);
    };
    auto stretch = [&](int32 piece, const Rect& destination) {
        UBitmap* section = m_pieces[piece];
        if (section && meetsUpdate(destination, update))
            port.drawBitmap(section, Rect(0, 0, section->getWidth(), section->getHeight()), destination,
                kScaledMarginDrawMode);
    };
    if (meetsUpdate(Rect(c.left, c.top, c.right, innerTop), update)) {
        corner(Rect(0, 0, m.left, m.top), Rect(c.left, c.top, innerLeft, innerTop));
        stretch(kTopEdge, Rect(innerLeft, c.top, innerRight, innerTop));
        corner(Rect(w - m.right, 0, w, m.top), Rect(innerRight, c.top, c.right, innerTop));
    }
    if (meetsUpdate(Rect(c.left, innerTop, c.right, innerBottom), update)) {
        stretch(kLeftEdge, Rect(c.left, innerTop, innerLeft, innerBottom));
        stretch(kCentre, Rect(innerLeft, innerTop, innerRight, innerBottom));
        stretch(kRightEdge, Rect(innerRight, innerTop, c.right, innerBottom));
    }
    if (meetsUpdate(Rect(c.left, innerBottom, c.right, c.bottom), update)) {
        corner(Rect(0, h - m.bottom, m.left, h), Rect(c.left, innerBottom, innerLeft, c.bottom));
        stretch(kBottomEdge, Rect(innerLeft, innerBottom, innerRight, c.bottom));
        corner(Rect(w - m.right, h - m.bottom, w, h), Rect(innerRight, innerBottom, c.right, c.bottom));
    }
    return true;
}

} // namespace Quillmark
