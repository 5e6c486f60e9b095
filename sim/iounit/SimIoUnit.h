#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Presence.h"
#include "sim/common/Recorder.h"
#include "sim/common/UnitWire.h"
#include "sim/unit/SimUnit.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

// I/O racks joined to a DAW host's remote-control session, one connection each on port
// role 0. Rack i has the device role 96 + i and the unit key kFirstRackKey + i << 16 with
// its model in the low 16 bits: 80, 81 or 82 for a rack, 83 (0x53) for the MADI and Dante
// interface, which its session names "MADI and Dante interface N". Every hardware-setup
// document the host sends a rack is written to its capture folder; each direct-monitoring
// item (item type 1 whose payload starts 04) is written there too, as it came, and traced as
// a route batch with its records or as the close command; a batch of more than 256 records
// is traced as such. The racks send nothing of their own but keep-alive items and, when
// asked, their presence datagrams.
class SimIoUnit {
public:
    struct Settings {
        // One rack per model, in order.
        std::vector<std::uint16_t> models { 80 };
        // Rack i writes its documents as DIR/rack-<i>/setup-0-<n>.xml; none when empty.
        std::string captureFolder;
        std::chrono::milliseconds awaitTimeout { 10000 };
        // Where the sessions' own events go (joins, frames); nowhere when empty.
        std::string sessionRecord;
        // Rack i's name in its presence (its Dante name to the host); "I/O rack N" or "MADI
        // and Dante interface N" beyond the list.
        std::vector<std::u16string> names;
    };

    static constexpr std::uint16_t kFirstDeviceRole = 96;
    static constexpr std::size_t kMaxRacks = 8;
    static constexpr std::uint64_t kFirstRackKey = 0x0011223344550000ull;

    // The models must be I/O units (80 to 83), at most kMaxRacks of them.
    static bool validModels(const std::vector<std::uint16_t>& models);
    static std::uint64_t unitKey(std::size_t index, std::uint16_t model);

    SimIoUnit(Settings settings, Recorder& trace);

    // Joins every rack to the remote-control session at the port and waits for the answers;
    // false when a connection failed or the host refused, which the trace and failure (when
    // given) then say.
    bool join(const std::string& address, std::uint16_t port, std::string* failure = nullptr);
    // Sends every rack's presence datagram, which names it.
    void sendPresence(PresenceSender& sender);

private:
    void onHostItem(std::size_t rack, const VrcmItem& item);
    // Writes a direct-monitoring payload as DIR/rack-<i>/zvdm-<n>.bin, n counting from 1.
    void captureCommand(std::size_t rack, const Bytes& payload);

    Settings m_settings;
    Recorder& m_trace;
    Recorder m_sessionRecord;
    std::vector<std::unique_ptr<SimUnit>> m_racks;
    // The links deliver items from their own threads.
    std::mutex m_captureLock;
    std::vector<std::size_t> m_commandsCaptured;
};

} // namespace sim
