// Golden messages written by hand from the protocol's byte layout.
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/protocol/ArcpReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dante;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes only the bytes that the packet counts as written, so comparing with an expected vector
// checks the length as well as the content.
Bytes bytesOf(const dr_packet& packet)
{
    return Bytes(packet.data, packet.data + dr_packet_length(&packet));
}

// The message only points into the vector, which must outlive it and must not be resized
// meanwhile.
dr_message messageOf(const Bytes& bytes)
{
    return { bytes.data(), bytes.size() };
}

// A receive-channel response (version 0x2729, sequence 7, opcode 0x3000, result 1) with
// one 20-byte record, its format at 32, three strings and a latency block at 62.
const Bytes kRxChannels = {
    0x27, 0x29, 0x00, 0x42, 0x00, 0x07, 0x30, 0x00, 0x00, 0x01, // header, length 66
    0x01, 0x01, // capacity 1, count 1
    0x00, 0x01, 0x01, 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x33, 0x00, 0x39, // id, flags, offsets
    0x02, 0x01, 0x00, 0x09, 0x00, 0x00, 0x00, 0x3E, // slots, active, status, unused, latency
    0x00, 0x00, 0xBB, 0x80, 0x01, 0x01, 0x00, 0x18, // format: 48000, m 1, k 1, encoding 24
    0x00, 0x00, 0x00, 0x18, 0x00, 0x20, 0x00, 0x01, // word group at 6 + 2m
    '0', '1', 0x00, 'd', 'e', 'v', '-', 'a', 0x00, 'I', 'n', ' ', '1', 0x00, // strings
    0x02, 0x00, 0x03, 0xE8, // latency block
};

} // namespace

TEST(ArcpPacket, HeaderAndEmptyBodies)
{
    dr_packet packet;
    ASSERT_TRUE(dr_build_request(&packet, 0x2729, 0x0102, DR_OP_DEVICE_INFO));
    // The ten header bytes are five big-endian words: version, total length (0x000A), sequence,
    // opcode and result, which is 0 in a request.
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x0A, 0x01, 0x02, 0x10, 0x00, 0x00, 0x00 }));

    // Even without records the two count bytes are added, and the length word must follow from 10
    // to 12.
    ASSERT_TRUE(dr_packet_start_records(&packet, 0, 8));
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x0C, 0x01, 0x02, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00 }));
}

TEST(ArcpPacket, RangeListsExtendTheirLastRange)
{
    dr_packet packet;
    const std::uint16_t ids[] = { 3, 4, 5, 7 };
    // 3, 4 and 5 join into the range 3 to 5, while 7 stands alone with an end of 0. Two ranges of
    // four bytes after the 12 bytes of header and counts make 20, or 0x14.
    ASSERT_TRUE(dr_build_range_query(&packet, 0x2729, 1, DR_OP_RX_CHANNELS, ids, 4));
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x14, 0x00, 0x01, 0x30, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x00, 0x07 }));

    const std::uint16_t channels[] = { 9, 10 };
    // Neighbouring channels are not joined here: 9 and 10 each get a record of their own, a zero
    // word followed by the channel.
    ASSERT_TRUE(dr_build_rx_unsubscribe(&packet, 0x2729, 2, channels, 2));
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x14, 0x00, 0x02, 0x30, 0x14, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x0A }));

    const std::uint16_t properties[] = { 0x0201, 0x8204 };
    // A property takes a single word with no range end, so two of them end the packet at 12 + 4 =
    // 16.
    ASSERT_TRUE(dr_build_properties_query(&packet, 0x2600, 3, properties, 2));
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x26, 0x00, 0x00, 0x10, 0x00, 0x03, 0x11, 0x00, 0x00, 0x00, 0x02, 0x02, 0x02, 0x01, 0x82, 0x04 }));
}

TEST(ArcpPacket, RecordsWithStringsAndAlignedBlocks)
{
    dr_packet packet;
    const dr_subscribe_entry subscribe[] = { { 1, "01", "dev-a" } };
    // The one six-byte record ends at 18, so "01" lies at 0x12. With its terminator it takes three
    // bytes, which puts "dev-a" at 0x15 and the end at 27, or 0x1B.
    ASSERT_EQ(dr_build_rx_subscribe(&packet, 0x2729, 7, subscribe, 1), AUD_SUCCESS);
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x1B, 0x00, 0x07, 0x30, 0x10, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x12, 0x00, 0x15, '0', '1', 0x00, 'd', 'e', 'v', '-', 'a', 0x00 }));

    // Equal names share one copy: the device of both records, and a channel named as the device.
    const dr_subscribe_entry shared[] = { { 1, "01", "box" }, { 2, "box", "box" } };
    // Two records end at 24, where "01" is placed; "box" follows at 27, and three offsets hold
    // 0x1B. Without sharing, the packet would be longer than 31 bytes.
    ASSERT_EQ(dr_build_rx_subscribe(&packet, 0x2729, 7, shared, 2), AUD_SUCCESS);
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x1F, 0x00, 0x07, 0x30, 0x10, 0x00, 0x00, 0x02, 0x02, 0x00, 0x01, 0x00, 0x18, 0x00, 0x1B, 0x00, 0x02, 0x00, 0x1B, 0x00, 0x1B, '0', '1', 0x00, 'b', 'o', 'x', 0x00 }));

    const dr_rename_entry rename[] = { { 2, nullptr }, { 3, "Vox" } };
    // A null name is written as offset 0 and adds no string, so "Vox" comes straight after the two
    // records, at 20.
    ASSERT_EQ(dr_build_rx_rename(&packet, 0x2729, 8, rename, 2), AUD_SUCCESS);
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x18, 0x00, 0x08, 0x30, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x14, 'V', 'o', 'x', 0x00 }));

    // A 4-aligned block after an odd length is padded first.
    ASSERT_TRUE(dr_packet_write_header(&packet, 0x2729, 9, DR_OP_TX_CHANNELS));
    // Writing a header starts the reused packet afresh, so the first string lands at 10, directly
    // behind the header.
    EXPECT_EQ(dr_packet_add_string(&packet, "ab"), 10);
    std::uint16_t offset = 0;
    std::uint8_t* block = dr_packet_allocate(&packet, 2, 1, &offset);
    ASSERT_NE(block, nullptr);
    block[0] = 0xAA;
    // "ab" and its terminator end at 13. The byte at 13 is filled with zero and the block takes 14
    // and 15, of which only the first is set by the test; the second is expected to read 0.
    EXPECT_EQ(offset, 14);
    EXPECT_EQ(bytesOf(packet), (Bytes { 0x27, 0x29, 0x00, 0x10, 0x00, 0x09, 0x20, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x00, 0xAA, 0x00 }));
}

TEST(ArcpPacket, BuildersStopAtTheCapacityAndCheckNames)
{
    dr_packet packet;
    // Room for the header, the two count bytes and exactly four bytes more, so each limit below is
    // met at its edge.
    packet.capacity = 16;
    ASSERT_TRUE(dr_packet_write_header(&packet, 0x2729, 1, DR_OP_TX_LABELS));
    EXPECT_FALSE(dr_packet_start_records(&packet, 1, 6));
    // A refused start must leave the packet as it was, or this second attempt with a smaller
    // record would not fit.
    ASSERT_TRUE(dr_packet_start_records(&packet, 1, 4));
    EXPECT_NE(dr_packet_next_record(&packet, 4), nullptr);
    EXPECT_EQ(dr_packet_next_record(&packet, 4), nullptr) << "all reserved records taken";
    // Offset 0 can stand for failure because it lies in the header, where no string is ever
    // placed.
    EXPECT_EQ(dr_packet_add_string(&packet, "x"), 0) << "full";
    EXPECT_EQ(dr_packet_grow(&packet, 1), nullptr);
    // The refused calls above must not have moved the length.
    EXPECT_EQ(dr_packet_length(&packet), 16);

    const std::string name32(32, 'c');
    const std::string name33(33, 'c');
    // Names may have up to 32 characters, not counting the terminator; 33 is the first length
    // refused.
    EXPECT_TRUE(dr_name_is_valid(name32.c_str(), false));
    EXPECT_FALSE(dr_name_is_valid(name33.c_str(), false));
    EXPECT_FALSE(dr_name_is_valid("a.b", false));
    EXPECT_FALSE(dr_name_is_valid("", false));
    EXPECT_FALSE(dr_name_is_valid(".", false));
    EXPECT_TRUE(dr_name_is_valid(".", true));

    // A new packet without the tight capacity, so that the error below comes from the name and not
    // from lack of room.
    dr_packet roomy;
    const dr_subscribe_entry bad[] = { { 1, name33.c_str(), "dev" } };
    EXPECT_EQ(dr_build_rx_subscribe(&roomy, 0x2729, 1, bad, 1), AUD_ERR_INVALIDPARAMETER);
    // The builder takes "." as a device name, although the plain name check refuses it unless its
    // flag is set.
    const dr_subscribe_entry self[] = { { 1, "01", "." } };
    EXPECT_EQ(dr_build_rx_subscribe(&roomy, 0x2729, 1, self, 1), AUD_SUCCESS);
}

TEST(ArcpMessage, VersionWordsAndResults)
{
    // The parts sit side by side in the word: 2, then 7, then 41 as 0x29.
    EXPECT_EQ(dr_version_word(2, 7, 41), 0x2729);
    EXPECT_EQ(dr_version_word_from_text("2.7.41"), 0x2729);
    EXPECT_EQ(dr_version_word_from_text("4.0.1"), 0x4001);
    // Text that lacks a part or has characters left over gives 0 instead of a partly read version.
    EXPECT_EQ(dr_version_word_from_text("2.7"), 0);
    EXPECT_EQ(dr_version_word_from_text("2.7.41x"), 0);
    EXPECT_EQ(dr_request_version(0x2600), 0x2600);
    // A version of 4.0.1 and an unknown one (0) are both asked with 0x2729, while 0x2600 above is
    // kept.
    EXPECT_EQ(dr_request_version(0x4001), 0x2729);
    EXPECT_EQ(dr_request_version(0), 0x2729);

    // The error code alone does not tell whether an answer can be used: 0x8112 and 0x0112 both map
    // to MSGSIZE, but the one with the top bit set counts as a success with more to fetch.
    struct Case {
        std::uint16_t result;
        aud_error_t error;
        bool success;
        bool more;
    } cases[] = {
        { 0x0001, AUD_SUCCESS, true, false },
        { 0x8112, AUD_ERR_MSGSIZE, true, true },
        { 0x0112, AUD_ERR_MSGSIZE, false, false },
        { 0x0010, AUD_ERR_VERSION, false, false },
        { 0x0020, AUD_ERR_MSGSIZE, false, false },
        { 0x0030, AUD_ERR_NOTSUPPORTED, false, false },
        { 0x00F0, AUD_ERR_INVALIDSTATE, false, false },
        { 0x0100, AUD_ERR_INVALIDDATA, false, false },
        { 0x0600, AUD_ERR_POLICY, false, false },
        { 0x0700, AUD_ERR_FAULT, false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dr_result_to_error(c.result), c.error) << std::hex << c.result;
        EXPECT_EQ(dr_result_is_success(c.result), c.success) << std::hex << c.result;
        EXPECT_EQ(dr_result_has_more(c.result), c.more) << std::hex << c.result;
    }

    std::uint16_t first = 0, last = 0;
    // With 10 as the highest id, an end of 0 means "to the last" and an end of 99 is cut to 10; a
    // start past 10 is refused.
    EXPECT_TRUE(dr_range_normalise(3, 0, 10, &first, &last));
    EXPECT_EQ(last, 10);
    EXPECT_TRUE(dr_range_normalise(3, 99, 10, &first, &last));
    EXPECT_EQ(last, 10);
    EXPECT_FALSE(dr_range_normalise(11, 0, 10, &first, &last));
    // A start of 0 takes the end as the only id, so 0 and 4 give 4 to 4. This fails when the end
    // is past 10 or is 0 too.
    EXPECT_TRUE(dr_range_normalise(0, 4, 10, &first, &last));
    EXPECT_EQ(first, 4);
    EXPECT_FALSE(dr_range_normalise(0, 11, 10, &first, &last));
    EXPECT_FALSE(dr_range_normalise(0, 0, 10, &first, &last));
}

TEST(ArcpReader, ReceiveChannelRecord)
{
    dr_rx_channel channel;
    ASSERT_EQ(dr_read_rx_channel(nullptr, messageOf(kRxChannels), 0, &channel), AUD_SUCCESS);
    EXPECT_EQ(channel.id, 1);
    EXPECT_EQ(channel.flags, 0x0110);
    EXPECT_EQ(channel.format.rate, 48000u);
    EXPECT_EQ(channel.format.encodingCount, 1);
    EXPECT_EQ(channel.format.encodings[0], 24);
    // The format starts at 32 and has m = 1, so its word group begins at 32 + 6 + 2 = 40.
    EXPECT_EQ(channel.format.words[0], 0x18);
    EXPECT_EQ(channel.format.words[1], 0x20);
    EXPECT_EQ(channel.format.words[2], 0x01);
    EXPECT_STREQ(channel.txChannel, "01");
    EXPECT_STREQ(channel.device, "dev-a");
    EXPECT_STREQ(channel.name, "In 1");
    EXPECT_EQ(channel.slots, 2);
    EXPECT_EQ(channel.activeSlots, 1);
    EXPECT_EQ(channel.subscriptionStatus, 9);
    // The record holds offset 0x3E, and the value is the second word of the block there, 0x03E8.
    EXPECT_EQ(channel.latency, 1000);
    // The index counts from 0, so 1 is already past the message's single record.
    EXPECT_EQ(dr_read_rx_channel(nullptr, messageOf(kRxChannels), 1, &channel), AUD_ERR_INVALIDDATA) << "one record";
}

TEST(ArcpReader, RefusedOffsets)
{
    // Each case changes the byte at `at` in a good message. Byte 23 is the low half of the name's
    // offset, 17 that of the format's, 36 the format's m and 11 the record count. A received of 0
    // stands for the whole message.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::size_t received;
    } cases[] = {
        { "a name pointing into the records", 23, 0x0C, 0 },
        { "a name pointing into the header", 23, 0x04, 0 },
        { "an unaligned format", 17, 0x22, 0 },
        { "a format whose word group passes the end", 36, 0x40, 0 },
        { "a name past the end", 23, 0x50, 0 },
        { "a record count past the records", 11, 0x05, 0 },
        { "a NUL past the bytes received", 0, 0x27, 60 },
    };
    // With m = 0x40 the word group would start at 32 + 6 + 128 = 166, past the 66 bytes. The last
    // case writes the value already there and only shortens the message: the name at 57 has its
    // terminator at 61, but just 60 bytes arrived.
    for (const Case& c : cases) {
        Bytes bytes = kRxChannels;
        bytes[c.at] = c.value;
        dr_message message { bytes.data(), c.received ? c.received : bytes.size() };
        dr_rx_channel channel;
        // Record 0 would still be whole with the false count. Record 3 is below the count of 5 but
        // would start at 12 + 3 * 20 = 72, so the reader has to compare with the message's end as
        // well.
        if (c.at == 11) {
            EXPECT_EQ(dr_read_rx_channel(nullptr, message, 3, &channel), AUD_ERR_INVALIDDATA) << c.what;
            continue;
        }
        EXPECT_EQ(dr_read_rx_channel(nullptr, message, 0, &channel), AUD_ERR_INVALIDDATA) << c.what;
    }
}

TEST(ArcpReader, ResolverBounds)
{
    const dr_message message = messageOf(kRxChannels);
    std::size_t available = 0;
    // Offset 0 marks a field that is absent and never resolves.
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 0, 0, 0, 0, 0, &available), nullptr);
    // An upper bound of 0 stands for the message's end: from 40 to 66 there are 26 bytes, so a
    // minimum of 26 fits and 27 does not.
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 40, 0, 0, 0, 26, &available), message.data + 40);
    EXPECT_EQ(available, 26u);
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 40, 0, 0, 0, 27, &available), nullptr);
    // The alignment is given as a power of two: 3 asks for a multiple of 8, which 40 is. The upper
    // bound of 48 then leaves 8 bytes instead of 26.
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 40, 0, 48, 3, 8, &available), message.data + 40);
    EXPECT_EQ(available, 8u);
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 40, 0, 44, 0, 8, &available), nullptr) << "min size";
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 40, 40, 30, 0, 1, &available), nullptr) << "upper < lower";
    // 42 is even but no multiple of 4, as an alignment of 2 asks.
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 42, 0, 0, 2, 1, &available), nullptr) << "alignment";
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 9, 0, 0, 0, 1, &available), nullptr) << "header";
    EXPECT_EQ(dgcp_offset_resolve_sized(nullptr, message, 66, 0, 0, 0, 1, &available), nullptr) << "the end";

    std::size_t length = 0;
    EXPECT_STREQ(dr_resolve_string(nullptr, message, 51, &length), "dev-a");
    EXPECT_EQ(length, 5u);
    // One record of 20 bytes after the first 12 ends at 32, the lowest offset that data outside
    // the records may have.
    EXPECT_EQ(dr_resolve_heap(nullptr, message, 30, 20, 0, 1, nullptr), nullptr) << "inside the records";
    EXPECT_NE(dr_resolve_heap(nullptr, message, 32, 20, 0, 1, nullptr), nullptr);
}

TEST(ArcpReader, DeviceInfoAndNames)
{
    const Bytes info = { 0x26, 0x00, 0x00, 0x20, 0x00, 0x01, 0x10, 0x00, 0x00, 0x01, // header, 0x2600
        0x01, 0x00, 0x00, 0x40, 0x00, 0x20, 0x00, 0x00, 0x00, 0x08, 0x00, 0x04, // caps, tx, rx, -, slots
        0x00, 0x10, 0x00, 0x08, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02 }; // flows, labels, -, interfaces
    dr_device_info device;
    ASSERT_EQ(dr_read_device_info(nullptr, messageOf(info), &device), AUD_SUCCESS);
    EXPECT_EQ(device.capabilities, 0x0100);
    EXPECT_EQ(device.txChannels, 64);
    EXPECT_EQ(device.rxChannels, 32);
    EXPECT_EQ(device.maxTxFlowSlots, 8);
    EXPECT_EQ(device.maxRxFlowSlots, 4);
    EXPECT_EQ(device.txFlows, 16);
    EXPECT_EQ(device.rxFlows, 8);
    EXPECT_EQ(device.txLabels, 256);
    EXPECT_EQ(device.interfaces, 2);
    // Only the version word changes, to 0x2703. The same 32 bytes that were complete for 0x2600
    // are now too short, so the required length depends on the version.
    Bytes newer = info;
    newer[0] = 0x27;
    newer[1] = 0x03;
    EXPECT_EQ(dr_read_device_info(nullptr, messageOf(newer), &device), AUD_ERR_INVALIDDATA) << "name flags missing";

    const Bytes names = { 0x27, 0x29, 0x00, 0x2C, 0x00, 0x02, 0x10, 0x03, 0x00, 0x01, // header
        0x00, 0x00, 0x00, 0x10, 0x00, 0x18, // word 6: name block at 16, word 7: version block at 24
        0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x28, // words 1-3: default, none, friendly
        0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0x02, 0x00, 0x27, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // version
        'r', 'x', '1', 0x00 };
    dr_device_names read;
    ASSERT_EQ(dr_read_device_names(nullptr, messageOf(names), &read), AUD_SUCCESS);
    // The default and the friendly name hold the same offset, 40, and may share the string; the
    // name between them has offset 0 and reads as null.
    EXPECT_STREQ(read.defaultName, "rx1");
    EXPECT_EQ(read.secondName, nullptr);
    EXPECT_STREQ(read.friendlyName, "rx1");
    EXPECT_EQ(read.versionBytes, 0x04010200u);
    EXPECT_EQ(read.arcpVersion, 0x2729);
}

TEST(ArcpReader, PropertiesAndAvailability)
{
    const Bytes properties = { 0x27, 0x29, 0x00, 0x22, 0x00, 0x03, 0x11, 0x00, 0x00, 0x01, 0x03, 0x03,
        0x02, 0x01, 0x00, 0x05, // plain value
        0x82, 0x04, 0x00, 0x18, // u32 at 24
        0x80, 0x21, 0x00, 0x1C, // text at 28
        0x00, 0x01, 0x86, 0xA0, 'e', 'u', 'r', 0x00, 0x00, 0x00 };
    dr_property property;
    ASSERT_EQ(dr_read_property(nullptr, messageOf(properties), 0, &property), AUD_SUCCESS);
    // The first record holds its value in place, while the other two hold offsets: 24 leads to the
    // four bytes 0x000186A0, which are 100000, and 28 to a string.
    EXPECT_EQ(property.value, 5u);
    ASSERT_EQ(dr_read_property(nullptr, messageOf(properties), 1, &property), AUD_SUCCESS);
    EXPECT_EQ(property.value, 100000u);
    ASSERT_EQ(dr_read_property(nullptr, messageOf(properties), 2, &property), AUD_SUCCESS);
    EXPECT_STREQ(property.text, "eur");
    EXPECT_NE(dr_find_property(messageOf(properties), 0x8021), nullptr);
    // The whole id has to match; a neighbouring one is not found.
    EXPECT_EQ(dr_find_property(messageOf(properties), 0x8022), nullptr);

    const Bytes availability = { 0x27, 0x29, 0x00, 0x18, 0x00, 0x03, 0x11, 0x02, 0x00, 0x01, 0x03, 0x03,
        0x82, 0x04, 0x00, 0x03, 0x02, 0x01, 0x00, 0x01, 0x80, 0x60, 0x00, 0x02 };
    std::uint16_t readable = 0;
    std::uint16_t writable = 0;
    // The second word of each record holds the access: 1 for reading, 2 for writing, 3 for both.
    // The results are masks with one bit per property, so 0x8204 with 3 sets bit 0 in both.
    ASSERT_EQ(dr_read_property_availability(nullptr, messageOf(availability), &readable, &writable), AUD_SUCCESS);
    EXPECT_EQ(readable, 0x4001) << "readable 0x8204 (bit 0) and 0x0201 (bit 14); 0x8060 is write-only";
    EXPECT_EQ(writable, 0x8001) << "writable 0x8204 (bit 0) and 0x8060 (bit 15)";
}

TEST(ArcpReader, TransmitFlowWithAddressesAndFlowInformation)
{
    const Bytes flows = { 0x27, 0x29, 0x00, 0x47, 0x00, 0x04, 0x22, 0x00, 0x00, 0x01, 0x01, 0x01,
        0x00, 0x0E, // record: flow at 14
        0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0xBB, 0x80, 0x00, 0x18, 0x00, 0x00, // id 3, flags, format
        0x00, 0x01, 0x00, 0x02, // one interface, two slots
        0x00, 0x26, 0x00, 0x05, 0x00, 0x00, 0x00, 0x2E, // address at 38, slots 5 and 0, info at 46
        0x00, 0x02, 0x13, 0x88, 0xEF, 0x01, 0x02, 0x03, // address: IPv4 port 5000 239.1.2.3
        0x09, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03,
        // info: 9 words, name at 64, value 7, u32 0x10000, protocol 3
        'f', 'l', 'o', 'w', '-', '3', 0x00 };
    dr_tx_flow flow;
    // The record is only an offset, and the flow at 14 holds further offsets to its address and
    // its information, so one read follows three levels of them.
    ASSERT_EQ(dr_read_tx_flow(nullptr, messageOf(flows), 0, &flow), AUD_SUCCESS);
    EXPECT_EQ(flow.id, 3);
    EXPECT_EQ(flow.rate, 48000u);
    EXPECT_EQ(flow.encoding, 24);
    EXPECT_EQ(flow.slotCount, 2);
    EXPECT_EQ(flow.slots[0], 5);
    EXPECT_EQ(flow.slots[1], 0);
    EXPECT_EQ(flow.addresses[0].family, 2);
    EXPECT_EQ(flow.addresses[0].port, 5000);
    // The address keeps its wire order in memory, EF 01 02 03, which a little-endian host reads as
    // this number; the port is converted to host order.
    EXPECT_EQ(flow.addresses[0].address, 0x030201EFu);
    EXPECT_STREQ(flow.info.name, "flow-3");
    EXPECT_EQ(flow.info.value, 7);
    // This value spans two words, 0x0001 and 0x0000, with the high one first.
    EXPECT_EQ(flow.info.value32, 0x10000u);
    EXPECT_EQ(flow.info.protocol, 3);

    Bytes manySlots = flows;
    manySlots[29] = 0x40; // 64 slots: far past the message
    // The slots start at byte 32 with two bytes each, so 64 of them would run to 160 in a message
    // of 71 bytes.
    EXPECT_EQ(dr_read_tx_flow(nullptr, messageOf(manySlots), 0, &flow), AUD_ERR_INVALIDDATA);
}
