// Runs inside the namespace that extension/net/tests/in-veth-namespace.sh makes: the
// loopback and the veth pair vA/vB, both up.
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/encode/KIV_EncodeFader.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSession.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/NamespaceSupport.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

using namespace Quillmark;
using NamespaceSupport::eventually;
using NamespaceSupport::shell;

namespace {

std::string hexId(uint64 id)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

// One presence datagram as tshark saw it on vB: its sender, its time and its bytes.
struct CapturedDatagram {
    std::string source;
    double time { 0 };
    std::vector<uint8> bytes;
};

// Captures the presence datagrams that reach or leave vB for the seconds given, or until
// the count, decoded by tshark as IPv6 and UDP with the payload left as data.
std::vector<CapturedDatagram> capturePresence(const TestSupport::TemporaryFolder& folder, int seconds, int count = 0)
{
    const std::string out = folder.at("capture.txt");
    std::string command = "tshark -q -l -i vB -f 'udp dst port 50000' -d udp.port==50000,data -a duration:"
        + std::to_string(seconds) + (count ? " -c " + std::to_string(count) : "")
        + " -T fields -e ipv6.src -e frame.time_relative -e data.data > '" + out + "' 2>/dev/null";
    std::vector<CapturedDatagram> datagrams;
    if (shell(command) != 0)
        return datagrams;
    std::istringstream lines(TestSupport::readFile(out));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        CapturedDatagram datagram;
        std::string hex;
        fields >> datagram.source >> datagram.time >> hex;
        for (size_t at = 0; at + 1 < hex.size(); at += 2)
            datagram.bytes.push_back(uint8(std::stoul(hex.substr(at, 2), nullptr, 16)));
        datagrams.push_back(datagram);
    }
    return datagrams;
}

uint16 wireWord(const std::vector<uint8>& bytes, size_t at)
{
    return at + 2 <= bytes.size() ? uint16(bytes[at] << 8 | bytes[at + 1]) : 0;
}

// A settings folder of its own, and the veth pair's two interfaces up.
class CoreNamespace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh";
        std::filesystem::create_directories(folder.at("quillmark"));
        NetworkInterfaceList probe(SystemNetworkInterfaceSource::instance());
        ASSERT_TRUE(eventually([&] { return probe.build() && probe.count() == 2; }));
    }

    TestSupport::TemporaryFolder folder;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", folder.path() };
};

} // namespace

// The system's notice of a link that comes and goes reaches the core, which follows the
// new interface and lets it go again.
TEST_F(CoreNamespace, TheCoreFollowsLinksThatComeAndGo)
{
    KIV_DeviceManager registry(nullptr, nullptr);
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra));
    core->startup(nullptr, &registry);
    ASSERT_EQ(core->workgroupInterfaces().size(), 2u);
    const uint64 first = core->workgroupInterfaces().front();
    ASSERT_TRUE(core->selectInterface(first));

    ASSERT_EQ(shell("ip link add vE type veth peer name vF"
                    " && for link in vE vF; do echo 0 >/proc/sys/net/ipv6/conf/$link/accept_dad; done"
                    " && ip link set vE up && ip link set vF up"),
        0);
    EXPECT_TRUE(eventually([&] { return core->workgroupInterfaces().size() == 4; }));
    EXPECT_EQ(core->currentWorkgroupInterface(), first);

    ASSERT_EQ(shell("ip link del vE"), 0);
    EXPECT_TRUE(eventually([&] { return core->workgroupInterfaces().size() == 2; }));
    EXPECT_EQ(core->workgroupInterfaces().front(), first);
    EXPECT_EQ(core->currentWorkgroupInterface(), first);
}

// The simulated workgroup program finds the host by its presence on vB, opens the
// management session and falls silent: the presence shows the session open, then silent,
// then closed, each in the state word at offset 132.
TEST_F(CoreNamespace, WorkgroupProgramFindsThePresenceAndOpensASession)
{
    // 2000 ms of the presence period are 100 ms; 6 s of silence 300 ms.
    TransportClock::setDivisor(20);

    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra));
    core->startup(nullptr, nullptr);
    const std::string record = folder.at("wgsim.txt");
    ASSERT_EQ(shell("timeout 30 " SIM_WGSIM " --interface vB --keepalive 0 --record " + record + " &"), 0);
    auto recorded = [&record](const std::string& text) {
        return TestSupport::readFile(record).find(text) != std::string::npos;
    };
    auto pumped = [&recorded](const std::string& text) {
        return eventually([&] {
            FMessenger::instance()->dispatchMessages();
            return recorded(text);
        });
    };
    EXPECT_TRUE(pumped("name=Lumbra"));
    EXPECT_TRUE(pumped("answer 1/1 device=" + hexId(core->networkSetup()->currentSetting()->deviceId()) + " result=0000"));
    EXPECT_TRUE(pumped("state=0003"));
    EXPECT_TRUE(pumped("state=8003"));
    EXPECT_TRUE(pumped("closed"));
    EXPECT_TRUE(pumped("state=0000"));
    EXPECT_EQ(core->networkSetup()->hostRole(), -1);
    core = nullptr;
    TransportClock::setDivisor(1);
}

// What another host sees of the presence: from each interface a 160-byte datagram every
// 2 s with "VKWP", the host's name at 52, no management session in the state word at 132
// and the workgroup session's port of that interface at 134; 196 bytes once two units of
// the remote-control list and one of the monitor list are in it. An empty datagram to the
// presence port leaves the listener reading the next.
TEST_F(CoreNamespace, TsharkSeesThePresenceOfEachInterface)
{
    if (shell("command -v tshark >/dev/null") != 0)
        GTEST_SKIP() << "needs tshark";
    NetworkInterfaceList probe(SystemNetworkInterfaceSource::instance());
    ASSERT_TRUE(eventually([&] { return probe.build() && probe.count() == 2; }));
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra));
    core->startup(nullptr, nullptr);
    std::map<std::string, uint16> ports;
    for (const NetworkInterface& record : probe.records())
        ports[record.addressText.narrowText()] = core->workgroupPort(record.interfaceId).value_or(0);

    std::map<std::string, std::vector<double>> times;
    for (const CapturedDatagram& datagram : capturePresence(folder, 7)) {
        ASSERT_EQ(datagram.bytes.size(), 160u) << datagram.source;
        EXPECT_EQ(std::string(datagram.bytes.begin(), datagram.bytes.begin() + 4), "VKWP");
        EXPECT_EQ(std::string(datagram.bytes.begin() + 52, datagram.bytes.begin() + 58), "Lumbra");
        EXPECT_EQ(wireWord(datagram.bytes, 132), 0);
        ASSERT_EQ(ports.count(datagram.source), 1u) << datagram.source;
        EXPECT_EQ(wireWord(datagram.bytes, 134), ports[datagram.source]);
        EXPECT_NE(ports[datagram.source], 0);
        times[datagram.source].push_back(datagram.time);
    }
    ASSERT_EQ(times.size(), 2u) << "one sender per interface";
    for (const auto& [source, seen] : times) {
        ASSERT_GE(seen.size(), 3u) << source;
        for (size_t i = 1; i < seen.size(); ++i) {
            EXPECT_GT(seen[i] - seen[i - 1], 1.5) << source;
            EXPECT_LT(seen[i] - seen[i - 1], 2.5) << source;
        }
    }

    core->heartbeat()->addRemoteUnit({ 3, 64, 0x0011223344550030ull });
    core->heartbeat()->addRemoteUnit({ 3, 32, 0x0011223344550010ull });
    core->heartbeat()->addMonitorUnit({ 3, 32, 0x0011223344550010ull });
    const std::vector<CapturedDatagram> withUnits = capturePresence(folder, 6, 2);
    ASSERT_EQ(withUnits.size(), 2u);
    for (const CapturedDatagram& datagram : withUnits) {
        ASSERT_EQ(datagram.bytes.size(), 196u) << datagram.source;
        EXPECT_EQ(datagram.bytes[152], 2);
        EXPECT_EQ(wireWord(datagram.bytes, 158), 64);
        EXPECT_EQ(datagram.bytes[180], 1);
        EXPECT_EQ(wireWord(datagram.bytes, 186), 32);
    }

    // A sender that is not the extension: an empty datagram, then a presence with a
    // nickname.
    const std::string sender = "import socket; s = socket.socket(socket.AF_INET6, socket.SOCK_DGRAM);"
                               " s.sendto(b'', ('ff02::1%vA', 50000));"
                               " d = bytearray(160); d[0:4] = b'VKWP'; d[36:44] = (42).to_bytes(8, 'big');"
                               " d[68:76] = 'Desk'.encode('utf-16-le'); s.sendto(bytes(d), ('ff02::1%vA', 50000))";
    ASSERT_EQ(shell("python3 -c \"" + sender + "\""), 0);
    EXPECT_TRUE(eventually([&] { return !core->unitNickname(42).isEmpty(); }));
}

// The simulated workgroup program changes the host's workgroup id and nickname over the
// session and sees both in the host's next presence datagrams on vB.
TEST_F(CoreNamespace, WorkgroupProgramChangesTheIdentityInThePresence)
{
    TransportClock::setDivisor(20);

    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra));
    core->startup(nullptr, nullptr);
    const std::string record = folder.at("wgsim.txt");
    const std::string commands = folder.at("commands.txt");
    TestSupport::writeFile(commands,
        "await answer 1/1\nworkgroup 0x0000001200000030\nawait answer 1/16\nnickname Studio B\n"
        "await answer 1/19\n");
    ASSERT_EQ(shell("timeout 30 " SIM_WGSIM " --interface vB --keepalive 100 --commands " + commands + " --record "
                  + record + " &"),
        0);
    auto pumped = [&record](const std::string& text) {
        return eventually([&] {
            FMessenger::instance()->dispatchMessages();
            return TestSupport::readFile(record).find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(pumped("answer 1/16 result=0000"));
    EXPECT_TRUE(pumped("answer 1/19 result=0000"));
    EXPECT_TRUE(pumped("workgroup=0000001200000030 name=Lumbra nickname=Studio B state=0003"));
    EXPECT_EQ(core->networkSetup()->currentSetting()->workgroupId(), 0x0000001200000030u);
    core = nullptr;
    EXPECT_NE(TestSupport::readFile(folder.at("quillmark/dawSetup.xml")).find("0000001200000030"), std::string::npos);
    TransportClock::setDivisor(1);
}

// The least sequence of a unit over the veth pair: the simulated workgroup program finds the
// host by its presence, opens the management session and announces a fader unit, whose two
// ports the simulated unit joins at the port of the answer. The joins are answered only once
// the main thread ran, which also makes the unit's device of the test kind; the withdrawal
// closes both ports by handshake and the empty session deletes itself. A unit announced next
// that never joins is reported after the join limit, and that session goes as well.
TEST_F(CoreNamespace, WorkgroupProgramAnnouncesAUnitThatJoinsAndIsWithdrawn)
{
    // The 30 s join limit is 1.5 s.
    TransportClock::setDivisor(20);
    constexpr uint64 kFaderKey = 0x0011223344550030ull;
    constexpr int32 kFaderRole = 64;

    KIV_DeviceManager registry(nullptr, nullptr, TestUnitDevice::factories());
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra));
    core->startup(nullptr, &registry);
    const std::string record = folder.at("wgsim.txt");
    const std::string commands = folder.at("commands");
    ASSERT_EQ(shell("mkfifo '" + commands + "'"), 0);
    // Opened for reading and writing, the pipe waits for no reader.
    std::fstream lines(commands, std::ios::in | std::ios::out);
    lines << "await answer 1/1\nannounce 0x0011223344550030 64\nawait answer 1/9\n"
          << std::flush;
    ASSERT_EQ(shell("timeout 30 " SIM_WGSIM " --interface vB --role 0 --keepalive 100 --commands '" + commands
                  + "' --record '" + record + "' &"),
        0);
    auto recorded = [](const std::string& file, const std::string& text) {
        return TestSupport::readFile(file).find(text) != std::string::npos;
    };
    auto pumped = [&recorded, &record](const std::string& text) {
        return eventually([&] {
            FMessenger::instance()->dispatchMessages();
            return recorded(record, text);
        });
    };
    ASSERT_TRUE(pumped("answer 1/1 device=" + hexId(core->networkSetup()->currentSetting()->deviceId()) + " result=0000"));
    ASSERT_TRUE(pumped("answer 1/9 result=0000 port="));
    EXPECT_EQ(core->networkSetup()->hostRole(), 0);
    std::smatch found;
    const std::string wgsimLines = TestSupport::readFile(record);
    ASSERT_TRUE(std::regex_search(wgsimLines, found, std::regex("connected (\\S+) port=")));
    const std::string host = found[1];
    ASSERT_TRUE(std::regex_search(wgsimLines, found, std::regex("answer 1/9 result=0000 port=(\\d+) key=0011223344550030")))
        << wgsimLines;
    const std::string port = found[1];
    IPtr<RCSession> session = core->remoteSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(std::to_string(session->port()), port);

    const std::string unitRecord = folder.at("unit.txt");
    ASSERT_EQ(shell("timeout 30 " SIM_UNIT " --daw '" + host + "' --daw-port " + port
                  + " --keepalive 100 --exit-after 8000 --record '" + unitRecord + "' > /dev/null &"),
        0);
    auto joined = [&session] {
        FLockGuard guard(&session->lock());
        ExpectedUnit* unit = session->findExpectedByKey(kFaderKey);
        return unit && unit->isComplete();
    };
    ASSERT_TRUE(eventually(joined));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(recorded(unitRecord, "vrsm 1")) << "not before the main thread";
    EXPECT_EQ(registry.deviceIdOfRole(kFaderRole), 0);
    EXPECT_TRUE(eventually([&] {
        FMessenger::instance()->dispatchMessages();
        return recorded(unitRecord, "link 1 vrsm 1 0\n") && recorded(unitRecord, "link 2 vrsm 1 0\n");
    })) << TestSupport::readFile(unitRecord);
    const int32 deviceId = registry.deviceIdOfRole(kFaderRole);
    EXPECT_NE(deviceId, 0);
    EXPECT_TRUE(session->isUnitReady(kFaderKey));

    // The extension's items count from 1 on each connection.
    for (uint8 portRole : { 1, 2 }) {
        for (uint16 position : { 700, 701 }) {
            EXPECT_NE(core->sendToUnit(deviceId, UnitFrames::portBitOfRole(portRole),
                          KIV_EncodeFader(3, 0, position).packet(), 0, 0),
                0);
        }
    }
    const std::regex itemsOfLink("link ([12]) vrcp \\d+ (\\d+)");
    EXPECT_TRUE(eventually([&] {
        const std::string unitLines = TestSupport::readFile(unitRecord);
        std::map<std::string, std::string> firstItems;
        for (auto it = std::sregex_iterator(unitLines.begin(), unitLines.end(), itemsOfLink);
             it != std::sregex_iterator(); ++it)
            firstItems.emplace((*it)[1], (*it)[2]);
        return firstItems == std::map<std::string, std::string> { { "1", "1" }, { "2", "1" } };
    })) << TestSupport::readFile(unitRecord);

    lines << "withdraw 64\nawait answer 1/14\n"
          << std::flush;
    EXPECT_TRUE(pumped("answer 1/14 result=0000"));
    EXPECT_TRUE(eventually([&] {
        FMessenger::instance()->dispatchMessages();
        return !core->remoteSession();
    })) << "both ports closed, the session deleted itself";
    EXPECT_EQ(registry.deviceIdOfRole(kFaderRole), 0);
    const std::string unitLines = TestSupport::readFile(unitRecord);
    for (const char* link : { "link 1 vrsm 2 0 index", "link 2 vrsm 2 0 index" })
        EXPECT_NE(unitLines.find(link), std::string::npos) << link << "\n"
                                                           << unitLines;
    session = nullptr;

    lines << "announce 0x0011223344660030 65\nawait answer 1/10\n"
          << std::flush;
    EXPECT_TRUE(pumped("answer 1/10 result=a106 port=0 key=0011223344660030")) << TestSupport::readFile(record);
    EXPECT_TRUE(std::regex_search(
        TestSupport::readFile(record), std::regex("answer 1/9 result=0000 port=\\d+ key=0011223344660030")));
    EXPECT_TRUE(eventually([&] {
        FMessenger::instance()->dispatchMessages();
        return !core->remoteSession();
    }));
    lines << "close\n"
          << std::flush;
    EXPECT_TRUE(pumped("closed"));
    core = nullptr;
    registry.removeAll();
    TransportClock::setDivisor(1);
}
