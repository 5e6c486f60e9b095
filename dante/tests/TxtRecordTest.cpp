/*
 * Feeds hand-built TXT records to the parsers for identifiers, ARCP, CMCP, channel, mode and via
 * adverts. The ARCP and CMCP parsers drop a bad value by leaving its bit out of the present mask
 * and still succeed, so their tests compare masks. The channel and via parsers instead refuse a
 * record that lacks a required entry. Output structures are often reused between calls, so those
 * checks also show that a parse does not keep earlier presence bits.
 */
#include "dante/stack/protocol/TxtRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace dante;

namespace {

// A TXT record of the given strings, each behind its length byte.
std::vector<std::uint8_t> record(std::initializer_list<std::string> strings)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& s : strings) {
        // The length must fit one byte, so a string may have at most 255 characters. An empty
        // string becomes a lone zero byte, which a test below uses to end a record early.
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

// Pads the given bytes with zeros to DB_ID_SIZE, so that a comparison covers the whole identifier
// and not just its leading bytes.
std::vector<std::uint8_t> id(std::initializer_list<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> out(bytes);
    out.resize(DB_ID_SIZE);
    return out;
}

} // namespace

TEST(TxtRecord, IdentifiersReadAndWrittenBothWays)
{
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
        bool parsed;
        const char* written;
    };
    // A leading underscore announces hex pairs, other text is taken character by character, and
    // characters past the eighth are dropped. The malformed "_zz" must leave zeros in the output,
    // which are written back as "_00".
    const Case cases[] = {
        { "_0a1b", id({ 0x0A, 0x1B }), true, "_0a1b" },
        { "ABC", id({ 'A', 'B', 'C' }), true, "ABC" },
        { "", id({}), true, "_00" },
        { "_zz", id({}), false, "_00" },
        { "ABCDEFGHIJ", id({ 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' }), true, "ABCDEFGH" },
    };
    for (const Case& c : cases) {
        std::uint8_t out[DB_ID_SIZE];
        EXPECT_EQ(db_txt_parse_identifier(c.text, out), c.parsed) << c.text;
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + DB_ID_SIZE), c.bytes) << c.text;
        char text[20];
        db_identifier_to_text(out, text, sizeof text);
        EXPECT_STREQ(text, c.written) << c.text;
    }
}

TEST(TxtRecord, ArcpRecordSetsPresenceOnlyForParsedValues)
{
    auto txt = record({ "arcp_vers=4", "mf=_0a1b", "model=ABC", "router_vers=x", "router_info=r1" });
    db_txt_arcp arcp {};
    ASSERT_EQ(db_txt_parse_arcp(txt.data(), txt.size(), &arcp), AUD_SUCCESS);
    // router_vers=x has no readable version, so its bit is absent, while router_info behind it is
    // still read.
    EXPECT_EQ(arcp.present, DB_ARCP_VERSION | DB_ARCP_MANUFACTURER | DB_ARCP_MODEL | DB_ARCP_ROUTER_INFO);
    EXPECT_EQ(arcp.arcpVersion.major, 4);
    EXPECT_STREQ(arcp.routerInfo, "r1");
    EXPECT_EQ(db_txt_parse_arcp(nullptr, 0, &arcp), AUD_ERR_INVALIDPARAMETER);

    // A zero-length second string ends the record.
    auto cut = record({ "arcp_vers=4", "", "mf=_0a1b" });
    ASSERT_EQ(db_txt_parse_arcp(cut.data(), cut.size(), &arcp), AUD_SUCCESS);
    // The mask from the first parse is gone, and mf behind the empty string was not reached.
    EXPECT_EQ(arcp.present, DB_ARCP_VERSION);
    // A length byte past the end ends it too.
    std::vector<std::uint8_t> overrun { 9, 'a', 'r' };
    // The length byte claims 9 characters where 2 remain. That ends the parse without an error and
    // with nothing present.
    ASSERT_EQ(db_txt_parse_arcp(overrun.data(), overrun.size(), &arcp), AUD_SUCCESS);
    EXPECT_EQ(arcp.present, 0u);
}

TEST(TxtRecord, CmcpRecordValueForms)
{
    auto txt = record({ "channels=10", "process=70000", "id=0x0011223344556677", "vba=10.77.0.1", "cmcp_vers=1.2.3",
        "vid=" });
    db_txt_cmcp cmcp {};
    ASSERT_EQ(db_txt_parse_cmcp(txt.data(), txt.size(), &cmcp), AUD_SUCCESS);
    // The count is read as hexadecimal, so the text 10 means 16.
    EXPECT_EQ(cmcp.channels, 16u);
    EXPECT_EQ(cmcp.present & DB_CMCP_PROCESS, 0u) << "70000 is beyond 16 bits";
    // The 0x prefix is skipped and the pairs fill the array in text order, so the last pair lands
    // in the last byte.
    EXPECT_EQ(cmcp.id[7], 0x77);
    EXPECT_EQ(cmcp.vendorAddress, 0x01004D0Au);
    EXPECT_EQ(cmcp.cmcpVersion.patch, 3);
    // The vendor bit is set although nothing follows vid=.
    EXPECT_EQ(cmcp.present, DB_CMCP_CHANNELS | DB_CMCP_ID | DB_CMCP_VENDOR_ADDRESS | DB_CMCP_VERSION | DB_CMCP_VENDOR);

    auto shortId = record({ "id=00112233", "vba=1.2.3.256" });
    ASSERT_EQ(db_txt_parse_cmcp(shortId.data(), shortId.size(), &cmcp), AUD_SUCCESS);
    // Eight digits are too few for this identifier and 256 does not fit an address byte, so
    // neither bit is set, yet the parse succeeds.
    EXPECT_EQ(cmcp.present, 0u);
}

TEST(TxtRecord, HexadecimalCountsTakeAnOptionalPrefixAndStayInRange)
{
    struct Case {
        const char* text;
        bool present;
        std::uint32_t channels;
    };
    // The whole value must be a number, so a trailing blank, a sign or a stray letter rejects it.
    // 100000000 is 2^32, one more than the largest accepted value. A count of 0 is present, so
    // callers must tell it from a missing one by the mask.
    const Case cases[] = {
        { "channels=1f", true, 31 },
        { "channels=0X1F", true, 31 },
        { "channels=0", true, 0 },
        { "channels=FFFFFFFF", true, 0xFFFFFFFFu },
        { "channels=100000000", false, 0 },
        { "channels=0x", false, 0 },
        { "channels=0x-1", false, 0 },
        { "channels=-1", false, 0 },
        { "channels=1 ", false, 0 },
        { "channels=1g", false, 0 },
    };
    for (const Case& c : cases) {
        auto txt = record({ c.text });
        db_txt_cmcp cmcp {};
        ASSERT_EQ(db_txt_parse_cmcp(txt.data(), txt.size(), &cmcp), AUD_SUCCESS) << c.text;
        EXPECT_EQ((cmcp.present & DB_CMCP_CHANNELS) != 0, c.present) << c.text;
        EXPECT_EQ(cmcp.channels, c.channels) << c.text;
    }
}

TEST(TxtRecord, ChannelAdvertNeedsIdRateAndEncodings)
{
    // The upper-case RATE shows that keys match in any case, and default counts as a flag without
    // an equals sign.
    auto txt = record({ "id=3", "RATE=48000", "enc=24 32", "default" });
    db_txt_channel channel {};
    ASSERT_EQ(db_txt_parse_channel(txt.data(), txt.size(), &channel), AUD_SUCCESS);
    EXPECT_EQ(channel.id, 3);
    EXPECT_EQ(channel.rate, 48000u);
    EXPECT_TRUE(channel.isDefault);
    ASSERT_EQ(channel.encodingCount, 2u);
    EXPECT_EQ(channel.encodings[1], 32u);
    // In turn these lack the id, lack the rate, list no encoding, and have an empty entry between
    // two blanks.
    for (auto bad : { record({ "rate=48000", "enc=24" }), record({ "id=3", "enc=24" }), record({ "id=3", "rate=1", "enc=" }),
             record({ "id=3", "rate=1", "enc=24  32" }) })
        EXPECT_EQ(db_txt_parse_channel(bad.data(), bad.size(), &channel), AUD_ERR_INVALIDDATA);
    auto nine = record({ "id=3", "rate=1", "enc=65 66 67 68 69 70 71 72 73" });
    // Nine encodings exceed the eight places: the first eight are kept and the result tells of the
    // cut, so this error still leaves usable data.
    EXPECT_EQ(db_txt_parse_channel(nine.data(), nine.size(), &channel), AUD_ERR_TRUNCATED);
    EXPECT_EQ(channel.encodingCount, 8u);
    // Exactly eight is the limit and must not be reported as cut.
    auto eight = record({ "id=3", "rate=1", "enc=65 66 67 68 69 70 71 72" });
    EXPECT_EQ(db_txt_parse_channel(eight.data(), eight.size(), &channel), AUD_SUCCESS);
}

TEST(TxtRecord, ModeAndViaDevices)
{
    auto safe = record({ "safe=2", "id=00112233445566ZZ", "process=7" });
    db_txt_mode_device mode {};
    db_txt_parse_mode_device(nullptr, safe.data(), safe.size(), false, "dev", &mode);
    EXPECT_EQ(mode.mode, 2u);
    EXPECT_EQ(mode.id[0], 0) << "insufficient id data leaves it zero";
    // The unreadable id does not stop the parse; process behind it is still taken.
    EXPECT_EQ(mode.process, 7);

    auto via = record({ "id=0a0b0c0d", "process=5", "vers_min=1.0.0", "vers_curr=2.1.3" });
    db_txt_via out {};
    ASSERT_EQ(parse_via_txt_record(nullptr, via.data(), via.size(), "v", &out), AUD_SUCCESS);
    EXPECT_EQ(out.id[3], 0x0D);
    EXPECT_EQ(out.id[4], 0) << "8 characters give 4 bytes and zeros";
    EXPECT_EQ(out.current.patch, 3);
    // Without vers_curr the whole record is refused, unlike a mode record, which is read as far as
    // it goes.
    auto noVersion = record({ "id=0a0b0c0d", "process=5", "vers_min=1.0.0" });
    EXPECT_EQ(parse_via_txt_record(nullptr, noVersion.data(), noVersion.size(), "v", &out), AUD_ERR_INVALIDDATA);
    std::uint8_t raw[DB_ID_SIZE];
    EXPECT_TRUE(db_txt_parse_raw_id("abc", 3, raw));
    // Three digits give AB and then C0: an odd last digit becomes the high half of its byte.
    EXPECT_EQ(raw[1], 0xC0);
}
