#pragma once

#include "extension/net/CommunicationThread.h"
#include "extension/protocol/UnitFrames.h"

#include <atomic>
#include <memory>
#include <vector>

class ConnectionInfo;
class KIV_DeviceManager;
class RCSessionBase;

// One TCP connection of a console unit: its threads, its send path, which numbers the
// items of every packet and keeps them until they are acknowledged, the unit's join of
// its session, and its handling of the frames the unit sends once it has joined:
// acknowledgements, items in order, gaps that ask for the missing items again, requests
// to send items again and the closing of ports. A joined connection that hears nothing
// from its unit for 12 s has the unit's ports closed.
class RCSessionRemote : public CommunicationThread {
public:
    enum State : Quillmark::int32 {
        kNew = 0,
        kJoinedRemote = 1,
        kJoinedMonitor = 2,
    };
    // Ticks of 200 ms without a send after which a keep-alive item goes (on the next).
    static constexpr Quillmark::int32 kKeepAliveTicks = 10;
    // The items a connection skips while it awaits one that the unit left out, at most: half
    // the numbers of its items.
    static constexpr Quillmark::int32 kMaxSkippedWhileAwaiting = 32767;
    // Ticks after which a pending resend request is repeated (on the next).
    static constexpr Quillmark::int32 kResendRetryTicks = 3;
    // Quiet ticks after which the unit's status shows it silent (8 s), and after which its
    // ports are closed (12 s).
    static constexpr Quillmark::int32 kSilentTicks = 40;
    static constexpr Quillmark::int32 kIdleTicks = 60;
    // A join and a close read the unit key at 20 to 27 and the port role after it.
    static constexpr Quillmark::int32 kJoinLength = UnitFrames::kPortRoleOffset + 1;
    // The system's receive buffer of the unit's socket. What the unit sends while the host
    // reads none of it (the panel's tunnel waits for the framebuffer server) waits on the
    // unit's side: left to grow, the buffer took megabytes of a relay viewer's input, so
    // that the unit's own requests behind it waited seconds after the input ended.
    static constexpr Quillmark::int32 kReceiveBufferBytes = 65536;

    // A connection of the session, which joins and attaches it; null for none.
    explicit RCSessionRemote(RCSessionBase* session = nullptr);
    // Sets the closing flag, stops the threads and frees the connection's record.
    ~RCSessionRemote() override;

    // Opens the connection on an accepted socket: its send queue, its receive, send and
    // tick threads and its record; starts receiving. False when it was opened before.
    bool open(std::unique_ptr<platform::Socket> socket);
    // Lets the send thread send what is queued and ends it, stops the tick thread, and
    // closes the socket; the receive thread ends with the object.
    void close();
    // Stops the tick thread and waits for it.
    void stopTicks();

    // A new connection's frame is its join; a joined connection's is parsed.
    bool onFrame(TCPThread2* reader, const Quillmark::uint8* bytes, Quillmark::int32 length) override;
    bool isClosing() override { return m_closing.load(); }
    // A joined connection whose unit closed it says so on the debugging output and has its
    // idle watch end it at the next tick, so that the unit can join again at once.
    void onStreamEnded(TCPThread2* reader, StreamEnd end) override;
    // Sends the keep-alive item after kKeepAliveTicks quiet ticks, watches for a silent
    // unit and repeats a pending resend request; only once the connection has joined.
    void onTimer(TCPThread_Timer* timerThread) override;

    // Queues a copy of a packet; false for an empty one.
    bool queuePacket(const std::vector<Quillmark::uint8>& buffer, bool sequenced);
    // Queues a copy of a frame. A sequenced packet has its items numbered, the number of
    // the last item received in order written as its acknowledgement, and its items kept
    // for resending; numbering and queueing of one packet do not interleave with another's.
    // False when the connection is not open or the packet is malformed; also when the
    // unacknowledged items or the queue would grow past their bounds, which closes the
    // connection (the peer stopped acknowledging or reading). Without wake the send thread
    // is not woken for it (TxQueue::add) until wakeSender.
    bool sendPacket(const Quillmark::uint8* bytes, Quillmark::int32 length, bool sequenced, bool wake = true);
    // Wakes the send thread for what sendPacket queued without waking it.
    void wakeSender();
    // Queues the VRSM frame of a command with the code in its code or index field, and
    // the unit key and port role of the connection in the close commands.
    bool sendSessionFrame(Quillmark::uint16 code, Quillmark::uint8 command);
    // A frame on a connection that has joined: session commands and packets of items.
    bool parse(const Quillmark::uint8* bytes, Quillmark::int32 length);

    // The connection's side of attaching it to a unit session: the registry its items go
    // to, and the unit's identity.
    void attach(KIV_DeviceManager* deviceRegistry, Quillmark::uint64 unitKey, Quillmark::int32 deviceRole,
        Quillmark::uint16 portBit);
    void setState(State state) { m_state.store(state); }
    State state() const { return m_state.load(); }
    ConnectionInfo* connectionInfo() const { return m_info.get(); }

private:
    // VRSM command 0 or 5 of a new connection, handed to the session.
    bool join(const Quillmark::uint8* bytes, Quillmark::int32 length);
    bool parseSessionFrame(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // VRSM command 2 or 7: agreed at once, and the port named in it is closed.
    bool closeRequested(const Quillmark::uint8* bytes, Quillmark::int32 length);
    bool parsePacket(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // Numbers the items of a packet and keeps them; under the history's lock.
    bool numberItems(std::vector<Quillmark::uint8>& packet);
    bool sendResendRequest();
    // The peer stopped acknowledging or reading: a line on the debugging output says why,
    // the socket is closed, the session ends the connection.
    void fail(const char* why);
    // The line on the debugging output that says why the unit's connection ends: "deskbridge:
    // link ended: port role 3 of the master unit of role 32 (key ...), monitor session: WHY".
    void sayEnded(const char* why) const;
    // Skips the packet's last count items while an item is awaited; past
    // kMaxSkippedWhileAwaiting in all, the connection ends (fail). True.
    bool skipWhileAwaiting(Quillmark::int32 count);
    // Hands one item to the unit's device.
    void deliverItem(const Quillmark::uint8* item, Quillmark::int32 length);
    // Counts a quiet tick: the unit shows silent at kSilentTicks; at kIdleTicks the ticks
    // stop and the session closes the unit's ports.
    void watchIdle(TCPThread_Timer* timerThread);

    RCSessionBase* m_session;
    std::unique_ptr<ConnectionInfo> m_info;
    std::atomic<bool> m_closing { false };
    KIV_DeviceManager* m_deviceRegistry { nullptr };
    std::atomic<State> m_state { kNew };
    // The number awaited after a gap, while a resend is pending, and (the receive thread's)
    // the items skipped meanwhile.
    std::atomic<Quillmark::uint16> m_awaitedSequence { 0 };
    std::atomic<bool> m_resendPending { false };
    Quillmark::int32 m_skippedWhileAwaiting = 0;
    // Set when the unit joins; and when it closed the connection, which the idle watch then
    // ends at once.
    std::atomic<bool> m_idleWatch { false };
    std::atomic<bool> m_peerClosed { false };
    // The packet being numbered and sent and its items, under the history's lock.
    std::vector<Quillmark::uint8> m_outgoing;
    std::vector<UnitFrames::Item> m_outgoingItems;
};
