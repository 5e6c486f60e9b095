/*
 * Keeps the lists of known units and brings them up to date from presence records, which arrive on
 * listener threads. onPresence takes m_lock and sorts a record by model and interface; from there
 * it reaches the registered member, or the enumerated list when the unit is not registered.
 * Records from the selected interface refill a unit's countdown, the sweeps run it down, and a
 * unit that falls silent loses its session and its enumerated entry. The helpers on these paths
 * take no lock themselves and count on the caller's. Session work goes to m_sessions, which may be
 * null, and queries for members hand out copies.
 */
#include "document/CrewlinkDoc.h"

#include "document/CrewlinkEvents.h"
#include "document/SessionActions.h"
#include "model/Decompress.h"
#include "model/DeviceModel.h"
#include "model/LedCalibration.h"
#include "model/UserFolders.h"
#include "net/KWSession.h"
#include "net/TFTPServer.h"
#include "net/MemberSession.h"
#include "presence/Heartbeat.h"
#include "presence/PresenceRecord.h"
#include "net/HandedOffEvent.h"
#include "document/TaskTrayEvent.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTray, "crewlink.tray")

namespace {

constexpr int SerialSetupCount = 4;
// The console functions of the serial-port settings, in the settings' order.
constexpr quint16 SerialSetupFunctions[SerialSetupCount] = { 64, 65, 66, 32 };
constexpr quint32 StateRefused = 4;
constexpr quint16 LostBit = 0x8000;

bool isConsoleUnit(quint16 modelId)
{
    return modelId == 16 || modelId == 48;
}

bool anyEntryInState(const std::vector<PresenceEntry>& entries, quint32 state)
{
    return std::any_of(entries.begin(), entries.end(), [&](const PresenceEntry& e) { return linkState(e.state) == state; });
}

quint32 firstState(const std::vector<PresenceEntry>& entries)
{
    return entries.empty() ? 0 : entries.front().state;
}

}

// Members are built in the order of their declaration, not of this list, so m_interfaces must be
// declared before m_ownId, and m_models before the lists that receive it. The own id is the
// selected interface's MAC moved up 16 bits: 0x001122334455 becomes 0x0011223344550000. Records
// that carry this id as their workgroup are taken as ours.
CrewlinkDoc::CrewlinkDoc(QObject* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_interfaces(std::make_unique<NetworkInterfaceList>())
    , m_models(new ModelInfoList(this))
    , m_ownId(m_interfaces->interfaceListSelectedMac() << 16)
    , m_registered(new WorkgroupData(this, m_models, this))
    , m_enumerated(new EnumData(this, m_models, nullptr))
    , m_loaded(new WorkgroupData(this, m_models, nullptr))
    , m_tmx1(new WorkgroupData(this, nullptr, this))
    , m_serialSetups(SerialSetupCount)
    , m_tftp(new crewlink::TFTPServer(this))
    , m_archive(new Decompress(this))
    , m_ledCalibration(std::make_unique<LedCalibration>(appDataFolder()))
{
    m_tftp->setArchive(m_archive);
    m_ledCalibration->loadAll();
}

// Clearing m_alive first turns away records that still arrive and would connect members again.
// Then the listeners stop, the sessions are unhooked from their members under the lock, and they
// are deleted after its release.
CrewlinkDoc::~CrewlinkDoc()
{
    m_alive = false;
    stopDante();
    // The presence listeners call into the document from their threads: stop them first.
    qDeleteAll(findChildren<Heartbeat*>(QString(), Qt::FindDirectChildrenOnly));
    std::vector<MemberSession*> sessions;
    std::set<crewlink::KWSession*> doomed;
    {
        std::lock_guard locker(m_lock);
        for (WorkgroupData* list : { m_registered, static_cast<WorkgroupData*>(m_enumerated) }) {
            for (const auto& member : list->memberPointers()) {
                MemberSession* session = member->session;
                if (session == nullptr)
                    continue;
                session->sendManageSessionDisconnectReq(member->workgroupID);
                member->session = nullptr;
                member->sessionFlag = false;
                sessions.push_back(session);
            }
        }
        doomed.swap(m_sessionsToDelete);
    }
    // Deleted without the lock: a session's receive thread may be waiting for it in a
    // reply handler, and the session waits for its threads.
    for (MemberSession* session : sessions) {
        if (m_sessions != nullptr)
            m_sessions->deleteSession(session);
    }
    for (crewlink::KWSession* session : doomed)
        delete session;
}

void CrewlinkDoc::postTrayMessage(const QString& text)
{
    qCInfo(lcTray).noquote() << text;
    if (QObject* tray = m_tray)
        postHandedOffEvent(tray, new TaskTrayEvent(text));
}

void CrewlinkDoc::postDeleteSession(MemberSession* session)
{
    if (m_sessions != nullptr)
        m_sessions->postDeleteSession(session);
}

void CrewlinkDoc::releaseRenumberedMember(WorkgroupMember& member)
{
    if (m_sessions != nullptr)
        m_sessions->releaseRenumberedMember(member);
}

void CrewlinkDoc::notifyFunctionChange()
{
    if (m_sessions != nullptr)
        m_sessions->notifyFunctionChange();
}

// Takes no lock itself; the presence code calls it with m_lock held. While m_sessions is null
// nothing happens, and a later record asks again.
void CrewlinkDoc::connectMember(quint64 id, WorkgroupMember* member)
{
    if (m_sessions != nullptr)
        m_sessions->connectMember(id, member);
}

// Presence

bool CrewlinkDoc::onPresence(const PresenceRecord& record)
{
    // exchange lets only one listener thread see false, so LoadSettings is posted at most once, at
    // the first record of any kind, even one from an interface that is not selected.
    if (!m_firstPresenceSeen.exchange(true) && m_mainWindow != nullptr)
        postHandedOffEvent(m_mainWindow, new QEvent(CrewlinkEvents::LoadSettings));
    std::lock_guard locker(m_lock);
    const bool fromSelected = record.scopeId == m_interfaces->interfaceListSelectedScope();
    // These units live in a list of their own, and the result is false even when the record was
    // used.
    if (record.modelId == Tmx1Model) {
        if (fromSelected)
            applyTmx1(record);
        return false;
    }
    return fromSelected ? applySelected(record) : applyOther(record);
}

// A known unit only has lastSeen renewed; its other fields keep the values of its first record.
// tmx1Sweep removes it once lastSeen is too old, and the next record then enters it anew.
void CrewlinkDoc::applyTmx1(const PresenceRecord& record)
{
    if (WorkgroupMember* known = m_tmx1->findMemberById(record.deviceId)) {
        known->lastSeen = QDateTime::currentDateTimeUtc();
        return;
    }
    WorkgroupMember member = memberFromRecord(record);
    member.lastSeen = QDateTime::currentDateTimeUtc();
    m_tmx1->appendCopy(member);
}

WorkgroupMember CrewlinkDoc::memberFromRecord(const PresenceRecord& record) const
{
    WorkgroupMember member;
    member.modelID = record.modelId;
    member.protocolVersion = record.protocolVersion;
    member.linkVersion = record.protocolWord;
    member.version = record.version;
    member.deviceID = record.deviceId;
    member.workgroupID = record.workgroupId;
    member.macAddress = record.macAddress;
    member.setNickname(record.deviceName);
    member.setHostname(record.hostname);
    member.tcpPort = record.tcpPort;
    member.unitState = record.stateFlags;
    member.remoteState = firstState(record.remoteList);
    member.monitorState = firstState(record.monitorList);
    member.scopeId = record.scopeId;
    if (const ModelInfo* model = m_models->findModel(record.modelId))
        member.categoryID = model->categoryId();
    return member;
}

// Refills the countdown that sweep runs down. The registered list is asked first, so a unit
// present in both lists has only its registered entry refilled.
void CrewlinkDoc::touchMember(quint64 id)
{
    WorkgroupMember* member = m_registered->findMemberById(id);
    if (member == nullptr)
        member = m_enumerated->findMemberById(id);
    if (member != nullptr)
        member->presenceCountdown = PresenceCountdown;
}

void CrewlinkDoc::copyLinkStates(const PresenceRecord& record)
{
    if (WorkgroupMember* seen = m_enumerated->findMemberById(record.deviceId)) {
        seen->remoteState = firstState(record.remoteList);
        seen->monitorState = firstState(record.monitorList);
    }
}

// The order matters. checkRemotePeer compares the stored remote state with the new list, so it
// must run before takeRemoteList overwrites that state. Both take calls must run before
// applyToRegistered, which reads the fresh states to clear pending requests. Models that are
// unknown or of a category other than 0 and 1 stop at takeRemoteList, after the countdown and the
// acknowledgement.
bool CrewlinkDoc::applySelected(const PresenceRecord& record)
{
    const quint64 id = record.deviceId;
    touchMember(id);
    if (WorkgroupMember* member = m_registered->findMemberById(id)) {
        if (MemberSession* session = member->activeSession())
            session->sendPresenceAck(member->workgroupID);
    }
    if (!m_alive)
        return false;
    checkRemotePeer(record);
    if (!takeRemoteList(record) || !takeMonitorList(record))
        return false;
    if (WorkgroupMember* member = m_registered->findMemberById(id))
        applyToRegistered(record, *member);
    else
        applyToEnumerated(record, true);
    // Repeated because the unit may have entered or changed lists just above, and its new entry
    // needs a full countdown too.
    touchMember(id);
    copyLinkStates(record);

    const ModelInfo* model = m_models->findModel(record.modelId);
    // model is not null here, since takeRemoteList has already turned unknown models away.
    if (m_sessions != nullptr && model->categoryId() == 0 && record.workgroupId == m_ownId && !m_sessions->isFirmwareUpdateRunning())
        m_sessions->openDawLinks(id);
    if (m_sessions != nullptr)
        m_sessions->refreshIndicators(id);
    armDawATimer();
    return true;
}

// Handles units heard on an interface other than the selected one. A registered member's countdown
// is not refilled here, so it expires unless records also arrive on the selected interface; only
// its tmx1State may change.
bool CrewlinkDoc::applyOther(const PresenceRecord& record)
{
    if (!m_alive)
        return false;
    WorkgroupMember* member = m_registered->findMemberById(record.deviceId);
    if (member == nullptr) {
        applyToEnumerated(record, false);
        touchMember(record.deviceId);
        copyLinkStates(record);
    } else if (!member->sessionFlag) {
        member->tmx1State = tmx1Connection ? 1 : 0;
    }
    return true;
}

// Posts DawAOnline when a registered category 0 member with function 0 is in our workgroup and
// reports an established link. The flag is set with the first post, so later records return at the
// top.
void CrewlinkDoc::armDawATimer()
{
    if (m_dawATimerArmed)
        return;
    for (const auto& member : m_registered->memberPointers()) {
        const bool dawAOnline = member->categoryID == 0 && member->functionID == 0 && member->workgroupID == m_ownId
            && linkState(member->unitState) == LinkEstablished;
        if (!dawAOnline)
            continue;
        m_dawATimerArmed = true;
        postHandedOffEvent(this, new QEvent(CrewlinkEvents::DawAOnline));
        return;
    }
}

// Detects that a remote peer has gone: the member still stores an established remote link, but the
// new record lists no remote peer. The isolate and mode switch indicators are then cleared and
// passed on for sending.
bool CrewlinkDoc::checkRemotePeer(const PresenceRecord& record)
{
    const ModelInfo* model = m_models->findModel(record.modelId);
    if (model == nullptr || (!model->isolateCapable() && !model->modeSwitchCapable()))
        return false;
    WorkgroupMember* member = m_registered->findMemberById(record.deviceId);
    if (member == nullptr || member->activeSession() == nullptr || linkState(member->remoteState) != LinkEstablished || !record.remoteList.empty())
        return false;
    if (model->modeSwitchCapable())
        member->indicators[1] = 0;
    if (model->isolateCapable())
        member->indicators[0] = 0;
    if (m_sessions != nullptr)
        m_sessions->sendIndicators(*member);
    return true;
}

bool CrewlinkDoc::takeRemoteList(const PresenceRecord& record)
{
    const ModelInfo* model = m_models->findModel(record.modelId);
    if (model == nullptr || (model->categoryId() != 0 && model->categoryId() != 1))
        return false;
    WorkgroupMember* member = m_registered->findMemberById(record.deviceId);
    // The peer list is rebuilt from each such record, so a peer missing from the record drops out
    // and an empty list clears it. Entries in link state 0 are left out: states 0, 2 and 0 give
    // one peer.
    if (model->categoryId() == 0 && record.workgroupId == m_ownId) {
        m_dawRemotePeers.clear();
        for (const PresenceEntry& entry : record.remoteList) {
            if (linkState(entry.state) != 0)
                m_dawRemotePeers.push_back(entry.peerId);
        }
    }
    if (member == nullptr)
        return true;
    member->remoteState = firstState(record.remoteList);
    if (model->categoryId() == 1 && record.remoteList.empty())
        member->closedByUs = false;
    return true;
}

bool CrewlinkDoc::takeMonitorList(const PresenceRecord& record)
{
    const ModelInfo* model = m_models->findModel(record.modelId);
    if (model == nullptr || (model->categoryId() != 0 && model->categoryId() != 1))
        return false;
    if (model->categoryId() == 0 && record.workgroupId == m_ownId) {
        m_dawMonitorPeers.clear();
        for (const PresenceEntry& entry : record.monitorList) {
            if (linkState(entry.state) != 0)
                m_dawMonitorPeers.push_back(entry.peerId);
        }
    }
    if (WorkgroupMember* member = m_registered->findMemberById(record.deviceId))
        member->monitorState = firstState(record.monitorList);
    return true;
}

// Sorts an unregistered unit by its workgroup: ours counts as free, another as owned elsewhere. A
// known unit with workgroup 0 becomes free only once both link lists are empty, and keeps its kind
// and state until then. A new unit with workgroup 0 is entered as free at once.
bool CrewlinkDoc::applyToEnumerated(const PresenceRecord& record, bool fromSelected)
{
    const bool listsEmpty = record.remoteList.empty() && record.monitorList.empty();
    if (WorkgroupMember* seen = m_enumerated->findMemberById(record.deviceId)) {
        if (fromSelected) {
            seen->scopeId = record.scopeId;
            seen->setHostname(record.hostname);
        }
        if (record.workgroupId != 0) {
            const bool ours = record.workgroupId == m_ownId;
            seen->kind = ours ? WorkgroupMember::KindFree : WorkgroupMember::KindOwnedElsewhere;
            seen->unitState = record.stateFlags;
            if (ours && linkState(record.stateFlags) == 0 && fromSelected)
                connectMember(record.deviceId, seen);
        } else if (listsEmpty) {
            seen->kind = WorkgroupMember::KindFree;
            seen->unitState = record.stateFlags;
        }
        seen->setNickname(record.deviceName);
        return true;
    }

    if (linkState(record.stateFlags) == StateRefused || anyEntryInState(record.remoteList, StateRefused)
        || anyEntryInState(record.monitorList, StateRefused))
        return false;
    if (m_models->findModel(record.modelId) == nullptr)
        return false;
    WorkgroupMember member = memberFromRecord(record);
    const bool ours = record.workgroupId == m_ownId;
    member.kind = record.workgroupId == 0 || ours ? WorkgroupMember::KindFree : WorkgroupMember::KindOwnedElsewhere;
    m_enumerated->insertUnit(member);
    if (ours && listsEmpty && fromSelected)
        connectMember(record.deviceId, m_enumerated->findMemberById(record.deviceId));
    return true;
}

// Decides by the workgroup the unit reports. Ours goes to applyOwnWorkgroup; another one moves a
// member marked handOver to the enumerated list. Otherwise a unit in link state 0 is connected if
// it has no session, and a unit in another workgroup with an established link but no peers goes to
// openInterception. Other states wait for a later record.
bool CrewlinkDoc::applyToRegistered(const PresenceRecord& record, WorkgroupMember& member)
{
    member.tmx1State = tmx1Connection ? 1 : 0;
    member.protocolVersion = record.protocolVersion;
    member.linkVersion = record.protocolWord;
    member.tcpPort = record.tcpPort;
    member.setHostname(record.hostname);
    member.scopeId = record.scopeId;

    const quint32 state = linkState(record.stateFlags);
    if (record.workgroupId == m_ownId) {
        applyOwnWorkgroup(record, member);
        return true;
    }
    if (record.workgroupId != 0) {
        if (member.handOver) {
            // Copied before the removal, because member refers to the entry being removed and must
            // not be used afterwards.
            WorkgroupMember released(member);
            released.handOver = false;
            released.kind = WorkgroupMember::KindOwnedElsewhere;
            m_enumerated->insertUnit(released);
            m_registered->removeMemberById(record.deviceId);
            return true;
        }
        if (state != 0) {
            if (state != LinkEstablished || !record.remoteList.empty() || !record.monitorList.empty())
                return true;
            member.sessionFlag = true;
            if (member.session == nullptr && m_sessions != nullptr)
                m_sessions->openInterception(record.deviceId, &member);
            return true;
        }
    } else {
        member.sessionFlag = false;
        if (state != 0)
            return true;
    }
    if (member.session == nullptr)
        connectMember(record.deviceId, &member);
    return true;
}

void CrewlinkDoc::applyOwnWorkgroup(const PresenceRecord& record, WorkgroupMember& member)
{
    // A record with entry id 0 is passed over, since it would match a tmx1TargetId of 0. On a
    // match the state becomes 2 for an established entry and 1 otherwise, replacing the value
    // applyToRegistered has just set.
    if (isConsoleUnit(record.modelId) && !m_tmx1->isEmpty() && record.matrixEntryId != 0 && record.matrixEntryId == tmx1TargetId)
        member.tmx1State = record.matrixEntryState == LinkEstablished ? 2 : 1;

    const bool renamed = member.setNickname(record.deviceName);
    const ModelInfo* model = m_models->findModel(record.modelId);
    member.modelID = record.modelId;
    member.deviceID = record.deviceId;
    member.workgroupID = record.workgroupId;
    member.version = record.version;
    member.macAddress = record.macAddress;
    member.setHostname(record.hostname);
    member.tcpPort = record.tcpPort;
    member.unitState = record.stateFlags;
    member.categoryID = model->categoryId();
    if (linkState(member.monitorState) == LinkEstablished)
        member.monitorRequest = false;
    if (linkState(member.remoteState) == LinkEstablished)
        member.remoteRequest = false;

    auto device = dynamic_cast<const DeviceModel*>(model);
    // Such a model takes its number from the name, so a changed nickname sends the member through
    // replaceMember. The return leaves sessionFlag and lost as they are until the next record.
    if (renamed && device != nullptr && device->numberedByName()) {
        m_registered->replaceMember(&member);
        return;
    }

    const quint32 state = linkState(record.stateFlags);
    if (state == LinkEstablished) {
        member.sessionFlag = member.session != nullptr;
    } else if (state == 0) {
        if (member.session == nullptr) {
            connectMember(record.deviceId, &member);
        } else if (member.lost) {
            postTrayMessage(member.nickname() + QStringLiteral(" is disconnected."));
            if (m_sessions != nullptr)
                m_sessions->dropSession(record.deviceId, &member, false);
        }
    }
    member.lost = (record.stateFlags & LostBit) != 0;
}

// Sweeps

void CrewlinkDoc::sweep(WorkgroupData& list)
{
    // Ids are gathered first and removed after the loop, since the list being walked may be
    // m_enumerated itself.
    std::vector<quint64> expired;
    for (const auto& member : list.memberPointers()) {
        if (member->presenceCountdown == 0)
            continue;
        // A countdown of 3 goes to 2 and then 1 in two sweeps and expires in the third; a pending
        // disconnectRequest expires it at once.
        if (member->presenceCountdown > 1 && !member->disconnectRequest) {
            --member->presenceCountdown;
            continue;
        }
        member->presenceCountdown = 0;
        member->disconnectRequest = false;
        member->remoteRequest = false;
        member->monitorRequest = false;
        if (member->session != nullptr) {
            postTrayMessage(member->nickname() + QStringLiteral(" is disconnected."));
            if (m_sessions != nullptr)
                m_sessions->dropSession(member->deviceID, member.get(), true);
        }
        expired.push_back(member->deviceID);
    }
    for (quint64 id : expired) {
        // A registered member stays in its list with its states cleared; only the enumerated entry
        // is removed.
        if (WorkgroupMember* registered = m_registered->findMemberById(id)) {
            registered->unitState = 0;
            registered->remoteState = 0;
            registered->sessionFlag = false;
        }
        m_enumerated->removeMemberById(id);
    }
}

// The lock is released between the two lists, so a waiting listener thread can get in; the second
// sweep may find things changed since the first.
void CrewlinkDoc::presenceSweep()
{
    {
        std::lock_guard locker(m_lock);
        sweep(*m_registered);
    }
    std::lock_guard locker(m_lock);
    sweep(*m_enumerated);
}

void CrewlinkDoc::countdownSweep()
{
    std::lock_guard locker(m_lock);
    for (const auto& member : m_registered->memberPointers()) {
        if (member->internalErrorCountdown > 0)
            --member->internalErrorCountdown;
    }
}

void CrewlinkDoc::tmx1Sweep()
{
    std::lock_guard locker(m_lock);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<quint64> stale;
    for (const auto& member : m_tmx1->memberPointers()) {
        if (member->lastSeen.msecsTo(now) > Tmx1TimeoutMs)
            stale.push_back(member->deviceID);
    }
    for (quint64 id : stale)
        m_tmx1->removeMemberById(id);
}

// Queries

WorkgroupMember CrewlinkDoc::findAnyMember(quint64 id, bool enumerated, bool* found) const
{
    std::lock_guard locker(m_lock);
    const WorkgroupData& list = enumerated ? static_cast<const WorkgroupData&>(*m_enumerated) : *m_registered;
    const WorkgroupMember* member = list.findMemberById(id);
    if (found != nullptr)
        *found = member != nullptr;
    if (member != nullptr)
        return *member;
    // A missing id gives a member with valid cleared, so callers must check valid or found before
    // using the other fields.
    WorkgroupMember missing;
    missing.valid = false;
    return missing;
}

std::vector<WorkgroupMember> CrewlinkDoc::memberList(bool enumerated) const
{
    std::lock_guard locker(m_lock);
    return enumerated ? m_enumerated->members() : m_registered->members();
}

void CrewlinkDoc::unregisterAll()
{
    if (m_sessions != nullptr) {
        m_sessions->unregisterAll();
        return;
    }
    std::lock_guard locker(m_lock);
    m_registered->clear();
}

// Copies the loaded members into the registered list. One without an enumerated twin is added as
// offline, and one with a free twin takes its place. One owned elsewhere is taken only if
// dropOwned is set and both its link states are 0.
void CrewlinkDoc::applyLoadedList(bool dropOwned)
{
    std::lock_guard locker(m_lock);
    for (WorkgroupMember member : m_loaded->members()) {
        const WorkgroupMember* twin = m_enumerated->findMemberById(member.deviceID);
        if (twin != nullptr && twin->kind == WorkgroupMember::KindOwnedElsewhere && (twin->monitorState != 0 || twin->remoteState != 0))
            continue;
        member.sessionFlag = false;
        if (twin == nullptr) {
            member.offline = true;
        } else if (twin->kind == WorkgroupMember::KindFree || (twin->kind == WorkgroupMember::KindOwnedElsewhere && dropOwned)) {
            // twin points into this list and must not be used after the removal.
            m_enumerated->removeMemberById(member.deviceID);
        } else {
            continue;
        }
        m_registered->addMember(member, false, member.functionID);
    }
}

// Sorts the loaded members that are owned elsewhere into busy ones, which have an established
// link, and the rest. Names are appended to what the lists already hold, and the result tells
// whether there was at least one.
bool CrewlinkDoc::busyLoadedMembers(QStringList& busyNames, QStringList& freeNames) const
{
    std::lock_guard locker(m_lock);
    bool added = false;
    for (const auto& member : m_loaded->memberPointers()) {
        const WorkgroupMember* twin = m_enumerated->findMemberById(member->deviceID);
        if (twin == nullptr || twin->kind != WorkgroupMember::KindOwnedElsewhere)
            continue;
        const bool busy = linkState(twin->monitorState) == LinkEstablished || linkState(twin->remoteState) == LinkEstablished;
        (busy ? busyNames : freeNames).append(member->nickname());
        added = true;
    }
    return added;
}

// An id that is not in the list counts as free, because findAnyMember marks it invalid.
bool CrewlinkDoc::isUnitFree(quint64 id, bool enumerated) const
{
    const WorkgroupMember member = findAnyMember(id, enumerated);
    return !(member.valid && member.kind == WorkgroupMember::KindOwnedElsewhere && (member.remoteState != 0 || member.monitorState != 0));
}

bool CrewlinkDoc::kindMatches(quint64 id, qint32 kindMask, bool enumerated) const
{
    bool found = false;
    const WorkgroupMember member = findAnyMember(id, enumerated, &found);
    return found && (member.kind & kindMask) != 0;
}

bool CrewlinkDoc::anySession() const
{
    std::lock_guard locker(m_lock);
    const auto& members = m_registered->memberPointers();
    return std::any_of(members.begin(), members.end(), [](const auto& m) { return m->session != nullptr; });
}

bool CrewlinkDoc::bothRegistered(quint64 first, quint64 second) const
{
    std::lock_guard locker(m_lock);
    return m_registered->findMemberById(first) != nullptr && m_registered->findMemberById(second) != nullptr;
}

// Sets code to 0 for a function 0 host with devices, 1 for devices without a host, 2 for a
// function 0 host without devices, 3 for neither and 4 for hosts of other functions only. One host
// with function 1 and two devices gives 4. The result is true just for code 0.
bool CrewlinkDoc::dawSummary(int& code) const
{
    std::lock_guard locker(m_lock);
    int dawHosts = 0;
    int devices = 0;
    bool dawA = false;
    for (const auto& member : m_registered->memberPointers()) {
        if (member->categoryID == 0) {
            ++dawHosts;
            dawA = dawA || member->functionID == 0;
        } else if (member->categoryID == 1) {
            ++devices;
        }
    }
    if (dawHosts == 0) {
        code = devices > 0 ? 1 : 3;
        return false;
    }
    code = !dawA ? 4 : (devices > 0 ? 0 : 2);
    return dawA && devices > 0;
}

// An empty list gives true, as all_of does for an empty range.
bool CrewlinkDoc::allMembersActive() const
{
    std::lock_guard locker(m_lock);
    const auto& members = m_registered->memberPointers();
    return std::all_of(members.begin(), members.end(), [](const auto& member) { return member->sessionFlag; });
}

// One lock covers the four sends, so setSerialSetups cannot change the settings between them.
void CrewlinkDoc::sendAllSerialSetups()
{
    std::lock_guard locker(m_lock);
    for (const quint16 function : SerialSetupFunctions)
        sendSerialSetupLocked(function, true);
}

// The value is shifted down by 8 bits, and 16 and 48 also get bit 0 set: 16 gives 1, 64 gives 0
// and 512 gives 2.
int CrewlinkDoc::functionClass(int value)
{
    if (value == 16 || value == 48)
        return (value >> 8) | 1;
    return value >> 8;
}

// Collects the free units of the selected interface that are not in m_removedIds and that their
// model accepts. Units already put into list are not shown to the model, so together they may be
// more than there is room for.
void CrewlinkDoc::autoRegisterCandidates(std::vector<WorkgroupMember>& list) const
{
    std::lock_guard locker(m_lock);
    const quint32 scope = m_interfaces->interfaceListSelectedScope();
    auto* self = const_cast<CrewlinkDoc*>(this);
    for (const auto& member : m_enumerated->memberPointers()) {
        if (member->kind != WorkgroupMember::KindFree || member->scopeId != scope)
            continue;
        if (std::find(m_removedIds.begin(), m_removedIds.end(), member->deviceID) != m_removedIds.end())
            continue;
        const ModelInfo* model = m_models->findModel(member->modelID);
        QString message;
        if (model != nullptr && model->canRegister(self, member->deviceID, message) && model->hasRoom(self))
            list.push_back(*member);
    }
}

// The caller must hold m_lock. Null means that the id is not in the chosen list or that its model
// is unknown; the callers here treat both as a refusal.
const ModelInfo* CrewlinkDoc::modelOf(quint64 id, bool enumerated) const
{
    const WorkgroupData& list = enumerated ? static_cast<const WorkgroupData&>(*m_enumerated) : *m_registered;
    const WorkgroupMember* member = list.findMemberById(id);
    return member != nullptr ? m_models->findModel(member->modelID) : nullptr;
}

bool CrewlinkDoc::modelAcceptsReplace(quint64 newUnitId, quint64 memberId, QString& message)
{
    std::lock_guard locker(m_lock);
    const ModelInfo* model = modelOf(memberId, false);
    return model != nullptr && model->canAssign(this, newUnitId, memberId, message);
}

bool CrewlinkDoc::modelAcceptsUnit(quint64 unitId, QString& message)
{
    std::lock_guard locker(m_lock);
    const ModelInfo* model = modelOf(unitId, true);
    return model != nullptr && model->canRegister(this, unitId, message);
}

bool CrewlinkDoc::modelAcceptsMore(quint64 unitId)
{
    std::lock_guard locker(m_lock);
    const ModelInfo* model = modelOf(unitId, true);
    return model != nullptr && model->hasRoom(this);
}

bool CrewlinkDoc::replaceCandidates(quint64 memberId, std::vector<WorkgroupMember>& list)
{
    std::lock_guard locker(m_lock);
    const ModelInfo* model = modelOf(memberId, false);
    if (model == nullptr)
        return false;
    // The lookup cannot fail: modelOf has found the same id in the same list, and the lock has
    // been held since.
    return model->collectCandidates(this, m_registered->findMemberById(memberId)->functionID, list);
}

// Kept values

void CrewlinkDoc::rememberRemoved(quint64 id)
{
    std::lock_guard locker(m_lock);
    rememberRemovedLocked(id);
}

// For callers that already hold m_lock. An id that is already listed is not added again;
// autoRegisterCandidates passes over the units in this list.
void CrewlinkDoc::rememberRemovedLocked(quint64 id)
{
    if (std::find(m_removedIds.begin(), m_removedIds.end(), id) == m_removedIds.end())
        m_removedIds.push_back(id);
}

std::vector<quint64> CrewlinkDoc::removedIds() const
{
    std::lock_guard locker(m_lock);
    return m_removedIds;
}

void CrewlinkDoc::setRemovedIds(std::vector<quint64> ids)
{
    std::lock_guard locker(m_lock);
    m_removedIds = std::move(ids);
}

std::vector<SerialSetupEntry> CrewlinkDoc::serialSetups() const
{
    std::lock_guard locker(m_lock);
    return m_serialSetups;
}

void CrewlinkDoc::setSerialSetups(std::vector<SerialSetupEntry> setups)
{
    std::lock_guard locker(m_lock);
    m_serialSetups = std::move(setups);
}

quint16 CrewlinkDoc::commonDaw() const
{
    std::lock_guard locker(m_lock);
    return m_commonDaw;
}

void CrewlinkDoc::setCommonDaw(quint16 functionId)
{
    std::lock_guard locker(m_lock);
    m_commonDaw = functionId;
}

// Returns a copy, since the next presence record may rebuild the list on a listener thread.
std::vector<quint64> CrewlinkDoc::dawRemotePeers() const
{
    std::lock_guard locker(m_lock);
    return m_dawRemotePeers;
}

std::vector<quint64> CrewlinkDoc::dawMonitorPeers() const
{
    std::lock_guard locker(m_lock);
    return m_dawMonitorPeers;
}
