#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/device/encode/IUnitCommunication.h"

#include <functional>
#include <optional>

class Heartbeat;
class KWSessionRemote;
class NetworkSetup;
class RCSession;
class RCSessionBase;

// The communication core as its workgroup sessions, their connections and the unit
// sessions reach it: its network setup and heartbeat, the workgroup sessions it holds per
// interface, the unit sessions it makes and keeps, and its message face, to which they post
// what runs on the main thread. The unit sessions hand it to the devices they create as
// their unit communication. The core implements it; the sessions keep a plain pointer, as
// the core outlives them.
class ISessionCore : public Quillmark::IMessageReceiver, public IUnitCommunication {
public:
    // Posted by a workgroup connection that the workgroup program asked for the head-amp
    // connection list: the bridge to the head-amp module is used on the main thread only.
    static constexpr const Quillmark::char8* kHeadAmpStatusMessage = "MsgHeadAmpStatus";

    // The core's network setup, null before its start; safe from the core's threads.
    virtual NetworkSetup* ownNetworkSetup() const = 0;
    // The core's presence datagram, null before its start.
    virtual Heartbeat* heartbeat() const = 0;
    // The listening port of the workgroup session of the interface; empty when it has
    // none. Safe from any thread and under the heartbeat's lock.
    virtual std::optional<Quillmark::uint16> workgroupPort(Quillmark::uint64 interfaceId) = 0;
    // Makes the workgroup session of the interface the current one; false when no
    // workgroup session has that interface id.
    virtual bool selectInterface(Quillmark::uint64 interfaceId) = 0;
    // Whether a workgroup session holds a connection of the session type that is not
    // closing.
    virtual bool hasOpenWorkgroupConnection(Quillmark::int32 sessionType) = 0;
    // Calls send with the first connection of a workgroup session that holds the interrupt
    // session; false when there is none or send answers false.
    virtual bool sendOnInterruptConnection(const std::function<bool(KWSessionRemote&)>& send) = 0;
    // The management session is gone: the presence shows no session and the host role is
    // given up.
    virtual void endManagementSession() = 0;
    // Makes the unit session of its kind for the interface and starts it; false when one
    // exists already.
    virtual bool createRemoteSession(Quillmark::uint64 interfaceId) = 0;
    virtual bool createMonitorSession(Quillmark::uint64 interfaceId) = 0;
    // The remote-control session, and the monitor or the remote-control session as the
    // session core; null while there is none. The caller holds a reference.
    virtual Quillmark::IPtr<RCSession> remoteSession() = 0;
    virtual Quillmark::IPtr<RCSessionBase> unitSession(bool monitor) = 0;
    // Posts "MsgCurrenttDAW" with the device role and the status to the core's message
    // group.
    virtual void postCurrentDAW(Quillmark::int32 deviceRole, Quillmark::uint8 status) = 0;
    // The network setup as the unit sessions search their ports on it; null before the
    // core's start.
    virtual NetworkSetup* networkSetup() = 0;

protected:
    ~ISessionCore() = default;
};
