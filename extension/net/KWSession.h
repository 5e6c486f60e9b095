#pragma once

#include "base/core/object/FObject.h"
#include "base/core/thread/FLock.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/net/CommunicationThread.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
}

class AcceptPort;
class ISessionCore;
class KWSessionRemote;

// The workgroup session of one network interface: listens on the first free TCP port of
// the interface, which the presence datagram announces, and keeps the connections of the
// workgroup program: those that have not asked for a session type yet (at most
// kMaxPendingConnections, each for kPendingTicks of the core's 1000 ms ticks, and only while
// their stream can be read as frames), those that have, and those that were closed and wait
// a few ticks to be deleted (a connection is never torn down on one of its own threads).
// Close requests reach it as the posted message "ClosePort" on the host's main thread.
//
// The lock guards the three lists; it is taken after the core's lock.
class KWSession : public Quillmark::FObject,
                  public Quillmark::IMessageReceiver,
                  public CommunicationThread {
    QM_CLASS(KWSession, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Timer ticks a closed connection waits before it is deleted, after the first.
    static constexpr Quillmark::int32 kDeletionCountdown = 3;
    static constexpr Quillmark::int32 kReceiveStopWaitMs = 1000;
    // Pending connections beyond the cap are refused; one that has asked for no session by
    // the last of its pending ticks is closed.
    static constexpr Quillmark::int32 kMaxPendingConnections = 64;
    static constexpr Quillmark::int32 kPendingTicks = 5;

    // Starts listening on the interface.
    KWSession(ISessionCore* core, Quillmark::uint64 interfaceId, Quillmark::IHostServiceDirectory* hostContext);
    // Stops the listener, then closes and deletes every connection.
    ~KWSession() override;
    KWSession(const KWSession&) = delete;
    KWSession& operator=(const KWSession&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // "ClosePort": closes the connection of the message's "SessionType". Always 0.
    Quillmark::int32 notify(Quillmark::IMessage* message) override;

    // Makes the listener on the first free port of the interface, once; false when no
    // port could be bound (the session then has no listener and port 0).
    bool startListening();
    // A new connection of the workgroup program: kept among the pending ones and opened;
    // false, which closes it, when kMaxPendingConnections are pending.
    bool onAccept(std::unique_ptr<platform::Socket> socket) override;
    // Grants the connection the session type when no connection of the extension holds
    // it open; the connection no longer counts as pending either way.
    bool claimSessionType(KWSessionRemote* connection, Quillmark::int32 sessionType);
    // The first connection with the session type; null when none. The connection lives
    // only while the session keeps it: threads other than its own use sendOnRemote.
    KWSessionRemote* findRemote(Quillmark::int32 sessionType);
    // Closes a pending connection whose stream ended (its peer closed, its socket failed, or
    // bytes came that start no frame) and defers its deletion; nothing for a connection that
    // is no longer pending. Called on the connection's receive thread.
    void dropPending(KWSessionRemote* connection);
    // Calls send with the first connection of the session type while the session's lock
    // keeps it; false when there is none or send answers false.
    bool sendOnRemote(Quillmark::int32 sessionType, const std::function<bool(KWSessionRemote&)>& send);
    // Closes the first connection with the session type and defers its deletion; false
    // when there is none.
    bool closeRemote(Quillmark::int32 sessionType);
    // Whether a connection holds the session type and is not closing.
    bool hasOpenConnection(Quillmark::int32 sessionType);
    // Stops the tick thread of every connection (the core's stop and the loss of the
    // interface).
    void stopConnectionTicks();
    // One tick of the session, every 1000 ms on the main thread: a pending connection is
    // closed on its kPendingTicks-th tick, and a closed connection deleted on the fourth
    // tick after it was closed.
    void tick();

    Quillmark::int32 port() const { return m_port; }
    Quillmark::uint64 interfaceId() const { return m_interfaceId; }
    // Counts, for the checks of the lists.
    size_t pendingCount();
    size_t deferredCount();

private:
    struct PendingConnection {
        Quillmark::int32 ticks { 0 };
        std::unique_ptr<KWSessionRemote> connection;
    };
    struct DeferredDeletion {
        Quillmark::int32 countdown { kDeletionCountdown };
        std::unique_ptr<KWSessionRemote> connection;
    };

    // Under the lock: stops the connection's threads but its receive thread, which is
    // only told to stop, and resets its session type.
    static void stopConnection(KWSessionRemote& connection);
    // Under the lock: removes the connection from the pending ones and hands it over; null
    // when it is not pending.
    std::unique_ptr<KWSessionRemote> takePending(KWSessionRemote* connection);
    // Under the lock: stops the connection and defers its deletion.
    void retire(std::unique_ptr<KWSessionRemote> connection);
    void tickPendingConnections();
    void tickDeferredDeletions();
    static void deleteConnection(std::unique_ptr<KWSessionRemote> connection);

    ISessionCore* m_core;
    std::unique_ptr<AcceptPort> m_acceptPort;
    std::vector<PendingConnection> m_pending;
    std::vector<std::unique_ptr<KWSessionRemote>> m_connections;
    std::vector<DeferredDeletion> m_deferred;
    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::FLock m_lock { "FLock" };
    Quillmark::int32 m_port { 0 };
    Quillmark::uint64 m_interfaceId;
};
