/*
 * Checks the exact bytes of session frames and item packets, the history that keeps sent items
 * until they are acknowledged, and the queue that hands buffers to a sender. Expected bytes come
 * from hex text or from LoopbackFrames::packet, and items for the history are cut out of such
 * packets behind the 16-byte packet header. The resend test joins the parts: stored items leave
 * the history through a TxQueue and are read back as one packet. Each test builds its own objects
 * and polls events with a timeout of 0, so no second thread is needed.
 */
#include "extension/net/SentItemHistory.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/LoopbackPeer.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using Bytes = std::vector<uint8>;

namespace {

// Takes two digits per byte and skips spaces between pairs; a lone last digit is dropped.
// std::stoi stops at the first character that is not a hex digit, so a typo such as "1G" yields 1
// instead of an error.
Bytes fromHex(const std::string& text)
{
    Bytes bytes;
    for (size_t index = 0; index + 1 < text.size();) {
        if (text[index] == ' ') {
            ++index;
            continue;
        }
        bytes.push_back(static_cast<uint8>(std::stoi(text.substr(index, 2), nullptr, 16)));
        index += 2;
    }
    return bytes;
}

} // namespace

TEST(UnitFramesTest, SessionFramesOfTheHost)
{
    struct Case {
        uint8 command;
        uint16 code;
        uint8 portRole;
        const char* hex;
    };
    // The second word counts the whole frame, the fourth counts from itself to the end: 24 - 12 =
    // 0x0C, or 32 - 12 = 0x14. Commands 2 and 7 carry the unit key, then the port role and the
    // code as single bytes, so role 1 with code 5 ends in 01050000.
    const Case cases[] = {
        { 1, 0xA102, 0, "5652534D 00000018 00000000 0000000C 00010000 A1020000" },
        { 6, 0, 0, "5652534D 00000018 00000000 0000000C 00060000 00000000" },
        { 3, 0, 0, "5652534D 00000018 00000000 0000000C 00030000 00000000" },
        { 10, 0x1234, 0, "5652534D 00000018 00000000 0000000C 000A0000 12340000" },
        { 2, 5, 1,
            "5652534D 00000020 00000000 00000014 00020000 00112233 44550030 01050000" },
        { 7, 0, 3,
            "5652534D 00000020 00000000 00000014 00070000 00112233 44550030 03000000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitFrames::sessionFrame(c.command, c.code, 0x0011223344550030ull, c.portRole), fromHex(c.hex))
            << int(c.command);
    // A command without a frame layout gives an empty buffer, which callers can tell from any real
    // frame.
    for (uint8 command : { 0, 4, 5, 9, 11, 255 })
        EXPECT_TRUE(UnitFrames::sessionFrame(command, 0, 1, 0).empty()) << int(command);
}

TEST(UnitFramesTest, PortRolesAndPortBits)
{
    // The bit is not 1 shifted by the role (role 0 has bit 8, role 3 has bit 1), so both
    // directions are checked against the same pairs.
    const std::pair<uint8, uint16> pairs[] = { { 0, 8 }, { 1, 2 }, { 2, 4 }, { 3, 1 } };
    for (auto [role, bit] : pairs) {
        EXPECT_EQ(UnitFrames::portBitOfRole(role), bit);
        EXPECT_EQ(UnitFrames::roleOfPortBit(bit), role);
    }
    EXPECT_EQ(UnitFrames::portBitOfRole(4), 0xFFFF);
    EXPECT_EQ(UnitFrames::roleOfPortBit(0xFFFF), 0xFF);
    // 3 combines bits 1 and 2; a mask of several ports has no single role.
    EXPECT_EQ(UnitFrames::roleOfPortBit(3), 0xFF);
}

TEST(UnitFramesTest, PacketHeaderOfOneItem)
{
    // The byte already present must survive: the header is appended, not written from the start.
    Bytes buffer { 0xAA };
    // 40 is the packet's full length: 16 bytes of packet header plus the 22-byte item padded to
    // 24. The item's own length field keeps the unpadded 22.
    UnitFrames::writeVrcpHeader(40, 22, 1, buffer);
    EXPECT_EQ(buffer, fromHex("AA 56524350 00000028 00000001 00000000 5652434D 00000016 00010000 00000000"));
}

// Two items of 18 and 20 bytes lie at 16 and 36 in a packet of 56 bytes.
TEST(UnitFramesTest, ItemsFollowEachOtherPadded)
{
    // Each brace holds type, sequence and payload size. The first item is 16 + 2 = 18 bytes,
    // padded to 20, which puts the second at 16 + 20 = 36.
    Bytes packet = LoopbackFrames::packet(0, { { 1, 1, 2 }, { 4, 2, 4 } });
    ASSERT_EQ(packet.size(), 56u);
    std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(packet.data(), 56);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].offset, 16);
    EXPECT_EQ((*items)[0].length, 18);
    EXPECT_EQ((*items)[0].paddedLength, 20);
    EXPECT_EQ((*items)[1].offset, 36);
    EXPECT_EQ((*items)[1].length, 20);
    EXPECT_EQ((*items)[1].type, 4);
    EXPECT_EQ((*items)[1].sequence, 2);
}

// A packet whose item is shorter than its header or runs past the packet is dropped
// whole; a wrong item magic only ends the items.
TEST(UnitFramesTest, MalformedPackets)
{
    Bytes good = LoopbackFrames::packet(0, { { 1, 1, 4 }, { 1, 2, 4 } });
    struct Case {
        const char* what;
        size_t offset;
        Bytes bytes;
        int32 length;
        int expectedItems; // -1: dropped
    };
    // Offset 10 is the item count, and an item's length lies 4 bytes into it. Length 2^32 - 1
    // catches 32-bit wraparound, as 16 + 0xFFFFFFFF would come out as 15 and seem to fit.
    std::vector<Case> cases = {
        { "as written", 0, {}, int32(good.size()), 2 },
        { "header cut", 0, {}, 15, -1 },
        { "second item cut", 0, {}, int32(good.size()) - 4, -1 },
        { "item length 15", 36 + 4, { 0, 0, 0, 15 }, int32(good.size()), -1 },
        { "item length past the end", 16 + 4, { 0, 0, 1, 0 }, int32(good.size()), -1 },
        { "item length 2^32 - 1", 16 + 4, { 0xFF, 0xFF, 0xFF, 0xFF }, int32(good.size()), -1 },
        { "count beyond the items", 10, { 0, 3 }, int32(good.size()), -1 },
        { "count 65535", 10, { 0xFF, 0xFF }, int32(good.size()), -1 },
        { "second magic wrong", 36, { 'V', 'R', 'C', 'X' }, int32(good.size()), 1 },
        { "count 0", 10, { 0, 0 }, int32(good.size()), 0 },
    };
    for (const Case& c : cases) {
        Bytes packet = good;
        std::copy(c.bytes.begin(), c.bytes.end(), packet.begin() + std::ptrdiff_t(c.offset));
        std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(packet.data(), c.length);
        // An engaged but empty result counts as 0 and stays distinct from a dropped packet.
        EXPECT_EQ(items ? int(items->size()) : -1, c.expectedItems) << c.what;
    }
}

namespace {

// A history of the items numbered first to last, each 20 bytes with its number in it.
void fill(SentItemHistory& history, uint16 first, uint16 last)
{
    // The counter is wider than the numbers: a uint16 would wrap from 65535 to 0 and never pass a
    // last of 65535.
    for (uint32 number = first; number <= last; ++number) {
        Bytes item = LoopbackFrames::packet(0, { { 1, uint16(number), 4 } });
        ASSERT_TRUE(history.add(uint16(number), item.data() + 16, 20));
    }
}

} // namespace

TEST(SentItemHistoryTest, AcknowledgementsRemoveUpToTheirNumber)
{
    SentItemHistory history;
    fill(history, 10, 15);
    // A number that is not in the history removes nothing.
    EXPECT_FALSE(history.acknowledge(20));
    EXPECT_EQ(history.count(), 6);
    EXPECT_TRUE(history.acknowledge(12));
    EXPECT_EQ(history.count(), 3);
    EXPECT_EQ(history.byteCount(), 60);
    EXPECT_FALSE(history.acknowledge(12));

    SentItemHistory wrapping;
    fill(wrapping, 65534, 65535);
    Bytes item = LoopbackFrames::packet(0, { { 1, 0, 4 } });
    ASSERT_TRUE(wrapping.add(0, item.data() + 16, 20));
    // Sending order decides, not numeric size: 0 was added after 65535 and stays, although it is
    // smaller.
    EXPECT_TRUE(wrapping.acknowledge(65535));
    EXPECT_EQ(wrapping.count(), 1);
}

// Buffers added without a wake leave the event unsignalled and keep their order; wake, or
// the next add that wakes, gives the one signal they owe, and nothing is owed once the
// sender took them.
TEST(TxQueueTest, HeldWakesAreGivenOnce)
{
    TxQueue queue("held");
    const uint8 bytes[] = { 1, 2, 3 };
    ASSERT_TRUE(queue.add(bytes, 1, false));
    ASSERT_TRUE(queue.add(bytes + 1, 1, false));
    EXPECT_FALSE(queue.event().waitTimeout(0)) << "the wake is held";
    queue.wake();
    EXPECT_TRUE(queue.event().waitTimeout(0));
    EXPECT_EQ(queue.takeAll(), (std::vector<TxQueue::Buffer> { { 1 }, { 2 } }));
    queue.wake();
    EXPECT_FALSE(queue.event().waitTimeout(0)) << "given once";

    ASSERT_TRUE(queue.add(bytes + 2, 1, false));
    // Without the third argument add wakes.
    ASSERT_TRUE(queue.add(bytes, 1));
    EXPECT_TRUE(queue.event().waitTimeout(0)) << "a waking add gives the owed signal";
    EXPECT_EQ(queue.takeAll(), (std::vector<TxQueue::Buffer> { { 3 }, { 1 } }));

    ASSERT_TRUE(queue.add(bytes, 1, false));
    EXPECT_EQ(queue.takeAll().size(), 1u);
    queue.wake();
    EXPECT_FALSE(queue.event().waitTimeout(0)) << "the sender took what was owed";
}

// A joined take gives every queued byte in order as one buffer and settles the queue as
// takeAll does; the storage handed in serves the next buffers.
TEST(TxQueueTest, AJoinedTakeGivesTheBytesInOrder)
{
    TxQueue queue("joined");
    const uint8 bytes[] = { 1, 2, 3, 4 };
    ASSERT_TRUE(queue.add(bytes, 2, false));
    // An empty buffer is accepted and adds nothing to the joined bytes.
    ASSERT_TRUE(queue.add(bytes + 2, 0, false));
    ASSERT_TRUE(queue.add(bytes + 2, 2, false));
    TxQueue::Buffer taken { 9, 9, 9 };
    queue.takeAllJoined(taken);
    EXPECT_EQ(taken, (TxQueue::Buffer { 1, 2, 3, 4 }));
    EXPECT_TRUE(queue.isEmpty());
    queue.wake();
    EXPECT_FALSE(queue.event().waitTimeout(0)) << "the sender took what was owed";

    ASSERT_TRUE(queue.add(bytes + 3, 1));
    EXPECT_TRUE(queue.event().waitTimeout(0));
    queue.takeAllJoined(taken);
    EXPECT_EQ(taken, (TxQueue::Buffer { 4 }));
    // Taking from an empty queue still clears the buffer, so the previous 4 cannot be sent twice.
    queue.takeAllJoined(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(SentItemHistoryTest, ResendSendsTheStoredItemsFromTheNumber)
{
    SentItemHistory history;
    TxQueue queue("resend");
    EXPECT_TRUE(history.resendFrom(queue, 1, 0));
    EXPECT_TRUE(queue.isEmpty()) << "an empty history sends nothing";

    fill(history, 10, 15);
    ASSERT_TRUE(history.resendFrom(queue, 13, 7));
    // 40 was never stored, yet the call succeeds and queues a bare packet header carrying the 7.
    ASSERT_TRUE(history.resendFrom(queue, 40, 7));
    std::vector<TxQueue::Buffer> sent = queue.takeAll();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(UnitFrames::get32(sent[0].data() + 4), 16u + 3 * 20);
    EXPECT_EQ(UnitFrames::get16(sent[0].data() + 8), 7);
    EXPECT_EQ(UnitFrames::get16(sent[0].data() + 10), 3);
    EXPECT_EQ(LoopbackFrames::sequences(sent[0]), (std::vector<uint16> { 13, 14, 15 }));
    Bytes stored = LoopbackFrames::packet(0, { { 1, 13, 4 } });
    // The item goes out byte for byte as stored; only the packet header is new.
    EXPECT_EQ(Bytes(sent[0].begin() + 16, sent[0].begin() + 36), Bytes(stored.begin() + 16, stored.end()));
    EXPECT_EQ(sent[1], LoopbackFrames::packet(7, {})) << "no such record: a packet without items";
    EXPECT_EQ(history.count(), 6) << "resending keeps the records";
}

TEST(SentItemHistoryTest, BoundedInCountAndBytes)
{
    SentItemHistory history;
    Bytes item(20, 0);
    for (int32 number = 1; number <= SentItemHistory::kMaxRecords; ++number)
        ASSERT_TRUE(history.add(uint16(number), item.data(), 20));
    // A full history refuses the new item and does not push out the oldest.
    EXPECT_FALSE(history.add(uint16(SentItemHistory::kMaxRecords + 1), item.data(), 20));
    EXPECT_EQ(history.count(), SentItemHistory::kMaxRecords);

    SentItemHistory large;
    Bytes big(1024 * 1024, 0);
    // Eight records of 1 MiB are accepted, 8388608 bytes together; after that even 4 bytes are
    // refused.
    for (uint16 number = 1; number <= 8; ++number)
        ASSERT_TRUE(large.add(number, big.data(), int32(big.size())));
    EXPECT_FALSE(large.add(9, big.data(), 4));
}
