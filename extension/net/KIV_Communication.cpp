/*
 * Builds, connects and takes down the host's network side: startup makes the network setup,
 * presence listener, heartbeat and one workgroup session per interface, while the two unit
 * sessions are made on request. m_lock guards the session lists and the current workgroup session;
 * changes to the workgroup list also take m_portsLock, so that the heartbeat can look up a port
 * without m_lock. Most calls into a session take a counted reference under m_lock and work on it
 * after release. The lock order is m_lock, then the heartbeat's lock, then m_portsLock.
 */
#include "extension/net/KIV_Communication.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/core/runtime/Timer.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/KIV_DeviceManager.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_IdentifyView.h"
#include "extension/net/KWSession.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/ModalNotification.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSession.h"
#include "extension/net/TransportClock.h"
#include "extension/net/UDPThreadRx.h"
#include "platform/network/InterfaceChangeWatch.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/view/UViewHasAttributeFilter.h"

#include <algorithm>
#include <cstdio>

using namespace Quillmark;

namespace {

// The core whose send batch the thread keeps open, and how deep it is nested. Plain values,
// so that a thread's end runs nothing of the module.
thread_local const KIV_Communication* t_sendBatchCore = nullptr;
// Counts the beginSendBatch calls of this thread that are not yet ended; above 0 only while
// t_sendBatchCore is set.
thread_local int32 t_sendBatchDepth = 0;

} // namespace

// Only the message group is made here; threads and sessions begin in startup. With
// followSystemChanges false, startup makes no interface watch.
KIV_Communication::KIV_Communication(int16 hostProductKind, INetworkInterfaceSource& source, bool followSystemChanges)
    : m_hostProductKind(hostProductKind)
    , m_interfaceSource(source)
    , m_followSystemChanges(followSystemChanges)
{
    if (FMessenger* messenger = FMessenger::instance())
        m_messageGroup = messenger->createGroup();
}

KIV_Communication::~KIV_Communication()
{
    shutdown();
}

// Stops what runs on other threads before what those threads use goes: the interface
// watch and the sessions before the heartbeat that they change, the heartbeat before the
// network setup it reads, the presence listener before the interface list. The unit
// sessions lose their link to the workgroup sessions before those go.
void KIV_Communication::shutdown()
{
    // A second call, such as the destructor's after an explicit shutdown, ends here.
    if (m_ending)
        return;
    // The timer's tick walks the workgroup sessions, so it stops before they are taken away.
    if (m_sessionTimer)
        m_sessionTimer->stop();
    m_sessionTimer = nullptr;
    // Reset before the lists are emptied, since the watch's handler would fill them again through
    // interfacesReplaced, and outside m_lock, which that handler takes.
    m_interfaceWatch.reset();
    std::vector<OPtr<KWSession>> sessions;
    OPtr<RCSessionBase> unitSessions[2];
    {
        FLockGuard guard(&m_lock);
        // A receive thread that announces a unit meanwhile keeps no new unit session.
        m_ending = true;
        for (RCSessionBase* session : { m_remoteSession.get(), m_monitorSession.get() }) {
            if (session)
                session->stopConnectionTicks();
        }
        for (const OPtr<KWSession>& session : m_workgroupSessions)
            session->stopConnectionTicks();
        // The unit sessions hold a plain pointer to the workgroup session, so it is cleared while
        // that session still exists.
        linkUnitSessions(nullptr);
        std::lock_guard<std::mutex> portsGuard(m_portsLock);
        // Moved into locals so that the sessions end after both locks are released; their threads
        // may be waiting for m_lock.
        sessions = std::move(m_workgroupSessions);
        m_workgroupSessions.clear();
        m_currentWorkgroup = nullptr;
        unitSessions[0] = std::move(m_remoteSession);
        unitSessions[1] = std::move(m_monitorSession);
    }
    sessions.clear();
    KIV::KIV_PRAMAccessorManager::releaseInstance();
    // Whoever still holds a unit session finds it shut down.
    for (OPtr<RCSessionBase>& session : unitSessions) {
        if (session)
            session->shutdown();
        session = nullptr;
    }
    m_heartbeat = nullptr;
    m_presenceListener.reset();
    m_networkSetup.reset();
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    // Messages still queued for this object are cancelled, so that none reaches notify once it is
    // gone.
    messenger->cancelMessages(static_cast<IMessageReceiver*>(this));
    messenger->removeGroup(m_messageGroup);
    m_messageGroup = 0;
    if (m_modalWatcher)
        m_modalWatcher->unregister();
}

// Puts the session into the slot of its kind. On false, because the slot is taken or shutdown has
// begun, the session stays with the caller, who releases it after the lock is gone.
bool KIV_Communication::keepUnitSession(OPtr<RCSessionBase>& session)
{
    FLockGuard guard(&m_lock);
    OPtr<RCSessionBase>& kept = session->kind() == RCSessionBase::kRemoteSession ? m_remoteSession : m_monitorSession;
    if (kept || m_ending)
        return false;
    // Linked under the same lock that selectInterface holds, so a change of the current workgroup
    // session cannot slip in between linking and keeping.
    session->setWorkgroupSession(m_currentWorkgroup);
    kept = std::move(session);
    return true;
}

// The caller holds m_lock, which keeps both slots from changing during the loop. Null cuts the
// link.
void KIV_Communication::linkUnitSessions(KWSession* workgroupSession)
{
    for (RCSessionBase* session : { m_remoteSession.get(), m_monitorSession.get() }) {
        if (session)
            session->setWorkgroupSession(workgroupSession);
    }
}

tresult KIV_Communication::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    if (answerInterface<IUnitCommunication>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 KIV_Communication::notify(IMessage* message)
{
    auto* received = static_cast<FMessage*>(message);
    if (!received)
        return 0;
    // Requests for the two unit sessions share their handlers, told apart by the flag: false picks
    // the remote-control session, true the monitor session.
    if (received->isMessage("MsgIdentify"))
        showIdentifySplash();
    else if (received->isMessage("MsgDeleteRemoteAcceptPort"))
        deleteUnitSession(false);
    else if (received->isMessage("MsgDeleteMonitorAcceptPort"))
        deleteUnitSession(true);
    else if (received->isMessage("MsgCreateDeviceRemote"))
        createDevice(false, *received);
    else if (received->isMessage("MsgCreateDeviceMonitor"))
        createDevice(true, *received);
    else if (received->isMessage("MsgClosePortRemote"))
        closeUnitPort(false, *received);
    else if (received->isMessage("MsgClosePortMonitor"))
        closeUnitPort(true, *received);
    else if (received->isMessage("MsgZelk8Connection"))
        assignHeadAmpChannels(readHeadAmpConnections(*received));
    else if (received->isMessage(kHeadAmpStatusMessage))
        sendHeadAmpStatus();
    // "MsgChangeNIC" and any other message change nothing.
    return 0;
}

void KIV_Communication::sendHeadAmpStatus()
{
    if (KIV::KIV_PRAMAccessorManager* headAmps = KIV::KIV_PRAMAccessorManager::getInstance(m_hostContext, this))
        headAmps->sendConnectionStatus();
}

// Empties the slot under the lock and ends the session after it. In between, unitSession already
// answers null, so a new session of this kind can be made while the old one is still ending.
void KIV_Communication::deleteUnitSession(bool monitor)
{
    OPtr<RCSessionBase> session;
    {
        FLockGuard guard(&m_lock);
        OPtr<RCSessionBase>& slot = monitor ? m_monitorSession : m_remoteSession;
        // A session made afresh since the request was posted stays, and so does one that
        // was announced a unit meanwhile.
        if (!slot || !slot->takeDeletion())
            return;
        slot->stopConnectionTicks();
        session = std::move(slot);
        slot = nullptr;
    }
    // Outside the lock: the session's threads may wait for it while they end.
    session->shutdown();
}

void KIV_Communication::createDevice(bool monitor, FMessage& message)
{
    // The reference keeps the session alive even if its slot is emptied during the call. Without a
    // session the request is dropped.
    if (IPtr<RCSessionBase> session = unitSession(monitor))
        session->onCreateDevice(int32(message.getInt("deviceRole")), uint64(message.getInt("OptionValue")));
}

void KIV_Communication::closeUnitPort(bool monitor, FMessage& message)
{
    IPtr<RCSessionBase> session = unitSession(monitor);
    if (!session)
        return;
    bool unitGone = false;
    // OptionValue is read as a flag here, while createDevice reads it as a 64-bit value.
    session->onClosePort(int32(message.getInt("deviceRole")), uint16(message.getInt("PortRole")),
        message.getInt("OptionValue") != 0, unitGone);
}

// Reads ID0 with Ch0, ID1 with Ch1 and so on. If the count says 3 but Ch1 is not there, only the
// first pair is returned; a count of 0 or less gives an empty list.
std::vector<HeadAmpConnection> KIV_Communication::readHeadAmpConnections(FMessage& message)
{
    std::vector<HeadAmpConnection> connections;
    const int64 count = message.getInt("");
    for (int64 index = 0; index < count; ++index) {
        // The longest name is two letters, 19 digits and the closing zero, 22 characters, so 32
        // are enough.
        char idName[32];
        char channelName[32];
        std::snprintf(idName, sizeof(idName), "ID%lld", static_cast<long long>(index));
        std::snprintf(channelName, sizeof(channelName), "Ch%lld", static_cast<long long>(index));
        // The entries it holds, not the count it claims.
        if (!message.hasAttribute(idName) || !message.hasAttribute(channelName))
            break;
        connections.push_back({ int32(message.getInt(idName)), int32(message.getInt(channelName)) });
    }
    return connections;
}

void KIV_Communication::assignHeadAmpChannels(const std::vector<HeadAmpConnection>& connections)
{
    // An empty list is passed on too, with a count of 0.
    if (m_deviceRegistry)
        m_deviceRegistry->assignHeadAmpChannels(m_hostContext, connections.data(), int32(connections.size()));
}

void KIV_Communication::showIdentifySplash()
{
    UIDescription* description = UIWizard::instance().getDescription();
    UBitmap* bitmap = description ? description->getBitmap(kIdentifyBitmap) : nullptr;
    if (!bitmap)
        return;
    OPtr<KIV_IdentifyView> view = adoptRef(new KIV_IdentifyView(bitmap));
    UDesktop* desktop = UDesktop::instance();
    URect frame(0, 0, bitmap->getWidth(), bitmap->getHeight());
    if (desktop) {
        // The attribute set on the popup below is what this filter looks for, so a splash that is
        // still open closes before the next one shows.
        UViewHasAttributeFilter shown(UPopupWindow::kPopupMessageAttribute);
        desktop->closeWindows(shown);
        desktop->centerOnCurrentMonitor(frame);
    }
    OPtr<UPopupWindow> popup
        = adoptRef(new UPopupWindow(&frame, UWindow::kNoActivate | UWindow::kFrame, nullptr));
    popup->attributes().setInt(UPopupWindow::kPopupMessageAttribute, 1);
    // take gives the view's reference to the popup, which owns the view from here on.
    popup->addSubview(view.take());
    popup->show();
    popup->setPopupFlags(UPopupWindow::kCloseOnDeactivate | UPopupWindow::kCloseOnClick, true);
    popup->setAutoCloseTimeout(kIdentifySplashMs);
    // Shown until it closes, by itself or for the next splash.
    popup->keepUntilClosed();
}

// The order matters: the listener and the heartbeat read the network setup, so it comes first. The
// workgroup sessions are made before startInterval, so that the first timed datagrams can already
// carry their ports. The interface watch comes last, because its handler works on what the steps
// before it made.
bool KIV_Communication::startup(IHostServiceDirectory* hostContext, KIV_DeviceManager* deviceRegistry)
{
    m_hostContext = hostContext;
    m_deviceRegistry = deviceRegistry;
    // Before any receive thread can ask for it.
    if (m_modalWatcher)
        m_modalWatcher->unregister();
    // Made anew for this host context; the watcher of an earlier startup is unregistered first.
    m_modalWatcher = adoptRef(new ModalNotification(lookupHostService<IHostModalMode>(hostContext).get()));
    m_networkSetup = std::make_unique<NetworkSetup>(this, m_hostProductKind, m_interfaceSource);
    FMessenger* messenger = FMessenger::instance();
    m_presenceListener
        = std::make_unique<UDPThreadRx>(*m_networkSetup->interfaces(), messenger ? messenger->createGroup() : 0);
    m_presenceListener->start();
    m_heartbeat = adoptRef(new Heartbeat(this));
    // Collects the ids first, because addWorkgroupSessions searches ports and may run for seconds.
    std::vector<uint64> interfaceIds;
    for (const NetworkInterface& record : m_networkSetup->interfaces()->records())
        interfaceIds.push_back(record.interfaceId);
    addWorkgroupSessions(interfaceIds);
    m_sessionTimer = adoptRef(Timer::create(this, TransportClock::period(kSessionTimerMs)));
    m_heartbeat->startInterval();
    if (KIV::KIV_PRAMAccessorManager* headAmps = KIV::KIV_PRAMAccessorManager::getInstance(m_hostContext, this))
        headAmps->startWaiting();
    if (!m_followSystemChanges)
        return true;
    // The first notice comes at once; with unchanged interfaces it changes nothing. Without
    // the system's notices the interfaces stay as they were read.
    auto watch = platform::InterfaceChangeWatch::start([this] { NetworkSetup::onInterfaceChange(this); }, true);
    if (!watch.isError())
        m_interfaceWatch = std::move(watch.value());
    return true;
}

// The sessions are made without the core's lock: each searches its port, which may take
// seconds. An interface that gained a session meanwhile keeps that one.
void KIV_Communication::addWorkgroupSessions(const std::vector<uint64>& interfaceIds)
{
    std::vector<OPtr<KWSession>> made;
    for (uint64 interfaceId : interfaceIds)
        made.push_back(adoptRef(new KWSession(this, interfaceId, m_hostContext)));
    // Declared before the guards, so that the sessions not kept go without the lock.
    std::vector<OPtr<KWSession>> notKept;
    // Both locks are held while the list grows: m_lock for the core's own threads, m_portsLock for
    // workgroupPort. They are taken in this order wherever both are needed.
    FLockGuard guard(&m_lock);
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    for (OPtr<KWSession>& session : made) {
        // The search also sees sessions added earlier in this loop, so an id given twice keeps its
        // first session only.
        if (findWorkgroupSession(session->interfaceId()))
            notKept.push_back(std::move(session));
        else
            m_workgroupSessions.push_back(std::move(session));
    }
}

void KIV_Communication::interfacesReplaced()
{
    // The senders follow first. Until the session of a new interface is made, workgroupPort has no
    // answer for it and the heartbeat announces port 0 there.
    if (m_heartbeat)
        m_heartbeat->updateInterfaces();
    rebuildWorkgroupSessions();
}

void KIV_Communication::rebuildWorkgroupSessions()
{
    // Sessions that go are destroyed outside the lock: their receive threads may wait for it.
    std::vector<OPtr<KWSession>> dropped;
    std::vector<uint64> missing;
    {
        FLockGuard guard(&m_lock);
        // Without a network setup there is no list to compare with, so the sessions stay as they
        // are.
        if (!m_networkSetup)
            return;
        const std::vector<NetworkInterface> records = m_networkSetup->interfaces()->records();
        // The index moves on only past a session that stays. With A, B and C where B is gone,
        // dropping index 1 shifts C to index 1, and the next round checks it there.
        for (size_t index = 0; index < m_workgroupSessions.size();) {
            const uint64 interfaceId = m_workgroupSessions[index]->interfaceId();
            bool present = std::any_of(records.begin(), records.end(),
                [interfaceId](const NetworkInterface& record) { return record.interfaceId == interfaceId; });
            if (present)
                ++index;
            else
                dropped.push_back(dropWorkgroupSession(index));
        }
        // Only the ids are gathered under the lock; the slow port searches follow after it is
        // released.
        for (const NetworkInterface& record : records) {
            if (!findWorkgroupSession(record.interfaceId))
                missing.push_back(record.interfaceId);
        }
    }
    addWorkgroupSessions(missing);
}

// Takes one session out of the list and hands it to the caller, who must hold m_lock here and
// release the session after that lock is gone.
OPtr<KWSession> KIV_Communication::dropWorkgroupSession(size_t index)
{
    // The management session of the workgroup program closed with the interface.
    endManagementSession();
    KWSession* session = m_workgroupSessions[index].get();
    // m_currentWorkgroup and the links of the unit sessions are plain pointers, so they are
    // cleared before the session can go.
    if (m_currentWorkgroup == session) {
        m_currentWorkgroup = nullptr;
        linkUnitSessions(nullptr);
    }
    session->stopConnectionTicks();
    // Taken only now, after endManagementSession has used the heartbeat's lock. The heartbeat asks
    // workgroupPort for m_portsLock while holding its own lock, so taking the two the other way
    // round could block both threads.
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    OPtr<KWSession> dropped = std::move(m_workgroupSessions[index]);
    m_workgroupSessions.erase(m_workgroupSessions.begin() + std::ptrdiff_t(index));
    return dropped;
}

// The caller holds m_lock or m_portsLock. Either is enough for reading, because the list changes
// under both. The plain pointer holds only as long as that lock is kept.
KWSession* KIV_Communication::findWorkgroupSession(uint64 interfaceId)
{
    for (const OPtr<KWSession>& session : m_workgroupSessions) {
        if (session->interfaceId() == interfaceId)
            return session.get();
    }
    return nullptr;
}

std::optional<uint16> KIV_Communication::workgroupPort(uint64 interfaceId)
{
    // The heartbeat calls this under its own lock, so m_lock is left out: dropWorkgroupSession
    // holds m_lock while it waits for the heartbeat's lock, and the two threads could block each
    // other.
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    KWSession* session = findWorkgroupSession(interfaceId);
    if (!session)
        return std::nullopt;
    return uint16(session->port());
}

bool KIV_Communication::selectInterface(uint64 interfaceId)
{
    FLockGuard guard(&m_lock);
    KWSession* session = findWorkgroupSession(interfaceId);
    if (!session)
        return false;
    // From here on the answer is true, even if the interface list is missing or does not hold the
    // id: the workgroup session has been selected.
    m_currentWorkgroup = session;
    linkUnitSessions(session);
    NetworkInterfaceList* interfaces = m_networkSetup ? m_networkSetup->interfaces() : nullptr;
    if (!interfaces)
        return true;
    // The index is found and set under one hold of the list's lock, so a replaced list cannot make
    // it point to another interface.
    FLockGuard listGuard(&interfaces->lock());
    const int32 index = interfaces->indexOf(interfaceId);
    if (index != -1)
        interfaces->setCurrentIndex(index);
    return true;
}

bool KIV_Communication::sendOnInterruptConnection(const std::function<bool(KWSessionRemote&)>& send)
{
    for (const IPtr<KWSession>& session : workgroupSessions()) {
        // The first workgroup session with an interrupt connection decides: if its send answers
        // false, the others are not tried. m_lock is not held here, so send may call back into the
        // core.
        if (session->findRemote(KWSessionRemote::kInterrupt))
            return session->sendOnRemote(KWSessionRemote::kInterrupt, send);
    }
    return false;
}

bool KIV_Communication::sendOnManagementConnection(const std::function<bool(KWSessionRemote&)>& send)
{
    IPtr<KWSession> current;
    {
        FLockGuard guard(&m_lock);
        // A counted reference, so the session outlives the send even if its interface is dropped
        // after the lock is released.
        current = m_currentWorkgroup;
    }
    return current && current->sendOnRemote(KWSessionRemote::kManagement, send);
}

// Also reached from dropWorkgroupSession with m_lock held, so the heartbeat's lock is taken inside
// it.
void KIV_Communication::endManagementSession()
{
    if (m_heartbeat) {
        // A state of 0x8003 becomes 0x0003 here and 0x0000 with the next call; bits outside the
        // two masks stay.
        m_heartbeat->changeManagementState(Heartbeat::kSilent, 0);
        m_heartbeat->changeManagementState(Heartbeat::kSessionBits, 0);
    }
    if (m_networkSetup)
        m_networkSetup->setHostRole(-1);
}

bool KIV_Communication::hasOpenWorkgroupConnection(int32 sessionType)
{
    FLockGuard guard(&m_lock);
    // The sessions are asked under m_lock, so none of them can be dropped during the search.
    return std::any_of(m_workgroupSessions.begin(), m_workgroupSessions.end(),
        [sessionType](const OPtr<KWSession>& session) { return session->hasOpenConnection(sessionType); });
}

String KIV_Communication::unitNickname(uint64 unitKey)
{
    return m_presenceListener ? m_presenceListener->nicknameOf(unitKey) : String();
}

String KIV_Communication::currentInterfaceAddress()
{
    NetworkSetup* setup = ownNetworkSetup();
    return setup && setup->interfaces() ? setup->interfaces()->currentInterfaceAddress() : String();
}

// Copies counted references under the lock, so callers can walk the sessions without it; one
// dropped meanwhile lives until the copy goes.
std::vector<IPtr<KWSession>> KIV_Communication::workgroupSessions()
{
    FLockGuard guard(&m_lock);
    return std::vector<IPtr<KWSession>>(m_workgroupSessions.begin(), m_workgroupSessions.end());
}

void KIV_Communication::onTimer(Timer*)
{
    // Ticks run without m_lock, so a slow one does not hold up threads that need the core.
    for (const IPtr<KWSession>& session : workgroupSessions())
        session->tick();
}

std::vector<uint64> KIV_Communication::workgroupInterfaces()
{
    std::vector<uint64> ids;
    for (const IPtr<KWSession>& session : workgroupSessions())
        ids.push_back(session->interfaceId());
    return ids;
}

std::optional<uint64> KIV_Communication::currentWorkgroupInterface()
{
    FLockGuard guard(&m_lock);
    if (!m_currentWorkgroup)
        return std::nullopt;
    return m_currentWorkgroup->interfaceId();
}

bool KIV_Communication::createRemoteSession(uint64 interfaceId)
{
    return createUnitSession(adoptRef<RCSessionBase>(new RCSession(this, interfaceId, nullptr)));
}

bool KIV_Communication::createMonitorSession(uint64 interfaceId)
{
    return createUnitSession(adoptRef<RCSessionBase>(new MonitorSession(this, interfaceId, nullptr)));
}

bool KIV_Communication::createUnitSession(OPtr<RCSessionBase> session)
{
    // Saves a needless port search when the slot is taken. The check that decides is the one in
    // keepUnitSession, under the lock.
    if (unitSession(session->kind() == RCSessionBase::kMonitorSession))
        return false;
    // The port search can take seconds: it runs outside the core's lock, and a session made
    // meanwhile by another thread wins.
    session->setHostContext(m_hostContext);
    session->setDeviceRegistry(m_deviceRegistry);
    session->start();
    return keepUnitSession(session);
}

IPtr<RCSessionBase> KIV_Communication::unitSession(bool monitor)
{
    FLockGuard guard(&m_lock);
    // The reference is counted while the lock is held, so the session cannot go between reading
    // the slot and keeping it. An empty slot gives null.
    return IPtr<RCSessionBase>(monitor ? m_monitorSession.get() : m_remoteSession.get());
}

IPtr<RCSession> KIV_Communication::remoteSession()
{
    FLockGuard guard(&m_lock);
    // The cast relies on keepUnitSession, which puts only sessions of kind kRemoteSession into
    // this slot.
    return IPtr<RCSession>(static_cast<RCSession*>(m_remoteSession.get()));
}

IPtr<MonitorSession> KIV_Communication::monitorSession()
{
    FLockGuard guard(&m_lock);
    return IPtr<MonitorSession>(static_cast<MonitorSession*>(m_monitorSession.get()));
}

bool KIV_Communication::hasConnectionKind(int32 unitKind)
{
    // The two sessions are fetched one after the other, so m_lock is not held while either is
    // asked.
    IPtr<RCSessionBase> remote = unitSession(false);
    if (remote && remote->hasConnectionKind(unitKind))
        return true;
    IPtr<RCSessionBase> monitor = unitSession(true);
    return monitor && monitor->hasConnectionKind(unitKind);
}

bool KIV_Communication::isModal() const
{
    return m_modalWatcher && m_modalWatcher->isModal();
}

int16 KIV_Communication::hostRole()
{
    NetworkSetup* setup = networkSetup();
    return setup ? setup->hostRole() : kNoHostRole;
}

uint16 KIV_Communication::hostProduct()
{
    NetworkSetup* setup = networkSetup();
    return setup ? static_cast<uint16>(setup->hostProductKind()) : 0;
}

// 0 stands for no network setup, no current setting, or a setting that has no workgroup id yet.
uint64 KIV_Communication::workgroupId()
{
    NetworkSetup* setup = networkSetup();
    HostUserSetting* entry = setup ? setup->currentSetting() : nullptr;
    return entry ? entry->workgroupId() : 0;
}

bool KIV_Communication::sendManagementMessage(uint8 category, uint8 command, const std::vector<uint8>& payload)
{
    // The payload is captured by reference, so the lambda must run before this call returns.
    return sendOnManagementConnection([category, command, &payload](KWSessionRemote& connection) {
        return connection.sendMessage(category, command, payload);
    });
}

bool KIV_Communication::isUnitReady(uint64 unitKey)
{
    const IPtr<RCSession> session = remoteSession();
    return session && session->isUnitReady(unitKey);
}

bool KIV_Communication::isUnitReadyOnMonitor(uint64 unitKey)
{
    const IPtr<MonitorSession> session = monitorSession();
    return session && session->isUnitReady(unitKey);
}

String KIV_Communication::ioUnitDriverName()
{
    return m_deviceRegistry ? m_deviceRegistry->driverDeviceName() : String();
}

uint8 KIV_Communication::sendToUnit(int32 deviceId, uint16 portBit, const std::vector<uint8>& packet, uint8,
    uint8 useMonitor)
{
    // The unnamed argument has no effect. Nothing is split here or in the chunked form; both pass
    // the whole buffer to the same queue call.
    return queueOnUnitConnection(deviceId, portBit, packet.data(), int32(packet.size()), useMonitor != 0);
}

uint8 KIV_Communication::sendToUnitChunked(int32 deviceId, uint16 portBit, const uint8* buffer, int32 length, uint8,
    uint8 useMonitor)
{
    return queueOnUnitConnection(deviceId, portBit, buffer, length, useMonitor != 0);
}

// Opens a batch on the calling thread or nests one deeper. A thread can batch for one core at a
// time, so false means another core's batch is open and nothing was counted.
bool KIV_Communication::beginSendBatch()
{
    if (t_sendBatchCore && t_sendBatchCore != this)
        return false;
    t_sendBatchCore = this;
    ++t_sendBatchDepth;
    return true;
}

void KIV_Communication::endSendBatch()
{
    // The depth goes down only if the open batch is this core's, so an end without a begin changes
    // nothing. After two begins, the first end leaves depth 1 and returns; the second reaches 0
    // and goes on.
    if (t_sendBatchCore != this || --t_sendBatchDepth > 0)
        return;
    // Cleared before the wake, so that whatever this thread queues from now on no longer counts as
    // part of a batch.
    t_sendBatchCore = nullptr;
    // The batch does not record which session it was used on, so both are woken.
    for (bool monitor : { false, true }) {
        if (IPtr<RCSessionBase> session = unitSession(monitor))
            session->wakeHeldConnections();
    }
}

uint8 KIV_Communication::queueOnUnitConnection(int32 deviceId, uint16 portBit, const uint8* bytes, int32 length,
    bool useMonitor)
{
    IPtr<RCSessionBase> session = unitSession(useMonitor);
    // The last argument tells the session whether this thread has a batch of this core open;
    // endSendBatch later wakes the connections held for it. Without a session the answer is 0 and
    // nothing is queued.
    return session ? session->queueOnUnit(deviceId, portBit, bytes, length, t_sendBatchCore == this) : 0;
}

void KIV_Communication::postCurrentDAW(int32 deviceRole, uint8 status)
{
    FMessenger* messenger = FMessenger::instance();
    // Without a messenger the status is dropped.
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage("MsgCurrenttDAW"));
    message->setInt("TagCurrenttDAW", deviceRole);
    message->setInt("TagStatusDAW", status);
    messenger->postToGroup(m_messageGroup, message.take());
}
