// The query of one record of a known length against the DNS-SD stand-in.
#include "dante/stack/protocol/DnssdRecordQuery.h"
#include "dante/tests/FakeDnsSd.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dante;
using namespace dante::fake;

namespace {

// The size of an IPv4 address, which is what an A record holds.
constexpr std::uint16_t kAddressLength = 4;

TEST(DnssdRecordQuery, TheAnswerOfTheExpectedLengthIsKept)
{
    struct Case {
        const char* what;
        DNSServiceErrorType error;
        std::vector<std::uint8_t> data;
        int state;
    };
    // The second case carries good data, so only the error can fail it. The third has no error, so
    // only its 16 bytes against the expected 4 can.
    const Case cases[] = {
        { "an address", kDNSServiceErr_NoError, { 10, 0, 0, 7 }, DT_RECORD_QUERY_ANSWERED },
        { "a library error", kDNSServiceErr_Unknown, { 10, 0, 0, 7 }, DT_RECORD_QUERY_FAILED },
        { "an IPv6 address's length", kDNSServiceErr_NoError, std::vector<std::uint8_t>(16, 1),
            DT_RECORD_QUERY_FAILED },
    };
    for (const Case& c : cases) {
        FakeDnsSd dnssd;
        dt_dnssd_record_query query;
        ASSERT_EQ(dt_dnssd_record_query_start(&query, nullptr, 3, "dev1.local.", kDNSServiceType_A, kAddressLength),
            AUD_SUCCESS)
            << c.what;
        // A running query refuses a second start and keeps its own connection, which the rest of
        // the case goes on to use.
        EXPECT_EQ(dt_dnssd_record_query_start(&query, nullptr, 3, "dev1.local.", kDNSServiceType_A, kAddressLength),
            AUD_ERR_ALREADY)
            << c.what;
        DNSServiceRef ref = dnssd.find(DnsSdCall::QueryRecord, "dev1.local.");
        ASSERT_NE(ref, nullptr) << c.what;
        EXPECT_EQ(dnssd.request(ref).interfaceIndex, 3u);
        EXPECT_EQ(query.state, DT_RECORD_QUERY_PENDING);
        DnsSdReply reply;
        reply.error = c.error;
        reply.data = c.data;
        dnssd.reply(ref, reply);
        // Reading the reply succeeds in all three cases; whether the answer was usable is told by
        // the state, so a caller has to check both.
        ASSERT_EQ(dt_dnssd_record_query_process(&query), AUD_SUCCESS) << c.what;
        EXPECT_EQ(query.state, c.state) << c.what;
        // The data is compared for an answered query alone, as the failed cases promise nothing
        // about its content.
        if (c.state == DT_RECORD_QUERY_ANSWERED) {
            EXPECT_EQ(std::vector<std::uint8_t>(query.data, query.data + kAddressLength), c.data);
        }
        dt_dnssd_record_query_close(&query);
        EXPECT_TRUE(dnssd.live().empty()) << c.what;
        // Closing ends the query, and processing it afterwards is refused instead of touching the
        // released connection.
        EXPECT_EQ(dt_dnssd_record_query_process(&query), AUD_ERR_INVALIDSTATE);
    }
}

TEST(DnssdRecordQuery, RefusesWhatCannotBeAnswered)
{
    FakeDnsSd dnssd;
    dt_dnssd_record_query query;
    EXPECT_EQ(dt_dnssd_record_query_start(&query, nullptr, 0, nullptr, kDNSServiceType_A, kAddressLength),
        AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(dt_dnssd_record_query_start(&query, nullptr, 0, "dev1.local.", kDNSServiceType_A, 0),
        AUD_ERR_INVALIDPARAMETER);
    // The name and length are valid now, so the failure comes from the library's start call. The
    // query object can be started again after the two refusals, and a failed start must leave no
    // connection behind.
    dnssd.failNextStart(DnsSdCall::QueryRecord, kDNSServiceErr_Unknown);
    EXPECT_EQ(dt_dnssd_record_query_start(&query, nullptr, 0, "dev1.local.", kDNSServiceType_A, kAddressLength),
        AUD_ERR_DNSSDFAIL);
    EXPECT_TRUE(dnssd.live().empty());
}

} // namespace
