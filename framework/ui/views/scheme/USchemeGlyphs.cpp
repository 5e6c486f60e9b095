/*
 * Each drawer sets the pens and brushes it needs and strokes its glyph through strokePath, with
 * positions computed from the given rect. The public shapes build on a few shared ones:
 * drawProgressBar prepares a font and brush for drawProgressBarWith, drawRaisedFrame uses
 * drawBevelFrame, and drawCheckBox places its mark with drawCross. Because these helpers leave
 * their own pen on the port, a caller has to finish its strokes in another colour before calling
 * them. drawLabelText is the exception: it draws with the font the caller has set.
 */
#include "ui/views/scheme/UScheme.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>

// The drawers of progress bars, labels, bevel frames and the glyphs of standard controls.

namespace Quillmark {

namespace {

constexpr int32 kCrossPenWidth = 2;
// The pen is a third of the mark's side up to this limit: a side of 9 gives 3, and 12 or more
// gives 4.
constexpr int32 kMaxCheckMarkPenWidth = 4;
constexpr int32 kCheckBoxInset = 3;
constexpr float kPartialCheckLightness = 1.5f;
constexpr int32 kLabelAlignment = 1;
constexpr int32 kLabelMargin = 5;

// Three strokes, each from the first point to the second, around the arrow's centre.
struct ArrowStroke {
    Point from;
    Point to;
};
using ArrowStrokes = std::array<ArrowStroke, 3>;

// Indexed by the direction value in the order left, right, up, down, so the rows must keep the
// order of the direction constants. In the first row the strokes grow from left to right, which
// puts the tip at the left.
constexpr std::array<ArrowStrokes, 4> kArrows = { {
    { { { { -1, 0 }, { -1, -1 } }, { { 0, -2 }, { 0, 1 } }, { { 1, -3 }, { 1, 2 } } } },
    { { { { -1, -3 }, { -1, 2 } }, { { 0, -2 }, { 0, 1 } }, { { 1, -1 }, { 1, 0 } } } },
    { { { { -3, 1 }, { 2, 1 } }, { { -2, 0 }, { 1, 0 } }, { { -1, -1 }, { 0, -1 } } } },
    { { { { -2, -1 }, { 3, -1 } }, { { -1, 0 }, { 2, 0 } }, { { 0, 1 }, { 1, 1 } } } },
} };

} // namespace

void UScheme::drawProgressBar(UDrawPort& port, const URect& rect, float fraction, bool sliding, const char16* text)
{
    // A copy, because the colour and mode are changed for the bar's text only and the scheme's own
    // font must stay as it is.
    UFont font(getFont(kDataFont));
    font.setColor(getColor(kDataFieldFore));
    font.setMode(0);
    port.setFont(font);
    drawProgressBarWith(port, rect, fraction, sliding, text, UBrush(kBlue), font);
}

void UScheme::drawProgressBarWith(UDrawPort& port, const URect& rect, float fraction, bool sliding,
    const char16* text, const UBrush& brush, const UFont& font)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int32 w = r - l;
    // A negative fraction means no bar: the area is cleared to the window background and the text
    // is left out too.
    if (fraction < 0) {
        useBrush(port, kWindowBack);
        port.fillRect(rect);
        return;
    }
    if (sliding) {
        useBrush(port, kDataFieldBack);
        port.fillRect(rect);
        // The block is a quarter of the width and travels from just left of the rect to just right
        // of it. For a width of 200 it is 50 wide; fraction 0 puts it at l - 50, 0.5 at l + 75 and
        // 1 at l + 200.
        const int32 q = w / 4;
        const auto x = static_cast<int32>(static_cast<float>(w + q) * fraction + static_cast<float>(l - q));
        port.setBrush(brush);
        port.fillRect(Rect(x, t, x + q, b));
    } else {
        // Splits the rect at x and fills each part once, so no pixel is painted twice. A width of
        // 200 and fraction 0.25 give x = l + 50.
        const auto x = static_cast<int32>(static_cast<float>(w) * fraction + static_cast<float>(l));
        useBrush(port, kDataFieldBack);
        port.fillRect(Rect(x, t, r, b));
        port.setBrush(brush);
        port.fillRect(Rect(l, t, x, b));
    }
    if (!text)
        return;
    port.setFont(font);
    port.drawString(text, rect, 0, 0);
}

void UScheme::drawRaisedFrame(UDrawPort& port, const URect& rect)
{
    drawBevelFrame(port, rect, true);
}

void UScheme::drawLabelText(UDrawPort& port, const URect& rect, const char16* text)
{
    port.drawString(text, rect, kLabelAlignment, kLabelMargin);
}

// The points are fixed offsets from the rect's upper left corner, between 4 and 13; the rect's
// size does not scale or centre the marker.
void UScheme::drawTriangleMarker(UDrawPort& port, const URect& rect, bool down)
{
    const int32 l = rect.left, t = rect.top;
    auto stroke = [&](Point from, Point to) { strokePath(port, { { l + from.x, t + from.y }, { l + to.x, t + to.y } }); };
    if (down) {
        usePen(port, kFrameBottom);
        stroke({ 5, 5 }, { 9, 12 });
        stroke({ 5, 6 }, { 8, 11 });
        usePen(port, kFrameTop);
        stroke({ 12, 5 }, { 9, 11 });
        stroke({ 13, 4 }, { 10, 10 });
        // Drawn last so that the top edge covers the ends of the slanted sides.
        usePen(port, kFrameBottom);
        stroke({ 5, 5 }, { 12, 5 });
        return;
    }
    usePen(port, kFrameBottom);
    stroke({ 5, 11 }, { 9, 4 });
    stroke({ 5, 10 }, { 8, 5 });
    usePen(port, kFrameTop);
    stroke({ 12, 11 }, { 9, 5 });
    stroke({ 13, 12 }, { 10, 6 });
    stroke({ 5, 11 }, { 12, 11 });
}

void UScheme::drawBevelFrame(UDrawPort& port, const URect& rect, bool raised)
{
    const int32 l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    // Raised and sunken differ only in which side gets which colour. The lower left corner goes to
    // the first path and the upper right one to the second.
    usePen(port, raised ? kFrameTop : kFrameBottom);
    strokePath(port, { { l, b }, { l, t }, { r - 1, t } });
    usePen(port, raised ? kFrameBottom : kFrameTop);
    strokePath(port, { { l + 1, b }, { r, b }, { r, t } });
}

void UScheme::drawCross(UDrawPort& port, const URect& rect, const UColor& color)
{
    port.setPen(UPen(color, kCrossPenWidth, true));
    const int32 w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int32 side = std::min(w, h);
    const int32 x = rect.left + (w - side) / 2;
    const int32 y = rect.top + (h - side) / 2;
    // Rounds the side down to an even number, so both diagonals cross at a whole coordinate: 7
    // gives 6, and 8 stays 8.
    const int32 d = 2 * (side / 2);
    strokePath(port, { { x, y }, { x + d, y + d } });
    strokePath(port, { { x + d, y }, { x, y + d } });
}

void UScheme::drawCheckBox(UDrawPort& port, const URect& rect, int32 state, const UColor& frameColor,
    const UColor& backColor, const UColor& markColor, int32 boxSize)
{
    port.setPen(UPen(frameColor));
    port.setBrush(UBrush(backColor));
    const int32 left = rect.left + (rect.right - rect.left - boxSize) / 2;
    const int32 top = rect.top + (rect.bottom - rect.top - boxSize) / 2;
    URect box(left, top, left + boxSize, top + boxSize);
    port.fillRect(box);
    port.drawRect(box);
    // Keeps the mark clear of the frame. State 1 draws it in full colour, state 2 in a lighter
    // one, and other states leave the box empty.
    box.inset(kCheckBoxInset);
    if (state == 1) {
        drawCross(port, box, markColor);
    } else if (state == 2) {
        UColor lighter(markColor);
        lighter.scaleLightness(kPartialCheckLightness);
        drawCross(port, box, lighter);
    }
}

void UScheme::drawCheckMark(UDrawPort& port, const URect& rect, const UColor& color)
{
    const int32 w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int32 side = std::min(w, h);
    const int32 penWidth = std::min(side / 3, kMaxCheckMarkPenWidth);
    port.setPen(UPen(color, penWidth, true));
    Rect square(rect.left + (w - side) / 2, rect.top + (h - side) / 2, 0, 0);
    square.right = square.left + side;
    square.bottom = square.top + side;
    // The inset by half the pen width makes room for the thick line, which spreads to both sides
    // of its path.
    square.inset(penWidth / 2);
    const int32 x0 = square.left, y0 = square.top, x1 = square.right, y1 = square.bottom;
    // Left middle, bottom middle, upper right: in a square of 8 at the origin that is (0, 4), (4,
    // 8), (8, 0).
    strokePath(port, { { x0, y0 + (y1 - y0) / 2 }, { x0 + (x1 - x0) / 2, y1 }, { x1, y0 } });
}

void UScheme::drawExpansionBox(UDrawPort& port, const URect& rect, bool expanded, const UColor& frameColor,
    const UColor& backColor, const UColor& signColor)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // Taken from the width but used for both directions, so the sign is centred only in a square
    // box. A width of 9 gives 4, with the bar running from 2 to 6.
    const int32 half = (r - l) / 2;
    port.setBrush(UBrush(backColor));
    port.setPen(UPen(frameColor));
    port.fillRect(rect);
    port.drawRect(rect);
    port.setPen(UPen(signColor));
    strokePath(port, { { l + 2, t + half }, { r - 3, t + half } });
    if (!expanded)
        strokePath(port, { { l + half, t + 2 }, { l + half, b - 3 } });
}

void UScheme::drawArrow(UDrawPort& port, const URect& rect, int32 direction)
{
    QM_ASSERT(direction >= kArrowLeft && direction <= kArrowDown);
    // Repeats the asserted range, so a bad direction draws nothing instead of indexing past the
    // table when the assertion does not stop it.
    if (direction < kArrowLeft || direction > kArrowDown)
        return;
    const int32 cx = rect.left + (rect.right - rect.left) / 2 - 1;
    const int32 cy = rect.top + (rect.bottom - rect.top) / 2;
    for (const ArrowStroke& stroke : kArrows[size_t(direction)])
        strokePath(port, { { cx + stroke.from.x, cy + stroke.from.y }, { cx + stroke.to.x, cy + stroke.to.y } });
}

} // namespace Quillmark
