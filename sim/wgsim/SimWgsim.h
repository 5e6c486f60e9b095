#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Connection.h"
#include "sim/common/Presence.h"
#include "sim/common/Recorder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace sim {

// The workgroup program's side of a DAW host's workgroup session: listens for the host's
// presence, connects to the announced port, opens a management session and keeps it
// alive, or falls silent. Every presence state it sees change and every message the
// host sends is written as a line.
class SimWgsim {
public:
    struct Settings {
        std::uint64_t workgroupId { 0x0000000000000010ull };
        std::int16_t hostRole { 0 };
        std::uint16_t presencePort { 50000 };
        std::string interface;
        // Milliseconds between keep-alives; 0 falls silent after the session opens.
        unsigned keepAliveMs { 4000 };
    };

    SimWgsim(Settings settings, Recorder& recorder);

    // Listens until a host announces a port, then serves its session until it closes.
    // 0 when the session ended after it opened, 1 when nothing could be opened.
    int run();

    // A presence datagram as one line.
    static std::string presenceLine(const PresenceInfo& info);
    // A message of the host as one line: "answer CATEGORY/COMMAND" and its fields.
    static std::string answerLine(const Bytes& frame);

private:
    // The socket of the presence listener, joined to ff02::1; -1 on failure.
    int openPresenceSocket();
    // Waits for a presence that announces a port; the host's address text then.
    std::string awaitHost(int socket, std::uint16_t& port);
    void watchPresence(int socket);
    void serve(Connection& connection);

    Settings m_settings;
    Recorder& m_recorder;
    std::atomic<bool> m_done { false };
    std::uint16_t m_lastState { 0xFFFF };
};

} // namespace sim
