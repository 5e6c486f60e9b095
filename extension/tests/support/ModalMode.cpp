/*
 * Keeps the modal flag and a list of notifications, which set calls in the order they were added,
 * even when the flag does not change.
 */
#include "extension/tests/support/ModalMode.h"

namespace ExtensionTest {

tresult ModalMode::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostModalMode>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult ModalMode::addModalModeNotification(IModalModeNotification* notification)
{
    m_notifications.emplace_back(notification);
    return kResultOk;
}

tresult ModalMode::removeModalModeNotification(IModalModeNotification* notification)
{
    // One removal takes out every entry for this notification, however often it was added.
    return std::erase(m_notifications, IPtr<IModalModeNotification>(notification)) ? kResultOk : kResultFalse;
}

void ModalMode::set(bool modal)
{
    m_modal = modal;
    // The loop walks a copy, so a notification may add or remove entries while it is called, and
    // the copied references keep each one alive until the loop ends.
    for (IPtr<IModalModeNotification> notification : std::vector(m_notifications)) {
        if (modal)
            notification->enterModalMode();
        else
            notification->leaveModalMode();
    }
}

} // namespace ExtensionTest
