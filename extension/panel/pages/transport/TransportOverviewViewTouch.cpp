/*
 * Paints the overview and runs the touch gestures that change the arrangement window. onMouseDown
 * stays in one drag loop, chosen by the mode, until the touch ends; each pass goes through
 * nextPass, which lets the display update and reads the finger's time anew. The gestures write the
 * window only where a value differs from the current one. Move and zoom also shares the touch band
 * and pivot positions with draw, which shows them while they are not negative.
 */
#include "extension/panel/pages/transport/TransportOverviewView.h"

#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Quillmark;

namespace {

constexpr uint16 kOverviewHalfAlpha = 0x7FFF;
// Multiplying by 257 widens an 8-bit level to 16 bits: 222 (0xDE) becomes 0xDEDE, just as 255
// would become 0xFFFF.
constexpr uint16 kOverviewLight = 222 * 257;

UBrush overviewLightBrush()
{
    return UBrush(UColor(kOverviewLight, kOverviewLight, kOverviewLight, kOverviewHalfAlpha));
}

// The colour at half intensity, opaque.
uint32 halfIntensity(uint32 argb)
{
    // The mask removes the bit that each channel's shift pushes into its neighbour. 0xFF919E9E,
    // for example, becomes 0xFF484F4F.
    return 0xFF000000 | ((argb >> 1) & 0x007F7F7F);
}

uint32 tickOf(IViewEventController* controller)
{
    // Without a controller the time stands still at 0, so trackZoom never sees the rest that lets
    // a taken zoom go.
    return controller ? controller->getTickCount() : 0;
}

} // namespace

bool TransportOverviewView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    // An empty update rectangle does not skip the overview; it is painted as if the area were
    // touched.
    if (!update.isEmpty() && !update.intersects(kOverviewArea))
        return true;
    const double scale = timeScale();
    if (!m_zoom || !hasWindow() || m_projectLength <= 0 || scale <= 0)
        return true;
    UDrawPort port(this);
    port.setClipRect(kOverviewArea);
    const Window now = window();
    // Both edges are pixels relative to the area. The window is widened to four pixels but cut at
    // the area's end: with both edges at 735 it covers 735..736.
    const int32 m = std::clamp(xOf(now.left, scale), 0, kAreaWidth - 1);
    const int32 h = std::min(std::max(xOf(now.right, scale), m + kMinimumWindowPixels), kAreaWidth);
    const int32 left = kOverviewArea.left;
    const int32 top = kOverviewArea.top;
    const int32 bottom = kOverviewArea.bottom;
    port.setBrush(overviewLightBrush());
    // The order of painting matters: the window's light lies under the lanes, the shade outside
    // the window over them, and the edge lines on top of both.
    port.fillRect(Rect(left + m, top, left + h, bottom));
    drawLanes(scale);
    if (m_mode == kMoveAndZoom && m_touchBandY >= 0) {
        port.setBrush(overviewLightBrush());
        port.fillRect(Rect(left, m_touchBandY - kTouchLightHalf, kOverviewArea.right, m_touchBandY + kTouchLightHalf));
    }
    port.setBrush(UBrush(UColor(0, 0, 0, kOverviewHalfAlpha)));
    if (m > 0)
        port.fillRect(Rect(left, top, left + m, bottom));
    if (h < kAreaWidth)
        port.fillRect(Rect(left + h, top, kOverviewArea.right, bottom));
    port.setPen(UPen(UColor(0xFFFFFFFF)));
    auto line = [&](Point from, Point to) {
        port.moveTo(from);
        port.lineTo(to);
    };
    // Only the edges that the current mode can move get a line, so the right edge mode leaves out
    // the left one and the reverse.
    if (m_mode != kRightEdge)
        line(Point(left + m, top), Point(left + m, bottom));
    // h is the first pixel behind the window, so the line is drawn one pixel before it and stays
    // inside the area when h is 736.
    if (m_mode != kLeftEdge)
        line(Point(left + h - 1, top), Point(left + h - 1, bottom));
    if (m_mode == kMoveAndZoom && m_pivotY >= 0)
        line(Point(left, m_pivotY), Point(kOverviewArea.right, m_pivotY));
    return true;
}

void TransportOverviewView::drawLanes(double scale)
{
    UDrawPort port(this);
    port.setClipRect(kOverviewArea);
    const int32 count = int32(m_rows.size());
    for (int32 v = 0; v < count; ++v) {
        // Multiplying before dividing spreads the rounding, so neighbouring lanes share a border
        // without gaps. Seven lanes start at 0, 42, 85 and so on, and the last ends at 300.
        const int32 first = v * kAreaHeight / count;
        const int32 last = std::max(kAreaHeight * (v + 1) / count, first + kMinimumLanePixels);
        // A lane forced to the minimum height can pass the bottom and is then moved up. Of 100
        // lanes the last would be 297..301 and is drawn at 296..300, partly over the one before
        // it.
        const int32 shift = last > kAreaHeight ? last - kAreaHeight : 0;
        const int32 top = kOverviewArea.top + first - shift;
        const int32 bottom = kOverviewArea.top + std::min(kAreaHeight, last);
        for (const Item& item : m_rows[size_t(v)].items) {
            const Rect bar(kOverviewArea.left + xOf(item.start, scale), top, kOverviewArea.left + xOf(item.end, scale),
                bottom);
            port.setBrush(UBrush(UColor(item.colour)));
            port.fillRect(bar);
            port.setPen(UPen(UColor(halfIntensity(item.colour))));
            port.drawRect(bar);
        }
    }
}

bool TransportOverviewView::onMouseDown(UPoint& p)
{
    // Without a project, a zoom object, a length or a window, or outside the touch band, the touch
    // goes to the base class.
    if (!m_project || !m_zoom || m_projectLength <= 0 || !hasWindow() || !kTouchBand.pointInside(p))
        return TouchPanelView::onMouseDown(p);
    // The flag is set before the first suspension update and cleared before the second, so each
    // update sees the finger's current state. The drag functions must therefore return here
    // whichever way they end.
    m_touching = true;
    updateAutoScrollSuspension();
    Drag drag { viewEventController(), p, timeAt(p.x) };
    if (m_mode == kMove)
        dragMove(drag);
    else if (m_mode == kMoveAndZoom)
        dragMoveAndZoom(drag);
    else
        dragEdge(drag, m_mode == kLeftEdge);
    m_touching = false;
    updateAutoScrollSuspension();
    return true;
}

bool TransportOverviewView::nextPass(Drag& drag)
{
    // Flushing handles events that can end the touch or take away the project or its window, so
    // the checks follow it, and the finger's time is computed only after them.
    if (drag.controller)
        drag.controller->flushDisplay();
    if (!tracking() || !m_project || !hasWindow())
        return false;
    getMousePos(drag.point);
    drag.t = timeAt(drag.point.x);
    return true;
}

// Moves the window in two stages. If the finger is outside, the nearer edge first approaches it by
// kEdgeStep per pass: a left edge at 20 with the finger at 10 goes to 16, 12 and 10. That edge
// then becomes the anchor, and the window follows the finger.
void TransportOverviewView::dragMove(Drag& drag)
{
    double anchor = drag.t;
    if (window().left > drag.t) {
        do {
            const double c = window().left;
            const double d = std::max({ c - kEdgeStep, drag.t, 0.0 });
            if (d != c)
                moveLeftTo(d);
            if (!nextPass(drag))
                return;
        } while (window().left > drag.t);
        anchor = window().left;
    } else if (window().right < drag.t) {
        do {
            const double c = window().right;
            const double d = std::min({ c + kEdgeStep, drag.t, m_projectLength });
            if (d != c)
                moveRightTo(d);
            if (!nextPass(drag))
                return;
        } while (window().right < drag.t);
        anchor = window().right;
    }
    // Offsets count from this window and not from the previous pass, so rounding and clamping do
    // not add up. With 10..30 and the anchor at 15, a finger at 2 puts the left edge at 0, and
    // going back to 12 puts it at 7.
    const Window start = window();
    do {
        const double delta = drag.t - anchor;
        const Window now = window();
        if (delta < 0) {
            const double g = std::max(start.left + delta, 0.0);
            if (g != now.left)
                moveLeftTo(g);
        } else if (delta > 0) {
            const double g = std::min(start.right + delta, m_projectLength);
            if (g != now.right)
                moveRightTo(g);
        } else if (now.left != start.left || now.right != start.right) {
            // With the finger exactly back on the anchor, both edges get their starting values
            // again.
            setWindow(start.left, start.right);
        }
    } while (nextPass(drag));
}

// Decides which vertical offset counts as zoom. After a touch at y 100, a finger at 115 changes
// nothing, 125 takes offset 25, 128 keeps it and 130 makes it 30. Once more than kZoomReleaseMs
// has passed since the last change and the finger is still that close, the zoom is let go, and the
// dead zone then lies around the taken offset and not around the touch point.
void TransportOverviewView::trackZoom(ZoomTrack& zoom, int32 y, uint32 now)
{
    const double dy = y - zoom.touchY;
    const double u = std::abs(dy - zoom.f);
    if (zoom.taken && u <= kZoomKeepMove) {
        if (now - zoom.tick > kZoomReleaseMs)
            zoom.taken = false;
        return;
    }
    if (!zoom.taken && u <= kZoomDeadZone)
        return;
    zoom.taken = true;
    zoom.f = dy;
    zoom.tick = now;
    if (m_pivotY != y) {
        m_pivotY = y;
        invalidateArea();
    }
}

void TransportOverviewView::dragMoveAndZoom(Drag& drag)
{
    m_touchBandY = drag.point.y;
    m_pivotY = drag.point.y;
    invalidateArea();
    const Window start = window();
    const double width = start.right - start.left;
    ZoomTrack zoom { drag.point.y };
    zoom.tick = tickOf(drag.controller);
    Window span = start;
    double anchor = drag.t;
    bool down = true;
    // Keeps the result of nextPass in down, so when the touch ends during an approach the main
    // loop below is not entered.
    auto pass = [&] {
        down = nextPass(drag);
        if (down)
            trackZoom(zoom, drag.point.y, tickOf(drag.controller));
        return down;
    };
    trackZoom(zoom, drag.point.y, zoom.tick);
    if (window().left > drag.t) {
        do {
            const Window now = window();
            const double m = std::max({ now.left - kEdgeStep, drag.t, 0.0 });
            // The approach already zooms: the far edge follows from the starting width times the
            // current factor, at least kMinimumWidth away and within the project.
            const double right = std::min(
                std::max(m + width * zoomFactor(zoom.f, start.left, start.right), m + kMinimumWidth), m_projectLength);
            if (m != now.left || right != now.right)
                setWindow(m, right);
        } while (pass() && window().left > drag.t);
        // The span takes the width from before the zoom, because the main loop applies the whole
        // factor to it again; the window's current width would be zoomed twice.
        span = { window().left, window().left + width };
        anchor = window().left;
    } else if (window().right < drag.t) {
        do {
            const Window now = window();
            const double m = std::min({ now.right + kEdgeStep, drag.t, m_projectLength });
            const double left = std::max(
                std::min(m - width * zoomFactor(zoom.f, start.left, start.right), m - kMinimumWidth), 0.0);
            if (left != now.left || m != now.right)
                setWindow(left, m);
        } while (pass() && window().right < drag.t);
        span = { window().right - width, window().right };
        anchor = window().right;
    }
    while (down) {
        const double v = zoomFactor(zoom.f, span.left, span.right);
        // Scaling around the anchor keeps the anchored time under the finger. For a span of
        // 10..30, anchor 20, finger at 22 and factor 0.5, the window becomes 17..27.
        double left = (span.left - anchor) * v + drag.t;
        double right = (span.right - anchor) * v + drag.t;
        // A window that passes 0 is shifted back with its width, so -3..17 becomes 0..20. If the
        // anchor is the right edge itself, that edge stays at the finger and the window gets
        // narrower instead. The block for the project's end mirrors this.
        if (left < 0) {
            if (span.right > anchor)
                right += -left;
            right = std::min(std::max(right, kMinimumWidth), m_projectLength);
            left = 0;
        }
        if (right > m_projectLength) {
            if (span.left < anchor)
                left -= right - m_projectLength;
            right = m_projectLength;
            left = std::max(std::min(left, m_projectLength - kMinimumWidth), 0.0);
        }
        const Window now = window();
        if (left != now.left || right != now.right)
            setWindow(left, right);
        pass();
    }
    // Negative positions make draw leave out the light and the pivot line once the gesture is
    // over.
    m_touchBandY = -1;
    m_pivotY = -1;
    invalidateArea();
}

void TransportOverviewView::dragEdge(Drag& drag, bool left)
{
    // A touch at or beyond the opposite edge does nothing, so the dragged edge does not jump
    // there. Later in the drag the edge stops kMinimumWidth before the other one: with the right
    // edge at 40 and the finger at 50, the left edge goes to 39.999.
    if (left ? drag.t >= window().right : drag.t <= window().left)
        return;
    do {
        const Window now = window();
        if (left) {
            const double to = std::max(std::min(drag.t, now.right - kMinimumWidth), 0.0);
            if (to != now.left)
                setLeft(to, kNotify);
        } else {
            const double to = std::min(std::max(drag.t, now.left + kMinimumWidth), m_projectLength);
            if (to != now.right)
                setRight(to, kNotify);
        }
    } while (nextPass(drag));
}
