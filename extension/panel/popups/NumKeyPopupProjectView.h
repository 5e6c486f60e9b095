#pragma once

#include "extension/panel/base/NumKeyPopupView.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IProjectNotification.h"

namespace Quillmark {
class IHostProjectRegistry;
class IUpdateHandler;
} // namespace Quillmark

// A keypad page that follows the host's project while it is open: it watches the project as
// a dependent, hears from the host's project registry, and closes the popup when that
// project goes (another one activated, this one deactivated or closed). The host reaches it
// through its IProjectNotification face, whose references count for the page.
//
// Rules of use: a page follows a project from its attach and leaves it in its detach; a
// change of the watched project reaches the page's update, which isWatchedProject tells
// apart. Main thread only.
class NumKeyPopupProjectView : public NumKeyPopupView, public Quillmark::IProjectNotification {
    QM_REFCOUNT_METHODS(NumKeyPopupView)
public:
    // IProjectNotification first, then the page's own.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    // As projectDeactivated.
    void projectClosed(Quillmark::FUnknown* project) override;
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

protected:
    NumKeyPopupProjectView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup);
    ~NumKeyPopupProjectView() override;

    // The host's active project, or null; no reference for the caller.
    Quillmark::FUnknown* activeProject() const;
    // Watches project (nothing for null) and listens to the registry until leaveProject.
    void followProject(Quillmark::FUnknown* project);
    void leaveProject();
    Quillmark::FUnknown* watchedProject() const { return m_project; }
    bool isWatchedProject(Quillmark::FUnknown* object) const;
    // Forgets the watched project while the page stays open: one that is about to go is no
    // longer watched, and of one destroyed the update handler has already let go.
    void forgetProject(bool destroyed);
    // The host's update handler, through which the page watches its other values; null
    // without one.
    Quillmark::IUpdateHandler* updateHandler() const { return m_updateHandler.get(); }
    // The watched project went and is forgotten: the page lets go of what it took from it;
    // the popup closes after.
    virtual void projectLost() { }

private:
    void stopWatching();
    void loseProject();

    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    // Kept alive by the registry while it is watched.
    Quillmark::FUnknown* m_project = nullptr;
    bool m_listening = false;
};
