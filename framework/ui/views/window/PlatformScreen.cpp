/*
 * Answers monitor queries from a list of rectangles fetched afresh on every call, so an index
 * holds only as long as the monitor layout stays the same. The list comes from the shared X
 * connection, or without one from a process-wide list that setHeadlessMonitors replaces. The
 * searches and placement helpers build on getMonitorCount and getMonitorRect. Screenshots do not
 * read the display: they are composed from the back buffers of the calling thread's windows.
 */
#include "ui/views/window/PlatformScreen.h"

#include "base/core/object/OPtr.h"
#include "platform/x11/XConnection.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/window/HeadlessScreen.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"

#include <utility>

namespace Quillmark {

namespace {

std::vector<Rect>& headlessMonitors()
{
    static std::vector<Rect> monitors { kHeadlessScreen };
    return monitors;
}

// The monitors of the display, the primary one first; the headless ones without a display.
std::vector<Rect> monitorRects()
{
    platform::XConnection* display = platform::XConnection::shared();
    if (!display)
        return headlessMonitors();
    std::vector<Rect> rects;
    for (const platform::XMonitor& monitor : display->monitors())
        rects.emplace_back(monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height);
    return rects;
}

} // namespace

void PlatformScreen::setHeadlessMonitors(std::vector<Rect> monitors)
{
    // The headless list is never left empty, so index 0, the primary monitor, exists without a
    // display.
    if (monitors.empty())
        monitors.push_back(kHeadlessScreen);
    headlessMonitors() = std::move(monitors);
}

int32 PlatformScreen::getMonitorCount()
{
    return int32(monitorRects().size());
}

int32 PlatformScreen::getPrimaryMonitor()
{
    return 0;
}

bool PlatformScreen::getMonitorRect(int32 index, Rect& rect, bool)
{
    std::vector<Rect> monitors = monitorRects();
    if (index < 0 || index >= int32(monitors.size()))
        return false;
    rect = monitors[std::size_t(index)];
    return true;
}

Rect PlatformScreen::getScreenRect()
{
    Rect screen;
    for (const Rect& monitor : monitorRects())
        screen.join(monitor);
    return screen;
}

int32 PlatformScreen::findMonitor(const Point& point)
{
    // The lowest index wins where monitors overlap. Count and rectangle come from separate
    // fetches, so getMonitorRect's result is checked too.
    for (int32 index = 0; index < getMonitorCount(); ++index) {
        Rect monitor;
        if (getMonitorRect(index, monitor, false) && monitor.pointInside(point))
            return index;
    }
    return -1;
}

bool PlatformScreen::fitRectToMonitorAt(const Point& point, Rect& rect, int32 margin)
{
    Rect monitor;
    int32 index = findMonitor(point);
    if (index < 0 || !getMonitorRect(index, monitor, false))
        return false;
    // With a monitor of 0, 0, 1920, 1080 and a margin of 10, the area is 10, 10, 1910, 1070.
    Rect area(monitor.left + margin, monitor.top + margin, monitor.right - margin, monitor.bottom - margin);
    rect.moveInside(area);
    return true;
}

void PlatformScreen::centerOnCurrentMonitor(Rect& rect, const Rect& area, const Point* mouse)
{
    // With a single monitor the mouse is ignored and area decides.
    if (getMonitorCount() <= 1) {
        rect.center(area);
        return;
    }
    int32 index = mouse ? findMonitor(*mouse) : -1;
    if (index < 0)
        index = getPrimaryMonitor();
    Rect monitor;
    if (index < 0 || !getMonitorRect(index, monitor, false))
        monitor = Rect();
    rect.center(monitor);
}

UBitmap* PlatformScreen::createScreenshot(const Rect* area)
{
    Rect taken = area ? *area : getScreenRect();
    if (taken.isEmpty())
        return nullptr;
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(taken.right - taken.left, taken.bottom - taken.top), 0));
    if (!picture->isValid())
        return nullptr;
    {
        // The inner scope ends the device before any window is copied, so the black fill cannot
        // land over window pixels.
        UOffscreen device(picture);
        device.setBrush(UBrush(kBlack));
        device.fillRect(Rect(0, 0, picture->getWidth(), picture->getHeight()));
    }
    for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
        UBitmap* pixels = window->getBackBufferBitmap();
        // An overlay's layer is already composited into the window it lies over.
        if (!window->isVisible() || !pixels || window->getOwner()->getWindowType() == UWindow::kOverlay)
            continue;
        Rect frame = window->getFrame();
        // Screen coordinates become picture coordinates: with taken starting at 100, 100, a frame
        // of 150, 120, 350, 220 lands at 50, 20, 250, 120.
        Rect destination(frame.left - taken.left, frame.top - taken.top, frame.right - taken.left, frame.bottom - taken.top);
        picture->copyFrom(*pixels, Rect(0, 0, pixels->getWidth(), pixels->getHeight()), destination, 0);
    }
    // Gives up the reference held here, which passes to the caller.
    return picture.take();
}

} // namespace Quillmark
