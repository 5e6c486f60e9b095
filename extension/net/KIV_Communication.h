#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/string/String.h"
#include "base/core/thread/FLock.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/SystemNetworkInterfaceSource.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class Timer;
}
namespace platform {
class InterfaceChangeWatch;
}

class Heartbeat;
class KIV_DeviceManager;
class KWSession;
class KWSessionRemote;
class NetworkSetup;
class RCSessionBase;
class UDPThreadRx;

// The extension's network core: it owns the network setup with the interface list and
// dawSetup.xml, follows the system's interface changes, announces the host's presence and
// listens to the presence of others, keeps per network interface the workgroup session
// the workgroup program reaches the extension through, and holds the unit sessions
// through which every encoder reaches a unit. Made by the extension object's initialize, started on
// its first idle call, and stopped by the release of its last reference; messages for it
// are posted to its IMessageReceiver face and run on the host's main thread.
//
// Lock order: the core's lock, then a session's lock, then the heartbeat's lock, then the
// interface list's lock.
class KIV_Communication : public Quillmark::FObject,
                          public Quillmark::IMessageReceiver,
                          public INetworkInterfaceFollower,
                          public Quillmark::ITimerCallback {
    QM_CLASS(KIV_Communication, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // hostProductKind is one of NetworkSetup::HostProductKind. The network setup reads the
    // interfaces from source; followSystemChanges registers for the system's interface
    // changes at start.
    explicit KIV_Communication(Quillmark::int16 hostProductKind,
        INetworkInterfaceSource& source = SystemNetworkInterfaceSource::instance(), bool followSystemChanges = true);
    ~KIV_Communication() override;
    KIV_Communication(const KIV_Communication&) = delete;
    KIV_Communication& operator=(const KIV_Communication&) = delete;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // The messages posted to the core; none is handled yet (0).
    Quillmark::int32 notify(Quillmark::IMessage* message) override;

    static constexpr Quillmark::int32 kSessionTimerMs = 1000;

    // Starts the network side once, on the main thread: keeps the host context and the
    // registry, makes the network setup, the presence listener, the heartbeat and a
    // workgroup session per interface, starts the presence datagrams and follows the
    // interfaces. Always true.
    bool startup(Quillmark::IHostServiceDirectory* hostContext, KIV_DeviceManager* deviceRegistry);

    // After the interface list was replaced: drops the workgroup sessions of interfaces
    // that are gone and makes one for each new interface, under the core's lock.
    void rebuildWorkgroupSessions();
    // Makes the workgroup session of the interface the current one; false when no
    // workgroup session has that interface id.
    bool selectInterface(Quillmark::uint64 interfaceId);
    // The first workgroup session of the interface, or null. Takes no lock: callers hold
    // the core's lock.
    KWSession* findWorkgroupSession(Quillmark::uint64 interfaceId);
    // The listening port of the workgroup session of the interface; empty when it has
    // none. Safe from any thread and under the heartbeat's lock.
    std::optional<Quillmark::uint16> workgroupPort(Quillmark::uint64 interfaceId);
    // The first connection of a workgroup session that holds the interrupt session.
    KWSessionRemote* findWorkgroupConnection();
    // Whether a workgroup session holds a connection of the session type that is not
    // closing.
    bool hasOpenWorkgroupConnection(Quillmark::int32 sessionType);
    // The nickname the presence listener recorded for the unit key; empty without one.
    Quillmark::String unitNickname(Quillmark::uint64 unitKey);
    // The deferred deletions of the workgroup sessions, every kSessionTimerMs.
    void onTimer(Quillmark::Timer* timer) override;

    // The unit sessions, read under the core's lock; null while there is none. No
    // reference is added.
    RCSessionBase* remoteSession();
    RCSessionBase* monitorSession();
    // Whether the remote-control session, or else the monitor session, holds a connection
    // of a unit of that kind; false when neither exists.
    bool hasConnectionKind(Quillmark::int32 unitKind);
    // Queue a built packet on the connection with the port bit of the unit with the device
    // id, on the monitor session when useMonitor is set, else on the remote-control
    // session; reserved is ignored. The queueing result, 0 when nothing was queued.
    Quillmark::uint8 sendToUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 reserved, Quillmark::uint8 useMonitor);
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* buffer, Quillmark::int32 length, Quillmark::uint8 reserved, Quillmark::uint8 useMonitor);
    // What takes the packets for the units in place of the unit sessions: its answer is the
    // queueing result. A test seam, set while nothing is sent.
    using UnitPacketSink = std::function<Quillmark::uint8(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* bytes, Quillmark::int32 length, bool useMonitor)>;
    void setUnitPacketSink(UnitPacketSink sink) { m_unitPacketSink = std::move(sink); }
    // Posts "MsgCurrenttDAW" with the device role and the status to the core's message
    // group.
    void postCurrentDAW(Quillmark::int32 deviceRole, Quillmark::uint8 status);

    // INetworkInterfaceFollower
    NetworkSetup* networkSetup() override { return ownNetworkSetup(); }
    // The same without a virtual call, for the core's own threads: they may still run while
    // the destruction of a core (or of a class made on it) has begun.
    NetworkSetup* ownNetworkSetup() const { return m_networkSetup.get(); }
    void interfacesReplaced() override;

    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_DeviceManager* deviceRegistry() const { return m_deviceRegistry; }
    Quillmark::int16 hostProductKind() const { return m_hostProductKind; }
    Quillmark::int32 messageGroup() const { return m_messageGroup; }
    Heartbeat* heartbeat() const { return m_heartbeat.get(); }
    UDPThreadRx* presenceListener() const { return m_presenceListener.get(); }
    // The interface ids of the workgroup sessions, in the interface list's order.
    std::vector<Quillmark::uint64> workgroupInterfaces();
    // The interface of the current workgroup session; empty while none.
    std::optional<Quillmark::uint64> currentWorkgroupInterface();

private:
    // Under the core's lock: a workgroup session for the interface, appended.
    void addWorkgroupSession(Quillmark::uint64 interfaceId);
    // Under the core's lock: the session at index leaves the list, its management session
    // is shown closed and its connections stop ticking. The caller destroys it outside
    // the lock.
    Quillmark::OPtr<KWSession> dropWorkgroupSession(size_t index);
    // Copies of the session list, taken under the core's lock.
    std::vector<Quillmark::IPtr<KWSession>> workgroupSessions();
    Quillmark::uint8 queueOnUnitConnection(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* bytes, Quillmark::int32 length, bool useMonitor);

    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    KIV_DeviceManager* m_deviceRegistry { nullptr };
    std::unique_ptr<NetworkSetup> m_networkSetup;
    std::unique_ptr<UDPThreadRx> m_presenceListener;
    Quillmark::OPtr<Heartbeat> m_heartbeat;
    KWSession* m_currentWorkgroup { nullptr };
    RCSessionBase* m_remoteSession { nullptr };
    RCSessionBase* m_monitorSession { nullptr };
    Quillmark::int32 m_messageGroup { 0 };
    Quillmark::FLock m_lock { "FLock" };
    Quillmark::int16 m_hostProductKind;
    // One per interface, in the interface list's order. Changed under the core's lock and
    // the ports lock, read under either.
    std::vector<Quillmark::OPtr<KWSession>> m_workgroupSessions;
    std::mutex m_portsLock;
    Quillmark::OPtr<Quillmark::Timer> m_sessionTimer;
    Quillmark::uint64 m_currentInterfaceId { 0 };
    std::unique_ptr<platform::InterfaceChangeWatch> m_interfaceWatch;
    INetworkInterfaceSource& m_interfaceSource;
    bool m_followSystemChanges;
    UnitPacketSink m_unitPacketSink;
};
