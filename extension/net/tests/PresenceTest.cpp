// The presence datagram, its sender's period and its listener; the datagram also against
// the workgroup program's simulated side, which shares no code with the extension.
#include "base/core/tests/ThreadTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TransportClock.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/net/UDPThreadRx.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "platform/network/Socket.h"
#include "platform/loop/SystemClock.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>

using namespace Quillmark;
using ThreadTestSupport::waitFor;

namespace {

using PresenceBytes = std::vector<uint8>;
constexpr uint64 kPresenceInterfaceId = 0x021122334455ull;

PresenceBytes presenceBytesOfHex(const std::string& hex)
{
    PresenceBytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ')
            --i;
        else
            bytes.push_back(uint8(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class PresenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        TransportClock::setDivisor(100);
        m_source.addLoopback(kPresenceInterfaceId);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        ASSERT_TRUE(m_core->startup(nullptr, nullptr));
    }
    void TearDown() override
    {
        m_core = nullptr;
        TransportClock::setDivisor(1);
    }

    Heartbeat& heartbeat() { return *m_core->heartbeat(); }

    TestSupport::TemporaryFolder m_temporary;
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    FixedInterfaceSource m_source;
    OPtr<KIV_Communication> m_core;
};

// Counts the "Timer" messages an interval thread hands it.
class TickCounter : public CommunicationThread {
public:
    void onTimer(TCPThread_Timer*) override { ticks.fetch_add(1); }
    std::atomic<int32> ticks { 0 };
};

// Keeps the messages posted to a group.
class NoticeLog : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        deviceIds.push_back(message.getInt(""));
        return 1;
    }
    std::vector<int64> deviceIds;
};

// A presence datagram of a sender with the nickname, in the listener's terms.
PresenceBytes senderDatagram(uint64 deviceId, const std::u16string& nickname, size_t length = 160)
{
    PresenceBytes bytes(length, 0);
    std::memcpy(bytes.data(), "VKWP", 4);
    UnitFrames::set64(bytes.data() + 36, deviceId);
    for (size_t i = 0; i < nickname.size() && 68 + 2 * i + 1 < length; ++i) {
        bytes[68 + 2 * i] = uint8(nickname[i]);
        bytes[69 + 2 * i] = uint8(nickname[i] >> 8);
    }
    return bytes;
}

} // namespace

// The first datagram of a Lumbra host without units, byte for byte.
TEST_F(PresenceTest, DatagramWithoutUnits)
{
    const PresenceBytes expected = presenceBytesOfHex("564b5750 000000a0 00000000 00000094"
                                                      "00000000 00030000 01000100 02010000"
                                                      "00000000 02112233 44550003 00000000"
                                                      "00000000 4c756d62 72610000 00000000"
                                                      "00000000 4c007500 6d006200 72006100"
                                                      "20002800 33003300 3a003400 34003a00"
                                                      "35003500 29000000 00000000 00000000"
                                                      "00000000 00000000 00000000 00000000"
                                                      "00000000 00000000 00000000 00000000"
                                                      "00000000 00000000 00000000 00000000");
    ASSERT_EQ(expected.size(), 160u);
    EXPECT_EQ(heartbeat().datagram(), expected);
}

// Two remote-control units and one monitor unit: 196 bytes with the lists at their
// offsets; the silent bit of a unit shows in the summary byte, that of the management
// session in its state word.
TEST_F(PresenceTest, DatagramWithUnits)
{
    heartbeat().addRemoteUnit({ 2, 32, 0x0000000000AA0010ull });
    heartbeat().addRemoteUnit({ 3, 64, 0x0000000000BB0030ull });
    heartbeat().addMonitorUnit({ 2, 96, 0x0000000000CC0050ull });
    heartbeat().setRemoteUnitStatus(64, 0, Heartbeat::kSilent);
    heartbeat().changeManagementState(0, Heartbeat::kSilent | Heartbeat::kSessionOpen);
    heartbeat().buildPacket();
    PresenceBytes datagram = heartbeat().datagram();
    ASSERT_EQ(datagram.size(), 196u);
    EXPECT_EQ(UnitFrames::get32(datagram.data() + 4), 196u);
    EXPECT_EQ(UnitFrames::get32(datagram.data() + 12), 184u);
    EXPECT_EQ(datagram[132], 0x80);
    EXPECT_EQ(datagram[133], 0x03);
    EXPECT_EQ(datagram[138], 0x80);
    EXPECT_EQ(datagram[152], 2);
    EXPECT_EQ(presenceBytesOfHex("0002 0020 0000000000aa0010"),
        PresenceBytes(datagram.begin() + 156, datagram.begin() + 168));
    EXPECT_EQ(presenceBytesOfHex("8003 0040 0000000000bb0030"),
        PresenceBytes(datagram.begin() + 168, datagram.begin() + 180));
    EXPECT_EQ(datagram[180], 1);
    EXPECT_EQ(presenceBytesOfHex("0002 0060 0000000000cc0050"),
        PresenceBytes(datagram.begin() + 184, datagram.begin() + 196));

    heartbeat().setRemoteUnitStatus(64, Heartbeat::kSilent, 0);
    heartbeat().setRemoteUnitStatus(99, 0xFFFF, 0xFFFF);
    heartbeat().removeMonitorUnit(96);
    EXPECT_FALSE(heartbeat().hasMonitorUnit(96));
    EXPECT_TRUE(heartbeat().hasRemoteUnit(64));
    heartbeat().buildPacket();
    datagram = heartbeat().datagram();
    EXPECT_EQ(datagram.size(), 184u);
    EXPECT_EQ(datagram[138], 0);
}

// The interval thread ticks nothing while paused and then every interval of the clock.
// A unit session asks whether the workgroup program is closing a unit by its key.
TEST_F(PresenceTest, AUnitInStateFourIsBeingClosedInItsOwnList)
{
    heartbeat().addRemoteUnit({ 4, 64, 0x30 });
    heartbeat().addRemoteUnit({ 3, 65, 0x31 });
    heartbeat().addMonitorUnit({ 0x8004, 96, 0x50 });
    EXPECT_TRUE(heartbeat().isUnitClosing(0x30, false));
    EXPECT_FALSE(heartbeat().isUnitClosing(0x31, false)) << "joined";
    EXPECT_FALSE(heartbeat().isUnitClosing(0x30, true)) << "the monitor list";
    EXPECT_TRUE(heartbeat().isUnitClosing(0x50, true)) << "the silent bit aside";
    heartbeat().setRemoteUnitStatus(64, 0x7, 0x3);
    EXPECT_FALSE(heartbeat().isUnitClosing(0x30, false));
}

TEST_F(PresenceTest, IntervalFollowsTheClock)
{
    TickCounter counter;
    std::chrono::steady_clock::time_point resumed;
    {
        TCPThread_Timer timer(&counter, "IntervalTimer", Heartbeat::kIntervalMs, "Timer");
        timer.start();
        platform::sleepMilliseconds(100);
        EXPECT_EQ(counter.ticks.load(), 0);
        resumed = std::chrono::steady_clock::now();
        timer.resume();
        // 2000 ms are 20 ms here: 25 ticks take half a second, where the real interval
        // would not give them within the patience.
        EXPECT_TRUE(waitFor([&] { return counter.ticks.load() >= 25; }));
    }
    // No more than the time they took allows, however late a loaded machine runs the test:
    // each tick waits its interval first, and one may come at once when the resume found
    // the thread not yet paused.
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - resumed);
    EXPECT_LE(counter.ticks.load(), ran.count() / TransportClock::period(Heartbeat::kIntervalMs) + 1);
}

// The listener's reading of datagrams: too short, another magic, the nickname up to its
// first zero unit and at most 32 units, bytes beyond the datagram as zero.
TEST_F(PresenceTest, ListenerReadsDeviceIdAndNickname)
{
    EXPECT_FALSE(UDPThreadRx::readPresence(senderDatagram(1, u"A", 67).data(), 67));
    PresenceBytes vmdp = senderDatagram(1, u"A");
    std::memcpy(vmdp.data(), "VMDP", 4);
    EXPECT_FALSE(UDPThreadRx::readPresence(vmdp.data(), int32(vmdp.size())));

    struct Case {
        size_t length;
        std::u16string written;
        std::u16string read;
    };
    const std::u16string longName(40, u'x');
    const Case cases[] = {
        { 160, u"Studio", u"Studio" },
        { 160, longName, std::u16string(32, u'x') },
        { 74, u"Studio", u"Stu" },
        { 68, u"Studio", u"" },
    };
    for (const Case& c : cases) {
        PresenceBytes bytes = senderDatagram(0x0102030405060708ull, c.written, c.length);
        std::optional<UDPThreadRx::Presence> presence = UDPThreadRx::readPresence(bytes.data(), int32(bytes.size()));
        ASSERT_TRUE(presence);
        EXPECT_EQ(presence->deviceId, 0x0102030405060708ull);
        EXPECT_EQ(std::u16string(presence->nickname.wideText()), c.read);
    }
}

// The nickname table: a first nickname and a change of case only post no notice, another
// change does; the table keeps at most kMaxSenders senders.
TEST_F(PresenceTest, ListenerNicknameTableAndNotices)
{
    FMessenger* messenger = FMessenger::instance();
    NoticeLog log;
    const int32 group = messenger->createGroup();
    messenger->addToGroup(group, &log);
    NetworkInterfaceList interfaces(m_source);
    UDPThreadRx listener(interfaces, group);
    auto record = [&listener](uint64 id, const std::u16string& nickname) {
        PresenceBytes bytes = senderDatagram(id, nickname);
        listener.recordDatagram(bytes.data(), int32(bytes.size()));
    };
    record(7, u"Studio");
    record(7, u"STUDIO");
    messenger->dispatchMessages();
    EXPECT_TRUE(log.deviceIds.empty());
    record(7, u"Booth");
    messenger->dispatchMessages();
    EXPECT_EQ(log.deviceIds, std::vector<int64>({ 7 }));
    EXPECT_EQ(std::u16string(listener.nicknameOf(7).wideText()), u"Booth");

    for (uint64 id = 100; id < 100 + UDPThreadRx::kMaxSenders; ++id)
        record(id, u"Unit");
    EXPECT_EQ(std::u16string(listener.nicknameOf(100).wideText()), u"Unit");
    EXPECT_TRUE(listener.nicknameOf(100 + UDPThreadRx::kMaxSenders - 1).isEmpty());
    messenger->removeFromGroup(group, &log);
}

// The listener over a socket: an empty datagram leaves it listening for the next.
TEST_F(PresenceTest, ListenerOutlivesAnEmptyDatagram)
{
    platform::Socket probe;
    ASSERT_TRUE(probe.open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0));
    ASSERT_TRUE(probe.bind6(platform::Endpoint6 { {}, 0, 0 }));
    const uint16 port = probe.localEndpoint6()->port;
    probe.close();

    FMessenger* messenger = FMessenger::instance();
    NetworkInterfaceList interfaces(m_source);
    UDPThreadRx listener(interfaces, messenger->createGroup(), port);
    listener.start();
    ASSERT_TRUE(waitFor([&] { return listener.isListening(); }));
    platform::Socket sender;
    ASSERT_TRUE(sender.open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0));
    platform::Endpoint6 target { {}, port, 0 };
    target.address[15] = 1;
    uint8 nothing = 0;
    EXPECT_EQ(sender.sendTo6(&nothing, 0, target), 0);
    PresenceBytes bytes = senderDatagram(42, u"Desk");
    EXPECT_EQ(sender.sendTo6(bytes.data(), int(bytes.size()), target), int(bytes.size()));
    EXPECT_TRUE(waitFor([&] { return !listener.nicknameOf(42).isEmpty(); }));
    EXPECT_TRUE(listener.isListening());
}

// Each side reads what the other writes: the simulated workgroup program reads the
// extension's datagram, and the extension's listener reads the simulated host's.
TEST_F(PresenceTest, SimulatedWorkgroupProgramReadsTheDatagram)
{
    heartbeat().addRemoteUnit({ 2, 32, 0x10 });
    heartbeat().changeManagementState(0, Heartbeat::kSessionOpen);
    heartbeat().buildPacket();
    PresenceBytes datagram = heartbeat().datagram();
    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.path() + "/in.bin", std::string(datagram.begin(), datagram.end()));
    std::string out = folder.path() + "/out.txt";
    ASSERT_EQ(TestSupport::runProgram(SIM_WGSIM, { "decode-presence", folder.path() + "/in.bin", out }, {}, folder.path()),
        0);
    EXPECT_EQ(TestSupport::readFile(out),
        "presence kind=3 device=0211223344550003 workgroup=0000000000000000 name=Lumbra nickname=Lumbra (33:44:55) "
        "state=0003 port=0 interrupt=0000 remote=1 monitor=0\n");

    ASSERT_EQ(TestSupport::runProgram(SIM_WGSIM,
                  { "encode-presence", folder.path() + "/sim.bin", "--id", "0x1122334455660003", "--nickname", "Mix A" },
                  {}, folder.path()),
        0);
    std::string written = TestSupport::readFile(folder.path() + "/sim.bin");
    std::optional<UDPThreadRx::Presence> presence
        = UDPThreadRx::readPresence(reinterpret_cast<const uint8*>(written.data()), int32(written.size()));
    ASSERT_TRUE(presence);
    EXPECT_EQ(presence->deviceId, 0x1122334455660003ull);
    EXPECT_EQ(std::u16string(presence->nickname.wideText()), u"Mix A");
}
