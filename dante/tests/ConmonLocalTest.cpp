// Golden messages written by hand from the local protocol's byte layout.
#include "dante/stack/protocol/ConmonLocal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dante;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A message of size bytes whose fields the test places itself.
struct Message {
    // The size word follows the real length, so a message starts out consistent and a test breaks
    // just the rule it is about. The sequence number at offset 4 stays zero. The size must be at
    // least 10, as the header is written without a bounds check.
    Message(std::uint16_t version, std::size_t size, std::uint16_t opcode, std::uint16_t status)
        : bytes(size, 0)
    {
        le16(0, version);
        le16(2, static_cast<std::uint16_t>(size));
        le16(6, opcode);
        le16(8, status);
    }
    // The local protocol's own fields are little-endian; be16 is for the conmon message carried
    // inside. The caller keeps at + 1 within the message.
    void le16(std::size_t at, std::uint16_t value)
    {
        bytes[at] = static_cast<std::uint8_t>(value);
        bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void be16(std::size_t at, std::uint16_t value)
    {
        bytes[at] = static_cast<std::uint8_t>(value >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(value);
    }
    // Both copy just what is given, without a NUL. The zero fill behind it ends a shorter name,
    // while 32 characters in a 32-byte field leave it unterminated on purpose.
    void raw(std::size_t at, std::initializer_list<std::uint8_t> values) { std::copy(values.begin(), values.end(), bytes.begin() + at); }
    void text(std::size_t at, const std::string& text) { std::copy(text.begin(), text.end(), bytes.begin() + at); }
    // A valid message yields CCL_REQUEST whatever its status field holds; otherwise the result is
    // the status of the first rule that fails.
    std::uint16_t validate() const { return ccl_validate(bytes.data(), bytes.size()); }

    Bytes bytes;
};

// Copying the built bytes into a vector lets one comparison cover length and content.
Bytes built(std::size_t size, const std::uint8_t* buffer)
{
    return Bytes(buffer, buffer + size);
}

Bytes zeros(std::size_t count)
{
    return Bytes(count, 0);
}

// The left side is taken by value, so a chain of pieces grows one temporary and leaves named
// vectors unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// No NUL is added: the expected messages spell out their padding, so that 11 letters and zeros(21)
// make a 32-byte name field.
Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace

// Version 0x1503 has a fixed layout of 10 + 32 + 2 = 44 bytes (0x2C) with the time-out word last.
// Version 0x1300 ends with the name's NUL, 10 + 2 + 1 = 13 bytes, and has no place for the word
// even though automatic is asked for.
TEST(ConmonLocal, ConnectInBothLayouts)
{
    std::uint8_t buffer[CCL_BUFFER_SIZE];
    std::size_t size = ccl_build_connect(buffer, 0x1503, 0, "patchbridge", true);
    Bytes expected = Bytes { 0x03, 0x15, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00 } + textBytes("patchbridge")
        + zeros(21) + Bytes { 0x0A, 0x00 };
    EXPECT_EQ(built(size, buffer), expected);
    // The buffer still holds the automatic Connect with 10 at offset 42, so the zero shows that
    // the word is written and not just left out.
    size = ccl_build_connect(buffer, 0x1503, 0, "patchbridge", false);
    EXPECT_EQ(buffer[42], 0x00) << "a manual connection";

    size = ccl_build_connect(buffer, 0x1300, 5, "pb", true);
    EXPECT_EQ(built(size, buffer), (Bytes { 0x00, 0x13, 0x0D, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00, 0x00, 'p', 'b', 0x00 }));
}

TEST(ConmonLocal, RegisterSubscribeAndHeaderOnlyRequests)
{
    std::uint8_t buffer[CCL_BUFFER_SIZE];
    // Port 8708 is 0x2204 and goes out little-endian as 04 22.
    std::size_t size = ccl_build_register(buffer, 0x1503, 2, false, 3, true, 8708);
    EXPECT_EQ(built(size, buffer), (Bytes { 0x03, 0x15, 0x10, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x04, 0x22 }));
    // The older version ends before the port, at 14 bytes, so the 8708 passed in has no effect.
    // The true argument turns opcode 0x0300 into 0x0301.
    size = ccl_build_register(buffer, 0x1000, 2, true, 3, false, 8708);
    EXPECT_EQ(built(size, buffer), (Bytes { 0x00, 0x10, 0x0E, 0x00, 0x02, 0x00, 0x01, 0x03, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00 }));

    // Forty characters are cut to 31 so that the 32-byte field keeps its NUL: 14 + 32 = 46 bytes.
    const std::string forty(40, 'd');
    size = ccl_build_subscribe(buffer, 0x1503, 3, false, 1, 0, forty.c_str());
    EXPECT_EQ(size, 46u);
    EXPECT_EQ(built(size, buffer), Bytes({ 0x03, 0x15, 0x2E, 0x00, 0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00 }) + textBytes(std::string(31, 'd')) + zeros(1));
    // Version 0x1000 puts the name at offset 12 with only its NUL behind it, 12 + 4 + 1 = 17
    // bytes; the argument 99 appears nowhere in the message.
    size = ccl_build_subscribe(buffer, 0x1000, 3, true, 1, 99, "rack");
    EXPECT_EQ(built(size, buffer), (Bytes { 0x00, 0x10, 0x11, 0x00, 0x03, 0x00, 0x11, 0x03, 0x00, 0x00, 0x01, 0x00, 'r', 'a', 'c', 'k', 0x00 }));

    size = ccl_build_header_only(buffer, 0x1503, 4, CCL_OP_CLEAR_REMOTE);
    EXPECT_EQ(built(size, buffer), (Bytes { 0x03, 0x15, 0x0A, 0x00, 0x04, 0x00, 0x30, 0x03, 0x00, 0x00 }));
}

// The control channel, type 0, puts an 8-byte time-out and a 32-byte device name between channel
// type and conmon message; other channels have neither. The same 8-byte body therefore gives 52 +
// 32 = 84 bytes (0x54) on channel 0 and 12 + 32 = 44 (0x2C) on channel 2.
TEST(ConmonLocal, SendMessageOnTheControlChannelAndOthers)
{
    std::uint8_t body[32];
    ASSERT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x63, false), 8u);
    const Bytes vendorBody = { 0x07, 0x26, 0x00, 0x63, 0x00, 0x0F, 0x42, 0x40 };
    EXPECT_EQ(built(8, body), vendorBody);

    std::uint8_t buffer[CCL_BUFFER_SIZE];
    std::size_t size = 0;
    ASSERT_EQ(ccl_build_send_message(buffer, 0x1503, 9, 0, nullptr, "rack-1", 0xFFFF, CONMON_VENDOR_DANTEKIT, body, 8, &size), AUD_SUCCESS);
    // The second word is the conmon length in big-endian order, 24 bytes of header and 8 of body,
    // 0x20.
    const Bytes conmonHeader = Bytes { 0xFF, 0xFF, 0x00, 0x20 } + zeros(12) + textBytes("DANTEKIT");
    EXPECT_EQ(built(size, buffer), Bytes({ 0x03, 0x15, 0x54, 0x00, 0x09, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00 }) + zeros(8) + textBytes("rack-1") + zeros(26) + conmonHeader + vendorBody);

    // Seconds and microseconds are 32-bit little-endian words: 500000 is 0x0007A120 and becomes 20
    // A1 07 00.
    const ccl_timeout timeout { 2, 500000 };
    ccl_build_send_message(buffer, 0x1503, 9, 0, &timeout, nullptr, 0xFFFF, CONMON_VENDOR_DANTEKIT, body, 8, &size);
    EXPECT_EQ(built(8, buffer + 12), (Bytes { 0x02, 0x00, 0x00, 0x00, 0x20, 0xA1, 0x07, 0x00 }));
    EXPECT_EQ(built(32, buffer + 20), zeros(32)) << "this device";

    ccl_build_send_message(buffer, 0x1503, 10, 2, nullptr, nullptr, 0xFFFF, CONMON_VENDOR_DANTEKIT, body, 8, &size);
    EXPECT_EQ(built(size, buffer), Bytes({ 0x03, 0x15, 0x2C, 0x00, 0x0A, 0x00, 0x00, 0x04, 0x00, 0x00, 0x02, 0x00 }) + conmonHeader + vendorBody);
}

// The upper limit of 1448 applies to the body and not to the message, so it is the same on both
// channels: 12 + 24 + 1448 = 1484 on channel 2 and 52 + 24 + 1448 = 1524 on channel 0. The
// DANTEKIT vendor id also asks for at least 8 bytes of body, while another or no vendor id takes
// fewer.
TEST(ConmonLocal, SendMessageRefusesABodyOutsideItsBounds)
{
    const std::uint8_t otherVendor[8] = { 'O', 'T', 'H', 'E', 'R', 'K', 'I', 'T' };
    struct Case {
        const std::uint8_t* vendorId;
        std::uint16_t channelType;
        std::size_t bodySize;
        aud_error_t result;
        std::size_t size;
    };
    const Case cases[] = {
        { nullptr, 2, 1449, AUD_ERR_TRUNCATED, 0 },
        { nullptr, 2, 1448, AUD_SUCCESS, 1484 },
        { CONMON_VENDOR_DANTEKIT, 0, 1448, AUD_SUCCESS, 1524 },
        { CONMON_VENDOR_DANTEKIT, 0, 1449, AUD_ERR_TRUNCATED, 0 },
        { CONMON_VENDOR_DANTEKIT, 0, 7, AUD_ERR_MSGSIZE, 0 },
        { CONMON_VENDOR_DANTEKIT, 2, 0, AUD_ERR_MSGSIZE, 0 },
        { CONMON_VENDOR_DANTEKIT, 2, 8, AUD_SUCCESS, 44 },
        { otherVendor, 2, 0, AUD_SUCCESS, 36 },
        { otherVendor, 0, 7, AUD_SUCCESS, 83 },
        { nullptr, 0, 1, AUD_SUCCESS, 77 },
    };
    // Filled to the largest size of the table, so the pointer covers each case, the refused ones
    // included.
    std::vector<std::uint8_t> body(1449, 0x5A);
    std::uint8_t buffer[CCL_BUFFER_SIZE];
    for (const Case& c : cases) {
        // The preset 99 shows that the size is written on refusal too: those rows expect 0.
        std::size_t size = 99;
        EXPECT_EQ(ccl_build_send_message(buffer, 0x1503, 1, c.channelType, nullptr, nullptr, 0xFFFF, c.vendorId,
                      body.data(), c.bodySize, &size),
            c.result)
            << "channel " << c.channelType << ", body " << c.bodySize;
        EXPECT_EQ(size, c.size) << "channel " << c.channelType << ", body " << c.bodySize;
    }
}

// The size of a request follows from its type, with true adding 12 bytes to the 8 of type 0x29. A
// return of 0 means that nothing was built, either for an unknown type (0x99) or because the
// buffer is too small, as with 16 bytes for the 32 of type 0x85.
TEST(ConmonLocal, VendorBodies)
{
    std::uint8_t body[32];
    ASSERT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x29, true), 20u);
    EXPECT_EQ(built(20, body), (Bytes { 0x07, 0x26, 0x00, 0x29, 0x00, 0x0F, 0x42, 0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04 }));
    EXPECT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x13, false), 16u);
    EXPECT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x81, false), 16u);
    EXPECT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x85, false), 32u);
    EXPECT_EQ(ccl_build_vendor_request(body, sizeof(body), 0x99, false), 0u);
    EXPECT_EQ(ccl_build_vendor_request(body, 16, 0x85, false), 0u);
    // Bytes 8 to 11 hold 3, 12 and a big-endian 16, and the size comes out as 16 + 3 * 12 = 52,
    // more than the 16 bytes present here.
    const std::uint8_t table[16] = { 0x07, 0x26, 0x00, 0x13, 0, 0, 0, 0, 3, 12, 0, 16 };
    EXPECT_EQ(ccl_vendor_0x13_size(table), 52u);

    // Big-endian throughout: the list offset 0x0018 at 8, its count 2 at 10, the current rate
    // 0xBB80 = 48000 at 12, the next one 0xAC44 = 44100 at 16, and the list itself from 24 to 32.
    const Bytes rates = { 0x07, 0x26, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x02, 0x00, 0x00, 0xBB,
        0x80, 0x00, 0x00, 0xAC, 0x44, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0xAC, 0x44, 0x00, 0x00, 0xBB, 0x80 };
    ccl_rate_status status;
    ASSERT_EQ(ccl_read_rate_status(rates.data(), rates.size(), &status), AUD_SUCCESS);
    EXPECT_EQ(status.current, 48000u);
    EXPECT_EQ(status.next, 44100u);
    EXPECT_EQ(status.extra, 3);
    ASSERT_EQ(status.listCount, 2);
    EXPECT_EQ(status.list[1], 48000u);
    // The second list entry ends at byte 32, so with 30 bytes the list no longer fits and the read
    // fails as a whole.
    EXPECT_EQ(ccl_read_rate_status(rates.data(), 30, &status), AUD_ERR_INVALIDDATA) << "list past the end";
}

// Where a row breaks more than one rule, it fixes which is found first: opcode 0x0999 with a wrong
// size field is reported for its size. With error status 9 the same opcode passes, so error
// responses are accepted without a look at the opcode.
TEST(ConmonLocal, ValidationFirstFailingRule)
{
    struct Row {
        const char* what;
        Message message;
        std::uint16_t expected;
    };
    // The message is taken by value and returned changed, so a row can build and break its own
    // message in one expression.
    auto with = [](Message m, auto change) {
        change(m);
        return m;
    };
    // Several rows come in pairs around a limit: one networks-changed record passes in 52 bytes
    // and fails in 51, and a channel message of 40 bytes takes a conmon length of 24, since 16 +
    // 24 = 40, but not of 30.
    std::vector<Row> rows = {
        { "fewer than 10 bytes", with(Message(0x1503, 10, 0, 0), [](Message& m) { m.bytes.pop_back(); }),
            CCL_INVALID_SIZE },
        { "version out of range", Message(0x2000, 10, 0, 0), CCL_INVALID_VERSION },
        { "a size field that differs from the datagram, before anything else",
            with(Message(0x1503, 10, 0x0999, 0), [](Message& m) { m.le16(2, 12); }), CCL_INVALID_SIZE },
        { "an error response", Message(0x1503, 10, 0x0999, 9), CCL_REQUEST },
        { "keepalive", Message(0x1503, 10, CCL_OP_NULL, 0), CCL_REQUEST },
        { "connect name without NUL", with(Message(0x1503, 44, CCL_OP_CONNECT, 0), [](Message& m) { m.text(10, std::string(32, 'n')); }),
            CCL_INVALID_DATA },
        { "old connect response", with(Message(0x1100, 144, CCL_OP_CONNECT, 1), [](Message& m) { m.le16(54, 1); }),
            CCL_REQUEST },
        { "old connect response count", with(Message(0x1100, 144, CCL_OP_CONNECT, 1), [](Message& m) { m.le16(54, 2); }),
            CCL_INVALID_SIZE },
        { "new connect response records past the size", with(Message(0x1503, 360, CCL_OP_CONNECT, 1), [](Message& m) {
             // Two records of 36 bytes from offset 324 would end at 396, past the 360 bytes; a
             // single one would fit exactly.
             m.le16(310, 2);
             m.le16(312, 36);
             m.le16(314, 324);
         }),
            CCL_INVALID_SIZE },
        { "set device name short", Message(0x1503, 41, CCL_OP_SET_DEVICE_NAME, 1), CCL_INVALID_SIZE },
        { "domain name event", Message(0x1503, 266, CCL_OP_DNS_DOMAIN_NAME_CHANGED, 2), CCL_REQUEST },
        { "register channel type 9", with(Message(0x1503, 16, CCL_OP_REGISTER, 0), [](Message& m) { m.le16(10, 9); }), CCL_INVALID_DATA },
        { "register short", Message(0x1503, 14, CCL_OP_REGISTER, 0), CCL_INVALID_SIZE },
        { "subscribe request short", with(Message(0x1503, 15, CCL_OP_SUBSCRIBE, 0), [](Message& m) { m.le16(10, 1); }), CCL_INVALID_SIZE },
        { "old subscribe request short", with(Message(0x1000, 13, CCL_OP_SUBSCRIBE, 0), [](Message& m) { m.le16(10, 1); }), CCL_INVALID_SIZE },
        { "subscribe request", with(Message(0x1503, 16, CCL_OP_SUBSCRIBE, 0), [](Message& m) { m.le16(10, 1); }), CCL_REQUEST },
        { "subscribe channel type 0", with(Message(0x1503, 16, CCL_OP_SUBSCRIBE, 0), [](Message& m) { m.le16(10, 0); }), CCL_INVALID_DATA },
        { "subscribe response records", with(Message(0x1503, 88, CCL_OP_SUBSCRIBE, 1), [](Message& m) { m.le16(10, 1); }), CCL_REQUEST },
        { "subscribe response records missing", with(Message(0x1503, 16, CCL_OP_SUBSCRIBE, 1), [](Message& m) { m.le16(10, 1); }), CCL_INVALID_SIZE },
        { "subscribe as an event", Message(0x1503, 10, CCL_OP_SUBSCRIBE, 2), CCL_INVALID_STATUS },
        { "send message short", Message(0x1503, 30, CCL_OP_SEND_MESSAGE, 0), CCL_INVALID_SIZE },
        { "send message conmon length past the size", with(Message(0x1503, 40, CCL_OP_SEND_MESSAGE, 0), [](Message& m) {
             // On channel 2 the conmon message starts at offset 12 and its length stands at 14. It
             // claims 40 bytes where only 28 are left.
             m.le16(10, 2);
             m.be16(14, 40);
         }),
            CCL_INVALID_SIZE },
        { "networks changed as a response", Message(0x1503, 52, CCL_OP_NETWORKS_CHANGED, 1), CCL_INVALID_STATUS },
        { "networks changed", with(Message(0x1503, 52, CCL_OP_NETWORKS_CHANGED, 2), [](Message& m) { m.le16(10, 1); }), CCL_REQUEST },
        { "networks changed count", with(Message(0x1503, 51, CCL_OP_NETWORKS_CHANGED, 2), [](Message& m) { m.le16(10, 1); }), CCL_INVALID_SIZE },
        { "channel message", with(Message(0x1503, 40, CCL_OP_CHANNEL_MESSAGE, 2), [](Message& m) { m.be16(18, 24); }), CCL_REQUEST },
        { "channel message conmon length", with(Message(0x1503, 40, CCL_OP_CHANNEL_MESSAGE, 2), [](Message& m) { m.be16(18, 30); }), CCL_INVALID_SIZE },
        { "legacy metering addresses", with(Message(0x1503, 44, CCL_OP_LEGACY_METERING_ADDRESSES, 2), [](Message& m) {
             m.le16(14, 1);
             m.le16(16, 1);
         }),
            CCL_REQUEST },
        { "unknown opcode", Message(0x1503, 10, 0x0999, 0), CCL_NOT_SUPPORTED },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.message.validate(), row.expected) << row.what;
}

// The same bytes are read under two versions, with only the version word changed in between, so
// the differing result for the words at 316 comes from the version alone.
TEST(ConmonLocal, A0x1300ConnectResponseReadsWithThe0x1200Layout)
{
    Message m(0x1300, 360, CCL_OP_CONNECT, 1);
    m.le16(10, 1);
    m.text(12, "studio-pc");
    m.text(44, "example.org");
    m.raw(300, { 0x00, 0x1d, 0xc1, 0xff, 0xfe, 0x12, 0x34, 0x56 });
    m.le16(308, 4321);
    // Offsets 310, 312 and 314 hold the record count, the record size and the offset of the first
    // record; 324 + 36 is exactly the message's 360 bytes.
    m.le16(310, 1);
    m.le16(312, 36);
    m.le16(314, 324);
    m.le16(316, 0xBEEF); // only version 0x1400 has the two trailing words
    m.le16(324, 7); // index
    m.le16(328, 3); // flags
    m.le16(332, 1); // link up
    m.raw(334, { 0x00, 0x1d, 0xc1, 0x01, 0x02, 0x03 });
    m.le16(340, 1000); // speed
    m.raw(344, { 0x0a, 0x00, 0x00, 0x05 }); // 10.0.0.5
    m.raw(348, { 0xff, 0xff, 0xff, 0x00 });
    ASSERT_EQ(m.validate(), CCL_REQUEST);
    ccl_connect_response response;
    ASSERT_EQ(ccl_read_connect_response(m.bytes.data(), m.bytes.size(), &response), AUD_SUCCESS);
    EXPECT_EQ(response.flags, 1);
    EXPECT_STREQ(response.deviceName, "studio-pc");
    EXPECT_STREQ(response.domainName, "example.org");
    EXPECT_EQ(response.deviceId[1], 0x1d);
    EXPECT_EQ(response.processId, 4321);
    EXPECT_EQ(response.extra[0], 0u);
    ASSERT_EQ(response.networks.count, 1);
    const ccl_interface& interface = response.networks.interfaces[0];
    EXPECT_EQ(interface.index, 7u);
    EXPECT_EQ(interface.flags, 3u);
    EXPECT_EQ(interface.linkUp, 1u);
    EXPECT_EQ(interface.mac[5], 0x03);
    EXPECT_EQ(interface.speed, 1000u);
    EXPECT_EQ(interface.address, 0x0500000Au);
    EXPECT_EQ(interface.netmask, 0x00FFFFFFu);

    m.le16(0, 0x1400);
    ASSERT_EQ(ccl_read_connect_response(m.bytes.data(), m.bytes.size(), &response), AUD_SUCCESS);
    EXPECT_EQ(response.extra[0], 0xBEEFu);

    // Records of 35 bytes or less are skipped; an offset past the message is refused.
    m.le16(312, 35);
    // With a record size of 35 the message shrinks to 324 + 35 = 359, and the size word has to
    // follow. The response is still read successfully, only without networks.
    m.le16(2, 359);
    ASSERT_EQ(ccl_read_connect_response(m.bytes.data(), 359, &response), AUD_SUCCESS);
    EXPECT_EQ(response.networks.count, 0);
    m.le16(312, 36);
    m.le16(314, 340);
    EXPECT_EQ(ccl_read_connect_response(m.bytes.data(), m.bytes.size(), &response), AUD_ERR_INVALIDDATA);
}

// One message of each kind is read back field by field. The conmon message starts at 16 in a
// channel message and at 48 in a named one, behind the name; subscription records start at 16 and
// are 72 bytes long.
TEST(ConmonLocal, EventsAndSubscriptionRecords)
{
    Message channel(0x1503, 48, CCL_OP_CHANNEL_MESSAGE, 2);
    channel.le16(10, 3);
    channel.le16(12, 1);
    // All three low bits are set but 3 is read back: the domain mode is only the lowest two.
    channel.bytes[15] = 0x07;
    channel.be16(16, 0x0102);
    // 24 bytes of header and 8 of body, so the body starts at 40 and fills the message to its end
    // at 48.
    channel.be16(18, 32);
    channel.be16(22, 99);
    channel.text(32, "DANTEKIT");
    channel.text(40, "payload!");
    ASSERT_EQ(channel.validate(), CCL_REQUEST);
    ccl_channel_message read;
    ASSERT_EQ(ccl_read_channel_message(channel.bytes.data(), channel.bytes.size(), &read), AUD_SUCCESS);
    EXPECT_EQ(read.channelType, 3);
    EXPECT_EQ(read.remote, 1);
    EXPECT_EQ(read.domainMode, 3);
    EXPECT_EQ(read.header.messageClass, 0x0102);
    EXPECT_EQ(read.header.processId, 99);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.body), read.bodySize), "payload!");

    Message named(0x1503, 80, CCL_OP_NAMED_CHANNEL_MESSAGE, 2);
    named.text(16, "rack-2");
    named.be16(50, 32);
    ASSERT_EQ(named.validate(), CCL_REQUEST);
    ASSERT_EQ(ccl_read_channel_message(named.bytes.data(), named.bytes.size(), &read), AUD_SUCCESS);
    EXPECT_STREQ(read.sourceName, "rack-2");
    EXPECT_EQ(read.bodySize, 8u);

    Message subscriptions(0x1503, 16 + 72 * 2, CCL_OP_SUBSCRIPTIONS_CHANGED, 2);
    subscriptions.le16(10, 2);
    subscriptions.le16(12, 1);
    // Record 1 begins at 16 + 72 = 88, and the offsets below count from there: name at 4, process
    // id at 44, status at 46, addresses at 52. Record 0 stays all zero.
    subscriptions.le16(88, 3); // record 1: identity and addresses
    subscriptions.le16(90, 1);
    subscriptions.text(92, "rack-2");
    subscriptions.le16(132, 77);
    subscriptions.le16(134, 0x0011);
    subscriptions.bytes[139] = 0x05;
    subscriptions.raw(140, { 0x0a, 0x00, 0x00, 0x09 });
    ASSERT_EQ(subscriptions.validate(), CCL_REQUEST);
    std::uint16_t count = 0;
    bool complete = false;
    ASSERT_EQ(ccl_subscription_count(subscriptions.bytes.data(), subscriptions.bytes.size(), &count, &complete),
        AUD_SUCCESS);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(complete);
    ccl_subscription record;
    ASSERT_EQ(ccl_read_subscription(subscriptions.bytes.data(), subscriptions.bytes.size(), 1, &record), AUD_SUCCESS);
    EXPECT_STREQ(record.deviceName, "rack-2");
    EXPECT_EQ(record.processId, 77);
    EXPECT_EQ(record.status, 0x0011);
    EXPECT_STREQ(ccl_subscription_status_name(record.status), "unicast");
    EXPECT_EQ(record.extraBytes[1], 0x05);
    EXPECT_EQ(record.addresses[0], 0x0a);
    // Two records have the indices 0 and 1; index 2 is refused and not read from beyond the end.
    EXPECT_EQ(ccl_read_subscription(subscriptions.bytes.data(), subscriptions.bytes.size(), 2, &record),
        AUD_ERR_INVALIDDATA);

    Message name(0x1503, 42, CCL_OP_DEVICE_NAME_CHANGED, 2);
    // All 32 bytes of the field are used and the message ends there, so there is no NUL to find;
    // the 64-byte target leaves room for the one that is added.
    name.text(10, std::string(32, 'x'));
    char text[64];
    ASSERT_EQ(ccl_read_name(name.bytes.data(), name.bytes.size(), text, sizeof(text)), AUD_SUCCESS);
    EXPECT_EQ(std::string(text), std::string(32, 'x')) << "a full field is terminated by the reader";

    EXPECT_STREQ(ccl_opcode_name(CCL_OP_SUBSCRIBE), "Subscribe");
    // Not every opcode has a name, so callers have to expect nullptr.
    EXPECT_EQ(ccl_opcode_name(CCL_OP_CLEAR_REMOTE), nullptr);
    EXPECT_STREQ(ccl_status_name(CCL_NOT_SUPPORTED), "Not Supported");
    EXPECT_EQ(ccl_status_to_error(CCL_INVALID_SIZE), AUD_ERR_INVALIDDATA);
    EXPECT_EQ(ccl_status_to_error(CCL_INTERNAL_ERROR), AUD_ERR_SYSTEM);
    EXPECT_EQ(ccl_status_to_error(CCL_NO_BUFFERS), AUD_ERR_NOBUFS);
    // A status outside the known ones becomes the same general error as an internal one.
    EXPECT_EQ(ccl_status_to_error(77), AUD_ERR_SYSTEM);
}
