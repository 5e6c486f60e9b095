/*
 * drawFrame turns a frame type into one drawer. drawPlainFrame is asked first for the shapes that
 * use the pen and brush already on the port; the second switch then picks a drawer that sets its
 * own. A typical drawer fills its area and then strokes the edges as open paths through usePen and
 * strokePath, with different colours for the upper-left and lower-right sides to give depth.
 * Colours, fonts and metrics come from the scheme's getters, so a derived scheme that overrides a
 * getter changes these drawings without new drawing code.
 */
#include "ui/views/scheme/UScheme.h"

#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UDrawPort.h"

// The frame-type dispatcher and the drawers of frames, group boxes, buttons, tabs,
// separators and data fields.

namespace Quillmark {

namespace {

// Shared by the outline and the fill, so that both have the same corners when drawn on one rect.
constexpr int32 kRoundRadius = 15;
// How far the plain group frame's title box reaches below the text; the etched one's ends there.
constexpr int32 kGroupTitleBoxPad = 4;

// Where a group frame's title goes: its box, measured in the font, from the frame's left
// edge (pad adds to its height), and the frame's top line through the middle of the box.
// Without a title, no box and the line at the frame's top.
struct GroupTitlePlace {
    Rect box;
    int32 line;
};

// Measures and sets the font but draws nothing, so a frame can stroke its lines before the title
// covers them. drawGroupTitle sets no font and depends on the one left on the port here.
GroupTitlePlace placeGroupTitle(UDrawPort& port, const URect& rect, const char16* title, const UFont& font,
    int32 margin, int32 pad)
{
    // The port's font stays untouched in this case, and the line at rect.top is what
    // drawUntitledGroupFrame gets by passing null.
    if (!title)
        return { Rect(), rect.top };
    port.setFont(font);
    Rect extent;
    port.getStringExtent(title, extent);
    // With rect.left 10, a text from 0 to 40 and margin 6 the box runs from 16 to 62. It is 46
    // wide, the text plus one margin, which drawGroupTitle splits by indenting the text by 3.
    Rect box(rect.left + extent.left + margin, extent.top, rect.left + extent.right + 2 * margin, extent.bottom + pad);
    return { box, rect.top + (box.bottom - box.top) / 2 };
}

// The title over the frame's line, on a box of the background.
void drawGroupTitle(UDrawPort& port, const GroupTitlePlace& place, const char16* title, const UBrush& back,
    int32 margin)
{
    // Must run after the frame is stroked: the fill wipes out the piece of line behind the title.
    port.setBrush(back);
    port.fillRect(place.box);
    port.drawString(title, place.box, 0, margin / 2);
}

// A button's face: the rect filled, and the title, when there is one, drawn in the font.
void fillTitledButton(UDrawPort& port, const URect& rect, const char16* title, const UBrush& face, const UFont& font)
{
    // Callers stroke the button's edges after this, since the fill covers the whole rect and would
    // hide lines drawn earlier.
    port.setBrush(face);
    port.fillRect(rect);
    if (!title)
        return;
    port.setFont(font);
    port.drawString(title, rect, 0, 0);
}

} // namespace

// Goes through getPen, which USystemScheme overrides; a drawer that set a fixed pen would miss the
// colour swap made there.
void UScheme::usePen(UDrawPort& port, int32 colorIndex)
{
    port.setPen(getPen(colorIndex));
}

void UScheme::useBrush(UDrawPort& port, int32 colorIndex)
{
    port.setBrush(getBrush(colorIndex));
}

// Draws one segment fewer than there are points and leaves the path open, so a closed outline has
// to repeat its first point. A single point only moves the port's position, and an empty list does
// nothing.
void UScheme::strokePath(UDrawPort& port, std::initializer_list<Point> points)
{
    const Point* point = points.begin();
    if (point == points.end())
        return;
    port.moveTo(*point);
    for (++point; point != points.end(); ++point)
        port.lineTo(*point);
}

// False means that the type is none of these four and nothing was drawn, which sends drawFrame on
// to its own switch. The caller chooses pen and brush beforehand.
bool UScheme::drawPlainFrame(UDrawPort& port, const URect& rect, int32 type)
{
    switch (type) {
    case kFrameOutlineRound:
        port.drawRoundRect(rect, kRoundRadius);
        return true;
    case kFrameOutline:
        port.drawRect(rect);
        return true;
    case kFrameFillRound:
        port.fillRoundRect(rect, kRoundRadius);
        return true;
    case kFrameFill:
        port.fillRect(rect);
        return true;
    default:
        return false;
    }
}

// The text reaches only the titled group frames and the buttons, and may be null for them. An
// unknown type also gives true, so the result does not tell whether anything was drawn.
bool UScheme::drawFrame(UDrawPort& port, const URect& rect, int32 type, const char16* text)
{
    if (drawPlainFrame(port, rect, type))
        return true;
    switch (type) {
    case kFrameSunken:
    case kFrameSunkenNotched:
        drawSunkenFrame(port, rect, type == kFrameSunkenNotched);
        break;
    case kFrameGroup:
        drawGroupFrame(port, rect, text);
        break;
    case kFrameEtchedGroup:
        drawEtchedGroupFrame(port, rect, text);
        break;
    case kFrameButton:
        drawButton(port, rect, text);
        break;
    case kFramePressedButton:
    case kFramePressedHilight:
        drawPressedButton(port, rect, text, type == kFramePressedHilight);
        break;
    case kFrameDataField:
        drawDataFieldBox(port, rect);
        break;
    case kFrameDialog:
        drawDialogBox(port, rect);
        break;
    case kFrameButtonFace:
        drawButtonFace(port, rect);
        break;
    case kFrameFlatButton:
        drawFlatButton(port, rect);
        break;
    case kFrameUntitledGroup:
    case kFrameUntitledGroup2:
        drawUntitledGroupFrame(port, rect, false);
        break;
    case kFrameTabSelected:
    case kFrameTab:
        drawTab(port, rect, type == kFrameTabSelected, false);
        break;
    case kFrameBottomTabSelected:
    case kFrameBottomTab:
        drawBottomTab(port, rect, type == kFrameBottomTabSelected, false);
        break;
    case kFrameSeparator:
        drawSeparator(port, rect);
        break;
    case kFrameArrowDown:
        drawArrow(port, rect, kArrowDown);
        break;
    default:
        break;
    }
    return true;
}

void UScheme::drawSunkenFrame(UDrawPort& port, const URect& rect, bool cornerNotch)
{
    // Here r and b are the last column and row inside the rect, while in the button drawers they
    // lie one past it. The strokes below therefore use them without a further - 1.
    const int32 l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    const int32 s = getMetric(kScrollBarWidth);
    usePen(port, kFrameBottom);
    strokePath(port, { { l, b - 1 }, { l, t }, { r, t } });
    usePen(port, kFrameTop);
    // The notch leaves out a square of the scroll bar's width at the lower right. For a rect of 0,
    // 0, 100, 50 and a width of 15 the path goes (0, 49), (84, 49), (84, 34), (99, 34), (99, 0).
    if (cornerNotch)
        strokePath(port, { { l, b }, { r - s, b }, { r - s, b - s }, { r, b - s }, { r, t } });
    else
        strokePath(port, { { l, b }, { r, b }, { r, t } });
    usePen(port, kFrame);
    strokePath(port, { { l + 1, b - 2 }, { l + 1, t + 1 }, { r - 1, t + 1 } });
    usePen(port, kFrameBottom);
    // The inner ring follows the outer one a unit further in, so its notch corner in the same
    // example is (83, 33).
    if (cornerNotch)
        strokePath(port, { { l + 1, b - 1 }, { r - 1 - s, b - 1 }, { r - 1 - s, b - 1 - s }, { r - 1, b - 1 - s }, { r - 1, t + 1 } });
    else
        strokePath(port, { { l + 1, b - 1 }, { r - 1, b - 1 }, { r - 1, t + 1 } });
}

void UScheme::drawGroupFrame(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, r = rect.right, b = rect.bottom;
    const int32 margin = getMetric(kMargin);
    const GroupTitlePlace place = placeGroupTitle(port, rect, title, getFont(kLabelFont), margin, kGroupTitleBoxPad);
    const int32 y = place.line;
    // The two paths share no corner: this one ends at r - 2 and starts on column l, the next
    // starts at l + 1 and ends below the top line. Neither colour paints over the other.
    usePen(port, kFrameTop);
    strokePath(port, { { l, b - 1 }, { l, y }, { r - 2, y } });
    usePen(port, kFrameBottom);
    strokePath(port, { { l + 1, b - 1 }, { r - 1, b - 1 }, { r - 1, y + 1 } });
    if (title)
        drawGroupTitle(port, place, title, getBrush(kDialogBack), margin);
}

void UScheme::drawEtchedGroupFrame(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, r = rect.right, b = rect.bottom;
    const int32 margin = getMetric(kMargin);
    const GroupTitlePlace place = placeGroupTitle(port, rect, title, getFont(kLabelFont), margin, 0);
    const int32 y = place.line;
    // The etched look comes from two equal outlines a unit apart, "frametop" to the lower right
    // and "framebottom" to the upper left. The second is drawn over the first, so "framebottom"
    // wins where they cross.
    usePen(port, kFrameTop);
    port.drawRect(Rect(l + 1, y + 1, r, b));
    usePen(port, kFrameBottom);
    port.drawRect(Rect(l, y, r - 1, b - 1));
    // The title box takes the background of the view drawn; views have the scheme's
    // "windowback" behind them.
    if (title)
        drawGroupTitle(port, place, title, getBrush(kWindowBack), margin);
}

void UScheme::drawButton(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // Two nested edges follow, the outer with the "2" colours and the inner with the plain ones.
    // The top colours lie on the upper and left sides, which makes the button look raised.
    fillTitledButton(port, rect, title, getBrush(kButtonFace), getFont(kMessageFont));
    usePen(port, kButtonTop2);
    strokePath(port, { { l, b - 2 }, { l, t }, { r - 2, t } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l, b - 1 }, { r - 1, b - 1 }, { r - 1, t } });
    usePen(port, kButtonTop);
    strokePath(port, { { l + 1, b - 3 }, { l + 1, t + 1 }, { r - 3, t + 1 }, { r - 2, t + 1 } });
    usePen(port, kButtonBottom);
    strokePath(port, { { l + 1, b - 2 }, { r - 2, b - 2 }, { r - 2, t + 1 } });
}

void UScheme::drawPressedButton(UDrawPort& port, const URect& rect, const char16* title, bool highlighted)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    fillTitledButton(port, rect, title, getBrush(highlighted ? kButtonHilight : kButtonFace),
        getFont(kMessageFont));
    // The bottom colours now take the upper and left sides and the top colours the others, which
    // turns the raised look into a pressed one. The title keeps the place it has in drawButton.
    usePen(port, kButtonBottom);
    strokePath(port, { { l, b - 2 }, { l, t }, { r - 1, t } });
    usePen(port, kButtonTop2);
    strokePath(port, { { l, b - 1 }, { r - 1, b - 1 }, { r - 1, t } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l + 1, b - 3 }, { l + 1, t + 1 }, { r - 2, t + 1 } });
    usePen(port, kButtonTop);
    strokePath(port, { { l + 1, b - 2 }, { r - 2, b - 2 }, { r - 2, t + 1 } });
}

// One line per side, with the two colours exchanged between sunken and raised. The right and
// bottom lines run on r and b themselves, one unit further out than those of drawButton.
void UScheme::drawThinFrame(UDrawPort& port, const URect& rect, bool sunken)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    usePen(port, sunken ? kButtonBottom : kButtonTop2);
    strokePath(port, { { l, b - 1 }, { l, t }, { sunken ? r : r - 1, t } });
    usePen(port, sunken ? kButtonTop2 : kButtonBottom);
    strokePath(port, { { l, b }, { r, b }, { r, t } });
}

void UScheme::drawDataFieldBox(UDrawPort& port, const URect& rect)
{
    useBrush(port, kDataFieldBack);
    port.fillRect(rect);
    // Comes after the fill, which would otherwise cover the frame. The call is virtual, so
    // USystemScheme's own version runs for that scheme.
    drawSunkenFrame(port, rect, false);
}

void UScheme::drawDialogBox(UDrawPort& port, const URect& rect)
{
    useBrush(port, kDialogBack);
    port.fillRect(rect);
    drawSunkenFrame(port, rect, false);
}

void UScheme::drawButtonFace(UDrawPort& port, const URect& rect)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    useBrush(port, kButtonFace);
    // The fill stops a unit short at the right and bottom, where the "buttonbottom2" line is
    // stroked.
    port.fillRect(Rect(l, t, r - 1, b - 1));
    usePen(port, kButtonTop);
    strokePath(port, { { l, b - 2 }, { l, t }, { r - 1, t } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l, b - 1 }, { r - 1, b - 1 }, { r - 1, t - 1 } });
    usePen(port, kButtonTop2);
    strokePath(port, { { l + 1, b - 3 }, { l + 1, t + 1 }, { r - 2, t + 1 } });
    usePen(port, kButtonBottom);
    strokePath(port, { { l + 1, b - 2 }, { r - 2, b - 2 }, { r - 2, t } });
}

void UScheme::drawFlatButton(UDrawPort& port, const URect& rect)
{
    useBrush(port, kButtonFace);
    port.fillRect(rect);
    usePen(port, kButtonBottom2);
    port.drawRect(rect);
}

void UScheme::drawUntitledGroupFrame(UDrawPort& port, const URect& rect, bool)
{
    drawGroupFrame(port, rect, nullptr);
}

void UScheme::drawTab(UDrawPort& port, const URect& rect, bool selected, bool)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    useBrush(port, kWindowBack);
    port.fillRect(rect);
    usePen(port, kButtonTop2);
    // The steps of two units cut the upper left corner at a slant; the next path does the same
    // with a shorter slant at the upper right.
    strokePath(port, { { l, b - 2 }, { l, t + 2 }, { l + 2, t }, { r - 3, t } });
    usePen(port, kButtonBottom);
    strokePath(port, { { r - 3, t + 1 }, { r - 2, t + 2 }, { r - 2, b - 2 } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { r - 1, t + 3 }, { r - 1, b - 2 } });
    // A selected tab gets no line along its bottom, so it looks open towards what lies below it.
    // The line otherwise closes the tab at b - 2.
    if (selected)
        return;
    usePen(port, kButtonTop2);
    strokePath(port, { { l, b - 2 }, { r, b - 2 } });
}

void UScheme::drawBottomTab(UDrawPort& port, const URect& rect, bool selected, bool)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    useBrush(port, kWindowBack);
    port.fillRect(rect);
    usePen(port, kButtonTop2);
    strokePath(port, { { l, b - 3 }, { l, t + 1 } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l + 2, b - 1 }, { r - 3, b - 1 }, { r - 1, b - 3 }, { r - 1, t } });
    usePen(port, kButtonBottom);
    strokePath(port, { { l + 1, b - 3 }, { l + 1, b - 2 }, { r - 3, b - 2 }, { r - 2, b - 3 } });
    strokePath(port, { { r - 3, b - 3 }, { r - 2, b - 3 }, { r - 2, t + 1 } });
    // Mirrors drawTab: here the top edge is the one left out for the selected tab, while an
    // unselected one gets a double line across its top.
    if (selected)
        return;
    usePen(port, kButtonBottom);
    strokePath(port, { { l - 1, t }, { r, t } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l, t + 1 }, { r - 1, t + 1 } });
}

void UScheme::drawSeparator(UDrawPort& port, const URect& rect)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // A square rect counts as horizontal. The separator is two adjoining lines at the rect's upper
    // or left edge, so 100 by 8 still gives lines at t and t + 1 only.
    const bool horizontal = r - l >= b - t;
    usePen(port, kFrameTop);
    if (horizontal)
        strokePath(port, { { l, t }, { r, t } });
    else
        strokePath(port, { { l, t }, { l, b } });
    usePen(port, kFrameBottom);
    if (horizontal)
        strokePath(port, { { l, t + 1 }, { r, t + 1 } });
    else
        strokePath(port, { { l + 1, t }, { l + 1, b } });
}

void UScheme::drawDataFieldFrame(UDrawPort& port, const URect& rect, bool sidesOnly)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    useBrush(port, kWindowBack);
    port.fillRect(rect);
    usePen(port, kDataFieldBottom);
    // With sidesOnly just the left and right lines are drawn, without a top or bottom edge;
    // otherwise the two paths form a full sunken border.
    if (sidesOnly)
        strokePath(port, { { l, t }, { l, b - 1 } });
    else
        strokePath(port, { { l, b - 2 }, { l, t }, { r, t } });
    usePen(port, kDataFieldTop);
    if (sidesOnly)
        strokePath(port, { { r - 1, b - 2 }, { r - 1, t + 1 } });
    else
        strokePath(port, { { l, b - 1 }, { r - 1, b - 1 }, { r - 1, t + 1 } });
}

} // namespace Quillmark
