#include "ui/application/windows/UFullScreenWindow.h"

#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/PlatformScreen.h"

namespace Quillmark {

namespace {

// The decoration bits a full-screen window never has.
constexpr uint32 kFullScreenDroppedStyle = UWindow::kSizable | UWindow::kTitle | UWindow::kFrame;

} // namespace

UFullScreenWindow::UFullScreenWindow(uint32 style, int32 monitor)
    : UFullScreenWindow(URect(PlatformScreen::getScreenRect()), style, monitor)
{
}

UFullScreenWindow::UFullScreenWindow(const URect& screen, uint32 style, int32 monitor)
    : UWindow(&screen, style & ~kFullScreenDroppedStyle, u"FullScreen")
{
    moveToMonitor(monitor < 0 ? 0 : monitor);
}

bool UFullScreenWindow::onMouseDown(UPoint& point)
{
    IViewEventController* controller = viewEventController();
    uint16 buttons = controller ? controller->getMouseState() : 0;
    if (closesOnUserRequest() && (buttons & IViewEventController::kSecondaryButton))
        return deferClose();
    return UWindow::onMouseDown(point);
}

bool UFullScreenWindow::onKeyDown(const UKeyCode& key)
{
    if (closesOnUserRequest() && key.virtualKey == UKeyCode::kEscapeKey)
        return deferClose();
    return UWindow::onKeyDown(key);
}

bool UFullScreenWindow::moveToMonitor(int32 index)
{
    Rect monitor;
    if (index < 0 || !PlatformScreen::getMonitorRect(index, monitor, false))
        return false;
    int32 width = monitor.right - monitor.left;
    int32 height = monitor.bottom - monitor.top;
    setSizeLimits(URect(width, height, width, height));
    return setSize(URect(monitor), true);
}

bool UFullScreenWindow::moveToMonitorAt(const UPoint& point)
{
    return moveToMonitor(PlatformScreen::findMonitor(point));
}

} // namespace Quillmark
