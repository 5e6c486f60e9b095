/*
 * Connects the key router to the X windows of the current thread. Key events flow from XcbWindow
 * through the two callbacks into the module's router, and the router comes back through the
 * platform object for parents, top windows, held keys and posting. The object holds no state: each
 * query looks the windows and their connection up again.
 */
#include "ui/application/keyboard/XKeyRoutingPlatform.h"

#include "platform/input/KeyEvent.h"
#include "platform/x11/XConnection.h"
#include "ui/application/keyboard/KeyRouter.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/XcbWindow.h"

namespace Quillmark {
namespace {

XKeyRoutingPlatform& xPlatform()
{
    // Made at the first install and kept to the end of the program, so the router's borrowed
    // pointer stays valid.
    static XKeyRoutingPlatform platform;
    return platform;
}

bool preTranslate(void* window, const platform::KeyEvent& key)
{
    return KeyRouter::instance().preTranslateKeyMessage(window, key);
}

bool route(void* window, const platform::KeyEvent& key)
{
    return KeyRouter::instance().routeKeyMessage(window, key);
}

// The connection of the thread's X windows; null while there is none.
platform::XConnection* windowsConnection()
{
    // The first window in the list that is an XcbWindow supplies the connection; the pointer is
    // borrowed from it.
    for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
        if (XcbWindow* xcbWindow = XcbWindow::fromHandle(window->getSystemHandle()))
            return &xcbWindow->connection();
    }
    return nullptr;
}

} // namespace

void XKeyRoutingPlatform::install()
{
    // The router gets its platform before keys are routed to it, and uninstall undoes the two
    // steps in reverse, so no routed key meets a router whose platform is not yet set or already
    // gone.
    KeyRouter::instance().setPlatform(&xPlatform());
    XcbWindow::setKeyRouting(preTranslate, route);
}

void XKeyRoutingPlatform::uninstall()
{
    XcbWindow::setKeyRouting(nullptr, nullptr);
    KeyRouter::instance().setPlatform(nullptr);
}

void* XKeyRoutingPlatform::parentOf(void* handle)
{
    XcbWindow* window = XcbWindow::fromHandle(handle);
    // A top-level window may have an owner window as well, but that is not its parent, so the
    // climb ends there with null.
    if (!window || window->getOwner()->getWindowType() != UWindow::kChild || !window->getOwnerWindow())
        return nullptr;
    return window->getOwnerWindow()->getSystemHandle();
}

std::vector<IKeyRoutingPlatform::TopWindow> XKeyRoutingPlatform::threadTopWindows()
{
    std::vector<TopWindow> found;
    const std::vector<OffscreenWindow*>& windows = OffscreenWindow::threadWindows();
    // The thread's list runs back to front.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Windows without an X window behind them are left out, as are child windows; the result
        // runs front to back.
        XcbWindow* window = XcbWindow::fromHandle((*it)->getSystemHandle());
        if (!window || window->getOwner()->getWindowType() == UWindow::kChild)
            continue;
        found.push_back({ window->getSystemHandle(), window->getOwnerWindow() != nullptr, false });
    }
    return found;
}

bool XKeyRoutingPlatform::postKey(void* target, const platform::KeyEvent& event)
{
    XcbWindow* window = XcbWindow::fromHandle(target);
    return window && window->connection().sendKey(window->getXWindowId(), event);
}

bool XKeyRoutingPlatform::isKeyHeld(uint32 keysym)
{
    platform::XConnection* connection = windowsConnection();
    return connection && connection->isKeyHeld(keysym);
}

std::optional<platform::KeyEvent> XKeyRoutingPlatform::peekKeyPress()
{
    platform::XConnection* connection = windowsConnection();
    const platform::XEvent* next = connection ? connection->peekEvent() : nullptr;
    // Only the one event that peekEvent gives is looked at; a press waiting behind an event of
    // another kind is not reported.
    if (!next || next->kind != platform::XEvent::Kind::KeyPress)
        return std::nullopt;
    return next->key;
}

// The kind of the event is not checked here, so call this only right after peekKeyPress has
// returned a press.
void XKeyRoutingPlatform::dropKeyPress()
{
    if (platform::XConnection* connection = windowsConnection())
        connection->dropEvent();
}

} // namespace Quillmark
