// Runs inside the namespace that in-veth-namespace.sh makes: the loopback and the veth
// pair vA/vB, both up.
#include "extension/net/INetworkInterfaceFollower.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/NamespaceSupport.h"
#include "platform/network/InterfaceChangeWatch.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>

using namespace Quillmark;
using NamespaceSupport::eventually;
using NamespaceSupport::shell;

namespace {

// The physical address that a link-local address was made from (EUI-64, with the
// universal/local bit flipped back).
uint64 idFromLinkLocal(const std::array<uint8, 16>& address)
{
    const uint8 bytes[6] = { uint8(address[8] ^ 0x02), address[9], address[10], address[13], address[14],
        address[15] };
    uint64 id = 0;
    for (uint8 byte : bytes)
        id = (id << 8) | byte;
    return id;
}

class CountingFollower : public INetworkInterfaceFollower {
public:
    NetworkSetup* networkSetup() override { return setup.load(); }
    void interfacesReplaced() override { ++replaced; }

    std::atomic<NetworkSetup*> setup { nullptr };
    std::atomic<int> replaced { 0 };
};

} // namespace

TEST(NetworkNamespace, TheListHoldsTheVethPairWithoutTheLoopback)
{
    ASSERT_NE(std::getenv("QM_IN_VETH_NETNS"), nullptr) << "run through in-veth-namespace.sh";
    NetworkInterfaceList list(SystemNetworkInterfaceSource::instance());
    ASSERT_TRUE(eventually([&] { return list.build() && list.count() == 2; }));
    std::set<std::string> names;
    for (int32 i = 0; i < list.count(); ++i) {
        const NetworkInterface* record = list.at(i);
        String name(record->friendlyName);
        name.toMultiByte(kCodePageUtf8);
        names.insert(name.narrowText());
        std::string text = record->addressText.narrowText();
        EXPECT_EQ(text.rfind("fe80::", 0), 0u) << text;
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        EXPECT_EQ(record->interfaceId, idFromLinkLocal(record->address));
        EXPECT_NE(record->interfaceIndex, 0u);
    }
    EXPECT_EQ(names, (std::set<std::string> { "vA", "vB" }));
}

TEST(NetworkNamespace, TheSettingsFileHoldsTheIdentityOfTheFirstInterface)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", folder.path());
    NetworkInterfaceList probe(SystemNetworkInterfaceSource::instance());
    ASSERT_TRUE(eventually([&] { return probe.build() && probe.count() == 2; }));

    NetworkSetup setup(nullptr, NetworkSetup::kLumbra);
    setup.currentSetting()->setWorkgroupId(0x00000000CAFEF00D);
    uint64 firstId = setup.interfaces()->at(0)->interfaceId;
    EXPECT_EQ(setup.currentSetting()->deviceId(), (firstId << 16) | 3);

    std::string file = folder.at("quillmark/dawSetup.xml");
    EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--noout", file }, {}, "/"), 0);
    char deviceId[17];
    std::snprintf(deviceId, sizeof(deviceId), "%016llx", static_cast<unsigned long long>((firstId << 16) | 3));
    const std::vector<std::string> selections {
        "//LUMBRA/WorkgroupID[normalize-space()='00000000cafef00d']",
        std::string("//LUMBRA/DeviceID[normalize-space()='") + deviceId + "']",
        "//TESSLY/DeviceID[normalize-space()='0000000000000000']",
    };
    // xmllint answers 10 for an expression that selects nothing.
    for (const std::string& selection : selections)
        EXPECT_EQ(TestSupport::runProgram("/usr/bin/xmllint", { "--xpath", selection, file }, {}, "/"), 0)
            << selection;
}

TEST(NetworkNamespace, ALinkAddedWhileRunningReachesTheChangeHandler)
{
    TestSupport::TemporaryFolder folder;
    TestSupport::ScopedVariable configHome("XDG_CONFIG_HOME", folder.path());
    NetworkInterfaceList probe(SystemNetworkInterfaceSource::instance());
    ASSERT_TRUE(eventually([&] { return probe.build() && probe.count() == 2; }));

    CountingFollower follower;
    NetworkSetup setup(&follower, NetworkSetup::kLumbra);
    follower.setup = &setup;
    std::atomic<int> notices { 0 };
    platform::ErrorOr<std::unique_ptr<platform::InterfaceChangeWatch>> watch = platform::InterfaceChangeWatch::start(
        [&] {
            ++notices;
            NetworkSetup::onInterfaceChange(&follower);
        },
        true);
    ASSERT_FALSE(watch.isError()) << watch.error().text();
    ASSERT_TRUE(eventually([&] { return notices >= 1; }));
    // The first notice found the interfaces unchanged.
    EXPECT_EQ(follower.replaced, 0);

    int before = notices;
    ASSERT_EQ(shell("ip link add vC type veth peer name vD"), 0);
    EXPECT_TRUE(eventually([&] { return notices > before; }));

    ASSERT_EQ(shell("for link in vC vD; do echo 0 >/proc/sys/net/ipv6/conf/$link/accept_dad; done"
                    " && ip link set vC up && ip link set vD up"),
        0);
    EXPECT_TRUE(eventually([&] { return setup.interfaces()->count() == 4 && follower.replaced >= 1; }));
    watch.value().reset();
    shell("ip link del vC");
}
