/*
 * Counts nested modal dialogs and tells the registered notifications only when the depth leaves or
 * regains zero.
 */
#include "host/windows/HostModalMode.h"

using namespace Quillmark;

namespace hostsim {

tresult HostModalMode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostModalMode>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostModalMode::enter()
{
    if (m_depth++ > 0)
        return;
    m_notifications.callEach([](IModalModeNotification& notification) { notification.enterModalMode(); });
}

void HostModalMode::leave()
{
    // Two enters and two leaves take the depth through 1, 2, 1, 0; a surplus leave stops at the
    // first test, so the depth stays at zero.
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_notifications.callEach([](IModalModeNotification& notification) { notification.leaveModalMode(); });
}

} // namespace hostsim
