/*
 * Passes the session requests of the presence handling on to the document, so that handling needs
 * no knowledge of real sessions. Most methods are a single forwarded call; those that combine
 * several calls depend on the order given here.
 */
#include "document/DocumentSessionActions.h"

#include "document/CrewlinkDoc.h"
#include "net/MemberSession.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSlots, "crewlink.slots")

void DocumentSessionActions::connectMember(quint64 id, WorkgroupMember* member)
{
    m_document.openManagementSession(id, member);
}

void DocumentSessionActions::openInterception(quint64 id, WorkgroupMember* member)
{
    m_document.openUnitSession(id, member, 0);
}

void DocumentSessionActions::dropSession(quint64 id, WorkgroupMember* member, bool resetRetries)
{
    m_document.dropSession(id, member, resetRetries);
}

void DocumentSessionActions::postDeleteSession(MemberSession* session)
{
    m_document.deleteSessionLater(session);
}

// Deletes at once, unlike postDeleteSession, so the caller must not use the pointer afterwards. A
// null pointer is harmless.
void DocumentSessionActions::deleteSession(MemberSession* session)
{
    delete session;
}

void DocumentSessionActions::releaseRenumberedMember(WorkgroupMember& member)
{
    m_document.closeRemoteLinks(member.deviceID);
    member.closeSession(false, &m_document);
}

void DocumentSessionActions::notifyFunctionChange()
{
    // The protocol has no message of its own for this: the DAW A host reads the new
    // I/O numbers from the members' next presence and link requests.
    qCDebug(lcSlots) << "I/O slots renumbered";
}

bool DocumentSessionActions::isFirmwareUpdateRunning() const
{
    return m_document.isFirmwareUpdateRunning();
}

void DocumentSessionActions::openDawLinks(quint64 dawHostId)
{
    m_document.openRemoteLinksForDaw(dawHostId);
    m_document.openMonitorLinksForDaw(dawHostId);
}

void DocumentSessionActions::sendIndicators(WorkgroupMember& member)
{
    m_document.sendIndicators(member.deviceID);
}

void DocumentSessionActions::unregisterAll()
{
    // The ids are copied under the lock and the members unregistered after its release, so the
    // loop does not walk a list that unregistering may change.
    std::vector<quint64> ids;
    {
        std::lock_guard locker(m_document.lock());
        for (const auto& member : m_document.registeredMembers().memberPointers())
            ids.push_back(member->deviceID);
    }
    for (quint64 id : ids)
        m_document.unregisterMember(id);
}

void DocumentSessionActions::refreshIndicators(quint64 id)
{
    // The indicator states are updated first and sent last, so the member gets the new ones.
    m_document.updateDawIndicators();
    m_document.updateIsolateIndicator(id);
    m_document.updateMainIndicator(id);
    m_document.sendIndicators(id);
}
