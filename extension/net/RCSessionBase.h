#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/net/CommunicationThread.h"
#include "extension/net/ExpectedUnit.h"

#include <atomic>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <vector>

namespace Quillmark {
class FMessage;
class IHostServiceDirectory;
}

class AcceptPort;
class ISessionCore;
class KIV_DeviceManager;
class KWSession;
class KWSessionRemote;
class RCSessionRemote;
class TCPThread_Timer;

// A unit session (remote-control or monitor): the units the workgroup session said would
// come, the listening port they connect to, their connections from accepted through joined
// and attached to closed, the one-second tick that gives up units that do not join and
// destroys closed connections, and the lookups of the send path. What the receive and tick
// threads decide about a unit's ports and devices is posted as messages, to the
// communication core or to the session itself, and done on the main thread: devices are
// created, shut down and removed there, and ports closed. The concrete session calls
// shutdown first in its destructor, so that no thread calls its overrides while it is torn
// down; messages still queued for it are cancelled then.
//
// The session lock is re-entrant; it is taken after the device registry's lock and before
// the heartbeat's lock. The main thread's handlers release it before they call the
// registry.
class RCSessionBase : public CommunicationThread, public Quillmark::CmObject, public Quillmark::IMessageReceiver {
    QM_CLASS(RCSessionBase, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum Kind : Quillmark::int32 {
        kRemoteSession = 1,
        kMonitorSession = 2,
    };
    // Result codes of the answers to a join.
    static constexpr Quillmark::uint16 kJoined = 0;
    static constexpr Quillmark::uint16 kUnknownUnit = 0xA102;
    static constexpr Quillmark::uint16 kJoinTimedOut = 0xA106;
    static constexpr Quillmark::uint16 kUnitClosing = 0xA108;
    static constexpr Quillmark::uint16 kAlreadyJoined = 0xA122;
    // Session ticks a registered unit has to join all its ports.
    static constexpr Quillmark::int32 kJoinTicks = 30;
    // Connections accepted and not yet attached: at most this many, each for at most so
    // many session ticks, so that peers that never join cannot pile up.
    static constexpr Quillmark::int32 kMaxPendingConnections = 64;
    static constexpr Quillmark::int32 kPendingTicks = 5;
    // Session ticks between closing a connection and destroying it.
    static constexpr Quillmark::int32 kClosedTicks = 3;
    // Session ticks a unit asked to close has before its ports are closed by force.
    static constexpr Quillmark::int32 kCloseTicks = 10;
    // The registry's kinds of device (the rows of its factory table), by device role and
    // unit key: -1 for a role the session serves no device for.
    static constexpr Quillmark::int32 kNoDeviceKind = -1;
    // Bits of a unit's status word in the heartbeat's lists.
    static constexpr Quillmark::uint16 kStateMask = 0x7;
    static constexpr Quillmark::uint16 kStateJoined = 0x3;
    static constexpr Quillmark::uint16 kSilentBit = 0x8000;

    RCSessionBase(ISessionCore* owner, Kind kind, Quillmark::uint64 interfaceId, KWSession* workgroupSession);
    // Cancels the messages still queued for the session.
    ~RCSessionBase() override;
    RCSessionBase(const RCSessionBase&) = delete;
    RCSessionBase& operator=(const RCSessionBase&) = delete;

    // Listens on the first free port of the interface and starts the session tick; a
    // session whose port search failed keeps port 0. Called once the concrete session is
    // whole, as the listener's and the tick's threads call its overrides.
    void start();
    // Stops the session tick and the listener, closes and destroys every connection and
    // forgets the expected units; nothing is posted afterwards. Runs once.
    void shutdown();

    // Answers IMessageReceiver besides the ids of CmObject.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // The session's own messages, on the main thread: the answer to a join. Always 0.
    Quillmark::int32 notify(Quillmark::IMessage* message) override;

    // Registers a unit that is about to connect (units of other kinds are ignored) and
    // (re)starts its join countdown.
    void expectUnit(Quillmark::uint64 unitKey, Quillmark::int32 role, Quillmark::int32 registrationKind);
    // The workgroup program announced the unit: expects it and lists it in the presence as
    // announced, in one step under the session lock, so that a session being shut down or
    // deleted meanwhile takes no unit and leaves no entry behind. A unit keeps the session
    // from being deleted on an earlier request. False for a key of no unit kind and once
    // the session is shut down.
    bool announceUnit(Quillmark::uint64 unitKey, Quillmark::int32 role, Quillmark::int32 registrationKind);
    bool isExpected(Quillmark::uint64 unitKey);
    // Null when none; the unit lives while the session lock is held.
    ExpectedUnit* findExpectedByKey(Quillmark::uint64 unitKey);
    ExpectedUnit* findExpectedByRole(Quillmark::int32 role);
    bool removeExpected(Quillmark::uint64 unitKey);
    // Whether connections of the role are attached.
    bool hasRole(Quillmark::int32 role);
    // Whether an attached connection is one of a unit of that kind.
    bool hasConnectionKind(Quillmark::int32 unitKind);
    // Whether every expected port of the unit is attached and carries its device id.
    bool isUnitReady(Quillmark::uint64 unitKey);

    // The device role of the attached connection with the device id.
    bool findPeerId(Quillmark::int32 deviceId, Quillmark::int32& role);
    // The attached connection of the role with the port bit, or null. The caller holds
    // the session lock.
    RCSessionRemote* findConnection(Quillmark::int32 role, Quillmark::uint16 portBit);
    // Queues a packet, numbered, on the connection with the port bit of the unit with the
    // device id: non-zero when it was queued. With holdWake the connection's send thread is
    // woken only by wakeHeldConnections.
    Quillmark::uint8 queueOnUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit, const Quillmark::uint8* bytes,
        Quillmark::int32 length, bool holdWake = false);
    // Wakes the send threads that queueOnUnit held, of the connections still attached.
    void wakeHeldConnections();

    // Stops the tick threads of the attached connections.
    void stopConnectionTicks();
    // Closes every pending connection; they are destroyed a few ticks later.
    void dropPendingConnections();

    // A connection's join: the remote-control join (command 0) or the monitor join
    // (command 5) of the unit key on the port bit, answered on the connection.
    void joinConnection(RCSessionRemote& connection, bool monitor, Quillmark::uint64 unitKey,
        Quillmark::uint16 portBit);
    // A joined connection of the role received nothing for a while: the unit's status shows
    // it.
    void unitFellSilent(const RCSessionRemote& connection, Quillmark::int32 role, bool monitor);
    // A joined connection of the role heard nothing for the idle watch, or its unit closed
    // it: the unit's ports are closed (deleteAcceptPort).
    void connectionWentIdle(const RCSessionRemote& connection, Quillmark::int32 role);

    // Posts the message with "deviceRole", "PortRole" and "OptionValue" to the receiver,
    // to be handled on the main thread.
    void postSessionMessage(const Quillmark::char8* name, Quillmark::int32 role, Quillmark::int32 portRole,
        Quillmark::int64 option, Quillmark::IMessageReceiver* receiver);

    // CommunicationThread
    bool onAccept(std::unique_ptr<platform::Socket> socket) override;
    bool isClosing() override { return m_deleteRequested; }
    // The core is about to delete the session on its request: true, and from now on no unit
    // is announced to it, when it asked and is still empty.
    bool takeDeletion();
    // The session tick.
    void onTimer(TCPThread_Timer* timerThread) override;

    // What happens to a unit's ports, asked for by the receive, tick and session tick
    // threads, which may hold the session lock already.
    // Drops the pending connections and gives up the role's unit when none of its ports is
    // connected; asks the core to delete an empty session and to close each attached port
    // of the role (flag passed on).
    virtual void deleteAcceptPort(Quillmark::int32 role, Quillmark::int32 flag);
    // Asks the core to close the role's ports of portBits; a set flag says the unit agreed.
    virtual void closePort(Quillmark::int32 role, Quillmark::uint16 portBits, Quillmark::int32 flag);
    // Moves the pending connection to the unit's attached ones; when the unit is complete,
    // asks the owner to create its device. False when the connection is not pending, the
    // key is not expected or the unit's device exists.
    virtual bool attachConnection(RCSessionRemote* connection, Quillmark::uint64 unitKey, Quillmark::uint16 portBit);
    // Has the join of the role's port answered with the code on the main thread.
    virtual void connectReply(Quillmark::int32 role, Quillmark::uint16 portBit, Quillmark::uint16 code);
    // Starts closing the unit of the role: asks each of its attached ports to close, with
    // index bytes counting down to 0, and gives it kCloseTicks to do so. False without
    // attached ports.
    bool closeUnit(Quillmark::int32 role);

    // On the main thread, from the core's messages.
    // Creates the device of the complete unit of the role, or reuses the one registered
    // for the role, binds the unit's connections to it and starts or resumes it. False for
    // a role the session serves no device for, or when the registry makes none.
    bool onCreateDevice(Quillmark::int32 role, Quillmark::uint64 unitKey);
    // Closes the role's attached port with portBits. When it was the unit's last, the unit
    // is gone (unitGone): the workgroup program is told when flag is set, and the device is
    // shut down while the unit is still in the other session, else removed. An empty
    // session asks to be deleted. False when no such port is attached.
    bool onClosePort(Quillmark::int32 role, Quillmark::uint16 portBits, bool flag, bool& unitGone);
    // The registry's kind of device for the role and the unit key, or kNoDeviceKind: the row
    // of the registry's factory table whose roles hold the role, and of the rows that share
    // the role the one holding the key's unit kind, else the first. The monitor session
    // serves no device of a row without monitor ports.
    Quillmark::int32 deviceKindOf(Quillmark::int32 role, Quillmark::uint64 unitKey) const;

    // Set by the owner, each under the session lock; read under it.
    void setHostContext(Quillmark::IHostServiceDirectory* hostContext);
    void setDeviceRegistry(KIV_DeviceManager* deviceRegistry);
    void setWorkgroupSession(KWSession* workgroupSession);
    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_DeviceManager* deviceRegistry() const { return m_deviceRegistry; }
    KWSession* workgroupSession() const { return m_workgroupSession.get(); }
    ISessionCore* owner() const { return m_owner; }
    Kind kind() const { return m_kind; }
    Quillmark::uint64 interfaceId() const { return m_interfaceId; }
    // 0 when no port was free.
    Quillmark::int32 port() const { return m_port; }
    Quillmark::FLock& lock() { return m_lock; }

protected:
    // Under the session lock: the attached connections of the role, in joining order.
    std::vector<RCSessionRemote*> attachedConnections(Quillmark::int32 role);
    // Under the session lock: takes the attached connection of the role with the port bit
    // out of its list, closes it and keeps it until it is destroyed a few ticks later.
    bool closeAttached(Quillmark::int32 role, Quillmark::uint16 portBit);
    void setDeleteRequested() { m_deleteRequested = true; }
    // Under the session lock: the attached connection of the role with the port bit, taken
    // out of its list; null when there is none.
    std::unique_ptr<RCSessionRemote> takeAttached(Quillmark::int32 role, Quillmark::uint16 portBit);
    // Under the session lock: closes the connection and keeps it until it is destroyed a few
    // ticks later.
    void retire(std::unique_ptr<RCSessionRemote> connection);
    // Under the session lock: no attached connection and no expected unit is left.
    bool isEmpty();
    // Posts a message to the receiver for the next dispatch round; nothing once the session
    // is shut down.
    void post(Quillmark::OPtr<Quillmark::FMessage> message, Quillmark::IMessageReceiver* receiver);
    // The reports to the workgroup program, on the management connection of the session's
    // workgroup session and only when it has one: the result for the unit (remote-control
    // 1/10, monitor 16/4), that a unit's connections closed (1/14, 16/8), and the result of
    // an isolation switch of the role (16/1). False when nothing was queued.
    bool reportToWorkgroup(Quillmark::uint64 unitKey, Quillmark::uint16 code);
    bool reportUnitClosed();
    bool reportIsolation(Quillmark::uint16 result, Quillmark::int32 role);

private:
    struct PendingConnection {
        std::unique_ptr<RCSessionRemote> connection;
        Quillmark::int32 ticks { 0 };
    };
    struct ClosedConnection {
        Quillmark::int32 countdown { kClosedTicks };
        std::unique_ptr<RCSessionRemote> connection;
    };

    void openAcceptPort();
    // The unit kinds: the rows of the registry's factory table, none without a registry.
    const KIV_DeviceFactoryTable& unitKinds() const;
    // The message names of the session's kind.
    const Quillmark::char8* createDeviceMessage() const;
    const Quillmark::char8* closePortMessage() const;
    const Quillmark::char8* connectReplyMessage() const;
    const Quillmark::char8* deleteSessionMessage() const;
    // Under the session lock: an empty session asks the core, once, to delete it.
    void requestDeleteWhenEmpty();
    // Answers a join whose port already joined, and drops the connection.
    bool refuseRejoin(RCSessionRemote& connection, Quillmark::uint64 unitKey, Quillmark::uint16 portBit,
        Quillmark::uint8 answer);
    // Under the session lock: whether the connection is still pending or attached. A close
    // takes it out before its ticks stop, and its unit may be announced again meanwhile.
    bool holds(const RCSessionRemote& connection) const;
    // The steps of the session tick; the finished closed connections are handed out to be
    // destroyed without the lock.
    void tickExpectedUnits();
    void tickJoinCountdown(ExpectedUnit& unit);
    void tickCloseCountdown(ExpectedUnit& unit);
    void tickPendingConnections();
    // The line on the debugging output that says why the session gives the unit up: "deskbridge:
    // link ended: the master unit of role 32 (key ...), monitor session: WHY (TICKS); its ports close".
    void sayUnitGivenUp(const ExpectedUnit& unit, const char* why, Quillmark::int32 ticks) const;
    std::vector<std::unique_ptr<RCSessionRemote>> tickClosedConnections();

    // The heartbeat's lists of the units of the remote-control or the monitor session.
    bool heartbeatMarksClosing(Quillmark::uint64 unitKey, bool monitor);
    void setHeartbeatUnitStatus(Quillmark::int32 role, Quillmark::uint16 mask, Quillmark::uint16 bits, bool monitor);
    void removeHeartbeatUnit(Quillmark::int32 role);
    // Whether the heartbeat's list of the remote-control or the monitor session holds the
    // role.
    bool heartbeatHolds(Quillmark::int32 role, bool monitorList);
    // Under the session lock: gives up the expected unit, in the heartbeat too.
    void forgetUnit(ExpectedUnit& unit);
    // Stores the device id in the role's attached connections, and in its expected unit.
    void bindDevice(Quillmark::int32 role, Quillmark::int32 deviceId, bool created);
    // The role's device shut down or removed once its unit left this session.
    void releaseDevice(Quillmark::int32 role);
    // Calls send with the management connection of the workgroup session while that
    // session keeps it; false when there is none or send answers false.
    bool sendOnManagementConnection(const std::function<bool(KWSessionRemote&)>& send);

    ISessionCore* m_owner;
    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    KIV_DeviceManager* m_deviceRegistry { nullptr };
    Kind m_kind;
    Quillmark::uint64 m_interfaceId;
    // Held, so that a report in progress outlives the interface that goes meanwhile.
    Quillmark::IPtr<KWSession> m_workgroupSession;
    Quillmark::int32 m_port { 0 };
    std::atomic<bool> m_deleteRequested { false };
    // Written under the session lock.
    bool m_shutDown { false };
    // Under the session lock: the core took the session's request to be deleted.
    bool m_deletionTaken { false };
    Quillmark::FLock m_lock;
    std::unique_ptr<TCPThread_Timer> m_tickThread;
    // Key 0 holds the session's one listener.
    std::map<Quillmark::int32, std::vector<std::unique_ptr<AcceptPort>>> m_acceptPorts;
    // By device role, at most one connection per port bit.
    std::map<Quillmark::int32, std::vector<std::unique_ptr<RCSessionRemote>>> m_attached;
    std::vector<std::unique_ptr<ExpectedUnit>> m_expected;
    std::vector<PendingConnection> m_pending;
    std::vector<ClosedConnection> m_closed;
    // Under the session lock: the role and port bit of each connection whose wake
    // queueOnUnit held.
    std::vector<std::pair<Quillmark::int32, Quillmark::uint16>> m_heldWakes;
};
