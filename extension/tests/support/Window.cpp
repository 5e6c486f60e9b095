/*
 * Counts activate, show and close calls, and on close tells the registered notifications before
 * letting the controller go.
 */
#include "extension/tests/support/Window.h"

#include <utility>

namespace ExtensionTest {

tresult Window::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostWindow>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult Window::activate()
{
    ++activated;
    return kResultOk;
}

tresult Window::show()
{
    ++shown;
    return kResultOk;
}

tresult Window::registerCloseNotification(IHostCloseWindowNotification* notification)
{
    notifications.push_back(notification);
    return kResultOk;
}

tresult Window::close()
{
    ++closed;
    // The list is emptied before the calls, so a notification registered during one waits for the
    // next close.
    std::vector<IHostCloseWindowNotification*> told = std::move(notifications);
    notifications.clear();
    for (IHostCloseWindowNotification* notification : told)
        notification->onWindowClosed(this);
    // Dropped last, so the notifications can still reach the controller.
    controller = nullptr;
    return kResultOk;
}

} // namespace ExtensionTest
