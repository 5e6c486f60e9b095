#pragma once

#include "base/core/object/FObject.h"
#include "base/core/thread/FLock.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/SystemNetworkInterfaceSource.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
}
namespace platform {
class InterfaceChangeWatch;
}

class KIV_DeviceManager;
class NetworkSetup;
class RCSessionBase;

// The extension's network core: it owns the network setup with the interface list and
// dawSetup.xml, follows the system's interface changes, keeps per network interface what
// the workgroup program reaches the extension through, and holds the unit sessions through
// which every encoder reaches a unit. Made by the extension object's initialize, started on
// its first idle call, and stopped by the release of its last reference; messages for it
// are posted to its IMessageReceiver face and run on the host's main thread.
//
// Lock order: the core's lock, then a session's lock, then the interface list's lock.
class KIV_Communication : public Quillmark::FObject,
                          public Quillmark::IMessageReceiver,
                          public INetworkInterfaceFollower {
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

    // Starts the network side once, on the main thread: keeps the host context and the
    // registry, makes the network setup and follows the interfaces. Always true.
    bool startup(Quillmark::IHostServiceDirectory* hostContext, KIV_DeviceManager* deviceRegistry);

    // After the interface list was replaced: drops what belonged to interfaces that are
    // gone and takes up the new ones, under the core's lock.
    void rebuildWorkgroupSessions();
    // Makes the interface the one the workgroup program works through; false when the core
    // does not follow an interface of that id.
    bool selectInterface(Quillmark::uint64 interfaceId);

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
    // Posts "MsgCurrenttDAW" with the device role and the status to the core's message
    // group.
    void postCurrentDAW(Quillmark::int32 deviceRole, Quillmark::uint8 status);

    // INetworkInterfaceFollower
    NetworkSetup* networkSetup() override { return m_networkSetup.get(); }
    void interfacesReplaced() override;

    Quillmark::IHostServiceDirectory* hostContext() const { return m_hostContext; }
    KIV_DeviceManager* deviceRegistry() const { return m_deviceRegistry; }
    Quillmark::int16 hostProductKind() const { return m_hostProductKind; }
    Quillmark::int32 messageGroup() const { return m_messageGroup; }
    // The ids of the interfaces the core follows, in the interface list's order.
    std::vector<Quillmark::uint64> workgroupInterfaces();
    // The interface the workgroup program works through; empty while none.
    std::optional<Quillmark::uint64> currentWorkgroupInterface();

private:
    // Under the core's lock.
    bool followsInterface(Quillmark::uint64 interfaceId) const;
    // Under the core's lock: what belonged to the interface at index goes.
    void dropWorkgroupInterface(size_t index);
    Quillmark::uint8 queueOnUnitConnection(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* bytes, Quillmark::int32 length, bool useMonitor);

    Quillmark::IHostServiceDirectory* m_hostContext { nullptr };
    KIV_DeviceManager* m_deviceRegistry { nullptr };
    std::unique_ptr<NetworkSetup> m_networkSetup;
    // The interface of the current workgroup session.
    std::optional<Quillmark::uint64> m_currentWorkgroup;
    RCSessionBase* m_remoteSession { nullptr };
    RCSessionBase* m_monitorSession { nullptr };
    Quillmark::int32 m_messageGroup { 0 };
    Quillmark::FLock m_lock { "FLock" };
    Quillmark::int16 m_hostProductKind;
    // One per record of the interface list, in its order.
    std::vector<Quillmark::uint64> m_workgroupInterfaces;
    Quillmark::uint64 m_currentInterfaceId { 0 };
    std::unique_ptr<platform::InterfaceChangeWatch> m_interfaceWatch;
    INetworkInterfaceSource& m_interfaceSource;
    bool m_followSystemChanges;
};
