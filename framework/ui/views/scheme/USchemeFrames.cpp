#include "ui/views/scheme/UScheme.h"

#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UDrawPort.h"

// The frame-type dispatcher and the drawers of frames, group boxes, buttons, tabs,
// separators and data fields.

namespace Quillmark {

namespace {

constexpr int32 kRoundRadius = 15;

} // namespace

void UScheme::usePen(UDrawPort& port, int32 colorIndex)
{
    port.setPen(getPen(colorIndex));
}

void UScheme::useBrush(UDrawPort& port, int32 colorIndex)
{
    port.setBrush(getBrush(colorIndex));
}

void UScheme::strokePath(UDrawPort& port, std::initializer_list<Point> points)
{
    const Point* point = points.begin();
    if (point == points.end())
        return;
    port.moveTo(*point);
    for (++point; point != points.end(); ++point)
        port.lineTo(*point);
}

bool UScheme::drawFrame(UDrawPort& port, const URect& rect, int32 type, const char16* text)
{
    switch (type) {
    case kFrameOutlineRound:
        port.drawRoundRect(rect, kRoundRadius);
        break;
    case kFrameOutline:
        port.drawRect(rect);
        break;
    case kFrameFillRound:
        port.fillRoundRect(rect, kRoundRadius);
        break;
    case kFrameFill:
        port.fillRect(rect);
        break;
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
    const int32 l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    const int32 s = getMetric(kScrollBarWidth);
    usePen(port, kFrameBottom);
    strokePath(port, { { l, b - 1 }, { l, t }, { r, t } });
    usePen(port, kFrameTop);
    if (cornerNotch)
        strokePath(port, { { l, b }, { r - s, b }, { r - s, b - s }, { r, b - s }, { r, t } });
    else
        strokePath(port, { { l, b }, { r, b }, { r, t } });
    usePen(port, kFrame);
    strokePath(port, { { l + 1, b - 2 }, { l + 1, t + 1 }, { r - 1, t + 1 } });
    usePen(port, kFrameBottom);
    if (cornerNotch)
        strokePath(port, { { l + 1, b - 1 }, { r - 1 - s, b - 1 }, { r - 1 - s, b - 1 - s }, { r - 1, b - 1 - s }, { r - 1, t + 1 } });
    else
        strokePath(port, { { l + 1, b - 1 }, { r - 1, b - 1 }, { r - 1, t + 1 } });
}

void UScheme::drawGroupFrame(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int32 margin = getMetric(kMargin);
    int32 y = t;
    Rect box;
    if (title) {
        port.setFont(getFont(kLabelFont));
        Rect extent;
        port.getStringExtent(title, extent);
        box = Rect(l + extent.left + margin, extent.top, l + extent.right + 2 * margin, extent.bottom + 4);
        y = t + (box.bottom - box.top) / 2;
    }
    usePen(port, kFrameTop);
    strokePath(port, { { l, b - 1 }, { l, y }, { r - 2, y } });
    usePen(port, kFrameBottom);
    strokePath(port, { { l + 1, b - 1 }, { r - 1, b - 1 }, { r - 1, y + 1 } });
    if (!title)
        return;
    useBrush(port, kDialogBack);
    port.fillRect(box);
    port.drawString(title, box, 0, margin / 2);
}

void UScheme::drawEtchedGroupFrame(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int32 margin = getMetric(kMargin);
    int32 y = t;
    Rect box;
    if (title) {
        port.setFont(getFont(kLabelFont));
        Rect extent;
        port.getStringExtent(title, extent);
        box = Rect(l + extent.left + margin, extent.top, l + extent.right + 2 * margin, extent.bottom);
        y = t + (extent.bottom - extent.top) / 2;
    }
    usePen(port, kFrameTop);
    port.drawRect(Rect(l + 1, y + 1, r, b));
    usePen(port, kFrameBottom);
    port.drawRect(Rect(l, y, r - 1, b - 1));
    if (!title)
        return;
    // The title box takes the background of the view drawn; views have the scheme's
    // "windowback" behind them.
    useBrush(port, kWindowBack);
    port.fillRect(box);
    port.drawString(title, box, 0, margin / 2);
}

void UScheme::drawButton(UDrawPort& port, const URect& rect, const char16* title)
{
    const int32 l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    useBrush(port, kButtonFace);
    port.fillRect(rect);
    if (title) {
        port.setFont(getFont(kMessageFont));
        port.drawString(title, rect, 0, 0);
    }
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
    useBrush(port, highlighted ? kButtonHilight : kButtonFace);
    port.fillRect(rect);
    if (title) {
        port.setFont(getFont(kMessageFont));
        port.drawString(title, rect, 0, 0);
    }
    usePen(port, kButtonBottom);
    strokePath(port, { { l, b - 2 }, { l, t }, { r - 1, t } });
    usePen(port, kButtonTop2);
    strokePath(port, { { l, b - 1 }, { r - 1, b - 1 }, { r - 1, t } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { l + 1, b - 3 }, { l + 1, t + 1 }, { r - 2, t + 1 } });
    usePen(port, kButtonTop);
    strokePath(port, { { l + 1, b - 2 }, { r - 2, b - 2 }, { r - 2, t + 1 } });
}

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
    strokePath(port, { { l, b - 2 }, { l, t + 2 }, { l + 2, t }, { r - 3, t } });
    usePen(port, kButtonBottom);
    strokePath(port, { { r - 3, t + 1 }, { r - 2, t + 2 }, { r - 2, b - 2 } });
    usePen(port, kButtonBottom2);
    strokePath(port, { { r - 1, t + 3 }, { r - 1, b - 2 } });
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
