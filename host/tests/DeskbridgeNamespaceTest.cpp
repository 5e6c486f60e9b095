// The console extension module in the host, inside the network namespace that
// extension/net/tests/in-veth-namespace.sh makes: the loopback and the veth pair vA/vB,
// both up with their link-local addresses.
#include "host/core/Host.h"

#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using hostsim::Host;

namespace {

int shell(const std::string& command)
{
    return TestSupport::runProgram("/bin/sh", { "-c", command }, {}, "/");
}

// The link's physical address as dawSetup.xml writes the upper six bytes of an id ("ip"
// reads it in this namespace, where /sys still shows the namespace it was mounted in).
std::string physicalAddressDigits(const TestSupport::TemporaryFolder& folder, const std::string& link)
{
    const std::string out = folder.at("link-" + link);
    if (shell("ip -o link show dev " + link + " > '" + out + "'") != 0)
        return {};
    const std::string text = TestSupport::readFile(out);
    const std::size_t at = text.find("link/ether ");
    if (at == std::string::npos)
        return {};
    std::string digits;
    for (char c : text.substr(at + 11, 17)) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    return digits;
}

// The nickname the extension makes from a physical address: "Lumbra (XX:XX:XX)" with the
// last three bytes, as UTF-16 little-endian bytes in 128 hexadecimal digits.
std::string defaultNicknameDigits(const std::string& addressDigits)
{
    std::string text = "Lumbra (";
    for (int byte = 3; byte < 6; ++byte) {
        if (byte > 3)
            text += ':';
        for (char c : addressDigits.substr(byte * 2, 2))
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    text += ')';
    static const char hex[] = "0123456789abcdef";
    std::string digits;
    for (unsigned char c : text) {
        digits += { hex[c >> 4], hex[c & 15], '0', '0' };
    }
    digits.resize(128, '0');
    return digits;
}

bool selects(const std::string& file, const std::string& expression)
{
    // xmllint answers 10 for an expression that selects nothing.
    return TestSupport::runProgram("/usr/bin/xmllint", { "--xpath", expression, file }, {}, "/") == 0;
}

// Pumps the host every 10 ms for the time given.
void pumpFor(Host& host, std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        host.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

struct DeskbridgeNamespace : ::testing::Test {
    void SetUp() override { ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh"; }

    // Where the extension keeps its settings: the folder of its application object.
    std::string settingsFile() const { return home.at("config/quillmark/Ulmero VORDA Extension_64/dawSetup.xml"); }

    TestSupport::TemporaryFolder home;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", home.at("config") };
    TestSupport::ScopedVariable dataHome { "XDG_DATA_HOME", home.at("data") };
};

// The network side starts with the first idle call: the interfaces it lists are the veth
// pair (the loopback has no physical address), and the identity made from the first of them
// is written at once.
TEST_F(DeskbridgeNamespace, TheFirstIdleCallWritesTheIdentityOfTheFirstVethLink)
{
    Host host;
    std::string error;
    ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "nothing before the first idle call";
    host.pump();
    const std::string file = settingsFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file }, {}, "/"), 0);

    std::string first;
    for (const char* link : { "vA", "vB" }) {
        const std::string digits = physicalAddressDigits(home, link);
        ASSERT_EQ(digits.size(), 12u) << link;
        if (selects(file, "//LUMBRA/DeviceID[normalize-space()='" + digits + "0003']"))
            first = digits;
    }
    ASSERT_FALSE(first.empty()) << TestSupport::readFile(file);
    EXPECT_TRUE(selects(file, "//LUMBRA/Nickname[normalize-space()='" + defaultNicknameDigits(first) + "']"))
        << TestSupport::readFile(file);
    EXPECT_TRUE(selects(file, "//LUMBRA/WorkgroupID[normalize-space()='0000000000000000']"));
    EXPECT_TRUE(selects(file, "//TESSLY/DeviceID[normalize-space()='0000000000000000']"));
    EXPECT_TRUE(host.terminate());
}

// The system's notices of links that come and go reach the extension's network side on a
// thread of its own while the host runs; ending and unloading the module stops that thread,
// so a notice after the unloading reaches nothing.
TEST_F(DeskbridgeNamespace, LinksThatComeAndGoWhileTheHostRunsAndAfterTheModuleIsGone)
{
    {
        Host host;
        std::string error;
        ASSERT_TRUE(host.load(QM_DESKBRIDGE_MODULE, error)) << error;
        host.runUntilQuiet();
        ASSERT_EQ(shell("ip link add vC type veth peer name vD"
                        " && for link in vC vD; do echo 0 >/proc/sys/net/ipv6/conf/$link/accept_dad; done"
                        " && ip link set vC up && ip link set vD up"),
            0);
        pumpFor(host, std::chrono::milliseconds(300));
        ASSERT_EQ(shell("ip link del vC"), 0);
        pumpFor(host, std::chrono::milliseconds(300));
        EXPECT_TRUE(host.terminate());
    }
    ASSERT_EQ(shell("ip link add vE type veth peer name vF && ip link set vE up && ip link del vE"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Runs studio-host with the extension (and the head-amp stand-in when asked) on its control
// socket, pumped every 20 ms by a peer, while the simulated workgroup program finds it by
// its presence on vB, opens the management session with host role 0, asks for the head-amp
// list and closes the session; answers what the program recorded.
std::string workgroupProgramAgainstStudioHost(const TestSupport::TemporaryFolder& folder, bool headAmpStandIn)
{
    const std::string commands = folder.at("commands");
    const std::string record = folder.at("wgsim.txt");
    // The list is awaited where it comes; where it must not, a while passes before the close.
    std::ofstream(commands) << "await answer 1/1\nheadamp-request\n"
                            << (headAmpStandIn ? "await answer 17/2\n" : "wait 1500\n") << "close\n";
    const std::string pumper = "import os, socket, sys, time\n"
                               "s = socket.socket(socket.AF_UNIX)\n"
                               "s.connect(sys.argv[1])\n"
                               "s.settimeout(0.02)\n"
                               "while not os.path.exists(sys.argv[2]):\n"
                               "    s.sendall(b'pump\\n')\n"
                               "    try:\n"
                               "        s.recv(4096)\n"
                               "    except socket.timeout:\n"
                               "        pass\n"
                               "s.settimeout(None)\n"
                               "s.sendall(b'quit\\n')\n"
                               "s.recv(4096)\n";
    const std::string script = "SOCKET='" + folder.at("control") + "'\n'" QM_STUDIO_HOST "' --control \"$SOCKET\" "
        + (headAmpStandIn ? "--head-amp-stand-in " : "") + "'" QM_DESKBRIDGE_MODULE "' > '" + folder.at("host.out")
        + "' 2>&1 &\n"
          "for i in $(seq 200); do [ -S \"$SOCKET\" ] && break; sleep 0.05; done\n"
          "python3 -c \"$1\" \"$SOCKET\" '"
        + folder.at("stop") + "' &\ntimeout 30 '" SIM_WGSIM "' --interface vB --role 0 --keepalive 500 --commands '"
        + commands + "' --record '" + record + "'\ntouch '" + folder.at("stop") + "'\nwait\n";
    EXPECT_EQ(TestSupport::runProgram("/bin/sh", { "-c", script, "sh", pumper }, {}, folder.path()), 0);
    return TestSupport::readFile(record);
}

// The head-amp list (17/2) reaches the workgroup program, on its request and on the
// management session's opening, only where the host offers the head-amp accessor.
TEST_F(DeskbridgeNamespace, TheHeadAmpListReachesTheWorkgroupProgramOnlyWithTheAccessor)
{
    for (bool standIn : { true, false }) {
        SCOPED_TRACE(standIn ? "with the stand-in" : "without");
        TestSupport::TemporaryFolder folder;
        const std::string lines = workgroupProgramAgainstStudioHost(folder, standIn);
        EXPECT_NE(lines.find("answer 1/1 "), std::string::npos) << lines;
        EXPECT_NE(lines.find("sent headamp-request"), std::string::npos) << lines;
        EXPECT_EQ(lines.find("answer 17/2 ") != std::string::npos, standIn) << lines;
        EXPECT_NE(lines.find("answer 1/3 result=0000"), std::string::npos) << lines;
    }
}

} // namespace
