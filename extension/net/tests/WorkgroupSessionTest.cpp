#include "base/core/tests/ThreadTestSupport.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/encode/KIV_EncodeZelk8ConnectionStatus.h"
#include "extension/device/tests/TestUnitKinds.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/KWSession.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/RCSession.h"
#include "extension/net/TCPThread2.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "platform/network/Socket.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

using namespace Quillmark;
using ThreadTestSupport::waitFor;

namespace {

using WorkgroupBytes = std::vector<uint8>;
constexpr uint64 kWorkgroupLoopbackId = 0x0000A1B2C3D4E5F6ull;
constexpr uint64 kWorkgroupId = 0x1122334455660010ull;

// A message of the workgroup program: header, then the payload's 16-bit and 64-bit fields.
WorkgroupBytes workgroupMessage(uint32 total, uint8 category, uint8 command)
{
    WorkgroupBytes bytes(total, 0);
    std::memcpy(bytes.data(), "VKWP", 4);
    UnitFrames::set32(bytes.data() + 4, total);
    UnitFrames::set32(bytes.data() + 12, total - 12);
    bytes[16] = category;
    bytes[17] = command;
    return bytes;
}

WorkgroupBytes managementRequest(uint64 workgroupId, int16 hostRole, uint32 total = 34)
{
    WorkgroupBytes bytes = workgroupMessage(total, 1, 0);
    UnitFrames::set64(bytes.data() + 20, workgroupId);
    UnitFrames::set16(bytes.data() + 28, 0x0102);
    if (total >= 34)
        UnitFrames::set16(bytes.data() + 32, uint16(hostRole));
    return bytes;
}

// An announcement of a unit (1/8, or 16/2 for the monitor session) of 42 bytes, or shorter.
WorkgroupBytes unitAnnouncement(uint8 category, uint8 command, uint64 workgroupId, uint64 unitKey, uint16 role,
    uint32 total = 42)
{
    WorkgroupBytes bytes = workgroupMessage(42, category, command);
    UnitFrames::set64(bytes.data() + 20, workgroupId);
    UnitFrames::set64(bytes.data() + 28, unitKey);
    UnitFrames::set16(bytes.data() + 36, role);
    bytes.resize(total);
    UnitFrames::set32(bytes.data() + 4, total);
    UnitFrames::set32(bytes.data() + 12, total - 12);
    return bytes;
}

// A message whose payload starts with a 64-bit field and goes on with the bytes given.
WorkgroupBytes idMessage(uint8 category, uint8 command, uint64 id, const WorkgroupBytes& rest = {})
{
    WorkgroupBytes bytes = workgroupMessage(uint32(28 + rest.size()), category, command);
    UnitFrames::set64(bytes.data() + 20, id);
    std::copy(rest.begin(), rest.end(), bytes.begin() + 28);
    return bytes;
}

// The workgroup program's side of one connection.
class WorkgroupPeer {
public:
    explicit WorkgroupPeer(int32 port)
    {
        std::optional<platform::Endpoint6> target = platform::resolveListeningEndpoint6("::1", uint16(port));
        connected = target && socket.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0)
            && socket.connect6(*target);
    }

    bool write(const WorkgroupBytes& bytes) { return socket.sendAll(bytes.data(), int(bytes.size())); }

    // The next message, pumping the main thread's messages while it waits; empty when none
    // came or the connection ended.
    std::optional<WorkgroupBytes> read()
    {
        WorkgroupBytes header(8);
        if (!readExactly(header.data(), 8))
            return std::nullopt;
        uint32 total = UnitFrames::get32(header.data() + 4);
        if (total < 8 || total > 4096)
            return std::nullopt;
        header.resize(total);
        if (!readExactly(header.data() + 8, int(total - 8)))
            return std::nullopt;
        return header;
    }

    // Whether the extension closed the connection, pumping its posted messages meanwhile.
    bool closedByExtension()
    {
        return waitFor([this] {
            FMessenger::instance()->dispatchMessages();
            uint8 byte = 0;
            return socket.waitFor(platform::Socket::Condition::Readable, 10) && socket.receive(&byte, 1) == 0;
        });
    }

    platform::Socket socket;
    bool connected { false };

private:
    bool readExactly(uint8* buffer, int count)
    {
        int got = 0;
        while (got < count) {
            if (!socket.waitFor(platform::Socket::Condition::Readable, ThreadTestSupport::kPatienceMs))
                return false;
            int received = socket.receive(buffer + got, count - got);
            if (received <= 0)
                return false;
            got += received;
        }
        return true;
    }
};

// The entries of a folder of /proc/self: the threads or the descriptors of this process.
size_t entriesOf(const char* folder)
{
    std::filesystem::directory_iterator entries(folder);
    return size_t(std::distance(entries, std::filesystem::directory_iterator()));
}

// A core that keeps the names of the messages posted to it, with their integer fields, as the
// main thread receives them.
class WorkgroupRecordingCore : public KIV_Communication {
public:
    explicit WorkgroupRecordingCore(INetworkInterfaceSource& source)
        : KIV_Communication(NetworkSetup::kLumbra, source, false)
    {
    }
    ~WorkgroupRecordingCore() override { shutdown(); }
    int32 notify(IMessage* message) override
    {
        auto* received = static_cast<FMessage*>(message);
        std::string text = received->getName();
        for (const char8* name : { "", "ID0", "Ch0", "ID1", "Ch1" }) {
            int64 value = 0;
            if (received->getInt(name, &value) == kResultOk)
                text += std::string(" ") + name + "=" + std::to_string(value);
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.push_back(text);
        return 0;
    }
    // The messages delivered so far, after the main thread's pass.
    std::vector<std::string> delivered()
    {
        FMessenger::instance()->dispatchMessages();
        std::lock_guard<std::mutex> guard(m_lock);
        return std::exchange(m_messages, {});
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_messages;
};

// A unit session that only reports: what the concrete sessions do with ports is not needed.
class ReportingSession : public RCSessionBase {
public:
    ReportingSession(KIV_Communication* owner, Kind kind, KWSession* workgroupSession)
        : RCSessionBase(owner, kind, kWorkgroupLoopbackId, workgroupSession)
    {
    }
    ~ReportingSession() override { shutdown(); }
    void deleteAcceptPort(int32, int32) override { }
    void closePort(int32, uint16, int32) override { }
    void connectReply(int32, uint16, uint16) override { }
    using RCSessionBase::reportIsolation;
    using RCSessionBase::reportToWorkgroup;
    using RCSessionBase::reportUnitClosed;
};

class WorkgroupSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        // 200 ms ticks take 10 ms: 6 s of silence take 300 ms.
        TransportClock::setDivisor(20);
        m_source.addLoopback(kWorkgroupLoopbackId);
        m_core = adoptRef(new WorkgroupRecordingCore(m_source));
        ASSERT_TRUE(m_core->startup(nullptr, &m_registry));
        port = m_core->workgroupPort(kWorkgroupLoopbackId).value_or(0);
        ASSERT_GE(port, 51000);
    }
    void TearDown() override
    {
        m_core = nullptr;
        TransportClock::setDivisor(1);
    }

    uint64 deviceId() { return m_core->networkSetup()->currentSetting()->deviceId(); }
    Heartbeat& heartbeat() { return *m_core->heartbeat(); }
    HostUserSetting& hostSetting() { return *m_core->networkSetup()->currentSetting(); }
    std::string settingsFile() { return TestSupport::readFile(m_temporary.at("quillmark/dawSetup.xml")); }
    // The datagram the heartbeat would send now.
    WorkgroupBytes datagram()
    {
        heartbeat().buildPacket();
        return heartbeat().datagram();
    }

    // Opens the management session on the peer's connection.
    void openManagement(WorkgroupPeer& peer, int16 hostRole = 0)
    {
        ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, hostRole)));
        expectAnswer(peer.read(), 1, deviceId(), 0);
    }
    void openInterrupt(WorkgroupPeer& peer)
    {
        ASSERT_TRUE(peer.write(idMessage(1, 4, kWorkgroupId)));
        expectAnswer(peer.read(), 5, deviceId(), 0);
    }

    static void expectAnswer(const std::optional<WorkgroupBytes>& answer, uint8 command, uint64 id, uint16 result)
    {
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 32u);
        EXPECT_EQ(UnitFrames::get32(answer->data() + 12), 20u);
        EXPECT_EQ((*answer)[16], 1);
        EXPECT_EQ((*answer)[17], command);
        EXPECT_EQ(UnitFrames::get64(answer->data() + 20), id);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 28), result);
    }

    // A message of a result and a 16-bit word (24 bytes).
    static void expectResult(
        const std::optional<WorkgroupBytes>& answer, uint8 category, uint8 command, uint16 result, uint16 word = 0)
    {
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 24u);
        EXPECT_EQ(UnitFrames::get32(answer->data() + 12), 12u);
        EXPECT_EQ((*answer)[16], category);
        EXPECT_EQ((*answer)[17], command);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 20), result);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 22), word);
    }
    // A unit's answer or report: result, port and unit key (32 bytes).
    static void expectUnitAnswer(const std::optional<WorkgroupBytes>& answer, uint8 category, uint8 command,
        uint16 result, uint16 port, uint64 unitKey)
    {
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 32u);
        EXPECT_EQ((*answer)[16], category);
        EXPECT_EQ((*answer)[17], command);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 20), result);
        EXPECT_EQ(UnitFrames::get16(answer->data() + 22), port);
        EXPECT_EQ(UnitFrames::get64(answer->data() + 24), unitKey);
    }

    // Ticks of the core's timer, with the main thread's messages between them.
    void tickSessions(int32 ticks)
    {
        for (int32 tick = 0; tick < ticks; ++tick) {
            m_core->onTimer(nullptr);
            FMessenger::instance()->dispatchMessages();
        }
    }
    KWSession& workgroupSession() { return *m_core->findWorkgroupSession(kWorkgroupLoopbackId); }

    int32 port { 0 };
    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    // The unit kinds the sessions take, without devices.
    KIV_DeviceManager m_registry { nullptr, nullptr, TestUnitKinds::table() };
    OPtr<WorkgroupRecordingCore> m_core;
};

} // namespace

// The management session opens with its answer and the state word 0x0003; silence shows
// bit 15, a keep-alive clears it, and longer silence closes the connection, clears the
// state word and gives up the host role.
TEST_F(WorkgroupSessionTest, ManagementSessionKeepAliveAndSilence)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.connected);
    EXPECT_EQ(heartbeat().managementState(), 0);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(peer.read(), 1, deviceId(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), 0);
    EXPECT_EQ(m_core->currentWorkgroupInterface(), kWorkgroupLoopbackId);
    EXPECT_TRUE(waitFor([&] { return heartbeat().managementState() == 0x8003; }));
    ASSERT_TRUE(peer.write(workgroupMessage(20, 0, 1)));
    EXPECT_TRUE(waitFor([&] { return heartbeat().managementState() == 0x0003; }));
    heartbeat().buildPacket();
    WorkgroupBytes datagram = heartbeat().datagram();
    EXPECT_EQ(UnitFrames::get16(datagram.data() + Heartbeat::kParameterOffset), 0x0102);

    EXPECT_TRUE(peer.closedByExtension());
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
    EXPECT_FALSE(m_core->hasOpenWorkgroupConnection(1));
}

// One management session in the extension: a second request is answered 0x9108 and its
// connection closed; the first stays. A second request on the management connection
// itself is answered 0x9122. The interrupt session opens beside it, and is answered the
// same when it asks again.
TEST_F(WorkgroupSessionTest, SessionTypesAreHeldOnce)
{
    WorkgroupPeer first(port);
    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(first.read(), 1, deviceId(), 0);

    WorkgroupPeer second(port);
    ASSERT_TRUE(second.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(second.read(), 1, deviceId(), 0x9108);
    EXPECT_TRUE(second.closedByExtension());

    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 1)));
    expectAnswer(first.read(), 1, deviceId(), 0x9122);
    EXPECT_TRUE(m_core->hasOpenWorkgroupConnection(1));

    WorkgroupPeer interrupt(port);
    WorkgroupBytes request = workgroupMessage(28, 1, 4);
    UnitFrames::set64(request.data() + 20, kWorkgroupId);
    ASSERT_TRUE(interrupt.write(request));
    expectAnswer(interrupt.read(), 5, deviceId(), 0);
    EXPECT_EQ(heartbeat().interruptState(), 0x0003);
    EXPECT_TRUE(waitFor([&] { return m_core->sendOnInterruptConnection([](KWSessionRemote&) { return true; }); }));
    ASSERT_TRUE(interrupt.write(request));
    expectAnswer(interrupt.read(), 5, deviceId(), 0x9122);
}

// Refusals: a message shorter than its fields, a body length beyond the total and another
// category change nothing; an invalid host role is answered 0x9101 and gives no role.
TEST_F(WorkgroupSessionTest, BadRequestsChangeNothing)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 0, 33)));
    WorkgroupBytes wrongBody = managementRequest(kWorkgroupId, 0);
    UnitFrames::set32(wrongBody.data() + 12, 23);
    ASSERT_TRUE(peer.write(wrongBody));
    ASSERT_TRUE(peer.write(workgroupMessage(20, 2, 0)));
    EXPECT_FALSE(peer.socket.waitFor(platform::Socket::Condition::Readable, 300));
    EXPECT_EQ(heartbeat().managementState(), 0);

    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 33)));
    expectAnswer(peer.read(), 1, deviceId(), 0x9101);
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
}

// A workgroup id of an unknown kind is answered 0x9103 and opens nothing.
TEST_F(WorkgroupSessionTest, InvalidWorkgroupIdIsAnswered)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(0x1234567800000011ull, 0)));
    expectAnswer(peer.read(), 1, deviceId(), 0x9103);
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
}

// A closed connection is deleted on the fourth tick of the session's timer.
TEST_F(WorkgroupSessionTest, ClosedConnectionsAreDeletedOnTheFourthTick)
{
    WorkgroupPeer first(port);
    ASSERT_TRUE(first.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(first.read(), 1, deviceId(), 0);
    WorkgroupPeer second(port);
    ASSERT_TRUE(second.write(managementRequest(kWorkgroupId, 0)));
    expectAnswer(second.read(), 1, deviceId(), 0x9108);
    EXPECT_TRUE(second.closedByExtension());

    KWSession* session = m_core->findWorkgroupSession(kWorkgroupLoopbackId);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->deferredCount(), 1u);
    for (int32 tick = 0; tick < 3; ++tick)
        m_core->onTimer(nullptr);
    EXPECT_EQ(session->deferredCount(), 1u);
    m_core->onTimer(nullptr);
    EXPECT_EQ(session->deferredCount(), 0u);
    EXPECT_TRUE(m_core->hasOpenWorkgroupConnection(1));
}

// Connections that close without asking for a session are freed as their peers close: a
// thousand in a row leave this process's threads and descriptors as they were, and the
// management session goes on meanwhile.
TEST_F(WorkgroupSessionTest, ConnectionsClosedWithoutARequestAreFreed)
{
    WorkgroupPeer manager(port);
    openManagement(manager);
    // A keep-alive every 100 ms keeps the management connection from falling silent.
    std::atomic<bool> attacking { true };
    std::thread keepAlive([&] {
        while (attacking.load() && manager.write(workgroupMessage(20, 0, 1)))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    const size_t threads = entriesOf("/proc/self/task");
    const size_t descriptors = entriesOf("/proc/self/fd");
    // Each connection has left the pending ones before the next is made: a connect that took
    // a port again whose connection the session still held would wait a second.
    for (int32 round = 0; round < 1000; ++round) {
        {
            WorkgroupPeer peer(port);
            ASSERT_TRUE(peer.connected);
        }
        ASSERT_TRUE(waitFor([&] { return workgroupSession().pendingCount() == 0; }));
    }
    EXPECT_TRUE(waitFor([&] {
        tickSessions(1);
        return entriesOf("/proc/self/task") <= threads && entriesOf("/proc/self/fd") <= descriptors;
    }));
    attacking.store(false);
    keepAlive.join();
    EXPECT_TRUE(m_core->hasOpenWorkgroupConnection(1));
    ASSERT_TRUE(manager.write(managementRequest(kWorkgroupId, 0)));
    std::optional<WorkgroupBytes> answer = manager.read();
    // The keep-alives' answers come first.
    while (answer && ((*answer)[16] != 1 || (*answer)[17] != 1))
        answer = manager.read();
    expectAnswer(answer, 1, deviceId(), 0x9122);
}

// Of 500 idle connections the session keeps the first ones up to its cap and closes the
// rest at once; those it keeps it drops on the last of the pending ticks.
TEST_F(WorkgroupSessionTest, IdleConnectionsAreDroppedAfterThePendingTicks)
{
    std::vector<std::unique_ptr<WorkgroupPeer>> peers;
    for (int32 index = 0; index < 500; ++index) {
        peers.push_back(std::make_unique<WorkgroupPeer>(port));
        ASSERT_TRUE(peers.back()->connected);
    }
    const size_t cap = size_t(KWSession::kMaxPendingConnections);
    EXPECT_TRUE(waitFor([&] { return workgroupSession().pendingCount() == cap; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(workgroupSession().pendingCount(), cap);
    tickSessions(KWSession::kPendingTicks - 1);
    EXPECT_EQ(workgroupSession().pendingCount(), cap);
    tickSessions(1);
    EXPECT_EQ(workgroupSession().pendingCount(), 0u);
    for (const std::unique_ptr<WorkgroupPeer>& peer : peers)
        ASSERT_TRUE(peer->closedByExtension());
}

// A connection that sends bytes of no frame is dropped at once; one that announces a frame
// of 1 MiB and stays silent is dropped on the last pending tick.
TEST_F(WorkgroupSessionTest, GarbledAndStalledConnectionsAreDropped)
{
    WorkgroupPeer stalled(port);
    WorkgroupBytes announcement = workgroupMessage(34, 1, 0);
    UnitFrames::set32(announcement.data() + 4, uint32(TCPThread2::kMaxFrameLength));
    ASSERT_TRUE(stalled.write(announcement));
    WorkgroupPeer garbled(port);
    ASSERT_TRUE(garbled.write({ 'G', 'A', 'R', 'B', 'L', 'E', 'D', '!' }));
    EXPECT_TRUE(garbled.closedByExtension());
    EXPECT_TRUE(waitFor([&] { return workgroupSession().pendingCount() == 1; }));
    tickSessions(KWSession::kPendingTicks - 1);
    EXPECT_EQ(workgroupSession().pendingCount(), 1u);
    tickSessions(1);
    EXPECT_TRUE(stalled.closedByExtension());
}

// The interface of the management session goes: its workgroup session and connection go
// with it, the state word is cleared and the host role given up; the heartbeat's senders
// follow the new interface.
TEST_F(WorkgroupSessionTest, LosingTheInterfaceEndsItsSession)
{
    WorkgroupPeer peer(port);
    ASSERT_TRUE(peer.write(managementRequest(kWorkgroupId, 2)));
    expectAnswer(peer.read(), 1, deviceId(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), 2);

    m_source.records.clear();
    m_source.add(0x0A0B0C0D0E0F, 7);
    NetworkSetup::onInterfaceChange(m_core.get());
    EXPECT_EQ(m_core->workgroupInterfaces(), std::vector<uint64>({ 0x0A0B0C0D0E0F }));
    EXPECT_FALSE(m_core->currentWorkgroupInterface());
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);
    EXPECT_FALSE(m_core->workgroupPort(kWorkgroupLoopbackId));
    EXPECT_TRUE(peer.closedByExtension());
    EXPECT_EQ(heartbeat().senderInterfaces(), std::vector<uint64>({ 0x0A0B0C0D0E0F }));
}

// Announcements that the extension refuses, each with its code, for both unit sessions:
// without a unit session nothing can be registered, so valid fields end at 0xA121. A
// message shorter than its fields is not answered.
TEST_F(WorkgroupSessionTest, AnnouncementsAreRefusedWithTheirCodes)
{
    constexpr uint64 kFaderKey = 0x0011223344550030ull;
    WorkgroupPeer peer(port);
    openManagement(peer);
    heartbeat().addRemoteUnit({ 2, 65, 0x0011223344550031ull });
    heartbeat().addMonitorUnit({ 2, 65, 0x0011223344550031ull });
    struct Case {
        const char* name;
        uint64 workgroupId;
        uint64 unitKey;
        uint16 role;
        uint16 result;
        uint64 answeredKey;
    };
    const Case cases[] = {
        { "bad workgroup id", 0x1122334455660011ull, kFaderKey, 64, 0x9103, 0 },
        { "unit key 0", kWorkgroupId, 0, 64, 0x9102, 0 },
        { "invalid role", kWorkgroupId, kFaderKey, 33, 0x9101, 0 },
        { "role announced", kWorkgroupId, kFaderKey, 65, 0xA107, kFaderKey },
    };
    for (bool monitor : { false, true }) {
        const uint8 category = monitor ? 16 : 1;
        const uint8 answer = monitor ? 3 : 9;
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (monitor ? " (monitor)" : ""));
            ASSERT_TRUE(peer.write(
                unitAnnouncement(category, monitor ? 2 : 8, test.workgroupId, test.unitKey, test.role)));
            expectUnitAnswer(peer.read(), category, answer, test.result, 0, test.answeredKey);
        }
        ASSERT_TRUE(peer.write(unitAnnouncement(category, monitor ? 2 : 8, kWorkgroupId, kFaderKey, 64, 37)));
        EXPECT_FALSE(peer.socket.waitFor(platform::Socket::Condition::Readable, 200));

        // The first valid announcement makes the unit session, which expects the unit on its
        // port; the session takes the same unit key only once.
        SCOPED_TRACE(monitor ? "accepted (monitor)" : "accepted");
        ASSERT_TRUE(peer.write(unitAnnouncement(category, monitor ? 2 : 8, kWorkgroupId, kFaderKey, 64)));
        IPtr<RCSessionBase> session = m_core->unitSession(monitor);
        std::optional<WorkgroupBytes> accepted = peer.read();
        ASSERT_TRUE(session);
        ASSERT_NE(session->port(), 0);
        expectUnitAnswer(accepted, category, answer, 0, uint16(session->port()), kFaderKey);
        EXPECT_TRUE(session->isExpected(kFaderKey));
        ASSERT_TRUE(peer.write(unitAnnouncement(category, monitor ? 2 : 8, kWorkgroupId, kFaderKey, 66)));
        expectUnitAnswer(peer.read(), category, answer, 0xA122, 0, kFaderKey);
        // A key of no unit kind is refused: nothing would ever join for it.
        ASSERT_TRUE(peer.write(unitAnnouncement(category, monitor ? 2 : 8, kWorkgroupId, kFaderKey + 1, 66)));
        expectUnitAnswer(peer.read(), category, answer, 0xA122, 0, kFaderKey + 1);
        EXPECT_FALSE(monitor ? heartbeat().hasMonitorUnit(66) : heartbeat().hasRemoteUnit(66));
    }
    // While the management session is being taken over, nothing is announced.
    heartbeat().changeInterruptState(Heartbeat::kSessionBits, Heartbeat::kTakeoverAsked);
    ASSERT_TRUE(peer.write(unitAnnouncement(1, 8, kWorkgroupId, kFaderKey + 1, 66)));
    expectUnitAnswer(peer.read(), 1, 9, 0x9121, 0, kFaderKey + 1);
    EXPECT_TRUE(heartbeat().hasRemoteUnit(65));
    EXPECT_TRUE(heartbeat().hasRemoteUnit(64));
    EXPECT_FALSE(heartbeat().hasRemoteUnit(66));
}

// Closing a unit marks it as being closed in the presence list and answers nothing; an
// isolation switch without a remote-control session is not answered either.
TEST_F(WorkgroupSessionTest, ClosingAUnitMarksItInThePresence)
{
    WorkgroupPeer peer(port);
    openManagement(peer);
    heartbeat().addRemoteUnit({ 2, 64, 0x0011223344550030ull });
    heartbeat().addMonitorUnit({ 3, 32, 0x0011223344550010ull });
    WorkgroupBytes closeRemote = workgroupMessage(32, 1, 13);
    UnitFrames::set16(closeRemote.data() + 28, 64);
    WorkgroupBytes closeMonitor = workgroupMessage(32, 16, 7);
    UnitFrames::set16(closeMonitor.data() + 28, 32);
    WorkgroupBytes isolate = idMessage(16, 0, kWorkgroupId, { 0, 64, 1, 0 });
    for (const WorkgroupBytes& message : { closeRemote, closeMonitor, isolate })
        ASSERT_TRUE(peer.write(message));
    EXPECT_FALSE(peer.socket.waitFor(platform::Socket::Condition::Readable, 300));
    const WorkgroupBytes presence = datagram();
    EXPECT_EQ(UnitFrames::get16(presence.data() + Heartbeat::kRemoteEntriesOffset), 4);
    // The monitor list follows the remote-control list's one entry: its count, then its entries.
    EXPECT_EQ(UnitFrames::get16(presence.data() + Heartbeat::kRemoteEntriesOffset + Heartbeat::kEntryLength + 4), 4);
    EXPECT_TRUE(heartbeat().isUnitClosing(0x0011223344550030ull, false));
    EXPECT_TRUE(heartbeat().isUnitClosing(0x0011223344550010ull, true));
}

// The workgroup id and the nickname change in the presence and in dawSetup.xml; a bad
// workgroup id changes neither. The nickname keeps at most 64 bytes, and an empty one
// clears it. The interrupt connection may set the workgroup id too.
TEST_F(WorkgroupSessionTest, WorkgroupIdAndNicknameReachPresenceAndSettings)
{
    WorkgroupPeer peer(port);
    openManagement(peer);
    ASSERT_TRUE(peer.write(idMessage(1, 15, 0x0123456789AB0007ull)));
    expectResult(peer.read(), 1, 16, 0x9103);
    ASSERT_TRUE(peer.write(idMessage(1, 15, 0x0123456789AB0030ull)));
    expectResult(peer.read(), 1, 16, 0);
    EXPECT_EQ(UnitFrames::get64(datagram().data() + Heartbeat::kWorkgroupIdOffset), 0x0123456789AB0030ull);
    EXPECT_NE(settingsFile().find("0123456789ab0030"), std::string::npos);

    WorkgroupBytes nickname(100);
    for (size_t i = 0; i < nickname.size(); ++i)
        nickname[i] = uint8('A' + i % 26);
    ASSERT_TRUE(peer.write(idMessage(1, 18, 0x10, nickname)));
    expectResult(peer.read(), 1, 19, 0);
    const HostUserSetting::Nickname kept = hostSetting().nickname();
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), nickname.begin()));
    WorkgroupBytes presence = datagram();
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), presence.begin() + Heartbeat::kNicknameOffset));
    EXPECT_NE(settingsFile().find("4142434445464748"), std::string::npos);

    ASSERT_TRUE(peer.write(idMessage(1, 18, 0x12, { 'x', 0 })));
    expectResult(peer.read(), 1, 19, 0x9103);
    EXPECT_EQ(hostSetting().nickname(), kept);
    ASSERT_TRUE(peer.write(idMessage(1, 18, 0x10)));
    expectResult(peer.read(), 1, 19, 0);
    EXPECT_EQ(hostSetting().nickname(), HostUserSetting::Nickname {});
    presence = datagram();
    EXPECT_TRUE(std::all_of(presence.begin() + Heartbeat::kNicknameOffset,
        presence.begin() + Heartbeat::kNicknameOffset + HostUserSetting::kNicknameSize,
        [](uint8 byte) { return byte == 0; }));

    WorkgroupPeer interrupt(port);
    openInterrupt(interrupt);
    ASSERT_TRUE(interrupt.write(idMessage(1, 15, 0x0000000000000002ull)));
    expectResult(interrupt.read(), 1, 16, 0);
    EXPECT_EQ(hostSetting().workgroupId(), 2u);
}

// Identify posts "MsgIdentify" to the core when its flag is set; a head-amp list posts its
// entries, but only those the message holds whole.
TEST_F(WorkgroupSessionTest, IdentifyAndHeadAmpListsArePostedToTheCore)
{
    WorkgroupPeer peer(port);
    openManagement(peer);
    ASSERT_TRUE(peer.write(idMessage(2, 0, 0, { 0, 0 })));
    ASSERT_TRUE(peer.write(idMessage(2, 0, 0, { 0, 1 })));
    EXPECT_TRUE(waitFor([&] {
        std::vector<std::string> messages = m_core->delivered();
        return messages == std::vector<std::string> { "MsgIdentify" };
    }));

    // Count 2 with the payload's 12 bytes alone, then two whole entries and a text.
    WorkgroupBytes shortList = idMessage(17, 2, kWorkgroupId, { 0, 2, 0, 0 });
    WorkgroupBytes list = idMessage(17, 2, kWorkgroupId,
        { 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 255, 0, 0, 'a', 0 });
    ASSERT_TRUE(peer.write(shortList));
    ASSERT_TRUE(peer.write(list));
    std::vector<std::string> received;
    EXPECT_TRUE(waitFor([&] {
        for (const std::string& message : m_core->delivered())
            received.push_back(message);
        return received.size() == 2;
    }));
    EXPECT_EQ(received, std::vector<std::string>({ "MsgZelk8Connection =0", "MsgZelk8Connection =2 ID0=5 Ch0=8 ID1=6 Ch1=255" }));

    WorkgroupPeer interrupt(port);
    openInterrupt(interrupt);
    ASSERT_TRUE(interrupt.write(idMessage(2, 0, 0, { 0, 1 })));
    EXPECT_TRUE(waitFor([&] { return m_core->delivered() == std::vector<std::string> { "MsgIdentify" }; }));
}

// A take-over is refused while a unit is announced (0x8021, on the interrupt connection
// alone); otherwise the management connection is asked to let go, and when it closes the
// interrupt connection hears so. Closing the interrupt session is answered and clears it.
TEST_F(WorkgroupSessionTest, TakeOverAsksTheManagementConnection)
{
    WorkgroupPeer management(port);
    openManagement(management);
    WorkgroupPeer interrupt(port);
    openInterrupt(interrupt);
    heartbeat().addRemoteUnit({ 2, 64, 0x0011223344550030ull });
    ASSERT_TRUE(interrupt.write(workgroupMessage(20, 1, 2)));
    expectResult(interrupt.read(), 1, 3, 0x8021);
    EXPECT_FALSE(management.socket.waitFor(platform::Socket::Condition::Readable, 200));

    heartbeat().removeRemoteUnit(64);
    ASSERT_TRUE(interrupt.write(workgroupMessage(20, 1, 2)));
    std::optional<WorkgroupBytes> request = management.read();
    ASSERT_TRUE(request);
    ASSERT_EQ(request->size(), 28u);
    EXPECT_EQ((*request)[17], 17);
    EXPECT_EQ(UnitFrames::get64(request->data() + 20), deviceId());
    EXPECT_EQ(heartbeat().interruptState(), Heartbeat::kTakeoverAsked);

    ASSERT_TRUE(management.write(workgroupMessage(20, 1, 2)));
    expectResult(management.read(), 1, 3, 0);
    expectResult(interrupt.read(), 1, 3, 0);
    EXPECT_TRUE(management.closedByExtension());
    EXPECT_EQ(heartbeat().managementState(), 0);
    EXPECT_EQ(m_core->networkSetup()->hostRole(), -1);

    ASSERT_TRUE(interrupt.write(workgroupMessage(20, 1, 6)));
    expectResult(interrupt.read(), 1, 7, 0);
    EXPECT_TRUE(interrupt.closedByExtension());
    EXPECT_EQ(heartbeat().interruptState(), 0);
}

// What other classes send on the management connection: a hardware-setup document padded
// to 4 bytes, the unit sessions' reports, and the head-amp status while the host role is 0.
TEST_F(WorkgroupSessionTest, ReportsAndDocumentsGoOnTheManagementConnection)
{
    KWSession* session = m_core->findWorkgroupSession(kWorkgroupLoopbackId);
    ReportingSession remote(m_core.get(), RCSessionBase::kRemoteSession, session);
    EXPECT_FALSE(remote.reportToWorkgroup(0x30, 0xA106));
    const auto sendDocument = [this](const uint8* document, int32 length) {
        return m_core->sendOnManagementConnection(
            [&](KWSessionRemote& connection) { return connection.sendHardwareSetup(document, length); });
    };
    EXPECT_FALSE(sendDocument(reinterpret_cast<const uint8*>("<a/>\n"), 5)) << "no management connection";

    WorkgroupPeer peer(port);
    openManagement(peer);
    hostSetting().setWorkgroupId(0x0102030405060710ull);
    EXPECT_FALSE(sendDocument(nullptr, 0));
    ASSERT_TRUE(sendDocument(reinterpret_cast<const uint8*>("<a/>\n"), 5));
    std::optional<WorkgroupBytes> document = peer.read();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->size(), 36u);
    EXPECT_EQ(UnitFrames::get32(document->data() + 4), 36u);
    EXPECT_EQ(UnitFrames::get32(document->data() + 12), 21u);
    EXPECT_EQ((*document)[16], 3);
    EXPECT_EQ((*document)[17], 4);
    EXPECT_EQ(UnitFrames::get64(document->data() + 20), 0x0102030405060710ull);
    EXPECT_EQ(WorkgroupBytes(document->begin() + 28, document->end()),
        WorkgroupBytes({ '<', 'a', '/', '>', '\n', 0, 0, 0 }));

    ReportingSession monitor(m_core.get(), RCSessionBase::kMonitorSession, session);
    ASSERT_TRUE(remote.reportToWorkgroup(0x0011223344550030ull, 0xA106));
    expectUnitAnswer(peer.read(), 1, 10, 0xA106, 0, 0x0011223344550030ull);
    ASSERT_TRUE(monitor.reportToWorkgroup(0x0011223344550010ull, 0xA102));
    expectUnitAnswer(peer.read(), 16, 4, 0xA102, 0, 0x0011223344550010ull);
    ASSERT_TRUE(remote.reportUnitClosed());
    expectResult(peer.read(), 1, 14, 0);
    ASSERT_TRUE(monitor.reportUnitClosed());
    expectResult(peer.read(), 16, 8, 0);
    ASSERT_TRUE(remote.reportIsolation(0x9108, 64));
    expectResult(peer.read(), 16, 1, 0x9108, 64);

    KIV_EncodeZelk8ConnectionStatus status({ { 1, 8 }, { 2, 16 } }, String("abc"));
    ASSERT_TRUE(status.send(m_core.get(), 0, 0));
    std::optional<WorkgroupBytes> list = peer.read();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 60u);
    EXPECT_EQ(UnitFrames::get32(list->data() + 12), 48u);
    EXPECT_EQ((*list)[16], 17);
    EXPECT_EQ((*list)[17], 2);
    EXPECT_EQ(WorkgroupBytes(list->begin() + 20, list->end()), status.payload(0x0102030405060710ull));
    m_core->networkSetup()->setHostRole(1);
    EXPECT_FALSE(status.send(m_core.get(), 0, 0));
}

// The simulated workgroup program, whose codec shares no code with the extension, drives a
// session over ::1: its requests are answered with the codes the extension's tests expect,
// and what it changes reaches the presence, the settings file and the core.
TEST_F(WorkgroupSessionTest, TheSimulatedWorkgroupProgramIsAnswered)
{
    const std::string commands = m_temporary.at("commands.txt");
    const std::string record = m_temporary.at("record.txt");
    TestSupport::writeFile(commands,
        "await answer 1/1 \n"
        "announce 0x0011223344550030 64\n"
        "await answer 1/9\n"
        "announce 0 64\n"
        "await answer 1/9\n"
        "workgroup 0x0000000000000030\n"
        "await answer 1/16\n"
        "nickname Studio B\n"
        "await answer 1/19\n"
        "identify 1\n"
        "headamp-list 3 4\n"
        "interrupt\n"
        "await interrupt answer 1/5\n"
        "takeover\n"
        "await interrupt answer 1/3 result=8021\n"
        "close\n");
    int exitCode = -1;
    std::thread program([&] {
        exitCode = TestSupport::runProgram(SIM_WGSIM,
            { "--connect", "::1", "--port", std::to_string(port), "--keepalive", "100", "--commands", commands,
                "--record", record },
            {}, m_temporary.path());
    });
    std::vector<std::string> posted;
    EXPECT_TRUE(waitFor([&] {
        for (const std::string& message : m_core->delivered())
            posted.push_back(message);
        return TestSupport::readFile(record).find("\nclosed") != std::string::npos;
    }));
    program.join();
    EXPECT_EQ(exitCode, 0);

    const std::string device = "device=" + [this] {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(deviceId()));
        return std::string(text);
    }();
    const std::string lines = TestSupport::readFile(record);
    for (const std::string& expected : { "answer 1/1 " + device + " result=0000",
             std::string("answer 1/9 result=0000 port="), std::string(" key=0011223344550030"),
             std::string("answer 1/9 result=9102 port=0 key=0000000000000000"),
             std::string("answer 1/16 result=0000"), std::string("answer 1/19 result=0000"),
             "interrupt answer 1/5 " + device + " result=0000", std::string("interrupt answer 1/3 result=8021"),
             std::string("answer 1/3 result=0000"), std::string("interrupt answer 1/3 result=0000") })
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n"
                                                           << lines;
    EXPECT_EQ(lines.find("bad command"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("not seen"), std::string::npos) << lines;
    // The head-amp list is asked for on the main thread once the management session opened.
    EXPECT_EQ(posted, std::vector<std::string>({ "MsgHeadAmpStatus", "MsgIdentify", "MsgZelk8Connection =1 ID0=3 Ch0=4" }));

    EXPECT_EQ(UnitFrames::get64(datagram().data() + Heartbeat::kWorkgroupIdOffset), 0x30u);
    const WorkgroupBytes nickname { 'S', 0, 't', 0, 'u', 0, 'd', 0, 'i', 0, 'o', 0, ' ', 0, 'B', 0 };
    EXPECT_TRUE(std::equal(nickname.begin(), nickname.end(), datagram().begin() + Heartbeat::kNicknameOffset));
    EXPECT_NE(settingsFile().find("530074007500640069006f0020004200"), std::string::npos);
    EXPECT_EQ(heartbeat().managementState(), 0);
}
