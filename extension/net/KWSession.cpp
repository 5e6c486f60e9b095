/*
 * Accepts the connections of one network interface and carries each through three lists until it
 * is deleted. An accepted socket starts as pending, moves to the connections when it claims a
 * session type, and ends among the deferred when it is closed, dropped or expired. The lists share
 * one lock, since receive threads, the timer and message delivery may touch them. Stopping a
 * connection and deleting it are separate steps: tick() counts the deferred ones down and deletes
 * them outside the lock.
 */
#include "extension/net/KWSession.h"

#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/AcceptPort.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/ISessionCore.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TCPThread2.h"
#include "platform/network/Socket.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

KWSession::KWSession(ISessionCore* core, uint64 interfaceId, IHostServiceDirectory* hostContext)
    : m_core(core)
    , m_hostContext(hostContext)
    , m_interfaceId(interfaceId)
{
    startListening();
}

// Connections are deleted outside the lock: a receive thread that waits for it would not
// end otherwise.
KWSession::~KWSession()
{
    // The accept port goes first, so that it adds no pending connection once the lists are being
    // emptied.
    m_acceptPort.reset();
    std::vector<std::unique_ptr<KWSessionRemote>> closed;
    {
        FLockGuard guard(&m_lock);
        for (std::unique_ptr<KWSessionRemote>& connection : m_connections) {
            stopConnection(*connection);
            closed.push_back(std::move(connection));
        }
        for (PendingConnection& pending : m_pending) {
            stopConnection(*pending.connection);
            closed.push_back(std::move(pending.connection));
        }
        // Deferred connections were already stopped by retire(), so they are only moved out.
        for (DeferredDeletion& deferred : m_deferred)
            closed.push_back(std::move(deferred.connection));
        m_connections.clear();
        m_pending.clear();
        m_deferred.clear();
    }
    for (std::unique_ptr<KWSessionRemote>& connection : closed)
        deleteConnection(std::move(connection));
    // A "ClosePort" still queued for this receiver must not be delivered after the session is
    // gone.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<IMessageReceiver*>(this));
}

tresult KWSession::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

// False when already listening, without a network setup, or when the port can't be opened; the
// constructor ignores the result, so a session may exist with no accept port.
bool KWSession::startListening()
{
    NetworkSetup* setup = m_core->ownNetworkSetup();
    if (m_acceptPort || !setup)
        return false;
    m_acceptPort = AcceptPort::listen(*setup->interfaces(), this, m_interfaceId);
    if (!m_acceptPort)
        return false;
    m_port = m_acceptPort->port();
    return true;
}

bool KWSession::onAccept(std::unique_ptr<platform::Socket> socket)
{
    FLockGuard guard(&m_lock);
    // At the limit the socket is refused: it is still owned by the parameter and goes with it.
    if (m_pending.size() >= size_t(kMaxPendingConnections))
        return false;
    auto connection = std::make_unique<KWSessionRemote>(m_core, m_hostContext, this);
    KWSessionRemote* opened = connection.get();
    // Pending first: the receive thread may hand over a request at once.
    m_pending.push_back({ 0, std::move(connection) });
    // The lock is still held here, so a receive thread calling claimSessionType() or dropPending()
    // waits until the opening is done.
    opened->open(std::move(socket));
    return true;
}

void KWSession::dropPending(KWSessionRemote* connection)
{
    FLockGuard guard(&m_lock);
    if (std::unique_ptr<KWSessionRemote> dropped = takePending(connection))
        retire(std::move(dropped));
}

// Called with the lock held. Ownership passes to the caller; null means the connection has already
// left the pending list, for example by expiring.
std::unique_ptr<KWSessionRemote> KWSession::takePending(KWSessionRemote* connection)
{
    auto found = std::find_if(m_pending.begin(), m_pending.end(),
        [connection](const PendingConnection& pending) { return pending.connection.get() == connection; });
    if (found == m_pending.end())
        return nullptr;
    std::unique_ptr<KWSessionRemote> taken = std::move(found->connection);
    m_pending.erase(found);
    return taken;
}

bool KWSession::claimSessionType(KWSessionRemote* connection, int32 sessionType)
{
    // Asked before the session's own lock is taken, because the core's lock comes before a
    // session's lock in the lock order.
    const bool heldElsewhere = m_core->hasOpenWorkgroupConnection(sessionType);
    FLockGuard guard(&m_lock);
    // Checked before the newcomer joins the list, so that it can't count itself as the holder.
    const bool heldHere = std::any_of(m_connections.begin(), m_connections.end(), [sessionType](const auto& held) {
        return held->sessionType() == sessionType && !held->isClosing();
    });
    std::unique_ptr<KWSessionRemote> claimed = takePending(connection);
    if (!claimed)
        return false;
    // A refused connection moves too: its close request finds it among the connections.
    m_connections.push_back(std::move(claimed));
    return !heldElsewhere && !heldHere;
}

// Unlike hasOpenConnection(), this also finds a connection that is closing. The lock ends with the
// call, so a caller that goes on to use the pointer must hold the lock itself, as sendOnRemote()
// does.
KWSessionRemote* KWSession::findRemote(int32 sessionType)
{
    FLockGuard guard(&m_lock);
    auto found = std::find_if(m_connections.begin(), m_connections.end(),
        [sessionType](const auto& held) { return held->sessionType() == sessionType; });
    return found == m_connections.end() ? nullptr : found->get();
}

bool KWSession::sendOnRemote(int32 sessionType, const std::function<bool(KWSessionRemote&)>& send)
{
    // Held through send, so the connection can't be retired meanwhile. findRemote() takes the same
    // lock again, which needs it to be re-entrant.
    FLockGuard guard(&m_lock);
    KWSessionRemote* connection = findRemote(sessionType);
    return connection && send(*connection);
}

bool KWSession::hasOpenConnection(int32 sessionType)
{
    FLockGuard guard(&m_lock);
    return std::any_of(m_connections.begin(), m_connections.end(), [sessionType](const auto& held) {
        return held->sessionType() == sessionType && !held->isClosing();
    });
}

int32 KWSession::notify(IMessage* message)
{
    if (!message || std::strcmp(message->getName(), "ClosePort") != 0)
        return 0;
    int64 sessionType = 0;
    // A message without a session type closes nothing.
    if (message->getInt("SessionType", &sessionType) == kResultOk)
        closeRemote(int32(sessionType));
    return 0;
}

bool KWSession::closeRemote(int32 sessionType)
{
    FLockGuard guard(&m_lock);
    auto found = std::find_if(m_connections.begin(), m_connections.end(),
        [sessionType](const auto& held) { return held->sessionType() == sessionType; });
    if (found == m_connections.end())
        return false;
    std::unique_ptr<KWSessionRemote> closed = std::move(*found);
    m_connections.erase(found);
    retire(std::move(closed));
    return true;
}

// Called with the lock held, after the connection has left its list. It is stopped at once but
// lives on through the countdown, so this may run on behalf of the connection's own receive thread
// without destroying it there.
void KWSession::retire(std::unique_ptr<KWSessionRemote> connection)
{
    stopConnection(*connection);
    m_deferred.push_back({ kDeletionCountdown, std::move(connection) });
}

void KWSession::stopConnection(KWSessionRemote& connection)
{
    connection.setSessionType(KWSessionRemote::kNew);
    connection.close();
}

// Call without the lock: the receive thread may need it to finish, and the wait of up to
// kReceiveStopWaitMs would then hold both up.
void KWSession::deleteConnection(std::unique_ptr<KWSessionRemote> connection)
{
    ConnectionInfo* info = connection->connectionInfo();
    if (info && info->receiveThread)
        info->receiveThread->waitDone(kReceiveStopWaitMs);
    connection.reset();
}

// Reaches only the claimed connections; pending and deferred ones are left as they are.
void KWSession::stopConnectionTicks()
{
    FLockGuard guard(&m_lock);
    for (const auto& connection : m_connections) {
        if (ConnectionInfo* info = connection->connectionInfo())
            info->stopTicks();
    }
}

void KWSession::tick()
{
    // Deletions first: a connection closed by this tick waits its full countdown.
    tickDeferredDeletions();
    tickPendingConnections();
}

void KWSession::tickPendingConnections()
{
    FLockGuard guard(&m_lock);
    for (size_t index = 0; index < m_pending.size();) {
        // Counting starts at 0, so a connection is retired on tick number kPendingTicks after it
        // was accepted: with a limit of 3, ticks one and two keep it and the third retires it.
        if (++m_pending[index].ticks < kPendingTicks) {
            ++index;
            continue;
        }
        std::unique_ptr<KWSessionRemote> expired = std::move(m_pending[index].connection);
        // The next entry slides into this index, so the index stays put.
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(index));
        retire(std::move(expired));
    }
}

void KWSession::tickDeferredDeletions()
{
    std::vector<std::unique_ptr<KWSessionRemote>> due;
    {
        FLockGuard guard(&m_lock);
        for (auto it = m_deferred.begin(); it != m_deferred.end();) {
            // Deletion comes on the tick after the countdown has reached 0: from 2, two ticks
            // lower it to 1 and 0, and the third deletes the connection.
            if (it->countdown > 0) {
                --it->countdown;
                ++it;
                continue;
            }
            due.push_back(std::move(it->connection));
            it = m_deferred.erase(it);
        }
    }
    // The lock is released by now, so a receive thread waiting for it can finish while
    // deleteConnection() waits for that thread.
    for (std::unique_ptr<KWSessionRemote>& connection : due)
        deleteConnection(std::move(connection));
}

size_t KWSession::pendingCount()
{
    FLockGuard guard(&m_lock);
    return m_pending.size();
}

size_t KWSession::deferredCount()
{
    FLockGuard guard(&m_lock);
    return m_deferred.size();
}
