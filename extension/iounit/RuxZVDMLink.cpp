/*
 * Forwards each host callback to the companion through a plain pointer, and does nothing once
 * forget() has cleared it, so a service may call a link that has outlived its companion.
 */
#include "extension/iounit/RuxZVDMLink.h"

#include "extension/iounit/RuxZVDM.h"

using namespace Quillmark;

namespace RUX {

tresult RuxZVDMLink::queryInterface(const FUID& iid, void** obj)
{
    // The two interfaces this class adds are tried first; any other id is left to the base class.
    if (answerInterface<IProjectNotification>(iid, this, obj) || answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void RuxZVDMLink::update(FUnknown* changed, int32 message)
{
    if (m_companion)
        m_companion->update(changed, message);
}

void RuxZVDMLink::projectActivated(FUnknown* project)
{
    if (m_companion)
        m_companion->projectActivated(project);
}

void RuxZVDMLink::projectDeactivated(FUnknown* project)
{
    if (m_companion)
        m_companion->projectDeactivated(project);
}

void RuxZVDMLink::projectChanged(FUnknown* project)
{
    if (m_companion)
        m_companion->projectChanged(project);
}

void RuxZVDMLink::projectClosed(FUnknown* project)
{
    if (m_companion)
        m_companion->projectClosed(project);
}

tresult RuxZVDMLink::canCloseProject(FUnknown* project)
{
    // Without a companion the answer is still yes, so a leftover link cannot keep a project from
    // closing.
    return m_companion ? m_companion->canCloseProject(project) : kResultOk;
}

void RuxZVDMLink::onIdle()
{
    if (m_companion)
        m_companion->onIdle();
}

} // namespace RUX
