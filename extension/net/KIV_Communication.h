#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/string/String.h"
#include "base/core/thread/FLock.h"
#include "extension/device/HeadAmpConnection.h"
#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/ISessionCore.h"
#include "extension/net/SystemNetworkInterfaceSource.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Quillmark {
class FMessage;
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
class ModalNotification;
class MonitorSession;
class NetworkSetup;
class RCSession;
class RCSessionBase;
class UDPThreadRx;

// The extension's network core: it owns the network setup with the interface list and
// dawSetup.xml, follows the system's interface changes, announces the host's presence and
// listens to the presence of others, keeps per network interface the workgroup session
// the workgroup program reaches the extension through, and holds the unit sessions
// through which every encoder reaches a unit. Made by the extension object's initialize, started on
// its first idle call, and stopped by the release of its last reference; messages for it
// are posted to its IMessageReceiver face and run on the host's main thread. The sessions
// and their connections reach it as ISessionCore, the devices as IUnitCommunication.
//
// Lock order: the core's lock, then a session's lock, then the heartbeat's lock, then the
// interface list's lock.
class KIV_Communication : public Quillmark::FObject,
                          public ISessionCore,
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

    // The bitmap of the identify splash in the skin.
    static constexpr const Quillmark::char8* kIdentifyBitmap = "kwm_indentify_splash";
    // The splash goes by itself after this long.
    static constexpr Quillmark::int32 kIdentifySplashMs = 5000;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // The messages posted to the core by the sessions, on the main thread: the identify
    // splash, the unit sessions' devices, ports and deletion, and the fader strips' head-amp
    // channels. Other messages are ignored; always 0.
    Quillmark::int32 notify(Quillmark::IMessage* message) override;
    // The entries of "MsgZelk8Connection": as many as its count says and it holds.
    static std::vector<HeadAmpConnection> readHeadAmpConnections(Quillmark::FMessage& message);

    static constexpr Quillmark::int32 kSessionTimerMs = 1000;

    // Starts the network side once, on the main thread: keeps the host context and the
    // registry, makes the network setup, the presence listener, the heartbeat and a
    // workgroup session per interface, starts the presence datagrams and follows the
    // interfaces; with a host context, the head-amp accessor manager (released as the core
    // goes) starts waiting for the head-amp module. Always true.
    bool startup(Quillmark::IHostServiceDirectory* hostContext, KIV_DeviceManager* deviceRegistry);

    // After the interface list was replaced: drops the workgroup sessions of interfaces
    // that are gone, under the core's lock, and makes one for each new interface.
    void rebuildWorkgroupSessions();
    // Makes the workgroup session of the interface the current one; false when no
    // workgroup session has that interface id.
    bool selectInterface(Quillmark::uint64 interfaceId) final;
    // The first workgroup session of the interface, or null. Takes no lock: callers hold
    // the core's lock.
    KWSession* findWorkgroupSession(Quillmark::uint64 interfaceId);
    // The listening port of the workgroup session of the interface; empty when it has
    // none. Safe from any thread and under the heartbeat's lock.
    std::optional<Quillmark::uint16> workgroupPort(Quillmark::uint64 interfaceId) final;
    // Calls send with the first connection of a workgroup session that holds the interrupt
    // session, or with the management connection of the current workgroup session, while
    // that session keeps it; false when there is none or send answers false.
    bool sendOnInterruptConnection(const std::function<bool(KWSessionRemote&)>& send) final;
    bool sendOnManagementConnection(const std::function<bool(KWSessionRemote&)>& send);
    // The management session is gone: the presence shows no session (and no silence) and
    // the host role is given up.
    void endManagementSession() final;
    // Whether a workgroup session holds a connection of the session type that is not
    // closing.
    bool hasOpenWorkgroupConnection(Quillmark::int32 sessionType) final;
    // The nickname the presence listener recorded for the unit key; empty without one.
    Quillmark::String unitNickname(Quillmark::uint64 unitKey);
    Quillmark::String unitName(Quillmark::uint64 unitKey) override { return unitNickname(unitKey); }
    Quillmark::String currentInterfaceAddress() override;
    // The ticks of the workgroup sessions (their pending connections and deferred
    // deletions), every kSessionTimerMs.
    void onTimer(Quillmark::Timer* timer) override;

    // Makes the unit session of its kind for the interface, with the current workgroup
    // session, and starts it; false when one exists already.
    bool createRemoteSession(Quillmark::uint64 interfaceId) final;
    bool createMonitorSession(Quillmark::uint64 interfaceId) final;
    // The unit sessions, read under the core's lock; null while there is none. The caller
    // holds a reference, so that a session deleted on the main thread meanwhile stays whole
    // while it is used.
    Quillmark::IPtr<RCSession> remoteSession() final;
    Quillmark::IPtr<MonitorSession> monitorSession();
    // The monitor or the remote-control session, as the session core; null when none.
    Quillmark::IPtr<RCSessionBase> unitSession(bool monitor) final;
    // Whether the remote-control session, or else the monitor session, holds a connection
    // of a unit of that kind; false when neither exists.
    bool hasConnectionKind(Quillmark::int32 unitKind) override;
    // Queue a built packet on the connection with the port bit of the unit with the device
    // id, on the monitor session when useMonitor is set, else on the remote-control
    // session; reserved is ignored. The queueing result, 0 when nothing was queued.
    Quillmark::uint8 sendToUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 reserved, Quillmark::uint8 useMonitor) override;
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* buffer, Quillmark::int32 length, Quillmark::uint8 reserved,
        Quillmark::uint8 useMonitor) override;
    // The calling thread's send batch: the unit sessions hold the wakes of the connections
    // it queues on, and its outermost end wakes them. A thread keeps a batch on one core
    // at a time.
    bool beginSendBatch() override;
    void endSendBatch() override;
    // Posts "MsgCurrenttDAW" with the device role and the status to the core's message
    // group.
    void postCurrentDAW(Quillmark::int32 deviceRole, Quillmark::uint8 status) final;

    // INetworkInterfaceFollower and ISessionCore
    NetworkSetup* networkSetup() override { return ownNetworkSetup(); }
    // The core's own setup, for its sessions and their threads. The core's answers to its
    // sessions are final, so that its own calls of them are no virtual calls.
    NetworkSetup* ownNetworkSetup() const final { return m_networkSetup.get(); }
    void interfacesReplaced() override;

    // IUnitCommunication: the host role of the network setup, the workgroup id of its
    // current setting, a message on the management connection, the modal watch's state,
    // the remote-control and monitor sessions' views of a unit, and the network setup's
    // host product.
    Quillmark::int16 hostRole() override;
    Quillmark::uint64 workgroupId() override;
    Quillmark::uint16 hostProduct() override;
    bool sendManagementMessage(Quillmark::uint8 category, Quillmark::uint8 command,
        const std::vector<Quillmark::uint8>& payload) override;
    bool isModal() const override;
    bool isUnitReady(Quillmark::uint64 unitKey) override;
    bool isUnitReadyOnMonitor(Quillmark::uint64 unitKey) override;
    // The device registry's name for the host's audio driver; empty before the start.
    Quillmark::String ioUnitDriverName() override;

    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_DeviceManager* deviceRegistry() const { return m_deviceRegistry; }
    Quillmark::int16 hostProductKind() const { return m_hostProductKind; }
    Quillmark::int32 messageGroup() const { return m_messageGroup; }
    Heartbeat* heartbeat() const final { return m_heartbeat.get(); }
    UDPThreadRx* presenceListener() const { return m_presenceListener.get(); }
    // The interface ids of the workgroup sessions, in the interface list's order.
    std::vector<Quillmark::uint64> workgroupInterfaces();
    // The interface of the current workgroup session; empty while none.
    std::optional<Quillmark::uint64> currentWorkgroupInterface();

protected:
    // Ends the core's threads and sessions and leaves its message group, once; the
    // destructor calls it. The sessions' threads call the core through ISessionCore, so a
    // class made on the core calls it first in its own destructor: they end before that
    // class's part of the core goes.
    void shutdown();
    // Keeps the started session as the remote-control or the monitor session, by its kind,
    // linked to the current workgroup session; false, and the session stays the caller's,
    // when one of that kind is kept already. Under the core's lock.
    bool keepUnitSession(Quillmark::OPtr<RCSessionBase>& session);

private:
    // A workgroup session for each interface that has none, made without the core's lock
    // and appended under it.
    void addWorkgroupSessions(const std::vector<Quillmark::uint64>& interfaceIds);
    // Under the core's lock: the session at index leaves the list, its management session
    // is shown closed and its connections stop ticking. The caller destroys it outside
    // the lock.
    Quillmark::OPtr<KWSession> dropWorkgroupSession(size_t index);
    // Copies of the session list, taken under the core's lock.
    std::vector<Quillmark::IPtr<KWSession>> workgroupSessions();
    // Under the core's lock: the unit sessions that exist reach the workgroup program
    // through this workgroup session (none when null).
    void linkUnitSessions(KWSession* workgroupSession);
    Quillmark::uint8 queueOnUnitConnection(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* bytes, Quillmark::int32 length, bool useMonitor);
    // Starts the new session and keeps it, unless a session of its kind exists.
    bool createUnitSession(Quillmark::OPtr<RCSessionBase> session);
    // Deletes the unit session of the kind when it asked for it.
    void deleteUnitSession(bool monitor);
    // Lets the head-amp accessor bridge send the head-amp connection list.
    void sendHeadAmpStatus();
    void createDevice(bool monitor, Quillmark::FMessage& message);
    void closeUnitPort(bool monitor, Quillmark::FMessage& message);
    // Shows the skin's identify bitmap centred in a popup that goes by itself, in place of
    // the one shown before.
    void showIdentifySplash();
    // Gives the fader strips the head-amp channels of the list, through the device registry.
    void assignHeadAmpChannels(const std::vector<HeadAmpConnection>& connections);

    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    KIV_DeviceManager* m_deviceRegistry { nullptr };
    std::unique_ptr<NetworkSetup> m_networkSetup;
    std::unique_ptr<UDPThreadRx> m_presenceListener;
    Quillmark::OPtr<Heartbeat> m_heartbeat;
    KWSession* m_currentWorkgroup { nullptr };
    Quillmark::OPtr<RCSessionBase> m_remoteSession;
    Quillmark::OPtr<RCSessionBase> m_monitorSession;
    Quillmark::OPtr<ModalNotification> m_modalWatcher;
    Quillmark::int32 m_messageGroup { 0 };
    Quillmark::FLock m_lock { "FLock" };
    Quillmark::int16 m_hostProductKind;
    // One per interface, in the interface list's order. Changed under the core's lock and
    // the ports lock, read under either.
    std::vector<Quillmark::OPtr<KWSession>> m_workgroupSessions;
    std::mutex m_portsLock;
    Quillmark::OPtr<Quillmark::Timer> m_sessionTimer;
    std::unique_ptr<platform::InterfaceChangeWatch> m_interfaceWatch;
    INetworkInterfaceSource& m_interfaceSource;
    bool m_followSystemChanges;
    // Set under the core's lock as the core ends.
    bool m_ending { false };
};
