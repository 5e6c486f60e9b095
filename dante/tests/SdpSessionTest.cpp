/*
 * Checks how SAP packets are parsed into sdp_session records and how a browse turns those records
 * into added, modified and removed sessions. Packets are built in memory around one complete
 * stream description, and most cases change a single detail of it, so a different result points at
 * that detail. The parser tests compare the result code and the bits that tell which parts were
 * found. The browse tests feed parsed records straight into the session list without a socket and
 * compare the recorded callbacks. Their time is the shared g_now, reset before each test and moved
 * by hand, so expiry needs no waiting.
 */
#include "dante/tests/FakeClock.h"
#include "dante/stack/browse/BrowseSap.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/protocol/SdpSession.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// A SAP packet: header (version 1), hash, IPv4 source, payload type and the SDP text.
std::vector<std::uint8_t> sap(const std::string& sdp, std::uint8_t flags = 0x20, std::uint16_t hash = 0x1234,
    std::uint8_t authWords = 0, const char* payloadType = "application/sdp")
{
    // Byte 1 counts the authentication data in words of four bytes, and the hash follows with its
    // high byte first.
    std::vector<std::uint8_t> packet { flags, authWords, static_cast<std::uint8_t>(hash >> 8),
        static_cast<std::uint8_t>(hash), 10, 77, 0, 1 };
    // With authWords 2 this adds eight filler bytes, so the payload type starts at byte 16 instead
    // of 8.
    packet.insert(packet.end(), 4 * authWords, 0xAA);
    // The added one copies the closing zero of the string, which ends the payload type in the
    // packet.
    packet.insert(packet.end(), payloadType, payloadType + std::strlen(payloadType) + 1);
    packet.insert(packet.end(), sdp.begin(), sdp.end());
    return packet;
}

// Sets every bit the cases below look at, so present is 0xFF when it is read unchanged. The tests
// edit it by searching for short pieces of text and only the first match is replaced; keep those
// pieces unique when changing a line.
const std::string kStream = "v=0\r\n"
                            "o=- 1311738121 1311738121 IN IP4 10.77.0.1\r\n"
                            "s=Stage 1-8\r\n"
                            "c=IN IP4 239.69.1.2/32\r\n"
                            "t=0 0\r\n"
                            "a=keywds:Dante\r\n"
                            "m=audio 5004 RTP/AVP 97\r\n"
                            "i=8 channels: In 1, In 2\r\n"
                            "a=recvonly\r\n"
                            "a=rtpmap:97 L24/48000/8\r\n"
                            "a=ptime:0.125\r\n"
                            "a=ts-refclk:ptp=IEEE1588-2008:00-1D-C1-FF-FE-0E-10-C4:domain-nmbr=0\r\n"
                            "a=mediaclk:direct=1266592533\r\n";

std::string replace(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When the text was not found, at is npos and std::string::replace throws std::out_of_range. A
    // case whose search text no longer fits therefore fails instead of testing the unedited
    // description.
    return text.replace(at, from.size(), to);
}

aud_error_t parse(const std::vector<std::uint8_t>& packet, sdp_session* out)
{
    return get_sdp_parsed_structure(packet.data(), packet.size(), out);
}

} // namespace

TEST(SdpSession, AnnouncementOfAnAes67StreamIsReadWhole)
{
    sdp_session s;
    ASSERT_EQ(parse(sap(kStream), &s), AUD_SUCCESS);
    EXPECT_FALSE(s.deletion);
    EXPECT_EQ(s.messageHash, 0x1234);
    EXPECT_EQ(s.source, inet_addr("10.77.0.1"));
    EXPECT_EQ(s.present, 0xFFu);
    EXPECT_STREQ(s.user, "-");
    EXPECT_EQ(s.sessionId, 1311738121u);
    EXPECT_EQ(s.originAddress, inet_addr("10.77.0.1"));
    EXPECT_STREQ(s.name, "Stage 1-8");
    // In the connection line, /32 after the address is the time to live. No address count follows
    // it, and the count is then 1.
    EXPECT_EQ(s.connectionAddress, inet_addr("239.69.1.2"));
    EXPECT_EQ(s.ttl, 32);
    EXPECT_EQ(s.addressCount, 1);
    EXPECT_EQ(s.port, 5004);
    EXPECT_EQ(s.portCount, 1);
    EXPECT_EQ(s.payloadType, 97);
    EXPECT_EQ(s.sampleRate, 48000u);
    EXPECT_EQ(s.sampleWidth, 24);
    EXPECT_EQ(s.channels, 8);
    // The description gives the packet time in milliseconds: 0.125 becomes 125 microseconds.
    EXPECT_EQ(s.packetTimeMicroseconds, 125u);
    // The clock identity in the description has eight bytes, 00-1D-C1-FF-FE-0E-10-C4. The FF-FE in
    // the middle is dropped, which leaves the six bytes of a MAC address.
    const std::uint8_t grandmaster[] = { 0x00, 0x1D, 0xC1, 0x0E, 0x10, 0xC4 };
    EXPECT_EQ(std::memcmp(s.grandmaster, grandmaster, 6), 0);
    EXPECT_STREQ(s.ptpDomain, "0");
    EXPECT_EQ(s.mediaClockOffset, 1266592533u);
    // The i= line stands after m=, so it titles the media and leaves the session name from s=
    // alone.
    EXPECT_STREQ(s.mediaTitle, "8 channels: In 1, In 2");
    EXPECT_TRUE(s.dante);
    EXPECT_EQ(s.direction, SDP_DIRECTION_RECVONLY);
}

TEST(SdpSession, SapHeaderChecks)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packet;
        aud_error_t result;
    };
    std::vector<std::uint8_t> eight = sap(kStream);
    // Keeps the fixed header and nothing else, which gives a different error from headerOnly
    // below, where the payload type is present but the SDP text is empty.
    eight.resize(8);
    std::vector<std::uint8_t> longAuthentication = sap(kStream);
    // Claims 255 words, or 1020 bytes, of authentication data, more than the whole packet holds.
    // The length must be checked before it is used to skip ahead.
    longAuthentication[1] = 0xFF;
    std::vector<std::uint8_t> noSource = sap(kStream);
    // Bytes 4 to 7 hold the source address.
    std::fill(noSource.begin() + 4, noSource.begin() + 8, 0);
    std::vector<std::uint8_t> headerOnly = sap("");
    // The flag values vary one field each: 0x40 puts 2 in the three version bits, while 0x21 and
    // 0x22 keep version 1 and add the compression bit 0x01 or the encryption bit 0x02.
    const Case cases[] = {
        { "eight bytes", eight, AUD_ERR_NODATA },
        { "version 2", sap(kStream, 0x40), AUD_ERR_NOTSUPPORTED },
        { "compressed", sap(kStream, 0x21), AUD_ERR_NOTSUPPORTED },
        { "encrypted", sap(kStream, 0x22), AUD_ERR_NOTSUPPORTED },
        { "hash 0", sap(kStream, 0x20, 0), AUD_ERR_INVALIDDATA },
        { "source 0", noSource, AUD_ERR_INVALIDDATA },
        { "other payload type", sap(kStream, 0x20, 1, 0, "application/xyz"), AUD_ERR_INVALIDDATA },
        { "nothing after the payload type", headerOnly, AUD_ERR_INVALIDDATA },
        { "authentication data skipped", sap(kStream, 0x20, 1, 2), AUD_SUCCESS },
        { "authentication longer than the packet", longAuthentication, AUD_ERR_INVALIDDATA },
    };
    for (const Case& c : cases) {
        sdp_session s;
        EXPECT_EQ(parse(c.packet, &s), c.result) << c.what;
    }
    sdp_session s;
    // A deletion carries the same description as an announcement and is parsed in the same way;
    // bit 0x04 only sets the flag.
    ASSERT_EQ(parse(sap(kStream, 0x24), &s), AUD_SUCCESS);
    EXPECT_TRUE(s.deletion);
}

TEST(SdpSession, LineCasesOfTheDescription)
{
    struct Case {
        const char* what;
        std::string sdp;
        aud_error_t result;
        // Compared only when parsing succeeds; the zero in failing rows has no meaning.
        unsigned present;
    };
    // Malformed lines fail the whole packet, while well-formed lines of an unsupported kind are
    // passed over and leave their bit clear. Without a usable origin 0x01 is missing (0xFE),
    // without the rtpmap 0x10 (0xEF), without the reference clock 0x40 (0xBF). Video media loses
    // 0x08 and also 0x10, because the rtpmap then has no accepted payload type to match: 0xFF -
    // 0x18 = 0xE7.
    const Case cases[] = {
        { "version 1", replace(kStream, "v=0", "v=1"), AUD_ERR_NOTSUPPORTED, 0 },
        { "no version line first", replace(kStream, "v=0\r\n", ""), AUD_ERR_INVALIDDATA, 0 },
        { "line without =", replace(kStream, "t=0 0", "t 0 0"), AUD_ERR_INVALIDDATA, 0 },
        { "no origin", replace(kStream, "o=- 1311738121 1311738121 IN IP4 10.77.0.1\r\n", ""),
            AUD_ERR_INVALIDDATA, 0 },
        { "no timing", replace(kStream, "t=0 0\r\n", ""), AUD_ERR_INVALIDDATA, 0 },
        { "session name after timing", replace(replace(kStream, "s=Stage 1-8\r\n", ""), "t=0 0", "t=0 0\r\ns=x"),
            AUD_ERR_INVALIDDATA, 0 },
        { "IPv6 origin ignored", replace(kStream, "IN IP4 10.77.0.1", "IN IP6 ::1"), AUD_SUCCESS, 0xFE },
        { "origin with five tokens", replace(kStream, "o=- ", "o="), AUD_ERR_INVALIDDATA, 0 },
        { "origin with ten tokens ignored", replace(kStream, "o=- ", "o=- a b c d "), AUD_SUCCESS, 0xFE },
        { "origin id not a whole number", replace(kStream, "o=- 1311738121 ", "o=- 13x "), AUD_ERR_INVALIDDATA, 0 },
        { "video media ignored", replace(kStream, "m=audio", "m=video"), AUD_SUCCESS, 0xE7 },
        { "connection ttl 256", replace(kStream, "/32", "/256"), AUD_ERR_INVALIDDATA, 0 },
        { "rtpmap width 20 ignored", replace(kStream, "L24", "L20"), AUD_SUCCESS, 0xEF },
        { "rtpmap of another payload ignored", replace(kStream, "rtpmap:97", "rtpmap:96"), AUD_SUCCESS, 0xEF },
        { "grandmaster without FF FE", replace(kStream, "FF-FE", "FF-FF"), AUD_SUCCESS, 0xBF },
        { "grandmaster of seven bytes", replace(kStream, "-C4:", ":"), AUD_ERR_INVALIDDATA, 0 },
        { "other clock", replace(kStream, "IEEE1588-2008", "IEEE1588-2019"), AUD_SUCCESS, 0xBF },
        { "second media line ignored", kStream + "m=audio 6000 RTP/AVP 98\r\n", AUD_SUCCESS, 0xFF },
        { "LF line ends and blank lines", "v=0\n\no=- 1 2 IN IP4 10.0.0.1\ns=x\nt=0 0\n", AUD_SUCCESS, 0x05 },
    };
    for (const Case& c : cases) {
        sdp_session s;
        aud_error_t result = parse(sap(c.sdp), &s);
        EXPECT_EQ(result, c.result) << c.what;
        if (result == AUD_SUCCESS) {
            EXPECT_EQ(s.present, c.present) << c.what;
        }
    }
}

TEST(SdpSession, PacketTimeInMicroseconds)
{
    // Covers whole numbers, fractions and a trailing zero. The search text 0.125 occurs only in
    // the ptime line of kStream, so nothing else changes.
    const std::pair<const char*, std::uint32_t> cases[] = { { "0.125", 125 }, { "1", 1000 }, { "0.5", 500 },
        { "0.333", 333 }, { "4.0", 4000 } };
    for (const auto& [text, micro] : cases) {
        sdp_session s;
        ASSERT_EQ(parse(sap(replace(kStream, "0.125", text)), &s), AUD_SUCCESS) << text;
        EXPECT_EQ(s.packetTimeMicroseconds, micro) << text;
    }
}

namespace {

// Owns a copy of the name, since the node may be gone when the test compares. The defaulted
// comparison lets whole vectors of events be checked at once, including their order.
struct SessionEvent {
    int change;
    std::string name;
    bool operator==(const SessionEvent&) const = default;
};

void recordSession(void* user, const db_node* node, int change)
{
    // In a void function a failed ASSERT marks the test as failed and returns, so a node of
    // another kind is not read as a session.
    ASSERT_EQ(node->kind, DB_NODE_SESSION);
    static_cast<std::vector<SessionEvent>*>(user)->push_back({ change, node->session->sdp.name });
}

class BrowseSapTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_now = 1'000'000'000;
        aud_clock_set_source(&kFakeClock);
        ASSERT_EQ(db_browse_sap_new(nullptr, &browse), AUD_SUCCESS);
        db_browse_sap_set_callback(browse, recordSession, &events);
    }
    void TearDown() override
    {
        // The browse is deleted while the fake clock is still installed.
        db_browse_sap_delete(browse);
        aud_clock_set_source(nullptr);
    }
    // Takes the same path as a received packet from parsing onwards. The record is local and gone
    // after the call, so the browse has to keep its own data. Flags 0x24 turn the announcement
    // into a deletion.
    void announce(const std::string& sdp, std::uint16_t hash, std::uint8_t flags = 0x20)
    {
        sdp_session s;
        ASSERT_EQ(parse(sap(sdp, flags, hash), &s), AUD_SUCCESS);
        db_browse_sap_update(browse, &s);
    }

    db_browse_sap* browse = nullptr;
    std::vector<SessionEvent> events;
};

} // namespace

TEST_F(BrowseSapTest, SessionsAreAddedRefreshedModifiedAndDeleted)
{
    announce(kStream, 1);
    // Moves time by 1000 seconds, well below the expiry limit.
    g_now += 1'000'000'000;
    announce(kStream, 1);
    EXPECT_EQ(events, (std::vector<SessionEvent> { { DB_NODE_ADDED, "Stage 1-8" } }))
        << "the same hash only keeps the session alive";
    // Same origin with a new hash: the existing session is modified. The next call changes the
    // origin address instead, which adds a second session although its name is the same.
    announce(replace(kStream, "s=Stage 1-8", "s=Stage 9-16"), 2);
    announce(replace(kStream, "10.77.0.1\r\n", "10.77.0.9\r\n"), 3);
    EXPECT_EQ(browse->sessions.count, 2u) << "another origin address is another session";
    announce(kStream, 2, 0x24);
    EXPECT_EQ(events, (std::vector<SessionEvent> { { DB_NODE_ADDED, "Stage 1-8" }, { DB_NODE_MODIFIED, "Stage 9-16" }, { DB_NODE_ADDED, "Stage 1-8" }, { DB_NODE_REMOVED, "Stage 9-16" } }));
    EXPECT_EQ(browse->sessions.count, 1u);
}

TEST_F(BrowseSapTest, SilentSessionsExpireAfterAnHour)
{
    announce(kStream, 1);
    // One second short of the limit the session must stay. The step after it reaches the limit
    // exactly, which already counts as expired.
    g_now += (DB_SAP_EXPIRY_SECONDS - 1) * 1'000'000;
    db_browse_sap_expire(browse);
    EXPECT_EQ(browse->sessions.count, 1u);
    g_now += 1'000'000;
    db_browse_sap_expire(browse);
    EXPECT_EQ(browse->sessions.count, 0u);
    EXPECT_EQ(events.back(), (SessionEvent { DB_NODE_REMOVED, "Stage 1-8" }));
}

TEST_F(BrowseSapTest, OpenNeedsAKnownInterfaceAndCloseAnOpenSocket)
{
    EXPECT_EQ(db_browse_sap_open(browse, 0, SAP_GROUP), AUD_ERR_INVALIDPARAMETER);
    // Index 0 is refused as a parameter, whereas this one is a possible number that no interface
    // is expected to have, so the lookup itself fails.
    EXPECT_EQ(db_browse_sap_open(browse, 0x7FFF0000, SAP_GROUP), AUD_ERR_NODEV);
    // Failed opens must leave no socket behind, which is why the close below has nothing to close.
    EXPECT_EQ(browse->socket, AUD_SOCKET_INVALID);
    EXPECT_EQ(db_browse_sap_close(browse), AUD_ERR_SOCKTNOSUPPORT);
}
