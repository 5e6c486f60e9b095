#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IModalModeNotification.h"
#include "host/objects/HostRegistrations.h"

namespace hostsim {

// The host's modal mode, entered and left by a test or a script: entering from none and
// leaving the last tell every registered notification.
class HostModalMode final : public Quillmark::FObject, public Quillmark::IHostModalMode {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Nested dialogs count; only the first enter and the last leave are told.
    void enter();
    void leave();
    int countNotifications() const { return m_notifications.count(); }
    // Lets every notification go; answers how many there were.
    int removeAll() { return m_notifications.removeAll(); }

    bool isModal() override { return m_depth > 0; }
    Quillmark::tresult addModalModeNotification(Quillmark::IModalModeNotification* notification) override
    {
        return m_notifications.add(notification);
    }
    Quillmark::tresult removeModalModeNotification(Quillmark::IModalModeNotification* notification) override
    {
        return m_notifications.remove(notification);
    }

private:
    HostRegistrations<Quillmark::IModalModeNotification> m_notifications;
    int m_depth = 0;
};

} // namespace hostsim
