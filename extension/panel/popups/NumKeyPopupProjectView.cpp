/*
 * Ties a keypad page to one host project. followProject registers the page as a dependent of the
 * project and as a listener of the registry; leaveProject undoes both. When a registry notice
 * shows the project was replaced or went, loseProject drops the watch, lets the derived page clean
 * up and asks the popup to close.
 */
#include "extension/panel/popups/NumKeyPopupProjectView.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

NumKeyPopupProjectView::NumKeyPopupProjectView(IHostServiceDirectory* hostContext, KIV_Model* model, NumKeyPopup* popup)
    : NumKeyPopupView(hostContext, model, popup)
    , m_projects(queryHostService<IHostProjectRegistry>(hostContext))
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
{
}

NumKeyPopupProjectView::~NumKeyPopupProjectView()
{
    leaveProject();
}

tresult NumKeyPopupProjectView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProjectNotification>(iid, this, obj))
        return kResultOk;
    return NumKeyPopupView::queryInterface(iid, obj);
}

FUnknown* NumKeyPopupProjectView::activeProject() const
{
    return m_projects ? m_projects->getActiveProject() : nullptr;
}

void NumKeyPopupProjectView::followProject(FUnknown* project)
{
    // The earlier watch ends first, so following again leaves no stale dependent; m_listening
    // keeps the page from registering twice.
    stopWatching();
    m_project = project;
    if (m_project && m_updateHandler)
        m_updateHandler->addDependent(m_project, this);
    if (m_projects && !m_listening)
        m_listening = m_projects->addProjectNotification(this) == kResultOk;
}

void NumKeyPopupProjectView::leaveProject()
{
    if (m_listening)
        m_projects->removeProjectNotification(this);
    m_listening = false;
    stopWatching();
}

void NumKeyPopupProjectView::stopWatching()
{
    if (m_project && m_updateHandler)
        m_updateHandler->removeDependent(m_project, this);
    m_project = nullptr;
}

void NumKeyPopupProjectView::forgetProject(bool destroyed)
{
    if (destroyed)
        m_project = nullptr;
    else
        stopWatching();
}

bool NumKeyPopupProjectView::isWatchedProject(FUnknown* object) const
{
    // One object can be reached through different interface pointers, so identities are compared,
    // not addresses.
    return m_project && object && identityOf(object) == identityOf(m_project);
}

void NumKeyPopupProjectView::loseProject()
{
    // The watch ends before projectLost runs, so an override finds watchedProject() null.
    stopWatching();
    projectLost();
    requestClose();
}

void NumKeyPopupProjectView::projectActivated(FUnknown* project)
{
    // Null, or any project while none is watched, counts as another project and closes too.
    if (!isWatchedProject(project))
        loseProject();
}

void NumKeyPopupProjectView::projectDeactivated(FUnknown* project)
{
    if (isWatchedProject(project))
        loseProject();
}

void NumKeyPopupProjectView::projectClosed(FUnknown* project)
{
    projectDeactivated(project);
}
