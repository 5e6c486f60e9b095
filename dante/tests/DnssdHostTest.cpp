/*
 * Follows the addresses of one host through a DNS-SD query that stays open across replies. Each
 * reply is queued on the fake library and read by dt_dnssd_host_process(), which tells the
 * observer of addresses that came or went and then calls the done callback. Both callbacks write
 * to one list, so the tests can compare the order of events as well as their content. The last
 * test covers the fixed-size set of interface indexes on its own.
 */
#include "dante/stack/protocol/DnssdHost.h"
#include "dante/tests/FakeDnsSd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::fake;

namespace {

// When releaseInDone is set, the done callback releases that host while the host is still
// processing.
struct HostEvents {
    std::vector<std::string> seen;
    dt_dnssd_host* releaseInDone = nullptr;
};

void onDone(dt_dnssd_host* host, unsigned changes)
{
    auto* events = static_cast<HostEvents*>(host->context);
    // The number reads 2 after a reply that adds and 1 after one that removes, even if the
    // observer had nothing to hear.
    events->seen.push_back("done " + std::to_string(changes));
    if (events->releaseInDone) {
        dt_dnssd_host_release(events->releaseInDone);
        // Written after the release has returned, so a host that was torn down at once would put
        // its "removed host" before this entry.
        events->seen.push_back("released in done");
    }
}

void onHost(dt_dnssd_host*, dt_dnssd_host_addr* address, int kind, void* context)
{
    auto* events = static_cast<HostEvents*>(context);
    events->seen.push_back(std::string(kind == DT_OBSERVER_ADDED ? "added " : "removed ")
        + (address ? std::to_string(ntohl(address->address.sin_addr) & 0xFF) : "host"));
}

class DnssdHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(dt_dnssd_host_new("dev1.local.", onDone, &events, &host), AUD_SUCCESS);
        dt_dnssd_host_add_observer(host, onHost, &events);
        ASSERT_EQ(dt_dnssd_host_query(host, nullptr, 0), AUD_SUCCESS);
        ref = dnssd.find(DnsSdCall::QueryRecord, "dev1.local.");
        ASSERT_NE(ref, nullptr);
    }
    void TearDown() override
    {
        // Tests that release the host themselves set the pointer to null, so that it isn't
        // released again.
        if (host)
            dt_dnssd_host_release(host);
        EXPECT_TRUE(dnssd.live().empty());
    }
    void reply(bool added, std::uint32_t interfaceIndex, std::vector<std::uint8_t> data,
        std::uint16_t type = kDNSServiceType_A)
    {
        DnsSdReply r;
        // The library marks an added record with this flag; the same record without it is a
        // removal.
        r.flags = added ? kDNSServiceFlagsAdd : 0;
        r.interfaceIndex = interfaceIndex;
        r.rrtype = type;
        r.data = std::move(data);
        dnssd.reply(ref, r);
        ASSERT_EQ(dt_dnssd_host_process(host), AUD_SUCCESS);
    }
    dt_dnssd_host_addr* first() const
    {
        return host->addresses.head ? static_cast<dt_dnssd_host_addr*>(host->addresses.head->element) : nullptr;
    }

    FakeDnsSd dnssd;
    HostEvents events;
    dt_dnssd_host* host = nullptr;
    DNSServiceRef ref = nullptr;
};

// Interface indexes of 32 and more count as any other (a 32-bit mask could not hold them).
TEST_F(DnssdHostTest, AddressOnTwoInterfacesStaysUntilGoneFromBoth)
{
    reply(true, 40, { 10, 77, 0, 1 });
    reply(true, 41, { 10, 77, 0, 1 });
    ASSERT_NE(first(), nullptr);
    EXPECT_EQ(dt_dnssd_host_addr_interface_count(first()), 2u);
    reply(false, 40, { 10, 77, 0, 1 });
    ASSERT_NE(first(), nullptr);
    EXPECT_EQ(dt_dnssd_host_addr_interface_count(first()), 1u);
    // The second interface joins the address already known, so the observer hears "added" once.
    // Going from two interfaces to one also stays silent, and "removed" follows when the last one
    // is gone.
    EXPECT_EQ(events.seen, (std::vector<std::string> { "added 1", "done 2", "done 2", "done 1" }));
    reply(false, 41, { 10, 77, 0, 1 });
    EXPECT_EQ(first(), nullptr);
    EXPECT_EQ(events.seen.back(), "done 1");
    EXPECT_EQ(events.seen[events.seen.size() - 2], "removed 1");
}

TEST_F(DnssdHostTest, OtherRecordsAreIgnored)
{
    // An IPv6 record, then an A record of two bytes instead of four. Neither stores an address nor
    // reaches the done callback.
    reply(true, 2, std::vector<std::uint8_t>(16, 0xFE), kDNSServiceType_AAAA);
    reply(true, 2, { 10, 77 });
    EXPECT_EQ(first(), nullptr);
    EXPECT_TRUE(events.seen.empty());
}

// Released from inside its own done callback, the host goes only once the callback returns.
TEST_F(DnssdHostTest, ReleaseInsideTheDoneCallbackWaitsForItsEnd)
{
    events.releaseInDone = host;
    reply(true, 3, { 10, 77, 0, 2 });
    EXPECT_EQ(events.seen,
        (std::vector<std::string> { "added 2", "done 2", "released in done", "removed host" }));
    host = nullptr;
}

TEST_F(DnssdHostTest, AddressOutlivesItsHostWhileRetained)
{
    reply(true, 3, { 10, 77, 0, 2 });
    dt_dnssd_host_addr* address = dt_dnssd_host_addr_retain(first());
    dt_dnssd_host_release(host);
    host = nullptr;
    // The host clears the back pointer as it goes, so a holder of the address must expect null
    // here. The one reference left is the test's own.
    EXPECT_EQ(address->host, nullptr);
    EXPECT_EQ(address->references, 1u);
    dt_dnssd_host_addr_release(address);
}

TEST(DnssdInterfaceSet, HoldsLargeIndexesUpToItsSize)
{
    dt_interface_set set {};
    // Fills the set to its limit with indexes from 1000 on. After that a new index is refused, and
    // so is one it already holds.
    for (std::uint32_t i = 0; i < DT_INTERFACE_SET_SIZE; ++i)
        EXPECT_TRUE(dt_interface_set_add(&set, 1000 + i));
    EXPECT_FALSE(dt_interface_set_add(&set, 5000));
    EXPECT_FALSE(dt_interface_set_add(&set, 1000));
    EXPECT_TRUE(dt_interface_set_remove(&set, 1003));
    EXPECT_FALSE(dt_interface_set_contains(&set, 1003));
    // Removing 1003 from the middle must not lose the entries added after it.
    EXPECT_TRUE(dt_interface_set_contains(&set, 1015));
    EXPECT_FALSE(dt_interface_set_remove(&set, 1003));
}

} // namespace
