#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IProjectNotification.h"
#include "host/objects/HostRegistrations.h"

namespace hostsim {

// The host's projects as the modules see them: the active project and those told when a
// project is activated or deactivated. A notification added or removed while others are
// told takes effect from the next change.
class HostProjectRegistry final : public Quillmark::FObject, public Quillmark::IHostProjectRegistry {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes project (one reference kept) the active one and tells every notification; a
    // project active before is deactivated first.
    void activate(Quillmark::FUnknown* project);
    // Tells every notification that the active project is no longer active; nothing when
    // none is.
    void deactivate();

    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::FUnknown* getActiveProject() override { return m_active.get(); }
    // kInvalidArgument for null; a notification added twice is told twice.
    Quillmark::tresult addProjectNotification(Quillmark::IProjectNotification* notification) override
    {
        return m_notifications.add(notification);
    }
    // kResultFalse when it was not added.
    Quillmark::tresult removeProjectNotification(Quillmark::IProjectNotification* notification) override
    {
        return m_notifications.remove(notification);
    }

    int countNotifications() const { return m_notifications.count(); }
    // Lets every notification go, telling none; answers how many there were.
    int removeAll() { return m_notifications.removeAll(); }

private:
    HostRegistrations<Quillmark::IProjectNotification> m_notifications;
    Quillmark::IPtr<Quillmark::FUnknown> m_active;
};

} // namespace hostsim
