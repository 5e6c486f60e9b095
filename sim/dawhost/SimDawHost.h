#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Connection.h"
#include "sim/common/Presence.h"
#include "sim/common/Recorder.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// A DAW host's workgroup side as the workgroup program sees it: presence with the
// session port and the announced units, the replies of its workgroup session, and a
// port on which announced units join.
class SimDawHost {
public:
    struct Settings {
        std::uint16_t modelId { 3 };
        std::uint64_t deviceId { 0 };
        std::u16string name;
        std::uint16_t unitPort { 0 };
        // Sent once a management session opens: the head-amp slot list (17/2) naming
        // slotDevice, when set, with a (slot, first receive channel) entry per pair, and
        // then, with askSlots, the slot-table request (17/1).
        std::string slotDevice;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> slots;
        bool askSlots { false };
    };

    SimDawHost(Settings settings, Recorder& recorder);

    void serveSession(std::unique_ptr<Connection> connection);
    void serveUnit(std::unique_ptr<Connection> connection);
    PresenceInfo presence(std::uint16_t sessionPort);

private:
    void answer(Connection& connection, const Bytes& frame);
    std::uint16_t announce(const Bytes& frame, bool monitor);
    void markClosing(const Bytes& frame, bool monitor);
    void markJoined(std::uint64_t unitKey, bool monitor);
    void sendSlotMessages(Connection& connection, std::uint64_t workgroupId);

    Settings m_settings;
    Recorder& m_recorder;
    std::atomic<std::uint64_t> m_workgroupId { 0 };
    std::atomic<bool> m_managementOpen { false };
    std::mutex m_lock; // guards the two lists
    std::vector<PresenceEntry> m_remoteUnits;
    std::vector<PresenceEntry> m_monitorUnits;
};

} // namespace sim
