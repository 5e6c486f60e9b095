/*
 * Runs one session from its connection attempt to its deletion, on a thread the session owns.
 * openSession() builds the transport; the outcome comes back as an event, and customEvent() passes
 * it to the slot of that connect kind, which sends the open request and arms the reply timer. One
 * timer serves all waits: m_replyWaits tells which were armed, the awaiting flags which still
 * matter when it fires. Document changes in these steps go through DocumentLock, and a finished
 * session asks the document to delete it.
 */
#include "crewlink/net/KWSession.h"

#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/SessionConnectEvent.h"
#include "crewlink/net/SessionDocument.h"
#include "crewlink/net/TCPCommunication.h"
#include "crewlink/net/HandedOffEvent.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace crewlink {

// Polls instead of blocking, so that a waiter notices m_destroying within about a millisecond.
// After giving up m_mutex stays null, and callers must test the lock before they touch the
// document. A free mutex is taken even during destruction.
KWSession::DocumentLock::DocumentLock(KWSession& session)
{
    std::mutex& mutex = session.m_document->documentLock();
    while (!mutex.try_lock()) {
        if (session.m_destroying.load())
            return;
        QThread::msleep(1);
    }
    m_mutex = &mutex;
}

KWSession::DocumentLock::~DocumentLock()
{
    if (m_mutex)
        m_mutex->unlock();
}

KWSession::KWSession(SessionDocument* document, quint64 memberId, quint16 modelId, quint16 protocolVersion,
    int sessionType)
    : m_document(document)
    , m_memberId(memberId)
    , m_protocolVersion(protocolVersion)
    , m_sessionType(sessionType)
    , m_thread(std::make_unique<QThread>())
    , m_modelId(modelId)
    , m_replyTimer(new QTimer(this))
{
    m_replyTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, &KWSession::onReplyTimeout);
    // Takes the reply timer along, since children follow their parent. A timer can only be started
    // and stopped on its own thread.
    moveToThread(m_thread.get());
    m_thread->start(QThread::InheritPriority);
}

KWSession::~KWSession()
{
    Q_ASSERT(QThread::currentThread() != m_thread.get());
    // Set before anything waits: a session step polling for the document lock then gives up, and
    // the blocking call and wait() below can finish.
    m_destroying.store(true);
    if (m_transport)
        m_transport->cancelConnect(NetPeriods::ms(NetPeriod::ConnectCancelWait));
    // The timers belong to the session thread and are stopped there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            slotFirmUpdateFininshed();
            m_replyTimer->stop();
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    if (!m_thread->wait(NetPeriods::ms(NetPeriod::SessionThreadWait))) {
        qWarning("crewlink: a session thread did not end in time; waiting for it");
        m_thread->wait();
    }
    // No slot of the transport runs any more: it is torn down here.
    m_transport.reset();
    m_sender.store(nullptr);
    if (m_document->isAlive()) {
        std::lock_guard locker(m_document->documentLock());
        if (m_document->member(m_memberId))
            m_document->storeTmx1State(m_memberId);
    }
}

bool KWSession::openSession(const QByteArray& host, quint16 port, int connectKind, int scope)
{
    if (m_transport)
        return false;
    if (scope < 0)
        scope = m_document->selectedScope();
    QByteArray target = host;
    // Host "h" with scope 3 becomes "h%3"; scope 0 adds nothing.
    if (scope != 0)
        target += '%' + QByteArray::number(scope);
    // Checked before the transport is made, because an existing transport makes a later call
    // return false.
    if (connectKind < ManagementSession || connectKind > InitWorkgroupID)
        return false;
    m_transport = std::make_unique<TCPCommunication>(this, this, connectKind);
    m_transport->moveToThread(m_thread.get());
    m_sender.store(m_transport.get());
    // Set first: the outcome can arrive on the session thread before this call returns.
    m_openStarted.store(true);
    m_transport->connectToUnit(target, port);
    return true;
}

void KWSession::customEvent(QEvent* event)
{
    receiveHandedOffEvent(event);
    if (event->type() != SessionConnectEvent::kType || m_destroying.load() || !m_openStarted.load())
        return;
    auto* connectEvent = static_cast<SessionConnectEvent*>(event);
    switch (connectEvent->connectKind) {
    case ManagementSession: slotTcpConnectStatusForManagementSession(connectEvent->success); break;
    case Interception: slotTcpConnectStatusForInterception(connectEvent->success); break;
    case Identify: slotTcpConnectStatusForIdentify(connectEvent->success); break;
    case InitWorkgroupID: slotTcpConnectStatusForInitWorkgroupID(connectEvent->success); break;
    }
}

void KWSession::slotTcpConnectStatusForManagementSession(bool success)
{
    if (!success)
        return connectFailed(false);
    std::optional<SessionMember> member;
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        member = m_document->member(m_memberId);
    }
    if (!member)
        return;
    // Raised before sending: the reply comes in on the receive thread and is dropped if it finds
    // the flag down.
    m_awaitingOpenReply.store(true);
    sendManageSessionOpenReq(m_document->ownId(), m_protocolVersion, member->functionId);
    armReplyWait(OpenReplyWait);
}

void KWSession::slotTcpConnectStatusForInterception(bool success)
{
    if (!success)
        return connectFailed(true);
    m_awaitingOpenReply.store(true);
    sendInterruptSessionOpenReq(m_document->ownId(), 0);
    armReplyWait(OpenReplyWait);
}

void KWSession::slotTcpConnectStatusForIdentify(bool success)
{
    if (!success)
        return connectFailed(false);
    m_awaitingOpenReply.store(true);
    sendInterruptSessionOpenReq(m_document->ownId(), 1);
    armReplyWait(OpenReplyWait);
}

void KWSession::slotTcpConnectStatusForInitWorkgroupID(bool success)
{
    if (!success)
        return connectFailed(false);
    m_awaitingOpenReply.store(true);
    sendInterruptSessionOpenReq(m_document->ownId(), 2);
    armReplyWait(OpenReplyWait);
}

void KWSession::connectFailed(bool interception)
{
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (interception)
        m_document->removeRegisteredMember(m_memberId);
    m_document->clearMemberSession(m_memberId);
    m_document->postDeleteSession(this);
}

void KWSession::endSession()
{
    DocumentLock lock(*this);
    if (!lock)
        return;
    m_document->clearMemberSession(m_memberId);
    m_document->postDeleteSession(this);
}

void KWSession::armReplyWait(ReplyWait wait)
{
    // Added before the early return, so that a start already queued covers this wait too. Open and
    // remote close waits together give 1 | 8 = 9. With one timer for all, a new request also
    // pushes back the waits armed earlier.
    m_replyWaits.fetch_or(wait);
    // Requests are also sent from the receive thread, which runs no event loop: the
    // timer is started on the session thread.
    if (m_replyTimerStartQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the start, so that a request made from now on queues a start of its
            // own.
            m_replyTimerStartQueued.store(false);
            if (!m_destroying.load())
                m_replyTimer->start(NetPeriods::ms(NetPeriod::ReplyTimeout));
        },
        Qt::QueuedConnection);
}

void KWSession::onReplyTimeout()
{
    // Takes the whole set at once; a wait armed by a handler below is kept for the next run. A set
    // of 9 runs the open and the remote close handlers. Bits of answered requests can still be
    // set, which is why the handlers check their awaiting flag first.
    const int waits = m_replyWaits.exchange(0);
    if (waits & OpenReplyWait)
        onConnectTimeout();
    if (waits & ManageDisconnectWait)
        onManageDisconnectTimeout();
    if (waits & InterruptDisconnectWait)
        onInterruptDisconnectTimeout();
    if (waits & RemoteCloseWait)
        onRemoteCloseTimeout();
    if (waits & MonitorCloseWait)
        onMonitorCloseTimeout();
}

void KWSession::onConnectTimeout()
{
    // The exchange lets either the time-out or the reply end the wait, not both.
    if (!m_awaitingOpenReply.exchange(false))
        return;
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (m_interruptPurpose.load() == 0)
        m_document->removeRegisteredMember(m_memberId);
    m_document->clearMemberSession(m_memberId);
    m_document->postDeleteSession(this);
}

// No answer counts as a refusal: the member is unregistered and the interrupt session is closed
// next, as onManagementDisconnectReply() does on a failure.
void KWSession::onManageDisconnectTimeout()
{
    if (!m_awaitingCloseReply.load())
        return;
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        m_document->removeRegisteredMember(m_memberId);
    }
    // The flags are cleared before the next request, whose own wait must stay armed.
    clearWaitingFlags();
    sendInterruptSessionDisconnectReq(m_document->ownId());
}

void KWSession::onInterruptDisconnectTimeout()
{
    if (!m_awaitingCloseReply.load())
        return;
    onInterruptDisconnectReply(false);
}

void KWSession::onMonitorCloseTimeout()
{
    if (!m_awaitingCloseReply.load())
        return;
    m_document->monitorCloseDone(false);
    clearWaitingFlags();
}

void KWSession::onRemoteCloseTimeout()
{
    if (!m_awaitingCloseReply.load())
        return;
    m_document->remoteCloseDone(false);
    clearWaitingFlags();
}

void KWSession::slotInteranlErrTimeOut()
{
    m_document->expireInternalErrors();
}

void KWSession::setFirmwareUpdateActive(bool active)
{
    std::lock_guard locker(m_lock);
    m_firmwareUpdateActive = active;
    m_firmwareStatusPolls = 0;
}

void KWSession::noteFirmwareStatus()
{
    std::lock_guard locker(m_lock);
    m_firmwareStatusPolls = 0;
}

void KWSession::slotFirmUpdateStart()
{
    if (!m_firmwareStatusTimer) {
        m_firmwareStatusTimer = new QTimer(this);
        connect(m_firmwareStatusTimer, &QTimer::timeout, this, &KWSession::slotFirmUpdateStatusTimeout);
    }
    m_firmwareStatusTimer->start(NetPeriods::ms(NetPeriod::FirmwareStatusTick));
}

void KWSession::slotFirmUpdateStatusTimeout()
{
    std::lock_guard locker(m_lock);
    if (!m_firmwareUpdateActive)
        return;
    // Five ticks without a status pass; the sixth sends the cancel, and so does each later tick
    // until a status message resets the count or the update ends. m_lock is not recursive, so the
    // request must not take it.
    if (++m_firmwareStatusPolls > 5)
        sendFirmwareCancelReq(m_document->ownId());
}

void KWSession::slotFirmUpdateFininshed()
{
    // Deleting null does nothing, so the end of an update and the destructor may both come here.
    delete m_firmwareStatusTimer;
    m_firmwareStatusTimer = nullptr;
}

void KWSession::clearFirmwareReceiver(QObject* receiver)
{
    std::lock_guard locker(m_lock);
    // Compared first, so that a receiver registered later is kept when an earlier one clears
    // itself.
    if (m_firmwareReceiver == receiver)
        m_firmwareReceiver = nullptr;
}

void KWSession::clearSetupReceiver(QObject* receiver)
{
    std::lock_guard locker(m_lock);
    if (m_setupReplyReceiver == receiver)
        m_setupReplyReceiver = nullptr;
}

// Leaves m_replyWaits alone: the timer may still fire, but its handlers find the flags down and
// return.
void KWSession::clearWaitingFlags()
{
    m_awaitingOpenReply.store(false);
    m_awaitingCloseReply.store(false);
}

} // namespace crewlink
