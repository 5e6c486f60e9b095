#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/Connection.h"
#include "sim/common/Recorder.h"
#include "sim/common/UnitWire.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sim {

// One TCP connection of a unit to a DAW host's unit session: it joins with the unit key
// and its port role, then numbers its own items from 1, acknowledges the host's items in
// order, sends a keep-alive item whenever it has been quiet for a while, sends items again
// on the host's request and agrees when the host closes the port. It holds the newest
// kMaxHistory items the host has not acknowledged; asked again for an older one, it records
// that and ends the link. A link that ends otherwise than by its destructor records why, as
// "link ended: ...", and tells onEnded. Its receiving does not wait for its sending (a write waits while
// the host reads nothing), except to send items again.
class UnitLink {
public:
    struct Behaviour {
        // Control items to send once the join is answered 0.
        std::uint32_t items { 0 };
        // The item of this number (1 to 65535) is numbered and kept but not sent the first
        // time; 0 for none.
        std::uint16_t dropItem { 0 };
        // Quiet time after which a keep-alive item goes; well below the host's 8 s.
        std::chrono::milliseconds keepAlive { 2000 };
        // A hardware-setup document the control connection sends in answer to the first one
        // the host sends; empty for none.
        Bytes setupDocument;
        // The folder where each hardware-setup document the host sends is written, as
        // "setup-<port role>-<n>.xml" from 1; empty to keep none.
        std::string captureFolder;
        // Called on the receiving thread, outside the link's lock, with whether the link is
        // of the monitor session, the port role and each item of the host that comes in
        // order (an item sent again is not repeated).
        std::function<void(bool monitor, std::uint8_t portRole, const VrcmItem& item)> onItem;
        // Called once, on the receiving thread, when the link ends otherwise than by its
        // destructor: what ended it (the host closed the connection, a read failed, a frame
        // that could not be read, an item asked again that is no longer held).
        std::function<void(bool monitor, std::uint8_t portRole, const std::string& why)> onEnded;
    };

    static constexpr std::size_t kMaxHistory = 4096;
    // The link's send buffer, about what a unit's stack holds on its Ethernet port: over the
    // loopback interface the system lets it grow to megabytes of items the host has not read
    // (a relay viewer's flood), which the host would then take seconds after the unit sent them.
    static constexpr int kSendBufferBytes = 65536;

    // The unit falls silent (sends nothing) while silent is set.
    UnitLink(std::unique_ptr<Connection> connection, std::uint64_t unitKey, std::uint8_t portRole, bool monitor,
        Behaviour behaviour, const std::atomic<bool>& silent, Recorder& recorder);
    // Ends the connection and its threads.
    ~UnitLink();
    UnitLink(const UnitLink&) = delete;
    UnitLink& operator=(const UnitLink&) = delete;

    // The line that says why a link ended: "link ended: port role 3 of the monitor session: WHY".
    static std::string endedLine(bool monitor, std::uint8_t portRole, const std::string& why);

    std::uint8_t portRole() const { return m_portRole; }
    bool isMonitor() const { return m_monitor; }
    // Waits until the host answered the join; true when it accepted it.
    bool awaitJoined(std::chrono::milliseconds timeout);
    // Numbers the item and sends it; false when the link is not joined or the write failed.
    bool sendItem(std::uint8_t type, const Bytes& payload);

private:
    struct SentItem {
        std::uint16_t sequence;
        std::uint8_t type;
        Bytes payload;
    };

    void receive();
    void onSessionFrame(const Bytes& frame);
    void onPacket(const Bytes& frame);
    // Sends the items once joined and keeps the link alive.
    void talk();
    // Under the lock: numbers the item and keeps it; its packet, or none for the item to drop.
    std::optional<Bytes> numbered(std::uint8_t type, const Bytes& payload);
    std::chrono::steady_clock::time_point lastSent() const;
    void resendAfter(std::uint16_t lastInOrder);
    // A hardware-setup document of the host: written to the capture folder, the first one
    // answered with the unit's own.
    void onHostSetup(const Bytes& document);
    bool send(const Bytes& bytes);
    void record(const std::string& line);
    // Records why the link ended and tells the behaviour's onEnded; outside the lock.
    void ended(const std::string& why);

    std::unique_ptr<Connection> m_connection;
    std::uint64_t m_unitKey;
    std::uint8_t m_portRole;
    bool m_monitor;
    Behaviour m_behaviour;
    const std::atomic<bool>& m_silent;
    Recorder& m_recorder;
    // Held while an item is numbered and written, before the lock.
    std::mutex m_sendLock;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_joined { false };
    bool m_stop { false };
    std::uint16_t m_outgoing { 0 };
    std::uint16_t m_lastInOrder { 0 };
    bool m_dropped { false };
    std::uint32_t m_captured { 0 };
    bool m_setupSent { false };
    // When the last frame went, in the steady clock's ticks.
    std::atomic<std::chrono::steady_clock::rep> m_lastSent;
    // The items sent and not acknowledged, newest last, bounded.
    std::deque<SentItem> m_history;
    std::thread m_receiver;
    std::thread m_talker;
};

} // namespace sim
