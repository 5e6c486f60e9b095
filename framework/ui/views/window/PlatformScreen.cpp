#include "ui/views/window/PlatformScreen.h"

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/window/HeadlessScreen.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

int32 PlatformScreen::getMonitorCount()
{
    return 1;
}

int32 PlatformScreen::getPrimaryMonitor()
{
    return 0;
}

bool PlatformScreen::getMonitorRect(int32 index, Rect& rect, bool)
{
    if (index < 0 || index >= getMonitorCount())
        return false;
    rect = kHeadlessScreen;
    return true;
}

Rect PlatformScreen::getScreenRect()
{
    return kHeadlessScreen;
}

int32 PlatformScreen::findMonitor(const Point& point)
{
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
    Rect area(monitor.left + margin, monitor.top + margin, monitor.right - margin, monitor.bottom - margin);
    rect.moveInside(area);
    return true;
}

void PlatformScreen::centerOnCurrentMonitor(Rect& rect, const Rect& area, const Point* mouse)
{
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
        Rect destination(frame.left - taken.left, frame.top - taken.top, frame.right - taken.left, frame.bottom - taken.top);
        picture->copyFrom(*pixels, Rect(0, 0, pixels->getWidth(), pixels->getHeight()), destination, 0);
    }
    return picture.take();
}

} // namespace Quillmark
