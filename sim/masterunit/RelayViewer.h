#pragma once

#include "sim/masterunit/PanelFrame.h"
#include "sim/masterunit/PanelRegion.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace sim {

class ViewerEncoder;

// One RFB client (a viewer) of the master unit's relay: the relay is its server (RFC 6143,
// versions 3.3, 3.7 and 3.8, security None, any true-colour pixel format, the encodings of
// ViewerEncoder) and serves it from the relay's copy of the panel, sending what changed as
// the rectangles that changed; its key and pointer events go into the tunnel, each message
// whole. A viewer that leaves with pointer buttons held has them let go where it last
// pointed, so that no press of it stays on the panel. A viewer given a refusal is told the
// reason in its handshake and closed. A viewer that reads nothing of what it was sent for
// kWriteTimeout while some of it waits for it (unreadBytes, which counts what lies in the
// viewer's own receive queue), however little that is, or leaves its handshake or a started
// message unfinished for kReadTimeout, is dropped with a trace line, which frees its place.
// One that reads, however slowly, stays and is sent fewer, later updates: one goes only when
// it was asked for and the one before went whole, holding every change since (PanelRegion),
// so what the relay holds for a viewer is one update and its changed region; one that reads
// all it was sent stays, however long it asks for nothing more. Its own threads read it and
// send it updates; the destructor ends them.
class RelayViewer {
public:
    struct Hooks {
        // Sends one client message into the tunnel; false when it cannot go.
        std::function<bool(const std::uint8_t*, std::size_t)> forward;
        std::function<void(const std::string&)> trace;
        // A served viewer left.
        std::function<void()> left;
    };
    // How long the handshake and a started message may take.
    static constexpr std::chrono::seconds kReadTimeout { 5 };
    // How long a viewer may read nothing while what it was sent waits for it.
    static constexpr std::chrono::seconds kWriteTimeout { 3 };
    // How often a viewer with bytes waiting for it is looked at: it is dropped between
    // kWriteTimeout and kWriteTimeout + kLookPeriod after its last read.
    static constexpr std::chrono::milliseconds kLookPeriod { 200 };
    // The longest cut text taken (and dropped); a longer one ends the viewer.
    static constexpr std::uint32_t kMaxCutText = 1u << 20;
    static constexpr std::uint16_t kMaxEncodings = 1024;

    // Serves socket, which the viewer owns, as viewer number index; with a refusal, tells
    // it that and ends. sessionWait bounds how long it waits for the panel's first picture.
    RelayViewer(int socket, int index, PanelFrame& frame, Hooks hooks, std::optional<std::string> refusal,
        std::chrono::milliseconds sessionWait);
    ~RelayViewer();
    RelayViewer(const RelayViewer&) = delete;
    RelayViewer& operator=(const RelayViewer&) = delete;

    // True once the viewer left or was refused; a refused viewer never counts as served.
    bool finished() const { return m_finished.load(); }
    bool refused() const { return m_refusal.has_value(); }

private:
    using Clock = std::chrono::steady_clock;

    void serve();
    // The version exchange; the minor version of the client, or 0 when it failed.
    int exchangeVersions();
    void refuse(int minor, const std::string& reason);
    bool handshake(int minor);
    bool readMessage();
    bool setPixelFormat();
    bool setEncodings();
    bool request();
    bool pointer();
    bool forwardMessage(std::uint8_t type, std::size_t rest);
    void sendLoop();
    void releaseButtons();
    // Reads count bytes; false when the viewer left, or (m_overdue set) m_deadline passed.
    bool readAll(std::uint8_t* bytes, std::size_t count);
    // Waits until the socket is readable; false once m_deadline passed.
    bool readableInTime();
    bool writeAll(const std::uint8_t* bytes, std::size_t count);
    bool writeAll(const Bytes& bytes) { return writeAll(bytes.data(), bytes.size()); }
    // Sends an update as the viewer takes it, waiting for room as long as it reads; false
    // when the viewer left, or (m_stalled set) read nothing for kWriteTimeout.
    bool sendUpdate(const std::uint8_t* bytes, std::size_t count);
    void noteSent(std::size_t count);
    // Whether the viewer had left some of what it was sent unread when last looked at.
    bool waiting() const { return m_readSeen < m_written; }
    // Looks at what the viewer has read; false when it read nothing for kWriteTimeout while
    // some of it waited.
    bool keepsReading();
    void endSession(const std::string& why);

    int m_socket;
    int m_index;
    PanelFrame& m_frame;
    Hooks m_hooks;
    std::optional<std::string> m_refusal;
    std::chrono::milliseconds m_sessionWait;
    // Under the frame's lock: the changed and the asked-for region, the viewer's encoder,
    // and whether the viewer is closing.
    PanelRegion m_dirty;
    bool m_requested { false };
    bool m_closing { false };
    std::unique_ptr<ViewerEncoder> m_encoder;
    // The reading thread's own: when what is being read must have come (none between
    // messages), whether it did not, and the last pointer event.
    Clock::time_point m_deadline { Clock::time_point::max() };
    bool m_overdue { false };
    std::uint8_t m_buttons { 0 };
    std::uint16_t m_pointerX { 0 };
    std::uint16_t m_pointerY { 0 };
    // What the viewer was sent: the bytes written to its socket (by the reading thread
    // until the sending thread starts, then by that one alone); the sending thread's record
    // of how many of them the viewer had read when last looked at, when it was last seen to
    // read (or, with nothing waiting before, was sent more), when it is to be looked at
    // next, and whether it read nothing for too long.
    std::uint64_t m_written { 0 };
    std::uint64_t m_readSeen { 0 };
    Clock::time_point m_progressAt;
    Clock::time_point m_lookAt;
    bool m_stalled { false };
    std::atomic<bool> m_finished { false };
    std::thread m_sender;
    std::thread m_reader;
};

} // namespace sim
