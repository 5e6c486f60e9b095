// The desktop's answers about the screen: its own frame, the application's area, the
// largest window area and the centring of new windows.

#include "ui/application/desktop/UDesktop.h"

#include "ui/application/application/UApplication.h"
#include "ui/views/window/PlatformScreen.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The narrowest cut of the application area to the primary work area that is kept.
constexpr int32 kMinimumCutWidth = 100;

bool isStandAlone()
{
    UApplication* application = UApplication::instance();
    return application && application->getMode() != UApplication::kPlugInMode;
}

// The overlap edge by edge; an empty one keeps zero width or height.
Rect cutTo(const Rect& area, const Rect& bounds)
{
    Rect cut(std::max(area.left, bounds.left), std::max(area.top, bounds.top), std::min(area.right, bounds.right),
        std::min(area.bottom, bounds.bottom));
    cut.bottom = std::max(cut.bottom, cut.top);
    cut.right = std::max(cut.right, cut.left);
    return cut;
}

} // namespace

const URect& UDesktop::getScreenRect()
{
    updateScreenRect();
    return getFrame();
}

bool UDesktop::updateScreenRect()
{
    Rect screen = PlatformScreen::getScreenRect();
    if (screen.isEmpty())
        return false;
    setFrameRect(screen);
    setClientRectValue(Rect(0, 0, screen.right - screen.left, screen.bottom - screen.top));
    return true;
}

const URect& UDesktop::getApplicationArea()
{
    static URect area;
    if (isStandAlone() && m_frameWindow) {
        const URect& client = m_frameWindow->getClientRect();
        UPoint origin(0, 0);
        m_frameWindow->windowToScreen(origin);
        area = URect(origin.x, origin.y, origin.x + client.right - client.left, origin.y + client.bottom - client.top);
        return area;
    }
    area = getScreenRect();
    return area;
}

const URect& UDesktop::getMaximumWindowArea()
{
    static URect area;
    area = getApplicationArea();
    bool standAlone = isStandAlone();
    Rect work;
    if (!standAlone && PlatformScreen::getMonitorCount() > 1
        && PlatformScreen::getMonitorRect(PlatformScreen::getPrimaryMonitor(), work, true)) {
        Rect cut = cutTo(area, work);
        if (cut.right - cut.left >= kMinimumCutWidth)
            static_cast<Rect&>(area) = cut;
    }
    if (standAlone)
        area.moveTo(Point(0, 0));
    return area;
}

void UDesktop::centerOnCurrentMonitor(URect& r)
{
    if (m_frameWindow) {
        r.center(m_frameWindow->getFrame());
        return;
    }
    Point mouse;
    bool known = getMousePosition(&mouse.x, &mouse.y) == 0;
    PlatformScreen::centerOnCurrentMonitor(r, getApplicationArea(), known ? &mouse : nullptr);
}

} // namespace Quillmark
