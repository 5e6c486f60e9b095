/*
 * Tests how slot lists are parsed, how racks are assigned to head amp slots, and how slots are
 * derived from Dante subscriptions. A slot list maps a device's channels to slots; the
 * subscriptions tell which rack feeds those channels; together they give each rack a slot for its
 * first and second half, which the table then stores. Slots are numbered from 1 with 0 for none,
 * while the table's slotRack() and slotHalf() take an index from 0.
 */
#include "document/HeadAmpSlotTable.h"
#include "document/RackSubscriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A slot list: the 12-byte header with the entry count, the entries (slot, channel) and
// the device name; the count may claim more entries than there are.
QByteArray slotList(const std::vector<std::pair<int, int>>& entries, const QByteArray& name, int claimed = -1)
{
    QByteArray bytes(12, '\0');
    const int count = claimed >= 0 ? claimed : int(entries.size());
    // The count is stored high byte first: 3 becomes 0, 3 and 0xffff becomes two bytes of 0xff.
    bytes[8] = char(count >> 8);
    bytes[9] = char(count);
    for (const auto& [slot, channel] : entries) {
        QByteArray entry(12, '\0');
        entry[8] = char(slot);
        entry[9] = char(channel);
        bytes += entry;
    }
    return bytes + name;
}

}

TEST(HeadAmpSlotTable, SlotListsAreReadWithinTheirBounds)
{
    HeadAmpSlotTable::SlotList list;
    // Only the first two entries survive. Slots 0 and 17 lie outside 1 to 16, and channels 128 and
    // 255 are dropped although their slots, 3 and 5, are valid. The explicit length 9 includes the
    // zero that ends the name.
    ASSERT_TRUE(HeadAmpSlotTable::readSlotList(slotList({ { 1, 0 }, { 16, 8 }, { 0, 16 }, { 17, 24 }, { 3, 128 }, { 5, 255 } }, QByteArray("stagebox\0", 9)), list));
    EXPECT_EQ(list.slotOfChannel, (std::map<int, int> { { 0, 1 }, { 8, 16 } }));
    EXPECT_EQ(list.deviceName, QByteArray("stagebox"));

    struct Case {
        const char* name;
        QByteArray payload;
    };
    // The first is one byte short of the header. The second claims three entries, so 12 + 36
    // bytes, but has 26 in all.
    const Case refused[] = {
        { "ShorterThanTheHeader", QByteArray(11, '\0') },
        { "MoreEntriesThanBytes", slotList({ { 1, 0 } }, QByteArray("x\0", 2), 3) },
        { "HugeCount", slotList({}, QByteArray("x\0", 2), 0xffff) },
        { "NameWithoutTerminator", slotList({ { 1, 0 } }, QByteArray("unterminated")) },
        { "NameTooLong", slotList({ { 1, 0 } }, QByteArray(300, 'n') + QByteArray(1, '\0')) },
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(HeadAmpSlotTable::readSlotList(c.payload, list)) << c.name;
        // The list still held two channels from the successful read, so a refusal must also empty
        // it.
        EXPECT_TRUE(list.slotOfChannel.empty()) << c.name;
    }
}

TEST(HeadAmpSlotTable, RackHalvesTakeTheirSlots)
{
    HeadAmpSlotTable table;
    constexpr quint64 Rack = 0x0a0000000005'0050;
    constexpr quint64 Other = 0x0a0000000006'0052;
    table.setRackSlots(Rack, 3, 10);
    table.setRackSlots(Other, 1, 0);
    int first = 0;
    int second = 0;
    table.findRackSlots(Rack, first, second);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 10);
    // Slot 3 is index 2, and slot 10 below is index 9.
    EXPECT_EQ(table.slotRack(2), Rack);
    EXPECT_EQ(table.slotHalf(9), HeadAmpSlotTable::SecondHalf);
    // Indexes on either side of the table answer 0, as a free slot does.
    EXPECT_EQ(table.slotRack(16), 0u);
    EXPECT_EQ(table.slotRack(-1), 0u);

    // Moving a rack takes it out of its old slots; slots past 16 are none.
    table.setRackSlots(Rack, 17, 4);
    table.findRackSlots(Rack, first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(table.slotRack(2), 0u);
    table.clearRackSlots(Other);
    EXPECT_EQ(table.slotRack(0), 0u);
    // Clearing the other rack leaves this one in slot 4, index 3.
    EXPECT_EQ(table.slotRack(3), Rack);
    // Rack 0 stands for all racks here: the slot still held above is freed as well.
    table.clearRackSlots(0);
    for (int index = 0; index < HeadAmpSlotTable::SlotCount; ++index)
        EXPECT_EQ(table.slotRack(index), 0u);
}

namespace {

// The Dante interface's queries over a table of devices and their receive subscriptions.
class SubscribedDevices {
public:
    // The class has no base: rackSlotsFromSubscriptions() finds the query methods by name, so
    // their names and parameters must fit its calls.
    struct Device {
        std::string name;
        int kind = 3;
        bool active = true;
        // Per receive channel: the transmitting device and channel, empty for none.
        std::vector<std::pair<std::string, std::string>> subscriptions;
    };
    std::vector<Device> devices;

    int getDeviceCount() const { return int(devices.size()); }
    // Points into the device's own string, so it is valid only while the list of devices is
    // unchanged.
    const char* getDeviceName(int index) const { return devices.at(std::size_t(index)).name.c_str(); }
    int getDeviceKind(const char* name) const { return find(name).kind; }
    bool isDeviceActive(const char* name) const { return find(name).active; }
    const char* getSubscribedDevice(const char* name, int channel) const { return part(name, channel, true); }
    const char* getSubscribedChannel(const char* name, int channel) const { return part(name, channel, false); }

private:
    const Device& find(const char* name) const
    {
        // The name must be one of the listed devices, because the iterator is dereferenced
        // directly.
        return *std::find_if(devices.begin(), devices.end(), [name](const Device& device) { return device.name == name; });
    }
    const char* part(const char* name, int channel, bool device) const
    {
        const auto& subscriptions = find(name).subscriptions;
        // Null is the answer both for a channel beyond the list and for one without a
        // subscription.
        if (channel < 0 || channel >= int(subscriptions.size()) || subscriptions[std::size_t(channel)].first.empty())
            return nullptr;
        const auto& subscription = subscriptions[std::size_t(channel)];
        return device ? subscription.first.c_str() : subscription.second.c_str();
    }
};

constexpr quint64 RackA = 0x0a0000000001'0050;
constexpr quint64 RackB = 0x0a0000000002'0052;

// Channels 0-7 from rack A's 1-8, 8-15 from its 9-16, 16-19 from rack B's 1-4, 20 from
// rack A's 2 again, 21 from a device that is no rack, 22 from rack B's "x".
SubscribedDevices stagebox()
{
    SubscribedDevices dante;
    SubscribedDevices::Device device { "stagebox", 3, true, {} };
    // Positions are channels, so k = 1 lands on channel 0 and k = 9 on channel 8.
    for (int k = 1; k <= 16; ++k)
        device.subscriptions.push_back({ "rack-a", std::to_string(k) });
    for (int k = 1; k <= 4; ++k)
        device.subscriptions.push_back({ "rack-b", std::to_string(k) });
    device.subscriptions.push_back({ "rack-a", "2" });
    device.subscriptions.push_back({ "console", "1" });
    device.subscriptions.push_back({ "rack-b", "x" });
    // The stagebox goes last, where the tests reach it with back() and pop_back().
    dante.devices = { { "other", 3, true, {} }, device };
    return dante;
}

const std::map<QByteArray, quint64> racks { { "rack-a", RackA }, { "rack-b", RackB } };

}

TEST(HeadAmpSlotTable, SubscriptionsOfTheNamedDeviceGiveTheRackHalvesTheirSlots)
{
    // From channel to slot. Channel 0 carries rack A's 1, so its first half gets slot 1; channel 8
    // carries its 9, so the second half gets 10; channel 16 carries rack B's 1, giving slot 3.
    const std::map<int, int> slots { { 0, 1 }, { 8, 10 }, { 16, 3 } };
    auto found = rackSlotsFromSubscriptions(stagebox(), "stagebox", slots, racks);
    ASSERT_EQ(found.size(), 2u);
    // Channel 20 carries rack A's 2 and comes later, but must not replace slot 1.
    EXPECT_EQ(found[RackA].firstHalf, 1) << "the first slot found stays";
    EXPECT_EQ(found[RackA].secondHalf, 10);
    EXPECT_EQ(found[RackB].firstHalf, 3);
    EXPECT_EQ(found[RackB].secondHalf, 0);

    found = rackSlotsFromSubscriptions(stagebox(), "stagebox", slots, racks, 8);
    EXPECT_EQ(found.size(), 1u) << "channels from the limit on are not read";
    // With a limit of 8 the channels 0 to 7 are read. Channel 8, where the second half would get
    // its slot, is left out.
    EXPECT_EQ(found[RackA].secondHalf, 0);

    HeadAmpSlotTable table;
    // The halves go into the table unchanged, since both sides count slots from 1 and use 0 for
    // none.
    for (const auto& [rack, halves] : rackSlotsFromSubscriptions(stagebox(), "stagebox", slots, racks))
        table.setRackSlots(rack, halves.firstHalf, halves.secondHalf);
    int first = 0;
    int second = 0;
    table.findRackSlots(RackA, first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(table.slotRack(2), RackB);

    struct Case {
        const char* what;
        SubscribedDevices dante;
    };
    std::vector<Case> empty { { "not present", stagebox() }, { "kind 4", stagebox() }, { "inactive", stagebox() } };
    // Each copy differs from the working setup in one point, so that point alone explains the
    // empty result.
    empty[0].dante.devices.pop_back();
    empty[1].dante.devices.back().kind = 4;
    empty[2].dante.devices.back().active = false;
    for (const Case& each : empty)
        EXPECT_TRUE(rackSlotsFromSubscriptions(each.dante, "stagebox", slots, racks).empty()) << each.what;
}
