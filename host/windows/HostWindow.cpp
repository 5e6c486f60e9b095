/*
 * Wraps a framework window and follows its life through a close listener. While m_open is true,
 * calls are passed on; afterwards they answer kResultFalse. A close from either side ends in
 * windowClosed, which marks the window closed and then tells the notifications.
 */
#include "host/windows/HostWindow.h"

#include "host/windows/HostWindowService.h"

#include "base/modules/host/IHostCloseWindowNotification.h"

#include <utility>

using namespace Quillmark;

namespace hostsim {

HostWindow::HostWindow(IPtr<IWindow> window, IPlugController* rootController)
    : m_window(std::move(window))
    , m_rootController(rootController)
{
    m_window->addCloseListener(this);
}

HostWindow::~HostWindow()
{
    // The service lists this object by bare pointer, so it must drop it before the memory goes.
    if (m_service)
        m_service->forgetWindow(this);
    if (m_open)
        m_window->removeCloseListener(this);
}

tresult HostWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostWindow>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostWindow::activate()
{
    if (!m_open)
        return kResultFalse;
    m_window->activate();
    return kResultOk;
}

tresult HostWindow::show()
{
    if (!m_open)
        return kResultFalse;
    m_window->show(true);
    return kResultOk;
}

tresult HostWindow::registerCloseNotification(IHostCloseWindowNotification* notification)
{
    if (!notification)
        return kInvalidArgument;
    if (!m_open)
        return kResultFalse;
    // No reference is taken: the notification must live until the window has closed or this object
    // is gone. One registered twice is told twice.
    m_notifications.push_back(notification);
    return kResultOk;
}

tresult HostWindow::close()
{
    if (!m_open)
        return kResultFalse;
    // m_open is left to windowClosed.
    return m_window->close() ? kResultOk : kResultFalse;
}

void HostWindow::windowClosed(IWindow*)
{
    // A notification may drop the last reference to this object.
    IPtr<HostWindow> self(this);
    // Set before the calls, so a notification that calls close or registers another from its
    // callback gets kResultFalse.
    m_open = false;
    std::vector<IHostCloseWindowNotification*> notifications = std::move(m_notifications);
    m_notifications.clear();
    for (IHostCloseWindowNotification* notification : notifications)
        notification->onWindowClosed(this);
}

} // namespace hostsim
