#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IProjectNotification.h"

#include <functional>

namespace Quillmark {
class IHostServiceDirectory;
}

// What a unit's button registers with the host's project registry in its place: the
// registry may keep a reference to it, and the link holds none back to the button, so the
// button still goes with its area. It runs the button's reactions to a project activated, to
// a project changed and to a project that ends (deactivated or closed) until the button
// leaves (leave), which also unregisters it. A reaction may be empty. Main thread only.
class ProjectLink final : public Quillmark::FObject, public Quillmark::IProjectNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Registers with the host's project registry; nothing without one.
    ProjectLink(Quillmark::IHostServiceDirectory* hostContext, std::function<void()> activated,
        std::function<void()> changed, std::function<void()> ended = nullptr);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void projectActivated(Quillmark::FUnknown*) override;
    void projectDeactivated(Quillmark::FUnknown*) override;
    void projectChanged(Quillmark::FUnknown*) override;
    void projectClosed(Quillmark::FUnknown*) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }
    // Forgets the button's reactions and unregisters.
    void leave(Quillmark::IHostServiceDirectory* hostContext);

private:
    static void run(const std::function<void()>& reaction);

    std::function<void()> m_activated;
    std::function<void()> m_changed;
    std::function<void()> m_ended;
};
