#include "document/HeadAmpSlotTable.h"

#include <gtest/gtest.h>

namespace {

// A slot list: the 12-byte header with the entry count, the entries (slot, channel) and
// the device name; the count may claim more entries than there are.
QByteArray slotList(const std::vector<std::pair<int, int>>& entries, const QByteArray& name, int claimed = -1)
{
    QByteArray bytes(12, '\0');
    const int count = claimed >= 0 ? claimed : int(entries.size());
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
    ASSERT_TRUE(HeadAmpSlotTable::readSlotList(slotList({ { 1, 0 }, { 16, 8 }, { 0, 16 }, { 17, 24 }, { 3, 128 }, { 5, 255 } }, QByteArray("stagebox\0", 9)), list));
    EXPECT_EQ(list.slotOfChannel, (std::map<int, int> { { 0, 1 }, { 8, 16 } }));
    EXPECT_EQ(list.deviceName, QByteArray("stagebox"));

    struct Case {
        const char* name;
        QByteArray payload;
    };
    const Case refused[] = {
        { "ShorterThanTheHeader", QByteArray(11, '\0') },
        { "MoreEntriesThanBytes", slotList({ { 1, 0 } }, QByteArray("x\0", 2), 3) },
        { "HugeCount", slotList({}, QByteArray("x\0", 2), 0xffff) },
        { "NameWithoutTerminator", slotList({ { 1, 0 } }, QByteArray("unterminated")) },
        { "NameTooLong", slotList({ { 1, 0 } }, QByteArray(300, 'n') + QByteArray(1, '\0')) },
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(HeadAmpSlotTable::readSlotList(c.payload, list)) << c.name;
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
    EXPECT_EQ(table.slotRack(2), Rack);
    EXPECT_EQ(table.slotHalf(9), HeadAmpSlotTable::SecondHalf);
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
    EXPECT_EQ(table.slotRack(3), Rack);
    table.clearRackSlots(0);
    for (int index = 0; index < HeadAmpSlotTable::SlotCount; ++index)
        EXPECT_EQ(table.slotRack(index), 0u);
}
