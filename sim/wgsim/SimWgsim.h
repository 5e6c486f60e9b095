#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Connection.h"
#include "sim/common/Presence.h"
#include "sim/common/Recorder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

// The workgroup program's side of a DAW host's workgroup session: listens for the host's
// presence (or connects to a given address), connects to the announced port, opens a
// management session and keeps it alive, or falls silent. Once the session is asked for,
// it runs the lines of a command file: announcing and withdrawing units, isolation, the
// workgroup id and nickname, identify, head-amp lists, and an interrupt session that asks
// to take over. Every presence it sees change, every message it sends and every message
// the host sends is written as a line.
class SimWgsim {
public:
    struct Settings {
        std::uint64_t workgroupId { 0x0000000000000010ull };
        std::int16_t hostRole { 0 };
        std::uint16_t presencePort { 50000 };
        std::string interface;
        // Milliseconds between keep-alives; 0 falls silent after the session opens.
        unsigned keepAliveMs { 4000 };
        // Connect to this address and port instead of waiting for a presence (an empty one
        // is refused as no address).
        std::optional<std::string> connectAddress;
        std::uint16_t connectPort { 0 };
        // The command file; none when empty.
        std::string commandsPath;
    };

    SimWgsim(Settings settings, Recorder& recorder);

    // Listens until a host announces a port, then serves its session until it closes.
    // 0 when the session ended after it opened, 1 when nothing could be opened.
    int run();

    // A presence datagram as one line.
    static std::string presenceLine(const PresenceInfo& info);
    // Why the command file could not be read to its end, which ended the session (as
    // runCommandFile says it); empty when it was, or there is none. Read after run.
    const std::string& commandsRefusal() const { return m_commandsRefusal; }

private:
    // The socket of the presence listener, joined to ff02::1; -1 on failure.
    int openPresenceSocket();
    // Waits for a presence that announces a port; the host's address text then.
    std::string awaitHost(int socket, std::uint16_t& port);
    void watchPresence(int socket);
    void serve(Connection& connection);
    // Waits, at most 2 s, until no answer came for 200 ms.
    void awaitQuietInterrupt();
    void keepAlive(Connection& connection);

    // The command file's lines, in order, until its end or the session's.
    void runCommands(Connection& connection);
    // False for a line that names no command or lacks its values.
    bool runCommand(Connection& connection, const std::string& line);
    // The message of a command that sends on the management connection; empty for the
    // other commands and for missing values.
    std::optional<Bytes> requestOf(
        const std::string& name, const std::vector<std::uint64_t>& numbers, const std::string& text) const;
    // Sends on a connection and writes the "sent" line.
    void send(Connection& connection, const Bytes& message, const std::string& what);
    // Opens the interrupt connection and reads its answers on a thread of its own.
    bool openInterrupt();
    // Writes a line of the host's and lets waiting commands see it.
    void received(const std::string& line);
    // Waits up to 10 s for a line received since the last wait that holds the text.
    bool await(const std::string& text);

    Settings m_settings;
    Recorder& m_recorder;
    std::atomic<bool> m_done { false };
    std::string m_lastPresence;
    std::string m_host;
    std::uint16_t m_port { 0 };
    std::unique_ptr<Connection> m_interrupt;
    std::thread m_interruptReader;
    std::mutex m_receivedLock;
    std::condition_variable m_receivedChanged;
    std::vector<std::string> m_received;
    std::size_t m_awaited { 0 };
    std::string m_commandsRefusal;
};

} // namespace sim
