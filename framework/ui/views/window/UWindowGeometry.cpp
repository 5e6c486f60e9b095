// The geometry of a window on the screen: position, client size and its limits, and the
// monitors it is kept on.

#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Quillmark {

namespace {

// Gives the length the spans a1 to a2 and b1 to b2 share: 0 to 100 and 80 to 200 share 20. Spans
// that lie apart would give a negative difference, which is cut to 0.
int32 overlap(int32 a1, int32 a2, int32 b1, int32 b2)
{
    return std::max(0, std::min(a2, b2) - std::max(a1, b1));
}

double centreDistance(const Rect& a, const Rect& b)
{
    double dx = (a.left + width(a) / 2) - (b.left + width(b) / 2);
    double dy = (a.top + height(a) / 2) - (b.top + height(b) / 2);
    return std::sqrt(dx * dx + dy * dy);
}

// Whether monitor is a better place than best for frame: by horizontal overlap, then
// by vertical overlap, then by the nearer centre.
bool isBetterMonitor(const Rect& frame, const Rect& best, const Rect& monitor)
{
    // The vertical overlap is only compared when both horizontal overlaps are equal and above 0,
    // as with monitors stacked on top of each other. The centres decide only when the frame
    // overlaps neither monitor horizontally. An equal result answers false, so the candidate found
    // first stays.
    int32 cb = overlap(frame.left, frame.right, best.left, best.right);
    int32 cm = overlap(frame.left, frame.right, monitor.left, monitor.right);
    if (cb > 0 || cm > 0) {
        if (cb != cm)
            return cb < cm;
        int32 vb = overlap(frame.top, frame.bottom, best.top, best.bottom);
        int32 vm = overlap(frame.top, frame.bottom, monitor.top, monitor.bottom);
        return (vb > 0 || vm > 0) && vb < vm;
    }
    return centreDistance(frame, monitor) < centreDistance(frame, best);
}

// The minimum is applied last and therefore wins over a smaller maximum: value 50 with minimum 100
// and maximum 80 gives 100.
int32 clampSide(int32 value, int32 minimum, int32 maximum)
{
    return std::max(std::min(value, maximum), minimum);
}

} // namespace

namespace {

// Keys of the attributes that hold the position and client size a collection started from. Ending
// a collection leaves them in place; the next start with mode 1 overwrites the points.
constexpr const char8* kCollectUpdatePosition = "collectUpdatePosition";
constexpr const char8* kCollectUpdateClientSize = "collectUpdateClientSize";

void recordPoint(FStringIDAttributeList& attributes, const char8* key, const Point& point)
{
    if (auto* recorded = static_cast<UPoint*>(attributes.getObject(key, "UPoint"))) {
        *recorded = point;
        return;
    }
    attributes.setObject(key, new UPoint(point), kAttributeAdopt);
}

// Without a recorded point the answer is false, so a collection that never noted its start does
// not count as a change.
bool differs(FStringIDAttributeList& attributes, const char8* key, const Point& point)
{
    auto* recorded = static_cast<UPoint*>(attributes.getObject(key, "UPoint"));
    return recorded && static_cast<const Point&>(*recorded) != point;
}

} // namespace

bool UWindow::setSize(const URect& frame, bool)
{
    const URect& current = getFrame();
    if (static_cast<const Rect&>(frame) == current)
        return true;
    UPoint position(frame.left, frame.top);
    // The decoration is the difference between the current frame and client sizes, and it is taken
    // off the new frame. With a frame of 800 x 600 around a client area of 790 x 560, a new frame
    // of 1000 x 700 asks for a client size of 990 x 660.
    UPoint size(width(frame) - (width(current) - getWidth()), height(frame) - (height(current) - getHeight()));
    // While the collector lives, setPosition and setClientSize change only the stored rectangles,
    // so the platform window does not show a moved but not yet resized state in between.
    UWindowUpdateCollector collector(this);
    if (position.x != current.left || position.y != current.top)
        setPosition(position);
    if (size.x != getWidth() || size.y != getHeight())
        setClientSize(size);
    notifyAncestorSizeDependents();
    return true;
}

void UWindow::onSize(const URect& oldClient)
{
    IViewDesktop* desktop = viewDesktop();
    if (desktop)
        desktop->endEditIn(this);
    updateClientRect();
    // The layout may run inside a collection that somebody else started. Mode 1 then records no
    // new start, and the second call leaves the collection running for its owner. Otherwise mode 0
    // ends it here and hands over what the layout changed.
    bool wasCollecting = isCollectingUpdates();
    collectUpdates(1);
    UView::onSize(oldClient);
    collectUpdates(wasCollecting ? 1 : 0);
    invalidateSizeGrip(oldClient);
    notifyController("MsgWindowSized",
        [&oldClient](FMessage& message) { message.setObject("OldSize", new URect(oldClient), true); });
    if (desktop)
        desktop->reportWindowEvent(this, IViewDesktop::WindowEvent::kSized);
}

void UWindow::invalidateSizeGrip(const URect& oldClient)
{
    int32 width = getWidth();
    int32 oldWidth = oldClient.right - oldClient.left;
    if ((m_style & (kSizable | kSizeGrip)) != (kSizable | kSizeGrip) || !m_platformWindow || width == oldWidth)
        return;
    UScheme* scheme = getDefaultScheme();
    // The strip marked below reaches left by the change in width, so it covers both places of the
    // grip. With a grip of 16 and a width going from 500 to 540 it starts at 540 - 16 - 1 - 40 =
    // 483, where the old grip began.
    int32 grip = scheme ? scheme->getMetric(UScheme::kScrollBarWidth) : 0;
    int32 height = getHeight();
    // The grip's old and new places in the bottom right corner.
    invalidate(URect(width - grip - 1 - std::abs(oldWidth - width), height - grip - 1, width, height));
}

void UWindow::onMove()
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->reportWindowEvent(this, IViewDesktop::WindowEvent::kMoved);
    UView::onMove();
}

// Calls are not counted: a single mode 0 ends the collection however many calls started it. Code
// that may run inside another collection has to look at isCollectingUpdates first and restore that
// state, as onSize does.
void UWindow::collectUpdates(int32 mode)
{
    bool wasCollecting = isCollectingUpdates();
    Point topLeft(getFrame().left, getFrame().top);
    Point clientSize(getWidth(), getHeight());
    if (mode != 0) {
        setWindowFlags(kWindowCollecting, true);
        // Only the call that begins the collection records the start. Recording again in a nested
        // call would lose the changes made before it, and the platform window would not hear of
        // them.
        if (mode == 1 && !wasCollecting) {
            recordPoint(attributes(), kCollectUpdatePosition, topLeft);
            recordPoint(attributes(), kCollectUpdateClientSize, clientSize);
        }
        return;
    }
    // The flag is cleared before the platform window is called, so that geometry calls made in
    // response take the direct way again.
    setWindowFlags(kWindowCollecting, false);
    if (!wasCollecting || !m_platformWindow)
        return;
    // Only the start and the end are compared: a window moved from 100 to 300 and back to 100
    // causes no platform call.
    bool moved = differs(attributes(), kCollectUpdatePosition, topLeft);
    bool sized = differs(attributes(), kCollectUpdateClientSize, clientSize);
    if (!moved && !sized)
        return;
    // setPosition does not fit to the monitors while collecting. It is done once here, when the
    // frame already has its final size.
    UPoint fitted(topLeft);
    fitToMonitors(fitted);
    m_platformWindow->setFrame(fitted, clientSize);
    changed(11);
}

void UWindow::getPosition(UPoint& position) const
{
    position = Point(getFrame().left, getFrame().top);
}

void UWindow::setPosition(const UPoint& point)
{
    // An explicit position set before the first show withdraws an earlier request by center.
    if (!m_platformWindow)
        attributes().remove(kCenterOnCreate);
    if (isCollectingUpdates()) {
        Rect frame = getFrame();
        frame.moveTo(point);
        setFrameRect(frame);
        return;
    }
    UPoint fitted(point);
    fitToMonitors(fitted);
    if (!m_platformWindow) {
        Rect frame = getFrame();
        frame.moveTo(fitted);
        setFrameRect(frame);
        return;
    }
    // The platform call takes position and client size together, so the present size is passed
    // along. The stored frame is not written here; it follows through setRects.
    UPoint size;
    getClientSize(size);
    m_platformWindow->setFrame(fitted, size);
    changed(11);
}

bool UWindow::getClientSize(UPoint& size)
{
    size = Point(getWidth(), getHeight());
    return true;
}

void UWindow::setClientSize(const UPoint& size)
{
    // The maximum is raised to at least the minimum, so contradicting limits give the minimum:
    // with a minimum width of 300 and a maximum of 200, every requested width becomes 300.
    UPoint clamped(clampSide(size.x, m_sizeLimits.left, std::max(m_sizeLimits.left, m_sizeLimits.right)),
        clampSide(size.y, m_sizeLimits.top, std::max(m_sizeLimits.top, m_sizeLimits.bottom)));
    if (clamped.x == getWidth() && clamped.y == getHeight())
        return;
    if (m_platformWindow && !isCollectingUpdates()) {
        m_platformWindow->setFrame(Point(getFrame().left, getFrame().top), clamped);
        changed(11);
        return;
    }
    // Frame and client grow by the same amounts at the right and bottom, which keeps the top-left
    // and the decoration. A client of 400 x 300 in a frame of 410 x 340 set to 500 x 350 gives a
    // frame of 510 x 390.
    int32 dw = clamped.x - getWidth();
    int32 dh = clamped.y - getHeight();
    URect frame(getFrame());
    URect client(getClientRect());
    frame.right += dw;
    frame.bottom += dh;
    client.right += dw;
    client.bottom += dh;
    setRects(frame, client);
}

void UWindow::setSizeLimits(const URect& limits)
{
    if (limits.left > 0)
        m_sizeLimits.left = limits.left;
    if (limits.top > 0)
        m_sizeLimits.top = limits.top;
    if (limits.right > 0)
        m_sizeLimits.right = limits.right;
    if (limits.bottom > 0)
        m_sizeLimits.bottom = limits.bottom;
    // Setting the present size again runs it through the new limits, so a window outside them is
    // resized at once.
    UPoint size;
    getClientSize(size);
    setClientSize(size);
}

bool UWindow::checkSize(URect& proposed)
{
    URect given(proposed);
    UView::checkSize(proposed);
    // The left and top edges stay; only right and bottom give way. The maximum is tested after the
    // minimum and so has the last word, the reverse of setClientSize.
    if (width(proposed) < m_sizeLimits.left)
        proposed.right = proposed.left + m_sizeLimits.left;
    if (width(proposed) > m_sizeLimits.right)
        proposed.right = proposed.left + m_sizeLimits.right;
    if (height(proposed) < m_sizeLimits.top)
        proposed.bottom = proposed.top + m_sizeLimits.top;
    if (height(proposed) > m_sizeLimits.bottom)
        proposed.bottom = proposed.top + m_sizeLimits.bottom;
    return proposed == given;
}

void UWindow::center()
{
    if (m_platformWindow)
        m_platformWindow->centerWindow();
    else
        attributes().setInt(kCenterOnCreate, 1);
}

int32 UWindow::getMonitorIndex()
{
    const URect& client = getClientRect();
    UPoint middle(client.left + width(client) / 2, client.top + height(client) / 2);
    windowToScreen(middle);
    return PlatformScreen::findMonitor(middle);
}

bool UWindow::moveToMonitor(int32 index)
{
    IViewApplication* application = viewApplication();
    bool frameChildren = application && application->getWindowMode() == IViewApplication::kFrameChildren;
    Rect target;
    if ((getWindowType() == kDocument && frameChildren) || !PlatformScreen::getMonitorRect(index, target, false))
        return false;
    int32 current = getMonitorIndex();
    if (current == index)
        return true;
    Rect monitor;
    if (!PlatformScreen::getMonitorRect(current, monitor, false))
        return false;
    // The window keeps its offset from the monitor's corner: at (100, 50) on a monitor at (0, 0),
    // it goes to (2020, 50) for a monitor at (1920, 0).
    const URect& frame = getFrame();
    setPosition(UPoint(frame.left + target.left - monitor.left, frame.top + target.top - monitor.top));
    return true;
}

bool UWindow::fitToMonitors(UPoint& position)
{
    int32 type = getWindowType();
    IViewApplication* application = viewApplication();
    bool frameChildren = application && application->getWindowMode() == IViewApplication::kFrameChildren;
    if ((type == kDocument && frameChildren) || !keepOnScreen() || PlatformScreen::getMonitorCount() <= 0)
        return false;

    Rect frame = getFrame();
    frame.moveTo(position);
    Rect inMonitor;
    Rect best;
    Rect covered;
    bool partlyVisible = false;
    for (int32 index = 0; index < PlatformScreen::getMonitorCount(); ++index) {
        Rect monitor;
        if (!PlatformScreen::getMonitorRect(index, monitor, type != kFull))
            continue;
        // A full window belongs exactly on a monitor's corner. A position inside a monitor snaps
        // to that monitor's corner, and one outside them all goes to the first monitor.
        if (type == kFull) {
            if (monitor.left == position.x && monitor.top == position.y)
                return false;
            if (monitor.pointInside(position)) {
                position = Point(monitor.left, monitor.top);
                return true;
            }
            if (index == 0)
                best = monitor;
            continue;
        }
        if (monitor.rectInside(frame))
            return false;
        bool intersects = false;
        Rect part;
        if (Rect::getIntersection(monitor, frame, part) && !part.isEmpty()) {
            // The visible parts are joined over the monitors. A frame from 1800 to 2000 across
            // monitors that meet at 1920 is covered by its two parts together and stays where it
            // is.
            covered.join(part);
            if (covered == frame)
                return false;
            intersects = true;
            partlyVisible = true;
        }
        if (monitor.pointInside(position))
            inMonitor = monitor;
        // The monitor that holds the top-left takes precedence over the best candidate. The loop
        // still goes on, since a later monitor may complete the covered area.
        if (!inMonitor.isEmpty())
            continue;
        if (best.isEmpty())
            best = monitor;
        else if (!intersects || best.rectOverlap(frame)) {
            if (isBetterMonitor(frame, best, monitor))
                best = monitor;
        } else
            best = monitor;
    }
    if (type == kFull) {
        position = Point(best.left, best.top);
        return true;
    }
    Rect target = inMonitor.isEmpty() ? best : inMonitor;
    if (target.isEmpty())
        return false;

    int32 w = width(frame);
    int32 h = height(frame);
    // The area is the range allowed for the top-left, not for the whole window. To fit entirely, a
    // window 800 wide on a monitor from 0 to 1920 may start between 0 and 1120.
    Rect area(target.left, target.top, target.right - w, target.bottom - h);
    // A window that is already partly visible may hang over the sides as long as 50 pixels, or its
    // whole width if smaller, remain: the same window may start between -750 and 1870. The top is
    // not relaxed, so the upper edge cannot end above the monitor.
    if (partlyVisible) {
        area.left = target.left - w + std::min(w, 50);
        area.right = target.right - std::min(w, 50);
        if (m_style & (kSizable | kTitle | kFrame))
            area.bottom = target.bottom - std::min(h, 50);
    }
    if (area.pointInside(position))
        return false;
    // Top and left are applied last. For a window larger than the monitor the range is reversed,
    // and it is then its top-left corner that stays visible.
    position.y = std::max(std::min(position.y, area.bottom), area.top);
    position.x = std::max(std::min(position.x, area.right), area.left);
    return true;
}

void UWindow::setTransparencyColor(const UColor& colour)
{
    if (m_platformWindow)
        m_platformWindow->setTransparentColor(colour);
    else
        attributes().setObject(kTransparencyColor, new UColor(colour), kAttributeAdopt);
}

void UWindow::takeSkinTransparency(uint32 style)
{
    UColor colour;
    UScheme* scheme = getScheme();
    // The scheme can be null, so it is tested before the lookup, and the colour is used only when
    // the lookup succeeded.
    if ((style & kSkinStyle) && scheme && scheme->findNamedColor(kSkinTransparencyColor, colour))
        setTransparencyColor(colour);
}

} // namespace Quillmark
