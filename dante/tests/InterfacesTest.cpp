/*
 * Checks how network interfaces are classified, ordered and filled with link, gateway and DNS
 * facts. FakeSystem lays out a small sysfs tree, a route table and a resolver file in a temporary
 * folder, and entry() makes the addresses that would otherwise come from the system.
 * aud_interface_list_from joins the two by interface name, so the first test does not depend on
 * the computer's own network. The second test asks the real system and relies only on its loopback
 * interface.
 */
#include "dante/stack/io/Interfaces.h"
#include "platform/network/NetworkInterfaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace dante;
namespace fs = std::filesystem;

namespace {

// A system tree of the interfaces' facts in a folder of its own.
class FakeSystem {
public:
    // The random seed and the object's own address go into the folder name, so that two objects
    // alive at once in a process do not share a folder. The destructor deletes the whole tree, so
    // the paths in sources are of use only while the object lives.
    FakeSystem()
        : m_root(fs::temp_directory_path() / ("dante-sysfs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        fs::create_directories(m_root);
        sources.sysfsRoot = (m_root / "sys").string();
        sources.routeTable = (m_root / "route").string();
        sources.resolverConfiguration = (m_root / "resolv.conf").string();
    }
    ~FakeSystem() { fs::remove_all(m_root); }

    void addInterface(const std::string& name, const std::string& state, const std::string& speed, int type)
    {
        fs::path folder = fs::path(sources.sysfsRoot) / "class/net" / name;
        fs::create_directories(folder);
        write(folder / "operstate", state);
        write(folder / "speed", speed);
        write(folder / "type", std::to_string(type));
        write(folder / "uevent", "INTERFACE=" + name);
    }
    void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // Opening the stream truncates the file, so a second write replaces the first. The test
        // uses this to give wlp2 and bnep0 a new uevent after addInterface. An empty text still
        // leaves a line break in the file.
        std::ofstream(path) << text << "\n";
    }
    fs::path classFolder(const std::string& name) { return fs::path(sources.sysfsRoot) / "class/net" / name; }

    platform::InterfaceSources sources;

private:
    fs::path m_root;
};

platform::InterfaceAddress entry(const char* name, int index, bool loopback = false)
{
    platform::InterfaceAddress address;
    address.name = name;
    address.index = index;
    address.loopback = loopback;
    address.multicast = !loopback;
    address.running = true;
    address.address = 0x0A00000A + (static_cast<std::uint32_t>(index) << 24);
    address.netmask = 0x00FFFFFF;
    return address;
}

} // namespace

TEST(Interfaces, KindsFromTheSystemTreeAndTheirOrder)
{
    FakeSystem system;
    system.addInterface("eth1", "up", "1000", 1);
    system.addInterface("eth0", "down", "-1", 1);
    system.addInterface("lo", "unknown", "", 772);
    system.addInterface("wlan0", "up", "", 1);
    // The two wireless interfaces are recognised by different signs: wlan0 by its phy80211 folder,
    // wlp2 by DEVTYPE=wlan in its uevent.
    system.write(system.classFolder("wlan0") / "phy80211" / "name", "phy0");
    system.addInterface("wlp2", "up", "", 1);
    system.write(system.classFolder("wlp2") / "uevent", "DEVTYPE=wlan\nINTERFACE=wlp2");
    system.addInterface("br0", "up", "10000", 1);
    // The entry under devices/virtual/net sets br0 apart; its class folder looks like that of a
    // wired interface.
    system.write(fs::path(system.sources.sysfsRoot) / "devices/virtual/net/br0/uevent", "INTERFACE=br0");
    system.addInterface("fw0", "up", "400", 24);
    system.addInterface("bnep0", "up", "", 1);
    system.write(system.classFolder("bnep0") / "uevent", "DEVTYPE=bluetooth\nINTERFACE=bnep0");
    system.write(system.sources.routeTable,
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
        "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"
        "eth1\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000");
    system.write(system.sources.resolverConfiguration, "# local\nsearch example\nnameserver ::1\nnameserver 192.168.0.53");

    // The addresses come in mixed order, so that the expected order must result from sorting.
    // "ghost" has no folder in the tree and is expected among the wired ones.
    std::vector<platform::InterfaceAddress> addresses = { entry("bnep0", 9), entry("fw0", 8), entry("wlan0", 4),
        entry("eth1", 6), entry("lo", 1, true), entry("br0", 3), entry("eth0", 5), entry("wlp2", 2),
        entry("ghost", 7) };
    std::vector<aud_interface> list;
    ASSERT_EQ(aud_interface_list_from(nullptr, addresses, system.sources, &list), AUD_SUCCESS);

    std::vector<std::pair<std::string, int>> order;
    for (const aud_interface& interface : list)
        order.emplace_back(interface.name, interface.kind);
    // Wired (by index), loopback, wireless, virtual, FireWire, Bluetooth.
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>> { { "eth0", 1 }, { "eth1", 1 }, { "ghost", 1 }, { "lo", 2 }, { "wlp2", 3 }, { "wlan0", 3 }, { "br0", 4 }, { "fw0", 5 }, { "bnep0", 6 } }));

    const aud_interface& eth0 = list[0];
    const aud_interface& eth1 = list[1];
    EXPECT_FALSE(eth0.up);
    // A speed of "-1" in the file becomes 0 and does not wrap round to a huge unsigned number.
    EXPECT_EQ(eth0.linkSpeed, 0u);
    EXPECT_EQ(eth0.gateway, 0u) << "a route without a gateway";
    EXPECT_TRUE(eth1.up);
    EXPECT_EQ(eth1.linkSpeed, 1000u);
    EXPECT_EQ(eth1.gateway, 0x0100A8C0u);
    EXPECT_EQ(eth1.dnsServer, 0x3500A8C0u);
    EXPECT_EQ(std::u16string(eth1.friendlyName), u"eth1");
    EXPECT_EQ(eth1.packetInfoIndex, 6);
    EXPECT_TRUE(list[3].up) << "loopback reports no state but runs";
    EXPECT_FALSE(list[3].multicast);
    EXPECT_EQ(list[4].linkSpeed, 0u) << "no speed file content";
}

TEST(Interfaces, TheComputersOwnListHasItsLoopback)
{
    std::vector<aud_interface> list;
    ASSERT_EQ(aud_interface_list_with_env(nullptr, &list), AUD_SUCCESS);
    bool loopback = false;
    for (const aud_interface& interface : list)
        loopback = loopback || (interface.kind == AUD_INTERFACE_LOOPBACK && interface.address == 0x0100007F);
    EXPECT_TRUE(loopback);
}
