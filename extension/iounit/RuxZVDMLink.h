#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleHandler.h"

namespace RUX {

class RuxZVDM;

// What the direct-monitoring companion registers with the host's update handler, project
// registry and idle service in its place: they keep a reference to what they call, and this
// link holds none back, so that the companion still goes with the driver's last release. It
// hands every call to the companion until the companion forgets it. Main thread only.
class RuxZVDMLink final : public Quillmark::FObject,
                          public Quillmark::IProjectNotification,
                          public Quillmark::IIdleHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit RuxZVDMLink(RuxZVDM* companion)
        : m_companion(companion)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown* project) override;
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown* project) override;
    void onIdle() override;

    // The companion goes: later calls reach nobody.
    void forget() { m_companion = nullptr; }

private:
    RuxZVDM* m_companion;
};

} // namespace RUX
