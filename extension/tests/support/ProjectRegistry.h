#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IProjectNotification.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

class Project;

// The host's project registry: the active project is the one the test activates (none at
// first; not owned) and the notifications are kept without references until removed.
class ProjectRegistry : public FObject, public IHostProjectRegistry {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    // The active project's IHostProject, no reference given; null when none is active.
    FUnknown* getActiveProject() override;
    tresult addProjectNotification(IProjectNotification* notification) override;
    // kResultFalse for one not added.
    tresult removeProjectNotification(IProjectNotification* notification) override;

    void activate(Project* project) { m_active = project; }
    const std::vector<IProjectNotification*>& notifications() const { return m_notifications; }

private:
    Project* m_active = nullptr;
    std::vector<IProjectNotification*> m_notifications;
};

} // namespace ExtensionTest
