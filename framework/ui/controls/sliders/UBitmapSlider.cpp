/*
 * Draws a slider's track and handle from bitmaps. The constructor fixes the handle's length from
 * the bitmap, the strip style or the widest value text; after that drawTrack picks one way to draw
 * the background, and drawHandle layers strip, bitmap, text and automated mark. The split and
 * segment styles turn the display position into a cut along the track and leave the copying to
 * drawHalfPiece, which needs a background and is reached only when drawTrack has found one.
 */
#include "ui/controls/sliders/UBitmapSlider.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/sliders/DisabledSliderFill.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The halves of a background of two states: upper (or left) and lower (or right).
constexpr int32 kSplitFirstHalf = 0;
constexpr int32 kSplitSecondHalf = 1;
// How far the centred split widens its span on either side, across and along.
constexpr int32 kCentredSplitWidening = 3;
constexpr int32 kVerticalCentredSplitWidening = 2;
// The automated mark: the light strip's colour at 30 %, inside the handle bitmap's edges.
constexpr uint16 kAutomatedMarkAlpha = 0x4CCC;
constexpr int32 kAutomatedMarkInsetRight = 3;
constexpr int32 kAutomatedMarkInsetBottom = 2;
// The inset of a strip beside a handle bitmap, and the thinnest strip left.
constexpr int32 kBitmapStripInset = 2;
constexpr int32 kThinnestBitmapStrip = 2;

// Used both for measuring in widestValueText and for drawing in drawValueHandle, so the handle's
// length fits the text drawn. Without a scheme it is a default font.
UFont bitmapSliderValueFont(UScheme* scheme)
{
    return scheme ? UFont(scheme->getFont(UScheme::kSmallDataFont)) : UFont();
}

} // namespace

int32 UBitmapSlider::handleSizeForText(int32 widestText)
{
    int32 size = widestText + kValueTextMargin;
    // Adds the remainder itself, at most 7 for a positive size: a text of 24 gives 36, remainder
    // 4, result 40; a text of 21 gives 33, remainder 1, result 34.
    return size + size % 8;
}

// kNoBackground means "stretch the background" here, so it is masked out of the style for USlider
// and kept in m_scaleBackground instead.
UBitmapSlider::UBitmapSlider(
    const URect& frame, int32 style, UValue* value, UBitmap* handle, UBitmap* background, const UPoint& offset)
    : USlider(frame, static_cast<int32>(static_cast<uint32>(style) & ~kNoBackground), value)
    , m_background(background)
    , m_offset(offset)
    , m_handleBitmap(handle)
    , m_scaleBackground((static_cast<uint32>(style) & kNoBackground) != 0)
{
    initLook();
}

// Later rules override earlier ones: the length starts at 1, a handle bitmap gives its own length,
// a light strip without a bitmap makes a square of the slider's thickness, and a horizontal slider
// that shows its value takes the text's length instead. It runs only at construction, so the
// length doesn't follow later changes of the value's texts.
void UBitmapSlider::initLook()
{
    bool vertical = isVertical();
    int32 size = 1;
    if (m_handleBitmap)
        size = vertical ? m_handleBitmap->getHeight() : m_handleBitmap->getWidth();
    else if (hasStyle(kLightStripHandle))
        size = vertical ? getWidth() : getHeight();
    if (!vertical && hasStyle(kShowValue))
        size = handleSizeForText(widestValueText());
    setHandleSize(size);
    m_stripColor = UColor("normalStripColor", UColor(kGreen));
}

// Measures the texts at 0 and 1 only and takes them to bound those in between.
int32 UBitmapSlider::widestValueText()
{
    UFont font = bitmapSliderValueFont(getScheme());
    String low;
    String high;
    getValueObject()->textForNormalized(0.0f, low);
    getValueObject()->textForNormalized(1.0f, high);
    return std::max(font.getStringWidth(low.wideText()), font.getStringWidth(high.wideText()));
}

void UBitmapSlider::onSize(const URect& oldClient)
{
    USlider::onSize(oldClient);
    // Stretched and tiled tracks depend on the whole size, so a new size changes them everywhere
    // and not just in the uncovered area.
    invalidateAll();
}

void UBitmapSlider::getStripRect(const URect& handle, URect& strip)
{
    USlider::getStripRect(handle, strip);
    if (!m_handleBitmap)
        return;
    if (hasStyle(kHorizontalMask)) {
        strip.top += kBitmapStripInset;
        strip.bottom -= kBitmapStripInset;
        // A strip 5 high would shrink from 0–5 to 2–3, so its bottom moves to 4 to keep it 2
        // thick.
        if (strip.bottom - strip.top < kThinnestBitmapStrip)
            strip.bottom = strip.top + kThinnestBitmapStrip;
    } else if (hasStyle(kVerticalMask)) {
        strip.left += kBitmapStripInset;
        strip.right -= kBitmapStripInset;
    }
}

// Track

void UBitmapSlider::drawTrack(UDrawPort& port, const URect& update)
{
    if (UBitmap* background = m_background.get()) {
        int32 w = background->getWidth();
        int32 h = background->getHeight();
        bool vertical = isVertical();
        // Half the handle's length becomes the fixed end part of a tiled track on each side, or 0
        // without a handle bitmap.
        int32 cap = 0;
        if (m_handleBitmap)
            cap = (vertical ? m_handleBitmap->getHeight() : m_handleBitmap->getWidth()) / 2;
        // The order of these tests decides when several styles are set: stretching wins over
        // tiling, tiling over split, split over segments.
        if (m_scaleBackground) {
            if (!clientArea().isEmpty())
                port.drawBitmap(background, Rect(0, 0, w, h), clientArea(), 0);
        } else if (hasStyle(kTiled) && vertical) {
            drawImageThreePartVertical(port, background, Rect(0, 0, w, getHeight()), update, Rect(0, cap, 0, cap), 0, -1);
        } else if (hasStyle(kTiled)) {
            drawImageThreePartHorizontal(port, background, Rect(0, 0, getWidth(), h), update, Rect(cap, 0, cap, 0));
        } else if (hasStyle(kSplit)) {
            drawSplit(port, displayPosition());
        } else if (hasStyle(kSegments)) {
            drawSegments(port, displayPosition());
        } else {
            // The source is the update area moved by the offset, so partial updates fit together:
            // update (10, 0, 30, 8) with offset (5, 2) reads (15, 2, 35, 10).
            Rect source(update.left + m_offset.x, update.top + m_offset.y, update.right + m_offset.x, update.bottom + m_offset.y);
            port.drawBitmap(background, source, update, 0);
        }
    }
    // Comes after the background, to darken it, and also applies when there is no background. Only
    // the update area is covered.
    if (!getValueObject()->isEnabled())
        DisabledSliderFill::drawOver(port, update);
}

// Source and target share the same range along the track, so neighbouring pieces join without a
// shift. In a vertical slider with a background 40 wide, half 1 from 30 to 80 copies (20, 30, 40,
// 80) to (0, 30, 20, 80).
void UBitmapSlider::drawHalfPiece(UDrawPort& port, int32 half, int32 from, int32 to)
{
    if (to <= from)
        return;
    UBitmap* background = m_background.get();
    if (isVertical()) {
        int32 across = background->getWidth() / 2;
        port.drawBitmap(background, Rect(half * across, from, (half + 1) * across, to), Rect(0, from, across, to), 0);
        return;
    }
    int32 across = background->getHeight() / 2;
    port.drawBitmap(background, Rect(from, half * across, to, (half + 1) * across), Rect(from, 0, to, across), 0);
}

// The cut lies at the middle of the handle, so the handle covers the seam. With a track of 100, a
// handle of 20 and position 0.25, the horizontal cut is 80 * 0.25 + 10 = 30 and the vertical one
// 80 - 20 + 10 = 70, counted from the top.
void UBitmapSlider::drawSplit(UDrawPort& port, float position)
{
    UBitmap* background = m_background.get();
    int32 w = background->getWidth();
    int32 h = background->getHeight();
    bool vertical = isVertical();
    int32 handle = 0;
    if (m_handleBitmap)
        handle = vertical ? m_handleBitmap->getHeight() : m_handleBitmap->getWidth();
    if (vertical) {
        // v counts from the top: the part above it is the track beyond the value.
        int32 v = static_cast<int32>((h - handle) - double(h - handle) * position + handle / 2);
        if (hasStyle(kSplitCentered)) {
            // The second half fills the span between centre and value, widened so that it doesn't
            // vanish when both meet. For h = 100 and v = 70 it runs from 48 to 72; the limits keep
            // it on the track.
            int32 from = std::max(std::min(h / 2, v) - kVerticalCentredSplitWidening, 0);
            int32 to = std::min(std::max(h / 2, v) + kVerticalCentredSplitWidening, h);
            drawHalfPiece(port, kSplitFirstHalf, 0, from);
            drawHalfPiece(port, kSplitSecondHalf, from, to);
            drawHalfPiece(port, kSplitFirstHalf, to, h);
            return;
        }
        bool reversed = hasStyle(kSplitReversed);
        drawHalfPiece(port, reversed ? kSplitSecondHalf : kSplitFirstHalf, 0, v);
        drawHalfPiece(port, reversed ? kSplitFirstHalf : kSplitSecondHalf, v, h);
        return;
    }
    int32 e = static_cast<int32>(double(w - handle) * position + handle / 2);
    // Mirrors the cut only: with w = 100, a cut at 30 moves to 70, while the halves keep their
    // sides.
    if (hasStyle(kHorizontalSmallReversed))
        e = w - e;
    if (hasStyle(kSplitCentered)) {
        int32 from = std::max(std::min(w / 2, e) - kCentredSplitWidening, 0);
        int32 to = std::min(std::max(w / 2, e) + kCentredSplitWidening, w);
        drawHalfPiece(port, kSplitFirstHalf, 0, from);
        drawHalfPiece(port, kSplitSecondHalf, from, to);
        drawHalfPiece(port, kSplitFirstHalf, to, w);
        return;
    }
    if (hasStyle(kSplitReversed)) {
        drawHalfPiece(port, kSplitFirstHalf, 0, e);
        drawHalfPiece(port, kSplitSecondHalf, e, w);
        return;
    }
    // Here the whole length of the lower half is scaled into [0, e), instead of being cut off at
    // e. At e = 0 the target would be empty, so that case goes to drawHalfPiece, which skips it.
    if (hasStyle(kStretchSplitTop) && e > 0)
        port.drawBitmap(background, Rect(0, h / 2, w, 2 * (h / 2)), Rect(0, 0, e, h / 2), 0);
    else
        drawHalfPiece(port, kSplitSecondHalf, 0, e);
    drawHalfPiece(port, kSplitFirstHalf, e, w);
}

// Unlike drawSplit, the cut uses the background's full length with no allowance for the handle: a
// width of 200 at position 0.25 cuts at 50. The last piece runs to the end of the view.
void UBitmapSlider::drawSegments(UDrawPort& port, float position)
{
    UBitmap* background = m_background.get();
    if (isVertical()) {
        // As the vertical split: the left half above the value, the right half below it.
        int32 v = static_cast<int32>(background->getHeight() - double(background->getHeight()) * position);
        drawHalfPiece(port, kSplitFirstHalf, 0, v);
        drawHalfPiece(port, kSplitSecondHalf, v, getHeight());
        return;
    }
    int32 x = static_cast<int32>(double(background->getWidth()) * position);
    drawHalfPiece(port, kSplitSecondHalf, 0, x);
    drawHalfPiece(port, kSplitFirstHalf, x, getWidth());
}

// Handle

void UBitmapSlider::drawHandle(UDrawPort& port, const URect& handle)
{
    // The strip goes first so that the handle bitmap lies over it, and it is drawn even when there
    // is no bitmap.
    if (hasStyle(kLightStripMask) && !hasStyle(kPopup)) {
        URect strip;
        getStripRect(handle, strip);
        if (!strip.isEmpty()) {
            port.setBrush(UBrush(m_stripColor));
            port.fillRect(strip);
        }
    }
    if (!m_handleBitmap)
        return;
    String text;
    if (hasStyle(kShowValue))
        getValueObject()->toText(text);
    // An empty text means that the style is off or the value has no text; both use the plain
    // bitmap.
    if (text.isEmpty())
        port.drawBitmapAt(m_handleBitmap.get(), Point(handle.left, handle.top), 0);
    else
        drawValueHandle(port, handle, text);
    if (hasStyle(kShowAutomatedState) && getValueObject()->isMark25())
        drawAutomatedMark(port, handle);
}

void UBitmapSlider::drawValueHandle(UDrawPort& port, const URect& handle, const String& text)
{
    UBitmap* bitmap = m_handleBitmap.get();
    int32 w = bitmap->getWidth();
    int32 h = bitmap->getHeight();
    UFont font = bitmapSliderValueFont(getScheme());
    URect box = handle;
    if (isVertical()) {
        font.setColor(m_stripColor);
        port.drawBitmapAt(bitmap, Point(handle.left, handle.top), 0);
        // With a background the text may use the slider's full width, otherwise only the bitmap's.
        box.right = handle.left + (m_background ? getWidth() : w);
    } else {
        if (hasStyle(kLightStripMask))
            font.setColor(m_stripColor);
        // The bitmap's two ends span the handle, which is as wide as the text needs.
        int32 half = width(handle) / 2;
        // A handle 40 wide with a bitmap 30 wide gives pieces of 20: source 0–20 goes to 0–20 and
        // source 10–30 to 20–40. The minimum keeps the source inside the bitmap.
        int32 piece = std::min(half, w);
        port.drawBitmap(bitmap, Rect(0, 0, piece, h), Rect(handle.left, handle.top, handle.left + piece, handle.top + h), 0);
        port.drawBitmap(bitmap, Rect(w - piece, 0, w, h),
            Rect(handle.left + half, handle.top, handle.left + half + piece, handle.top + h), 0);
        box.bottom = handle.top + h;
    }
    port.setFont(font);
    port.drawString(text.wideText(), box, 0, 0);
}

void UBitmapSlider::drawAutomatedMark(UDrawPort& port, const URect& handle)
{
    // The mark is always based on kGreen, whatever setStripColor has set; only the alpha is
    // replaced.
    UColor colour(kGreen);
    colour.set(colour.getRed(), colour.getGreen(), colour.getBlue(), kAutomatedMarkAlpha);
    UBrush brush(colour);
    brush.setAntialias(true);
    port.setBrush(brush);
    // Sized by the bitmap, not by the handle rectangle: a bitmap of 30 by 20 gets a mark of 27 by
    // 18.
    port.fillRect(URect(handle.left, handle.top, handle.left + m_handleBitmap->getWidth() - kAutomatedMarkInsetRight,
        handle.top + m_handleBitmap->getHeight() - kAutomatedMarkInsetBottom));
}

} // namespace Quillmark
