#include "base/core/tests/ThreadTestSupport.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/CommunicationThread.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/net/TCPThread.h"
#include "extension/net/TCPThread2.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/net/TCPThread_client.h"
#include "extension/net/TransportClock.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/net/tests/LoopbackPeer.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace Quillmark;
using Bytes = LoopbackPeer::Bytes;
using ThreadTestSupport::waitFor;

namespace {

constexpr uint64 kLoopbackId = 0x0000AABBCCDDEEFFull;
constexpr uint64 kUnitKey = 0x0011223344550030ull;

// Every period runs 20 times faster.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override { TransportClock::setDivisor(20); }
    void TearDown() override { TransportClock::setDivisor(1); }
};

// A session that keeps the sockets its listener accepts.
class AcceptingSession : public CommunicationThread {
public:
    bool onAccept(std::unique_ptr<platform::Socket> socket) override
    {
        std::lock_guard<std::mutex> guard(lock);
        sockets.push_back(std::move(socket));
        return true;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> guard(lock);
        return sockets.size();
    }
    std::mutex lock;
    std::vector<std::unique_ptr<platform::Socket>> sockets;
};

// A connection that records the frames it is given.
class RecordingConnection : public CommunicationThread {
public:
    bool onFrame(TCPThread2*, const uint8* bytes, int32 length) override
    {
        std::lock_guard<std::mutex> guard(lock);
        frames.emplace_back(bytes, bytes + length);
        return true;
    }
    std::vector<Bytes> received()
    {
        std::lock_guard<std::mutex> guard(lock);
        return frames;
    }
    std::mutex lock;
    std::vector<Bytes> frames;
};

// A frame of that total length; a total below 8 still gets its 8 bytes of envelope.
Bytes frameOf(const char* magic, uint32 total)
{
    Bytes frame(std::max<uint32>(total, 8), 0x5A);
    std::copy(magic, magic + 4, frame.begin());
    UnitFrames::set32(frame.data() + 4, total);
    return frame;
}

bool connectTo(platform::Socket& client, int32 port)
{
    std::optional<platform::Endpoint6> target = platform::resolveListeningEndpoint6("::1", uint16(port));
    return target && client.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0) && client.connect6(*target);
}

} // namespace

// Each listener takes the first free port from 51000 of its interface and hands over
// what it accepts; an interface that the list does not know gives no listener.
TEST_F(TransportTest, ListenersTakeTheFirstFreePorts)
{
    FixedInterfaceSource source;
    source.addLoopback(kLoopbackId);
    NetworkInterfaceList interfaces(source);
    ASSERT_TRUE(interfaces.build());
    AcceptingSession session;

    TCPThread unknown(interfaces, &session);
    EXPECT_FALSE(unknown.listenOnFirstFreePort(kLoopbackId + 1));
    EXPECT_EQ(unknown.port(), 0);
    EXPECT_EQ(unknown.portText(), "0");

    TCPThread first(interfaces, &session);
    ASSERT_TRUE(first.listenOnFirstFreePort(kLoopbackId));
    TCPThread second(interfaces, &session);
    ASSERT_TRUE(second.listenOnFirstFreePort(kLoopbackId));
    EXPECT_GE(first.port(), TCPThread::kFirstPort);
    EXPECT_GT(second.port(), first.port());
    EXPECT_LE(second.port(), TCPThread::kLastPort);
    EXPECT_EQ(second.portText(), std::to_string(second.port()));

    first.start();
    platform::Socket client;
    ASSERT_TRUE(connectTo(client, first.port()));
    EXPECT_TRUE(waitFor([&] { return session.count() == 1; }));
}

// The frame reader: unknown magic loses only its 4 bytes; a length below 8 or above the
// cap closes the connection without allocating; a frame cut by the peer's close is lost.
TEST_F(TransportTest, FrameReaderCutsTheStreamAndRefusesBadLengths)
{
    struct Case {
        const char* what;
        Bytes stream;
        std::vector<int32> results;
        size_t frames;
    };
    Bytes unknownThenFrame { 'V', 'M', 'D', 'P' };
    Bytes valid = frameOf("VRSM", 24);
    unknownThenFrame.insert(unknownThenFrame.end(), valid.begin(), valid.end());
    Bytes half = frameOf("VRCP", 40);
    half.resize(20);
    std::vector<Case> cases = {
        { "VMDP then a frame", unknownThenFrame, { TCPThread2::kUnknownMagic, 24 }, 1 },
        { "three kinds", [] {
             Bytes all = frameOf("VKWP", 12);
             for (const char* magic : { "VRSM", "VRCP" }) {
                 Bytes next = frameOf(magic, 8);
                 all.insert(all.end(), next.begin(), next.end());
             }
             return all;
         }(),
            { 12, 8, 8 }, 3 },
        { "length 5", frameOf("VRSM", 5), { TCPThread2::kFailed, TCPThread2::kFailed }, 0 },
        { "length 2^31", [] {
             Bytes frame = frameOf("VRCP", 8);
             UnitFrames::set32(frame.data() + 4, 0x80000000u);
             return frame;
         }(),
            { TCPThread2::kFailed, TCPThread2::kFailed }, 0 },
        { "length just over 1 MiB", [] {
             Bytes frame = frameOf("VRCP", 8);
             UnitFrames::set32(frame.data() + 4, TCPThread2::kMaxFrameLength + 1);
             return frame;
         }(),
            { TCPThread2::kFailed }, 0 },
        { "half a frame, then the peer closes", half, { TCPThread2::kPeerClosed }, 0 },
    };
    for (const Case& c : cases) {
        LoopbackPeer link;
        ASSERT_TRUE(link.isConnected());
        RecordingConnection connection;
        TxQueue queue("reader");
        std::shared_ptr<platform::Socket> socket = link.takeAccepted();
        TCPThread2 reader(socket, &connection, queue);
        ASSERT_TRUE(link.write(c.stream));
        link.peer().close();
        std::vector<int32> results;
        for (size_t index = 0; index < c.results.size(); ++index)
            results.push_back(reader.readFramedMessage());
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(connection.received().size(), c.frames) << c.what;
    }
}

// The 1 MiB cap itself is accepted.
TEST_F(TransportTest, FrameReaderTakesAFrameOfTheCap)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    RecordingConnection connection;
    TxQueue queue("cap");
    TCPThread2 reader(link.takeAccepted(), &connection, queue);
    reader.start();
    ASSERT_TRUE(link.write(frameOf("VRCP", TCPThread2::kMaxFrameLength)));
    EXPECT_TRUE(waitFor([&] { return connection.received().size() == 1; }));
}

namespace {

// A unit connection that has joined, over ::1, and the unit's side of it.
class JoinedConnection {
public:
    JoinedConnection()
    {
        if (!link.isConnected() || !remote.open(link.takeAccepted()))
            return;
        // Items are handed to the device registry only when the connection has one.
        remote.attach(&registry, kUnitKey, 64, 2);
        remote.setState(RCSessionRemote::kJoinedRemote);
    }

    // The next frame, skipping keep-alive packets.
    std::optional<Bytes> nextFrame()
    {
        for (;;) {
            std::optional<Bytes> frame = link.readFrame();
            if (!frame || !isKeepAlive(*frame))
                return frame;
        }
    }
    static bool isKeepAlive(const Bytes& frame)
    {
        return frame.size() == 32 && UnitFrames::hasMagic(frame.data(), "VRCP") && frame[16 + 9] == 0;
    }
    bool sendItems(uint16 count)
    {
        Bytes packet;
        UnitFrames::writeVrcpHeader(36, 20, 1, packet);
        packet.resize(36, 7);
        for (uint16 index = 0; index < count; ++index)
            if (!remote.queuePacket(packet, true))
                return false;
        return true;
    }

    LoopbackPeer link;
    // Without devices: items reach it and find none.
    KIV_DeviceManager registry { nullptr, nullptr };
    RCSessionRemote remote;
};

} // namespace

// Items are numbered from 1 per connection; a packet acknowledges the last item received
// in order; a received acknowledgement drops the items up to it from the history.
TEST_F(TransportTest, NumberingAndAcknowledgements)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    ASSERT_TRUE(unit.sendItems(2));
    std::optional<Bytes> first = unit.nextFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(LoopbackFrames::sequences(*first), (std::vector<uint16> { 1 }));
    EXPECT_EQ(UnitFrames::get16(first->data() + 8), 0);
    EXPECT_EQ(LoopbackFrames::sequences(*unit.nextFrame()), (std::vector<uint16> { 2 }));

    ASSERT_TRUE(unit.link.write(LoopbackFrames::packet(1, { { 1, 1, 4 }, { 2, 2, 0 }, { 3, 3, 1 } })));
    ConnectionInfo* info = unit.remote.connectionInfo();
    EXPECT_TRUE(waitFor([&] { return info->lastReceivedSequence.load() == 3; }));
    EXPECT_EQ(info->history.count(), 1);
    ASSERT_TRUE(unit.sendItems(1));
    std::optional<Bytes> third = unit.nextFrame();
    ASSERT_TRUE(third);
    EXPECT_EQ(LoopbackFrames::sequences(*third), (std::vector<uint16> { 3 }));
    EXPECT_EQ(UnitFrames::get16(third->data() + 8), 3);
}

// Items 6 and 7 after item 4 bring a resend request for 4, repeated every 4 ticks, until
// item 5 arrives; nothing of the packets in between counts.
TEST_F(TransportTest, GapAsksForTheMissingItemsAgain)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    ASSERT_TRUE(unit.link.write(LoopbackFrames::packet(0, { { 1, 1, 0 }, { 1, 2, 0 }, { 1, 3, 0 }, { 1, 4, 0 } })));
    ASSERT_TRUE(unit.link.write(LoopbackFrames::packet(0, { { 1, 6, 0 }, { 1, 7, 0 } })));
    for (int repeat = 0; repeat < 3; ++repeat) {
        std::optional<Bytes> request = unit.nextFrame();
        ASSERT_TRUE(request);
        EXPECT_EQ(*request, UnitFrames::sessionFrame(UnitFrames::kResendRequest, 4, 0, 0));
    }
    ConnectionInfo* info = unit.remote.connectionInfo();
    EXPECT_EQ(info->lastReceivedSequence.load(), 4);
    ASSERT_TRUE(unit.link.write(LoopbackFrames::packet(0, { { 1, 7, 0 } })));
    ASSERT_TRUE(unit.link.write(LoopbackFrames::packet(0, { { 1, 5, 0 }, { 1, 6, 0 }, { 1, 7, 0 } })));
    EXPECT_TRUE(waitFor([&] { return info->lastReceivedSequence.load() == 7; }));
    // The request stops: from now on only keep-alive packets come.
    while (!unit.link.staysQuiet(300)) {
        std::optional<Bytes> frame = unit.link.readFrame();
        ASSERT_TRUE(frame);
        if (!JoinedConnection::isKeepAlive(*frame))
            EXPECT_EQ(*frame, UnitFrames::sessionFrame(UnitFrames::kResendRequest, 4, 0, 0)) << "one in flight";
        else
            break;
    }
}

// A resend request for 2 sends one packet with the stored items 3 to 5.
TEST_F(TransportTest, ResendRequestSendsTheItemsAfterIt)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    ASSERT_TRUE(unit.sendItems(5));
    std::vector<Bytes> sent;
    for (int index = 0; index < 5; ++index)
        sent.push_back(*unit.nextFrame());
    ASSERT_TRUE(unit.link.write(LoopbackFrames::resendRequest(2)));
    std::optional<Bytes> again = unit.nextFrame();
    ASSERT_TRUE(again);
    EXPECT_EQ(UnitFrames::get16(again->data() + 10), 3);
    EXPECT_EQ(LoopbackFrames::sequences(*again), (std::vector<uint16> { 3, 4, 5 }));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(Bytes(again->begin() + 16 + 20 * index, again->begin() + 36 + 20 * index),
            Bytes(sent[size_t(2 + index)].begin() + 16, sent[size_t(2 + index)].end()));
}

// Quiet for 11 ticks, the connection sends a keep-alive item numbered like any other.
TEST_F(TransportTest, KeepAliveAfterElevenQuietTicks)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    ASSERT_TRUE(unit.sendItems(1));
    ASSERT_TRUE(unit.link.readFrame());
    std::optional<Bytes> keepAlive = unit.link.readFrame();
    ASSERT_TRUE(keepAlive);
    ASSERT_TRUE(JoinedConnection::isKeepAlive(*keepAlive));
    EXPECT_EQ(UnitFrames::get32(keepAlive->data() + 16 + 4), 16u);
    EXPECT_EQ(LoopbackFrames::sequences(*keepAlive), (std::vector<uint16> { 2 }));
}

// A new connection refuses frames until it has joined; one that never joins sends nothing.
TEST_F(TransportTest, NewConnectionIsQuiet)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    RCSessionRemote remote;
    ASSERT_TRUE(remote.open(link.takeAccepted()));
    EXPECT_FALSE(remote.onFrame(nullptr, LoopbackFrames::resendRequest(0).data(), 24));
    EXPECT_TRUE(link.staysQuiet(TransportClock::period(3000)));
}

// A peer that never acknowledges has its connection closed when the history is full.
TEST_F(TransportTest, UnacknowledgedHistoryOverflowClosesTheConnection)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    EXPECT_FALSE(unit.sendItems(SentItemHistory::kMaxRecords + 1));
    EXPECT_TRUE(unit.remote.isClosing());
    Bytes sink(65536);
    int got = 1;
    while (got > 0)
        got = unit.link.peer().receive(sink.data(), int(sink.size()));
    EXPECT_EQ(got, 0) << "the peer sees the end of the connection";
}

// Closing sends what is still queued before the send thread ends.
TEST_F(TransportTest, CloseSendsWhatIsQueued)
{
    JoinedConnection unit;
    ASSERT_TRUE(unit.link.isConnected());
    ASSERT_TRUE(unit.sendItems(50));
    unit.remote.close();
    size_t items = 0;
    while (std::optional<Bytes> frame = unit.link.readFrame())
        items += JoinedConnection::isKeepAlive(*frame) ? 0 : 1;
    EXPECT_EQ(items, 50u);
}

// The send thread sends what waited for it and what comes later in their order, byte for
// byte, however many buffers it takes at once.
TEST_F(TransportTest, TheSendThreadSendsTheQueuedBytesInTheirOrder)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    std::shared_ptr<platform::Socket> accepted = link.takeAccepted();
    TxQueue queue("sender");
    Bytes expected;
    const auto add = [&queue, &expected](size_t length, uint8 first) {
        Bytes buffer(length);
        for (size_t index = 0; index < length; ++index)
            buffer[index] = uint8(first + index);
        expected.insert(expected.end(), buffer.begin(), buffer.end());
        return queue.add(buffer.data(), int32(buffer.size()));
    };
    for (size_t length : { 1, 552, 0, 7, 70000 })
        ASSERT_TRUE(add(length, uint8(length)));
    {
        TCPThread_client sender(queue, accepted);
        sender.start();
        ASSERT_TRUE(add(552, 3));
        ASSERT_TRUE(add(12, 4));
    }
    accepted->close();
    Bytes received;
    Bytes chunk(65536);
    for (int got = 1; got > 0;) {
        got = link.peer().receive(chunk.data(), int(chunk.size()));
        if (got > 0)
            received.insert(received.end(), chunk.begin(), chunk.begin() + got);
    }
    EXPECT_EQ(received, expected);
}

// A queue that writes through sends while the peer's buffers have room; once the socket
// takes only part of a buffer, the rest and everything after waits for the send thread,
// which sends it in order.
TEST_F(TransportTest, WritingThroughHandsWhatTheSocketRefusesToTheSendThread)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    std::shared_ptr<platform::Socket> accepted = link.takeAccepted();
    TxQueue queue("through");
    queue.writeThrough(accepted);
    Bytes expected;
    const auto add = [&queue, &expected](uint8 first) {
        Bytes buffer(1000);
        for (size_t index = 0; index < buffer.size(); ++index)
            buffer[index] = uint8(first + index);
        expected.insert(expected.end(), buffer.begin(), buffer.end());
        return queue.add(buffer.data(), int32(buffer.size()));
    };
    // Nobody reads yet: the buffers go out until the socket is full.
    for (uint8 first = 0; queue.isEmpty(); ++first) {
        ASSERT_TRUE(add(first));
        ASSERT_LT(expected.size(), size_t(64) << 20);
    }
    size_t writtenThrough = expected.size() - 1000;
    ASSERT_TRUE(add(7));
    ASSERT_TRUE(add(9));
    {
        TCPThread_client sender(queue, accepted);
        sender.start();
        ASSERT_TRUE(add(11));
        const std::optional<Bytes> received = link.read(expected.size());
        ASSERT_TRUE(received);
        EXPECT_GT(writtenThrough, 0u);
        EXPECT_EQ(*received, expected);
    }
}

// The buffers whose wake is held are not written through: the wake hands them all to the
// send thread, which takes them in their order; the waking thread writes nothing. Once they
// are written, a buffer added with its wake is written through at once again.
TEST_F(TransportTest, HeldBuffersGoToTheSendThreadTogetherAtTheWake)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    std::shared_ptr<platform::Socket> accepted = link.takeAccepted();
    TxQueue queue("held");
    queue.writeThrough(accepted);
    for (int batch = 0; batch < 2; ++batch) {
        const Bytes first { 1, 2, 3 };
        const Bytes second { 4, 5 };
        const Bytes third { 6 };
        ASSERT_TRUE(queue.add(first.data(), int32(first.size()), false));
        ASSERT_TRUE(queue.add(second.data(), int32(second.size()), false));
        ASSERT_TRUE(queue.add(third.data(), int32(third.size()), false));
        EXPECT_FALSE(queue.event().waitTimeout(0)) << "the wake is held";
        queue.wake();
        EXPECT_TRUE(link.staysQuiet(0)) << "the waking thread writes nothing";
        EXPECT_TRUE(queue.event().waitTimeout(0)) << "the send thread is woken";
        TxQueue::Buffer taken;
        queue.takeAllJoined(taken);
        EXPECT_EQ(taken, (Bytes { 1, 2, 3, 4, 5, 6 }));
        queue.writeDone();
        const Bytes alone { 7 };
        ASSERT_TRUE(queue.add(alone.data(), int32(alone.size())));
        EXPECT_TRUE(queue.isEmpty()) << "a buffer with its wake is written at once";
        EXPECT_EQ(link.read(alone.size()), alone);
    }
}

// Producers on several threads add while the send thread runs and the peer reads slowly
// through small buffers, so that buffers go out written through, partly written through and
// by the send thread: every buffer arrives whole, each producer's in the order added.
TEST_F(TransportTest, BuffersWrittenThroughKeepTheirOrderUnderContention)
{
    constexpr int kProducers = 4;
    constexpr uint32 kBuffersEach = 400;
    constexpr size_t kHeader = 9;
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    std::shared_ptr<platform::Socket> accepted = link.takeAccepted();
    ASSERT_TRUE(accepted->setOption(platform::Socket::Option::SendBufferSize, 16384));
    ASSERT_TRUE(link.peer().setOption(platform::Socket::Option::ReceiveBufferSize, 131072));
    // A buffer: producer, sequence, length, then bytes that tell both.
    const auto bufferOf = [](uint8 producer, uint32 sequence) {
        Bytes buffer(kHeader + 1 + (sequence * 613 + producer * 97) % 3000);
        buffer[0] = producer;
        UnitFrames::set32(buffer.data() + 1, sequence);
        UnitFrames::set32(buffer.data() + 5, uint32(buffer.size()));
        for (size_t index = kHeader; index < buffer.size(); ++index)
            buffer[index] = uint8(producer * 31 + sequence + index);
        return buffer;
    };
    Bytes received;
    std::thread reader([&link, &received] {
        Bytes chunk(65536);
        for (int got = 1, reads = 0; got > 0; ++reads) {
            got = link.peer().receive(chunk.data(), int(chunk.size()));
            if (got > 0)
                received.insert(received.end(), chunk.begin(), chunk.begin() + got);
            if (reads % 4 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    TxQueue queue("contended");
    queue.writeThrough(accepted);
    {
        TCPThread_client sender(queue, accepted);
        sender.start();
        std::vector<std::thread> producers;
        for (int producer = 0; producer < kProducers; ++producer)
            producers.emplace_back([&queue, &bufferOf, producer] {
                for (uint32 sequence = 0; sequence < kBuffersEach; ++sequence) {
                    Bytes buffer = bufferOf(uint8(producer), sequence);
                    ASSERT_TRUE(queue.add(buffer.data(), int32(buffer.size())));
                    if (sequence % 8 == 0)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
        for (std::thread& producer : producers)
            producer.join();
    }
    accepted->close();
    reader.join();

    std::vector<uint32> nextOf(kProducers, 0);
    size_t at = 0;
    while (at + kHeader <= received.size()) {
        uint8 producer = received[at];
        ASSERT_LT(producer, kProducers) << "at byte " << at;
        uint32 sequence = UnitFrames::get32(received.data() + at + 1);
        ASSERT_EQ(sequence, nextOf[producer]) << "producer " << int(producer);
        Bytes expected = bufferOf(producer, sequence);
        ASSERT_LE(at + expected.size(), received.size());
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), received.begin() + at)) << "at byte " << at;
        at += expected.size();
        ++nextOf[producer];
    }
    EXPECT_EQ(at, received.size());
    EXPECT_EQ(nextOf, std::vector<uint32>(kProducers, kBuffersEach));
}

namespace {

class CountingTarget : public CommunicationThread {
public:
    void onTimer(TCPThread_Timer*) override { ticks.fetch_add(1); }
    std::atomic<int> ticks { 0 };
};

} // namespace

// A reader made without a handler refuses each frame, and its tick thread ticks nothing.
TEST_F(TransportTest, ReaderWithoutHandlerAnswersFailed)
{
    LoopbackPeer link;
    ASSERT_TRUE(link.isConnected());
    TxQueue queue("orphan");
    TCPThread2 reader(link.takeAccepted(), nullptr, queue);
    ASSERT_TRUE(link.write(frameOf("VRSM", 24)));
    EXPECT_EQ(reader.readFramedMessage(), TCPThread2::kFailed);
    platform::sleepMilliseconds(5 * TransportClock::period(TCPThread_Timer::kPeriodMs));
}

// A tick thread made paused ticks only once resumed, and stops promptly.
TEST_F(TransportTest, SessionTickThreadTicksOnceResumed)
{
    CountingTarget target;
    TCPThread_Timer timer(&target, "RCSession-Timer-Thread", TCPThread_Timer::kSessionPeriodMs, "RCSession-Timer");
    timer.start();
    platform::sleepMilliseconds(3 * TransportClock::period(1000));
    EXPECT_EQ(target.ticks.load(), 0);
    timer.resume();
    EXPECT_TRUE(waitFor([&] { return target.ticks.load() >= 3; }));
    EXPECT_TRUE(timer.stopAndWait(TCPThread_Timer::kSessionStopWaitMs));
    int ticks = target.ticks.load();
    platform::sleepMilliseconds(3 * TransportClock::period(1000));
    EXPECT_EQ(target.ticks.load(), ticks);
}

// An accept that fails for a passing reason (here no descriptor is free) is tried again
// after a pause instead of ending the listener.
TEST_F(TransportTest, ListenerOutlivesShortageOfDescriptors)
{
    FixedInterfaceSource source;
    source.addLoopback(kLoopbackId);
    NetworkInterfaceList interfaces(source);
    ASSERT_TRUE(interfaces.build());
    AcceptingSession session;
    TCPThread listener(interfaces, &session);
    ASSERT_TRUE(listener.listenOnFirstFreePort(kLoopbackId));
    platform::Socket client;
    ASSERT_TRUE(client.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0));
    std::optional<platform::Endpoint6> target = platform::resolveListeningEndpoint6("::1", uint16(listener.port()));
    ASSERT_TRUE(target);
    listener.start();

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit lowered = saved;
    lowered.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // While the limit holds, nothing but system calls: the sanitizers need descriptors
    // for their checks. A listener that ended on the failed accept would never take the
    // connection afterwards.
    bool connected = client.connect6(*target);
    platform::sleepMilliseconds(100);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(waitFor([&] { return session.count() == 1; }));
}

namespace {

// A session that takes every connection as a unit's joined connection.
class JoinedUnitSession : public CommunicationThread {
public:
    bool onAccept(std::unique_ptr<platform::Socket> socket) override
    {
        auto remote = std::make_unique<RCSessionRemote>();
        if (!remote->open(std::move(socket)))
            return false;
        remote->attach(&registry, kUnitKey, 64, 2);
        remote->setState(RCSessionRemote::kJoinedRemote);
        std::lock_guard<std::mutex> guard(lock);
        connections.push_back(std::move(remote));
        return true;
    }
    KIV_DeviceManager registry { nullptr, nullptr };
    std::mutex lock;
    std::vector<std::unique_ptr<RCSessionRemote>> connections;
};

std::string hexText(const Bytes& bytes)
{
    std::string text;
    char pair[3];
    for (uint8 byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

} // namespace

// A peer of its own (Python's socket module) sends what a unit never would: bad lengths
// end the connection; garbage before a frame and a packet with an item past its end are
// dropped and the connection stays.
TEST_F(TransportTest, HostilePeers)
{
    FixedInterfaceSource source;
    source.addLoopback(kLoopbackId);
    NetworkInterfaceList interfaces(source);
    ASSERT_TRUE(interfaces.build());
    JoinedUnitSession session;
    TCPThread listener(interfaces, &session);
    ASSERT_TRUE(listener.listenOnFirstFreePort(kLoopbackId));
    listener.start();

    constexpr int kClosed = 0;
    constexpr int kStaysOpen = 3;
    Bytes itemPastTheEnd = LoopbackFrames::packet(0, { { 1, 1, 4 } });
    UnitFrames::set32(itemPastTheEnd.data() + 16 + 4, 64);
    Bytes garbageThenFrame { 'x', 'y', 'z', 'w' };
    Bytes resend = LoopbackFrames::resendRequest(0);
    garbageThenFrame.insert(garbageThenFrame.end(), resend.begin(), resend.end());
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    const Case cases[] = {
        { "length 5", { 'V', 'R', 'C', 'P', 0, 0, 0, 5 }, kClosed },
        { "length 2^31", { 'V', 'R', 'S', 'M', 0x80, 0, 0, 0 }, kClosed },
        { "length 1 MiB + 1", { 'V', 'R', 'C', 'P', 0, 0x10, 0, 1 }, kClosed },
        { "garbage before a frame", garbageThenFrame, kStaysOpen },
        { "an item past the end", itemPastTheEnd, kStaysOpen },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestSupport::runProgram(HOSTILE_PEER,
                      { std::to_string(listener.port()), hexText(c.bytes), std::to_string(c.result == kClosed ? 5000 : 300) },
                      {}, "/"),
            c.result)
            << c.what;
}
