#include "ui/application/controller/UFrameWindow.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/idle/IdlePass.h"
#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/desktop/UWindowTypeFilter.h"
#include "ui/application/native/INativeChildWindows.h"

#include <utility>
#include <vector>

namespace Quillmark {

UFrameWindow::UFrameWindow(UController& controller, IControllerPlatform& platform)
    : m_controller(controller)
    , m_platform(platform)
    , m_timer(adoptRef(Timer::create(this, IdlePass::kIdlePeriod)))
    , m_lastCursor(platform.mousePosition())
{
}

UFrameWindow::~UFrameWindow()
{
    if (m_timer)
        m_timer->stop();
}

bool UFrameWindow::setTickDropped(bool dropped)
{
    return std::exchange(m_dropped, dropped);
}

void UFrameWindow::onTimer(Timer*)
{
    if (m_dropped)
        return;
    checkMouseLeave();
    m_controller.onIdle(false);
}

void UFrameWindow::checkMouseLeave()
{
    UPoint cursor = m_platform.mousePosition();
    if (cursor == m_lastCursor)
        return;
    m_lastCursor = cursor;
    UDesktop* desktop = m_controller.getDesktop();
    if (!desktop)
        return;
    UWindow* window = desktop->getMouseWindow();
    if (!window || window == desktop->getCaptureWindow())
        return;
    if (windowAt(cursor) == window)
        return;
    UPoint point = cursor;
    window->screenToClient(point);
    UWindow::dispatchMouseEvent(window, UWindow::kMouseLeft, point, 0, 0);
}

namespace {

// Marks a floating window hidden because the application went inactive.
constexpr const char8* kRestoreVisible = "RestoreVisible";

// The shown framework window whose native window is handle; null for none.
UWindow* windowWithHandle(const UDesktop& desktop, void* handle)
{
    for (auto it = desktop.getWindows().newIterator(); !it->done();) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
        if (window->getSystemWindow() == handle)
            return window;
    }
    return nullptr;
}

} // namespace

bool UFrameWindow::followMouseMove(void* nativeWindow, const UPoint& point, uint16 buttons, uint32 modifiers)
{
    UDesktop* desktop = UDesktop::instance();
    if (!desktop || !nativeWindow || windowWithHandle(*desktop, nativeWindow))
        return false;
    INativeChildWindows& children = INativeChildWindows::installed();
    UPoint mapped = point;
    for (void* handle = nativeWindow; handle; handle = children.getParent(handle)) {
        if (UWindow* window = windowWithHandle(*desktop, handle))
            return UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, mapped, buttons, modifiers);
        Rect rect = children.getWindowRect(handle);
        mapped.x += rect.left;
        mapped.y += rect.top;
    }
    return false;
}

void UFrameWindow::cancelMouseMode()
{
    if (UDesktop* desktop = m_controller.getDesktop())
        desktop->setCaptureWindow(nullptr);
}

void UFrameWindow::showFloatingWindows(bool show)
{
    UDesktop* desktop = m_controller.getDesktop();
    if (!desktop || m_controller.isApplicationActive() == show)
        return;
    if (show)
        restoreFloatingWindows(*desktop);
    else
        hideFloatingWindows(*desktop);
    m_controller.setActive(show);
}

// A hidden window leaves the desktop's list: the frame keeps the ones it hid.
void UFrameWindow::hideFloatingWindows(UDesktop& desktop)
{
    UWindowTypeFilter floating(UWindow::kFloating);
    CmArray windows;
    desktop.collectWindows(floating, windows);
    for (int32 i = 0; i < windows.count(); ++i) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(windows.at(i)));
        if (!window->isShown())
            continue;
        window->hide();
        window->attributes().setInt(kRestoreVisible, 1);
        m_hiddenFloating.push_back(IPtr<UWindow>(window));
    }
}

// A window closed meanwhile, or shown or unmarked by someone else, is forgotten; one
// bound to an owner that is not the active window waits for the next activation.
void UFrameWindow::restoreFloatingWindows(UDesktop& desktop)
{
    std::vector<IPtr<UWindow>> waiting;
    for (IPtr<UWindow>& window : m_hiddenFloating) {
        int64 restore = 0;
        if (!window->isWindowOpen() || window->isShown() || !window->attributes().getInt(kRestoreVisible, restore) || restore <= 0)
            continue;
        UWindow* owner = window->getOwnerWindow();
        if ((window->getStyle() & UWindow::kFollowsOwner) && owner && owner != desktop.getActiveWindow()) {
            waiting.push_back(std::move(window));
            continue;
        }
        window->attributes().remove(kRestoreVisible);
        window->show();
    }
    m_hiddenFloating = std::move(waiting);
}

UWindow* UFrameWindow::windowAt(const UPoint& screen)
{
    UDesktop* desktop = UDesktop::instance();
    if (!desktop)
        return nullptr;
    for (auto it = desktop->getWindows().newIterator(); !it->done();) {
        auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
        if (!window->isVisible() || window->getWindowType() == UWindow::kRender)
            continue;
        UPoint point = screen;
        window->screenToClient(point);
        if (point.x >= 0 && point.y >= 0 && point.x < window->getWidth() && point.y < window->getHeight())
            return window;
    }
    return nullptr;
}

} // namespace Quillmark
