// Runs inside the namespace that extension/net/tests/in-veth-namespace.sh makes: the
// loopback and the veth pair vA/vB, both up.
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/TransportClock.h"
#include "extension/net/tests/NamespaceSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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
