// Registering units and DAW hosts into the workgroup, replacing, exchanging and removing
// them, and the head-amp slot request of the property dialog.
#include "document/CrewlinkDoc.h"

#include "model/DeviceModel.h"
#include "net/KWSession.h"

using crewlink::KWSession;

bool CrewlinkDoc::registerMember(quint64 unitId, bool autoSlot, quint16 functionId)
{
    std::lock_guard locker(m_lock);
    WorkgroupMember* unit = m_enumerated->findMemberById(unitId);
    if (unit == nullptr)
        return false;
    const ModelInfo* model = modelOfMember(*unit);
    if (model == nullptr || !model->hasRoom(this))
        return false;
    unit->reconnectCount = 0;
    if (unit->kind == WorkgroupMember::KindOwnedElsewhere) {
        unit->kind = WorkgroupMember::KindRegistered;
        unit->workgroupID = m_ownId;
    }
    // Every position goes out with the first indicator pass once the link is up.
    unit->indicators = { unit->isolateMode ? 0 : 2, unit->mainMode ? 2 : 0, 0, 0, 0 };
    const quint16 followed = unit->isolateMode ? unit->isolateModeDAW : m_commonDaw;
    if (followed < WorkgroupMember::IndicatorCount - 2)
        unit->indicators[2 + followed] = 2;
    unit->sentIndicators.fill(WorkgroupMember::IndicatorNotSent);
    unit->handOver = false;
    WorkgroupMember copy(*unit);
    copy.kind = WorkgroupMember::KindRegistered;
    m_registered->addMember(copy, autoSlot, functionId);
    m_enumerated->removeMemberById(unitId);
    return true;
}

void CrewlinkDoc::applyAutoRegister(const std::vector<WorkgroupMember>& members, bool accepted)
{
    if (!autoRegister)
        return;
    std::lock_guard locker(m_lock);
    for (const WorkgroupMember& member : members) {
        if (accepted) {
            m_registered->addMember(member, true, 0);
            m_enumerated->removeMemberById(member.deviceID);
        }
        rememberRemovedLocked(member.deviceID);
    }
}

bool CrewlinkDoc::replaceRegisteredMember(quint64 newUnitId, quint64 oldMemberId)
{
    bool numberedByName = false;
    quint16 functionId = 0;
    {
        std::lock_guard locker(m_lock);
        const WorkgroupMember* old = m_registered->findMemberById(oldMemberId);
        if (old == nullptr)
            return false;
        auto device = dynamic_cast<const DeviceModel*>(modelOfMember(*old));
        numberedByName = device != nullptr && device->numberedByName();
        functionId = old->functionID;
    }
    unregisterMember(oldMemberId);
    if (numberedByName)
        registerMember(newUnitId, true, 0);
    else
        registerMember(newUnitId, false, functionId);
    return true;
}

bool CrewlinkDoc::unregisterMember(quint64 id)
{
    std::lock_guard locker(m_lock);
    return unregisterLocked(id);
}

bool CrewlinkDoc::unregisterLocked(quint64 id)
{
    if (WorkgroupMember* member = m_registered->findMemberById(id)) {
        closeRemoteLinks(id);
        closeMonitorLinks(id);
        releaseWorkgroupId(id);
        if (MemberSession* session = member->activeSession()) {
            session->sendManageSessionDisconnectReq(member->workgroupID);
            member->session = nullptr;
            member->sessionFlag = false;
            deleteSessionLater(session);
        }
        rememberRemovedLocked(id);
    }
    m_registered->removeMemberById(id);
    if (m_registered->isEmpty())
        m_commonDaw = 0;
    return true;
}

bool CrewlinkDoc::swapMembers(quint64 first, quint64 second)
{
    std::lock_guard locker(m_lock);
    closeRemoteLinks(first);
    closeRemoteLinks(second);
    closeMonitorLinks(first);
    closeMonitorLinks(second);
    for (quint64 id : { second, first }) {
        WorkgroupMember* member = m_registered->findMemberById(id);
        if (member != nullptr && member->activeSession() != nullptr)
            endSession(*member, true);
    }
    WorkgroupMember* a = m_registered->findMemberById(first);
    WorkgroupMember* b = m_registered->findMemberById(second);
    if (a == nullptr || b == nullptr)
        return true;
    // Each takes the other's place and function; the list's index follows the places.
    const quint16 functionA = a->functionID;
    const quint16 functionB = b->functionID;
    m_registered->swapPlaces(first, second);
    a->functionID = functionB;
    b->functionID = functionA;
    a->remoteRequest = true;
    b->remoteRequest = true;
    return true;
}

bool CrewlinkDoc::requestHeadAmpSlots()
{
    WorkgroupMember dawA;
    bool found = false;
    {
        std::lock_guard locker(m_lock);
        for (const auto& member : m_registered->memberPointers()) {
            if (member->functionID == 0) {
                dawA = *member;
                found = true;
                break;
            }
        }
    }
    auto* session = found ? dynamic_cast<KWSession*>(dawA.activeSession()) : nullptr;
    return session != nullptr && session->sendHeadAmpSlotRequest(dawA.workgroupID);
}
