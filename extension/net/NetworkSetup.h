#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/net/HostUserSetting.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/SystemNetworkInterfaceSource.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace Quillmark {
class FNPath;
}

class INetworkInterfaceFollower;

// This PC's place on the LAN: the usable network interfaces, the presence protocol's UDP
// port, the host role that the workgroup program gave, and this host's identity in the
// workgroup per host product, kept in the settings file "dawSetup.xml". A change of the
// identity is written to the file at once, through a temporary file that replaces it.
class NetworkSetup {
public:
    // The host products: IUnitCommunication's kTessly and kLumbra.
    using HostProductKind = IUnitCommunication::HostProductKind;
    using enum IUnitCommunication::HostProductKind;
    static constexpr Quillmark::int32 kPresencePort = 50000;
    // A settings file larger than this is not read (a line on the debugging output names
    // it), nor written over.
    static constexpr Quillmark::int64 kMaxSettingsFileSize = 65536;

    // Reads the settings file and the interfaces, and derives the device id and a default
    // nickname from the first interface. Never fails.
    NetworkSetup(INetworkInterfaceFollower* core, Quillmark::int16 hostProductKind,
        INetworkInterfaceSource& source = SystemNetworkInterfaceSource::instance());
    // Writes changes that could not be written before.
    ~NetworkSetup();
    NetworkSetup(const NetworkSetup&) = delete;
    NetworkSetup& operator=(const NetworkSetup&) = delete;

    // The setting of the host product kind; null when there is none.
    HostUserSetting* currentSetting();
    // The setting kept under a host product kind; null for other kinds.
    HostUserSetting* setting(Quillmark::int32 hostProductKind);

    // Reads the settings file into the settings; false when it cannot be opened.
    bool readSettings();
    // Writes the settings file; false when it cannot be written, the old file then kept.
    bool writeSettings();
    // The device id from the first interface, and the default nickname when there is none.
    // True when it changed the current setting.
    bool initIdentity();

    // The handler of the system's interface-change notice, with the owner of the network
    // setup as context: re-reads the interfaces and, when the list was replaced, lets the
    // owner follow.
    static void onInterfaceChange(INetworkInterfaceFollower* context);

    // The file's path in the user's settings folder.
    static Quillmark::OPtr<Quillmark::FNPath> settingsPath();

    NetworkInterfaceList* interfaces() { return m_interfaces.get(); }
    Quillmark::int32 udpPort() const { return m_udpPort; }
    // The device role that the open management session gave this host; -1 while none.
    Quillmark::int16 hostRole() const { return m_hostRole; }
    void setHostRole(Quillmark::int16 role) { m_hostRole = role; }
    INetworkInterfaceFollower* core() const { return m_core; }
    Quillmark::int16 hostProductKind() const { return m_hostProductKind; }
    const Quillmark::String& hostProductName() const { return m_hostProductName; }

private:
    friend class HostUserSetting;

    // Makes a change of a setting under the settings lock and stores it in the file.
    void changeSetting(const std::function<void()>& change);
    // Under the settings lock.
    bool writeSettingsLocked();
    bool initIdentityLocked();

    Quillmark::int32 m_udpPort { kPresencePort };
    std::unique_ptr<NetworkInterfaceList> m_interfaces;
    std::atomic<Quillmark::int16> m_hostRole { IUnitCommunication::kNoHostRole };
    INetworkInterfaceFollower* m_core;
    std::map<Quillmark::int32, std::unique_ptr<HostUserSetting>> m_hostSettings;
    Quillmark::int16 m_hostProductKind;
    Quillmark::String m_hostProductName;
    // Guards the settings' values and the writing of the file: the values change on
    // network threads.
    mutable std::mutex m_settingsLock;
    // Set when a change could not be written yet.
    bool m_unsaved { false };
};
