// The history of sent items: later items take the storage of acknowledged ones, and what
// is sent again is the stored items byte for byte.
#include "extension/net/SentItemHistory.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

using HistoryBytes = std::vector<uint8>;

// An item of the number, padded (of length bytes when given): its bytes differ from those of
// every other number.
HistoryBytes historyItemOf(uint16 number, size_t length = 0)
{
    HistoryBytes item(length > 0 ? length : size_t(UnitFrames::kItemHeaderLength + 4 * (number % 3 + 1)));
    for (size_t index = 0; index < item.size(); ++index)
        item[index] = uint8(number * 16 + index);
    return item;
}

// The items of the numbers one after another, as a resent packet holds them after its header.
HistoryBytes historyItemsOf(uint16 first, uint16 last)
{
    HistoryBytes items;
    for (uint16 number = first; number <= last; ++number) {
        const HistoryBytes item = historyItemOf(number);
        items.insert(items.end(), item.begin(), item.end());
    }
    return items;
}

void addHistoryItems(SentItemHistory& history, uint16 first, uint16 last)
{
    for (uint16 number = first; number <= last; ++number) {
        const HistoryBytes item = historyItemOf(number);
        ASSERT_TRUE(history.add(number, item.data(), int32(item.size())));
    }
}

// The items of the packet that resendFrom queued.
HistoryBytes resentItems(SentItemHistory& history, uint16 from)
{
    TxQueue queue("history");
    EXPECT_TRUE(history.resendFrom(queue, from, 0));
    std::vector<TxQueue::Buffer> packets = queue.takeAll();
    if (packets.size() != 1 || packets[0].size() < size_t(UnitFrames::kPacketHeaderLength))
        return {};
    return HistoryBytes(packets[0].begin() + UnitFrames::kPacketHeaderLength, packets[0].end());
}

} // namespace

TEST(SentItemHistoryTest, AcknowledgedItemsMakeRoomAndLaterOnesAreSentAgainIntact)
{
    SentItemHistory history;
    addHistoryItems(history, 1, 6);
    ASSERT_TRUE(history.acknowledge(3));
    EXPECT_EQ(history.count(), 3);
    // These take the storage of the acknowledged ones.
    addHistoryItems(history, 7, 12);
    ASSERT_TRUE(history.acknowledge(10));
    addHistoryItems(history, 13, 14);
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.byteCount(), int64(historyItemsOf(11, 14).size()));
    EXPECT_EQ(resentItems(history, 12), historyItemsOf(12, 14));
    EXPECT_FALSE(history.acknowledge(3)) << "dropped already";

    ASSERT_TRUE(history.acknowledge(14));
    EXPECT_EQ(history.byteCount(), 0);
    addHistoryItems(history, 15, 15);
    EXPECT_EQ(resentItems(history, 15), historyItemsOf(15, 15));

    history.clear();
    addHistoryItems(history, 16, 17);
    EXPECT_EQ(resentItems(history, 16), historyItemsOf(16, 17));

    // Many acknowledged before few kept: the kept ones move to the front of the storage.
    addHistoryItems(history, 18, 217);
    ASSERT_TRUE(history.acknowledge(190));
    addHistoryItems(history, 218, 230);
    EXPECT_EQ(history.count(), 40);
    EXPECT_EQ(history.byteCount(), int64(historyItemsOf(191, 230).size()));
    EXPECT_EQ(resentItems(history, 191), historyItemsOf(191, 230));
    EXPECT_EQ(resentItems(history, 229), historyItemsOf(229, 230));
}

// Items of many kilobytes fill the storage one after another, one larger than the others
// among them; those kept are sent again byte for byte, and storage let go is taken again.
TEST(SentItemHistoryTest, LargeItemsAreKeptAndSentAgainIntact)
{
    SentItemHistory history;
    HistoryBytes kept;
    for (uint16 number = 1; number <= 6; ++number) {
        const HistoryBytes item = historyItemOf(number, number == 4 ? 100000 : 30000);
        ASSERT_TRUE(history.add(number, item.data(), int32(item.size())));
        if (number >= 3)
            kept.insert(kept.end(), item.begin(), item.end());
    }
    ASSERT_TRUE(history.acknowledge(2));
    EXPECT_EQ(history.byteCount(), int64(kept.size()));
    EXPECT_EQ(resentItems(history, 3), kept);

    ASSERT_TRUE(history.acknowledge(6));
    EXPECT_EQ(history.byteCount(), 0);
    const HistoryBytes later = historyItemOf(7, 40000);
    ASSERT_TRUE(history.add(7, later.data(), int32(later.size())));
    EXPECT_EQ(resentItems(history, 7), later);
}
