/*
 * Runs one connection of a unit to its host with two threads: a receiver that reads frames and
 * reacts to them, and a talker that waits for the join answer, sends the configured items and then
 * keep-alives. They share the join, stop and numbering state under m_lock and signal its changes
 * through m_wake. sendItem numbers an item and keeps it in m_history, from which resendAfter
 * repeats it until the host acknowledges it. Where both locks are needed, m_sendLock is taken
 * before m_lock.
 */
#include "sim/unit/UnitLink.h"

#include <algorithm>
#include <fstream>

namespace sim {

namespace {

// Each answer is its command's number plus one: 0 to 3 serve the remote-control session, 5 to 8
// the monitor session. kResend is common to both and has no answer of its own here.
constexpr std::uint8_t kJoinRemote = 0;
constexpr std::uint8_t kJoinRemoteAnswer = 1;
constexpr std::uint8_t kCloseRemote = 2;
constexpr std::uint8_t kCloseRemoteAnswer = 3;
constexpr std::uint8_t kJoinMonitor = 5;
constexpr std::uint8_t kJoinMonitorAnswer = 6;
constexpr std::uint8_t kCloseMonitor = 7;
constexpr std::uint8_t kCloseMonitorAnswer = 8;
constexpr std::uint8_t kResend = 10;

} // namespace

UnitLink::UnitLink(std::unique_ptr<Connection> connection, std::uint64_t unitKey, std::uint8_t portRole,
    bool monitor, Behaviour behaviour, const std::atomic<bool>& silent, Recorder& recorder)
    : m_connection(std::move(connection))
    , m_unitKey(unitKey)
    , m_portRole(portRole)
    , m_monitor(monitor)
    , m_behaviour(behaviour)
    , m_silent(silent)
    , m_recorder(recorder)
    , m_lastSent(std::chrono::steady_clock::now().time_since_epoch().count())
{
    m_connection->limitSendBuffer(kSendBufferBytes);
    send(vrsmFrame({ monitor ? kJoinMonitor : kJoinRemote, 0, unitKey, portRole, 0 }));
    // The threads start last: they use the members built above, and the join must be written ahead
    // of anything they send.
    m_receiver = std::thread([this] { receive(); });
    m_talker = std::thread([this] { talk(); });
}

UnitLink::~UnitLink()
{
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    // m_wake does not reach a receiver waiting in readFrame, so the connection is shut down before
    // the joins.
    m_connection->shutdown();
    m_receiver.join();
    m_talker.join();
}

void UnitLink::record(const std::string& line)
{
    m_recorder.line("link " + std::to_string(m_portRole) + " " + line);
}

bool UnitLink::send(const Bytes& bytes)
{
    // sendItem has already numbered and kept the item by now, so one swallowed by silence leaves a
    // gap that the host can have filled after the unit wakes.
    if (m_silent.load())
        return false;
    m_lastSent = std::chrono::steady_clock::now().time_since_epoch().count();
    return m_connection->write(bytes);
}

void UnitLink::receive()
{
    std::string why;
    while (std::optional<Bytes> frame = m_connection->readFrame(&why)) {
        // Frames are still read but have no effect: an item that comes during silence does not
        // move m_lastInOrder, so the host must send it again before later ones count.
        if (m_silent.load())
            continue;
        if (parseVrsm(*frame))
            onSessionFrame(*frame);
        else if (parseVrcp(*frame))
            onPacket(*frame);
    }
    record("closed");
    bool endedHere = false;
    {
        std::lock_guard lock(m_lock);
        // Stopped already: the destructor ended the link, or this side said why it ended it.
        endedHere = m_stop;
        // Read and set under one lock, so that the reason is told once. The wake-up frees a talker
        // or an awaitJoined still waiting for a join answer.
        m_stop = true;
        m_wake.notify_all();
    }
    if (!endedHere)
        ended(why);
}

std::string UnitLink::endedLine(bool monitor, std::uint8_t portRole, const std::string& why)
{
    return "link ended: port role " + std::to_string(portRole) + " of the "
        + (monitor ? "monitor" : "remote-control") + " session: " + why;
}

void UnitLink::ended(const std::string& why)
{
    m_recorder.line(endedLine(m_monitor, m_portRole, why));
    if (m_behaviour.onEnded)
        m_behaviour.onEnded(m_monitor, m_portRole, why);
}

void UnitLink::onSessionFrame(const Bytes& bytes)
{
    // Dereferenced untested because receive calls this only for bytes that parseVrsm has just
    // accepted.
    VrsmFrame frame = *parseVrsm(bytes);
    const bool closing = frame.command == kCloseRemote || frame.command == kCloseMonitor;
    record("vrsm " + std::to_string(frame.command) + " " + std::to_string(frame.code)
        + (closing ? " index " + std::to_string(frame.index) : std::string()));
    switch (frame.command) {
    case kJoinRemoteAnswer:
    case kJoinMonitorAnswer: {
        std::lock_guard lock(m_lock);
        // A refusal wakes the waiters too, but their condition stays false: awaitJoined goes on to
        // its timeout or the link's end.
        m_joined = frame.code == 0;
        m_wake.notify_all();
        return;
    }
    case kCloseRemote:
    case kCloseMonitor:
        // This only agrees to the close. m_stop stays as it is, and the link ends when reading
        // ends.
        send(vrsmFrame({ frame.command == kCloseRemote ? kCloseRemoteAnswer : kCloseMonitorAnswer, 0, 0, 0, 0 }));
        return;
    case kResend:
        resendAfter(frame.code);
        return;
    }
}

void UnitLink::onPacket(const Bytes& bytes)
{
    VrcpPacket packet = *parseVrcp(bytes);
    std::string line = "vrcp " + std::to_string(packet.acknowledged);
    // Points into packet.items, which must stay unchanged until the last loop below is done.
    std::vector<const VrcmItem*> inOrder;
    {
        std::lock_guard lock(m_lock);
        // With m_lastInOrder at 7, a packet of 7, 8 and 10 passes on 8 alone: 7 is a repeat, and
        // 10 counts only when it comes again after 9. The cast turns 65536 into 0, so the order
        // continues across the wrap.
        for (const VrcmItem& item : packet.items) {
            line += " " + std::to_string(item.sequence);
            // Only items in order count.
            if (item.sequence != std::uint16_t(m_lastInOrder + 1))
                continue;
            m_lastInOrder = item.sequence;
            inOrder.push_back(&item);
        }
        // The host has the items up to the one it acknowledges.
        auto acknowledged = std::find_if(m_history.begin(), m_history.end(),
            [&packet](const SentItem& sent) { return sent.sequence == packet.acknowledged; });
        // Items 5, 6 and 7 with 6 acknowledged leave 7. A number not in the history, such as a
        // repeated acknowledgement, removes nothing.
        if (acknowledged != m_history.end())
            m_history.erase(m_history.begin(), acknowledged + 1);
    }
    record(line);
    // Outside m_lock, because onHostSetup can call sendItem, which takes that lock itself.
    for (const VrcmItem* item : inOrder) {
        if (item->type == kHostSetupItem)
            onHostSetup(item->payload);
    }
    if (!m_behaviour.onItem)
        return;
    for (const VrcmItem* item : inOrder)
        m_behaviour.onItem(m_monitor, m_portRole, *item);
}

void UnitLink::onHostSetup(const Bytes& document)
{
    if (!m_behaviour.captureFolder.empty()) {
        const std::string path = m_behaviour.captureFolder + "/setup-" + std::to_string(m_portRole) + "-"
            + std::to_string(++m_captured) + ".xml";
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(document.data()), std::streamsize(document.size()));
        file.close();
        record("setup " + path);
    }
    if (m_portRole == kControlPortRole && !m_behaviour.setupDocument.empty() && !m_setupSent) {
        // Set before sending, so a later document gets no answer even if this send fails. Only the
        // receiving thread touches this flag and m_captured, hence no lock.
        m_setupSent = true;
        sendItem(kUnitSetupItem, m_behaviour.setupDocument);
    }
}

void UnitLink::resendAfter(std::uint16_t lastInOrder)
{
    // After the items sent before it, and before the next.
    std::lock_guard sending(m_sendLock);
    std::unique_lock lock(m_lock);
    const std::uint16_t asked = std::uint16_t(lastInOrder + 1);
    auto first = std::find_if(
        m_history.begin(), m_history.end(), [asked](const SentItem& sent) { return sent.sequence == asked; });
    // An item sent and no longer held cannot come again: the host would wait for it, and
    // skip what follows, for good. The link ends instead.
    if (first == m_history.end() && asked != std::uint16_t(m_outgoing + 1)) {
        // Set before the shutdown, so that receive finds the link already stopped and does not
        // tell a second reason.
        m_stop = true;
        m_wake.notify_all();
        lock.unlock();
        m_connection->shutdown();
        ended("the host asks again for item " + std::to_string(asked) + ", which is no longer held");
        return;
    }
    // If the host asks for 11 when 10 was the last item, the loop adds nothing and the packet
    // carries only the acknowledgement.
    VrcpPacket packet;
    packet.acknowledged = m_lastInOrder;
    for (auto item = first; item != m_history.end(); ++item)
        packet.items.push_back({ item->type, item->sequence, item->payload });
    // The write may wait for the host, so m_lock is released first. m_sendLock stays held, which
    // keeps a newer item from overtaking the repeated ones.
    lock.unlock();
    send(vrcpPacket(packet));
}

bool UnitLink::awaitJoined(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_lock);
    return m_wake.wait_for(lock, timeout, [this] { return m_joined || m_stop; }) && m_joined && !m_stop;
}

bool UnitLink::sendItem(std::uint8_t type, const Bytes& payload)
{
    // Numbered and written in one go, so that the items go in their order; the write, which
    // waits while the host reads nothing, holds no lock that the receiving thread takes.
    std::lock_guard sending(m_sendLock);
    std::optional<Bytes> packet;
    {
        std::lock_guard lock(m_lock);
        if (!m_joined || m_stop)
            return false;
        packet = numbered(type, payload);
    }
    // An item held back by dropItem counts as sent: the result is true.
    return !packet || send(*packet);
}

std::optional<Bytes> UnitLink::numbered(std::uint8_t type, const Bytes& payload)
{
    VrcpPacket packet;
    packet.acknowledged = m_lastInOrder;
    packet.items.push_back({ type, ++m_outgoing, payload });
    // Kept before the drop test, so that the dropped item can be sent when the host asks for it.
    m_history.push_back({ m_outgoing, type, payload });
    if (m_history.size() > kMaxHistory)
        m_history.pop_front();
    // Numbers wrap from 65535 to 0, which is a number like any other: 0 drops nothing.
    if (m_behaviour.dropItem != 0 && m_outgoing == m_behaviour.dropItem && !m_dropped) {
        m_dropped = true;
        return std::nullopt;
    }
    return vrcpPacket(packet);
}

std::chrono::steady_clock::time_point UnitLink::lastSent() const
{
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_lastSent.load()));
}

void UnitLink::talk()
{
    {
        std::unique_lock lock(m_lock);
        m_wake.wait(lock, [this] { return m_joined || m_stop; });
    }
    // The last payload byte is the index modulo 256: index 256 carries 0 again.
    for (std::uint32_t index = 0; index < m_behaviour.items; ++index)
        sendItem(kControlItem, { 0, 0, m_portRole, std::uint8_t(index) });
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            if (m_wake.wait_until(lock, lastSent() + m_behaviour.keepAlive, [this] { return m_stop; }))
                return;
        }
        // The deadline was fixed before the wait, and other sends may have moved it. With 2000 ms,
        // a frame at 0 and another at 1500, the wait ends at 2000, finds 3500 not reached and
        // waits again.
        if (std::chrono::steady_clock::now() >= lastSent() + m_behaviour.keepAlive) {
            sendItem(kKeepAliveItem, {});
            // A silent unit sends nothing; it tries again a period later.
            m_lastSent = std::chrono::steady_clock::now().time_since_epoch().count();
        }
    }
}

} // namespace sim
