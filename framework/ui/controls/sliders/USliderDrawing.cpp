/*
 * Paints the slider in two layers, the track and then the handle over it, both taking their look
 * from the style bits. Light strip and popup sliders are filled with the slider's own colours, a
 * volume slider gets a wedge, and the rest show a sunken groove with a button-like handle from the
 * scheme. The handle is placed from the cached position, not from a fresh reading of the value.
 */
#include "ui/controls/sliders/USlider.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The scheme's colour that outlines a light strip, and its brush and pens of the handle.
constexpr int32 kStripOutlineColor = 12;
constexpr int32 kHandleBrush = 0;
constexpr int32 kGripLightPen = 3;
constexpr int32 kGripDarkPen = 4;

void fillSliderRect(UDrawPort& port, const URect& rect, const UBrush& brush)
{
    port.setBrush(brush);
    port.fillRect(rect);
}

} // namespace

bool USlider::draw(const URect& update)
{
    UDrawPort port(this);
    drawTrack(port, update);
    // A disabled value shows the bare track; its cached position may be -1 and must not be used to
    // place a handle.
    if (getValueObject()->isEnabled()) {
        URect handle;
        getHandleRect(handle, m_cachedPosition, nullptr);
        drawHandle(port, handle);
    }
    return true;
}

bool USlider::drawBackground(const URect& update)
{
    if (!hasStyle(kBorder))
        return UControl::drawBackground(update);
    UDrawPort port(this);
    // Reaches 2 pixels beyond each side, into the margin that updateClientRect cuts off for the
    // border.
    URect frame(-2, -2, getWidth() + 2, getHeight() + 2);
    fillSliderRect(port, frame, getBackgroundBrush());
    if (UScheme* scheme = getScheme())
        scheme->drawSunkenFrame(port, frame, false);
    return true;
}

void USlider::drawTrack(UDrawPort& port, const URect& update)
{
    if (hasStyle(kNoBackground))
        return;
    int32 width = getWidth();
    int32 height = getHeight();
    UScheme* scheme = getScheme();
    // The first matching look wins, so a strip or popup style takes precedence over the volume
    // wedge.
    if (hasStyle(kPopup | kLightStripMask)) {
        port.setPen(scheme ? UPen(scheme->getColor(kStripOutlineColor)) : UPen(kGray50));
        port.drawRect(URect(0, 0, width, height));
        fillSliderRect(port, clientArea(), UBrush(m_backColor));
        return;
    }
    if (hasStyle(kVolume)) {
        drawWedge(port);
        return;
    }
    fillSliderRect(port, update, getBackgroundBrush());
    // The frame and arrows are drawn whole, so the clip keeps them inside the area that was just
    // cleared.
    port.setClipRect(update);
    URect groove(0, 0, width, height);
    int32 ramp = isSmallRamp() ? kRampArrowZone / 2 : 0;
    if (isVertical()) {
        // The groove is 2 pixels wide for an even width and runs between the handle's middle at
        // either end. A slider of 20 by 116 with a handle of 16 gets 9 to 11 across and 8 to 108
        // along.
        groove.inset(width / 2 - 1, m_handleSize / 2 + ramp);
        groove.bottom -= ramp ? 1 : 0;
    } else {
        groove.inset(m_handleSize / 2 + ramp, height / 2 - 1);
        groove.right -= ramp ? 1 : 0;
    }
    if (scheme)
        scheme->drawSunkenFrame(port, groove, false);
    if (isSmallRamp())
        drawRampArrows(port);
}

void USlider::drawWedge(UDrawPort& port)
{
    URect r(0, 0, getWidth(), getHeight());
    // At 100 by 20 the corners end up at left 3, right 97, top 1 and bottom 17. The wedge rises to
    // the right whatever the slider's direction is.
    r.inset(3, 2);
    r.top -= 1;
    r.bottom -= 1;
    UPolygon wedge(3);
    wedge.addPoint(Graphics::Point { double(r.left), double(r.bottom) });
    wedge.addPoint(Graphics::Point { double(r.right), double(r.bottom) });
    wedge.addPoint(Graphics::Point { double(r.right), double(r.top) });
    port.setBrushColor(kGray30);
    port.fillPolygon(wedge);
    port.setPenColor(kGray20);
    port.moveTo(Point(r.left, r.bottom));
    port.lineTo(Point(r.right, r.bottom));
    port.lineTo(Point(r.right, r.top));
    port.setPen(UPen(UColor(kGray80), 1, true));
    port.moveTo(Point(r.left, r.bottom));
    port.lineTo(Point(r.right, r.top));
}

void USlider::drawRampArrows(UDrawPort& port)
{
    bool vertical = isVertical();
    int32 length = vertical ? getHeight() : getWidth();
    int32 thickness = vertical ? getWidth() : getHeight();
    int32 t = thickness / 5;
    // Black or white is chosen against the brightness of the background, so the arrows stay
    // visible on both.
    StandardColor colour = getBackgroundBrush().getColor().isBrighterThan(0.5f) ? kBlack : kWhite;
    port.setPenColor(colour);
    port.setBrushColor(colour);
    // Each arrow is centred in its end zone, pointing away from the track.
    int32 across = thickness / 2 - t;
    // With a thickness of 20 an arrow is 4 long and 8 across. It starts at 4 in the near zone, and
    // at 92 in the far zone of a track 100 long.
    int32 nearStart = (kRampArrowZone - t) / 2;
    int32 farStart = length - kRampArrowZone + nearStart;
    auto arrow = [&](int32 base, bool towardsStart) {
        UPolygon shape(3);
        int32 tip = towardsStart ? base : base + t;
        int32 back = towardsStart ? base + t : base;
        // Maps along and across to x and y, so one shape serves both directions.
        auto at = [&](int32 along, int32 offset) {
            return vertical ? Graphics::Point { double(across + offset), double(along) } : Graphics::Point { double(along), double(across + offset) };
        };
        shape.addPoint(at(tip, t));
        shape.addPoint(at(back, 0));
        shape.addPoint(at(back, 2 * t));
        port.fillPolygon(shape);
        port.drawPolygon(shape);
    };
    // Vertical positions grow upwards: the start lies at the bottom.
    arrow(vertical ? farStart : nearStart, !vertical);
    arrow(vertical ? nearStart : farStart, vertical);
}

void USlider::drawHandle(UDrawPort& port, const URect& handle)
{
    if (hasStyle(kPopup | kLightStripMask)) {
        URect strip;
        getStripRect(handle, strip);
        // The strip can vanish, for instance when the handle stands at the start of a linear one.
        if (!strip.isEmpty())
            fillSliderRect(port, strip, UBrush(m_barColor));
        fillSliderRect(port, handle, UBrush(m_handleColor));
        return;
    }
    UScheme* scheme = getScheme();
    // The plain handle is made of scheme parts alone, so without a scheme nothing is drawn. This
    // also guarantees drawGripLines a scheme.
    if (!scheme)
        return;
    fillSliderRect(port, handle, scheme->getBrush(kHandleBrush));
    scheme->drawFrame(port, handle, UScheme::kFrameButton, nullptr);
    if (!hasStyle(kVolume))
        drawGripLines(port, handle);
}

void USlider::drawGripLines(UDrawPort& port, const URect& handle)
{
    UScheme* scheme = getScheme();
    URect inner = handle;
    inner.inset(2);
    inner.right -= 1;
    inner.bottom -= 1;
    bool vertical = isVertical();
    // Each pair is a light and a dark line followed by a gap of one pixel. A handle of 16 gives 14
    // / 3 = 4 pairs, at offsets 0, 1, 3, 4, 6, 7, 9 and 10; one shorter than 5 gets none.
    int32 pairs = (m_handleSize - 2) / 3;
    for (int32 i = 0; i < pairs; ++i) {
        for (int32 line = 0; line < 2; ++line) {
            port.setPen(scheme->getPen(line == 0 ? kGripLightPen : kGripDarkPen));
            int32 at = (vertical ? inner.top : inner.left) + 3 * i + line;
            port.moveTo(vertical ? Point(inner.left, at) : Point(at, inner.top));
            port.lineTo(vertical ? Point(inner.right, at) : Point(at, inner.bottom));
        }
    }
}

} // namespace Quillmark
