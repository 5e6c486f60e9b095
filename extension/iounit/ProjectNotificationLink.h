#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IProjectNotification.h"

namespace RUX {

// What an I/O unit's device registers with the host's project registry in its place: the
// registry may keep a reference to what it notifies, and this link holds none back, so that
// the device still goes with its last reference. It hands every notification to the device
// until the device forgets it. Main thread only.
class ProjectNotificationLink final : public Quillmark::FObject, public Quillmark::IProjectNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit ProjectNotificationLink(Quillmark::IProjectNotification* device)
        : m_device(device)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown* project) override;
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown* project) override;
    // The device goes: later notifications reach nobody.
    void forget() { m_device = nullptr; }

private:
    Quillmark::IProjectNotification* m_device;
};

} // namespace RUX
