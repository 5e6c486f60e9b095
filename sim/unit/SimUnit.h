#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Connection.h"
#include "sim/common/Presence.h"
#include "sim/common/Recorder.h"
#include "sim/unit/UnitLink.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// A console unit as the workgroup program sees it: presence datagrams, a TCP port for
// sessions, the replies to the workgroup requests, and the joins to a DAW host that
// the link requests ask for.
class SimUnit {
public:
    struct Settings {
        std::uint16_t modelId { 48 };
        std::uint64_t deviceId { 0 };
        std::u16string name;
        bool refuse { false };
        std::size_t ledDataLength { 4 };
        // Interface index for link-local DAW host addresses; 0 for none.
        std::uint32_t linkScope { 0 };
        // Where a firmware update request's file is fetched to (with curl over TFTP);
        // empty: the request fails.
        std::string fetchFolder;
        // What the unit's connections to a DAW host do once joined.
        UnitLink::Behaviour link;
    };

    SimUnit(Settings settings, Recorder& recorder);

    // Runs a session connection until the peer closes it.
    void serve(std::unique_ptr<Connection> connection);
    PresenceInfo presence(std::uint16_t tcpPort) const;
    // Records "silent" or "awake" when the unit's silence changes.
    void setSilent(bool silent);
    bool isSilent() const { return m_silent.load(); }
    // Opens a connection per port role of the unit's kind to a DAW host's unit session and
    // joins it; 0, or the failure code when a connection could not be made, which failure
    // (when given) then names.
    std::uint16_t joinDaw(const std::string& address, std::uint16_t port, bool monitor, std::string* failure = nullptr);
    // Waits until the host answered every join made so far; true when it accepted them all.
    bool awaitJoined(std::chrono::milliseconds timeout);
    // joinDaw, then awaitJoined within timeout: why the unit did not join, empty once it did.
    std::string joinDawAwaited(const std::string& address, std::uint16_t port, bool monitor,
        std::chrono::milliseconds timeout);
    // Sends an item on the connection of the port role to the remote-control or monitor
    // session; false when there is none or it is not joined.
    bool sendItem(bool monitor, std::uint8_t portRole, std::uint8_t type, const Bytes& payload);

private:
    void answer(Connection& connection, const Bytes& frame);
    // A link request of the workgroup program: the DAW host's address at 36, port at 52.
    std::uint16_t joinDawOf(const Bytes& frame, bool monitor);
    Bytes resultReply(std::uint8_t category, std::uint8_t command, std::uint16_t result) const;
    Bytes sessionReply(std::uint8_t command, std::uint16_t result) const;
    Bytes ledCalibration() const;
    // A firmware update request: fetches the file, then reports a status and the end.
    void updateFirmware(Connection& connection, const Bytes& frame);
    bool fetch(const std::string& address, std::uint16_t port, const std::string& name);

    Settings m_settings;
    Recorder& m_recorder;
    std::atomic<std::uint64_t> m_workgroupId { 0 };
    std::atomic<bool> m_managementOpen { false };
    std::atomic<bool> m_silent { false };
    std::mutex m_joinLock;
    std::vector<std::unique_ptr<UnitLink>> m_links;
};

} // namespace sim
