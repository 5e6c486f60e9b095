/*
 * Checks which adapters and addresses become interface records, and how the list built from them
 * answers and refreshes. The first test passes made-up adapters straight to selectInterfaces. The
 * others put a FixedInterfaceSource under a NetworkInterfaceList and change the source between
 * calls, so what the list returns shows whether it took the change over.
 */
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/SystemNetworkInterfaceSource.h"
#include "extension/net/tests/FixedInterfaceSource.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// With 0x55 as the last byte this is fe80::211:22ff:fe33:4455, the text expected further down.
platform::AdapterAddress linkLocalAddress(std::uint8_t lastByte, std::uint32_t scope)
{
    platform::AdapterAddress address;
    address.bytes = { 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x11, 0x22, 0xFF, 0xFE, 0x33, 0x44, lastByte };
    address.scopeId = scope;
    return address;
}

// An adapter that would be kept as it stands. Each case below spoils one property, so that
// property alone explains why its records are missing.
platform::NetworkAdapter ethernetAdapter(const char* name, std::uint32_t index)
{
    platform::NetworkAdapter adapter;
    adapter.name = name;
    adapter.index = index;
    adapter.physicalAddress = { 0x02, 0x11, 0x22, 0x33, 0x44, std::uint8_t(index) };
    adapter.addresses.push_back(linkLocalAddress(std::uint8_t(index), index));
    return adapter;
}

} // namespace

TEST(SystemNetworkInterfaceSource, KeepsTheLinkLocalAddressesOfEthernetLikeAdapters)
{
    std::vector<platform::NetworkAdapter> adapters;
    platform::NetworkAdapter loopback = ethernetAdapter("lo", 1);
    loopback.loopback = true;
    adapters.push_back(loopback);
    platform::NetworkAdapter tunnel = ethernetAdapter("tun0", 2);
    // No hardware address at all, so nothing to make an id from.
    tunnel.physicalAddress.clear();
    adapters.push_back(tunnel);
    platform::NetworkAdapter longAddress = ethernetAdapter("ib0", 3);
    // Twenty bytes instead of the six of an Ethernet address.
    longAddress.physicalAddress.resize(20);
    adapters.push_back(longAddress);
    platform::NetworkAdapter teredo = ethernetAdapter("teredo", 4);
    // fe80::ffff:ffff:fffd begins like the usable addresses and the adapter's hardware address is
    // fine, so only this particular address can rule it out.
    teredo.addresses[0].bytes = { 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD };
    adapters.push_back(teredo);
    // Global, tentative, then two usable link-local addresses.
    platform::NetworkAdapter ethernet = ethernetAdapter("eth0", 5);
    ethernet.addresses[0].bytes[0] = 0x20;
    ethernet.addresses.push_back(linkLocalAddress(0x77, 5));
    ethernet.addresses.back().transient = true;
    ethernet.addresses.push_back(linkLocalAddress(0x55, 5));
    ethernet.addresses.push_back(linkLocalAddress(0x56, 5));
    adapters.push_back(ethernet);
    // fe81:: is no link-local address of the kind kept.
    platform::NetworkAdapter other = ethernetAdapter("eth1", 6);
    // fe81:: still lies within fe80::/10, so the selection is narrower than that prefix.
    other.addresses[0].bytes[1] = 0x81;
    adapters.push_back(other);

    std::vector<NetworkInterface> records;
    SystemNetworkInterfaceSource::selectInterfaces(adapters, records);

    ASSERT_EQ(records.size(), 2u);
    for (const NetworkInterface& record : records) {
        // The six bytes of the hardware address read as one number, first byte highest: 02 11 22
        // 33 44 05. Both records come from one adapter and so share the id.
        EXPECT_EQ(record.interfaceId, 0x021122334405u);
        EXPECT_EQ(record.interfaceIndex, 5u);
        EXPECT_EQ(record.friendlyName.compare(ConstString(u"eth0"), ConstString::kCaseSensitive), 0);
        EXPECT_EQ(record.description.compare(ConstString(u"eth0"), ConstString::kCaseSensitive), 0);
    }
    // The records follow the order of the adapter's addresses, and the dropped ones leave no gaps.
    EXPECT_EQ(records[0].address[15], 0x55);
    EXPECT_EQ(records[1].address[15], 0x56);
    // Scope 5 names no interface here: the text would be "...%5" before the cut.
    EXPECT_STREQ(records[0].addressText.narrowText(), "fe80::211:22ff:fe33:4455");
}

TEST(NetworkInterfaceList, AnswersRecordsByIndexAndId)
{
    FixedInterfaceSource source;
    NetworkInterfaceList list(source);
    // The source has no records yet, so build() reports false and the list stays empty.
    EXPECT_FALSE(list.build());
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.currentInterfaceName().isEmpty());

    source.add(0xA, 1, "vA");
    source.add(0xB, 2, "vB");
    source.add(0xB, 3, "vB");
    ASSERT_TRUE(list.build());
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(2)->address[15], 3);
    // Records 1 and 2 both have the id 0xB; the first match is the answer.
    EXPECT_EQ(list.indexOf(0xB), 1);
    EXPECT_EQ(list.indexOf(0xC), -1);
    list.setCurrentIndex(1);
    EXPECT_EQ(list.currentInterfaceName().compare(ConstString(u"vB"), ConstString::kCaseSensitive), 0);
    EXPECT_EQ(list.currentInterfaceAddress().compare(ConstString(u"fe80::2"), ConstString::kCaseSensitive), 0);
    // An index past the end is no error; name and address are simply empty.
    list.setCurrentIndex(7);
    EXPECT_TRUE(list.currentInterfaceName().isEmpty());
    EXPECT_TRUE(list.currentInterfaceAddress().isEmpty());

    // The loopback stands in for an interface in tests that run on this host alone.
    source.records.clear();
    source.addLoopback(0x1);
    // The ids go from 0xA, 0xB, 0xB to the single 0x1, so refresh() replaces the list.
    ASSERT_TRUE(list.refresh());
    EXPECT_STREQ(list.at(0)->addressText.narrowText(), "::1");
    EXPECT_EQ(list.at(0)->interfaceIndex, 1u);
}

TEST(NetworkInterfaceList, RefreshReplacesTheListOnlyWhenItsIdsChange)
{
    FixedInterfaceSource source;
    source.add(0xA, 1);
    source.add(0xB, 2);
    NetworkInterfaceList list(source);
    list.build();
    list.setCurrentIndex(1);

    // A changed address of the same interfaces keeps the list.
    source.records[0].address[15] = 9;
    // The ids are still 0xA and 0xB, so the list keeps its old record, with 1 as the last address
    // byte instead of the new 9.
    EXPECT_FALSE(list.refresh());
    EXPECT_EQ(list.at(0)->address[15], 1);

    source.add(0xC, 3);
    EXPECT_TRUE(list.refresh());
    EXPECT_EQ(list.count(), 3);
    // The current index is a position that outlives the replacement; here it still points at 0xB.
    EXPECT_EQ(list.currentIndex(), 1);

    // Same count, another id.
    source.records[2].interfaceId = 0xD;
    // The count stays at 3 and only the last id differs, so comparing counts would not be enough.
    EXPECT_TRUE(list.refresh());
    EXPECT_EQ(list.indexOf(0xD), 2);

    // The system failing empties the list.
    source.answers = false;
    source.records.clear();
    // True means that the list changed, not that the source answered: it went from three records
    // to none.
    EXPECT_TRUE(list.refresh());
    EXPECT_EQ(list.count(), 0);
}
