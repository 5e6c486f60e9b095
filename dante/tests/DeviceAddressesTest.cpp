/*
 * Plays a device's address resolution from both ends: a test queues a reply on the fake DNS-SD
 * library, and the stack reads it when that connection's socket is processed. A resolve reply
 * brings the host name, port and TXT record; unless it came on localhost, a query for the host's
 * IPv4 address follows and completes the slot. Most tests run passes by hand through pump(), some
 * call the slot's own processing to see its error code, and the last one lets an event loop do the
 * work. A reply has to be queued before the pass that is to read it.
 */
#include "dante/tests/TestRecords.h"
#include "dante/stack/routing/DeviceAddresses.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/tests/FakeDnsSd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;
using namespace dante::fake;

namespace {

// The default record of answerResolve(), with both versions in a form the resolve accepts. The
// failure table below varies it to show which parts can't be missing or malformed.
const std::vector<std::uint8_t> kArcpTxt = txt({ "arcp_vers=2.7.41", "router_vers=4.0.2", "mf=_0a1b" });
// Stands for an interface that is not localhost, so a resolve answered on it has to go on to a
// query. At 40 the index also lies beyond what a 32-bit mask of interfaces could hold.
constexpr std::uint32_t kVethIndex = 40;

// A device opened by name on an ad-hoc network (select mode), its DNS-SD work played by the
// fake library.
class DeviceAddressesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The flags are static and outlive a test, so bits from the previous test would otherwise
        // count here.
        s_changes = 0;
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
        // Must be positive: the tests cast it to an unsigned interface index, and 0 in a request
        // means any interface.
        localhost = devices->localhostIndex;
        ASSERT_GT(localhost, 0);
    }
    void TearDown() override
    {
        // The device goes before the set it was opened from. A test that closes the device itself
        // has to null the pointer, or it would be closed twice.
        if (device)
            dr_device_close(device);
        EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        aud_env_release(env);
        // Checked after everything is deleted, so a connection that a test or the stack left open
        // shows up here.
        EXPECT_TRUE(dnssd.live().empty());
    }
    aud_error_t open(dr_device_config config = {})
    {
        // Overrides whatever name the caller set, as resolveRef() looks the request up under
        // "Mixer".
        config.name = "Mixer";
        aud_error_t result = dr_device_open_with_config(devices, &config, &device);
        // A failed open leaves the pointer null, and LibraryErrors relies on that, so the callback
        // is set only on a device that exists. It ORs the flags together: s_changes tells which
        // changes came, not how often or in what order.
        if (device)
            dr_device_set_changed_callback(device, [](dr_device*, unsigned changes) { s_changes |= changes; });
        return result;
    }
    // One select pass over the sockets that are readable now.
    void pump()
    {
        // The set is filled afresh for each pass, as a slot that moves from resolve to query
        // changes its connection. A fatal assertion in here leaves pump() but not the test that
        // called it.
        aud_socket_set set;
        ASSERT_EQ(dr_devices_get_sockets(devices, &set), AUD_SUCCESS);
        // A zero timeout polls: the pass sees what is already queued and never waits for more.
        aud_utime_t zero {};
        ASSERT_EQ(aud_socket_set_wait(&set, nullptr, nullptr, &zero, nullptr), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_process(devices, &set), AUD_SUCCESS);
    }
    // Looked up anew on each call, because a ref ends with its connection; null therefore means
    // that no such request is running.
    DNSServiceRef resolveRef() { return dnssd.find(DnsSdCall::Resolve, "Mixer"); }
    DNSServiceRef queryRef() { return dnssd.find(DnsSdCall::QueryRecord, "mixer.local."); }
    void answerResolve(std::uint32_t interfaceIndex, std::vector<std::uint8_t> record = kArcpTxt)
    {
        DnsSdReply reply;
        reply.interfaceIndex = interfaceIndex;
        reply.name = "Mixer._netaudio-arc._udp.local.";
        // This name, not the device's, is what the following query asks for, and so what
        // queryRef() searches.
        reply.host = "mixer.local.";
        reply.port = 4455;
        reply.data = std::move(record);
        dnssd.reply(resolveRef(), reply);
        pump();
    }
    void answerQuery(std::uint32_t interfaceIndex, std::vector<std::uint8_t> data)
    {
        DnsSdReply reply;
        reply.interfaceIndex = interfaceIndex;
        reply.name = "mixer.local.";
        reply.data = std::move(data);
        dnssd.reply(queryRef(), reply);
        pump();
    }
    std::string address() const
    {
        // Room for a dotted IPv4 address, at most 15 characters and the terminator; the port is
        // appended separately.
        char text[32];
        const aud_sockaddr_in& slot = device->addresses[0].address;
        return std::string(aud_sockaddr_to_text(&slot, text, sizeof text)) + ":"
            + std::to_string(aud_sockaddr_port(&slot));
    }

    // Static because the changed callback is a plain function without a context pointer, so its
    // lambda can't capture the fixture.
    static inline unsigned s_changes = 0;
    FakeDnsSd dnssd;
    aud_env* env = nullptr;
    dr_devices* devices = nullptr;
    dr_device* device = nullptr;
    int localhost = 0;
};

// Resolve on every interface, then the host's A record: the device is RESOLVED at the
// queried address with the service's port and the TXT record's versions.
TEST_F(DeviceAddressesTest, ResolvesThenQueriesTheHostAddress)
{
    ASSERT_EQ(open(), AUD_SUCCESS);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVING);
    ASSERT_NE(resolveRef(), nullptr);
    const DnsSdRequest& resolve = dnssd.request(resolveRef());
    EXPECT_EQ(resolve.type, "_netaudio-arc._udp.");
    EXPECT_EQ(resolve.domain, "local");
    EXPECT_EQ(resolve.interfaceIndex, 0u);

    answerResolve(kVethIndex);
    // The resolve's connection is closed in the same pass that starts the query; a slot doesn't
    // hold both.
    EXPECT_EQ(resolveRef(), nullptr);
    ASSERT_NE(queryRef(), nullptr);
    EXPECT_EQ(dnssd.request(queryRef()).flags, 0u);
    EXPECT_EQ(dnssd.request(queryRef()).rrtype, kDNSServiceType_A);
    // The version is packed as 4 bits major, 4 bits minor and 8 bits for the last part: 2.7.41
    // gives 0x2, 0x7 and 0x29, since 41 is 0x29.
    EXPECT_EQ(device->version, 0x2729);
    EXPECT_EQ(device->routerVersion[0], 4);

    // The four bytes are in network order, as an A record carries them. The port in the address
    // checked below still comes from the earlier resolve reply.
    answerQuery(kVethIndex, { 10, 77, 0, 1 });
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
    EXPECT_EQ(address(), "10.77.0.1:4455");
    // An exact comparison over both passes: no other change may have been reported on the way.
    EXPECT_EQ(s_changes, DR_CHANGE_ADDRESSES | DR_CHANGE_STATE);
    EXPECT_TRUE(dnssd.live().empty());
}

// On the localhost interface the service's port at the localhost address needs no query.
TEST_F(DeviceAddressesTest, LocalhostNeedsNoQuery)
{
    ASSERT_EQ(open(), AUD_SUCCESS);
    // One reply and one pass are enough here; the host name it carries is not looked up.
    answerResolve(static_cast<std::uint32_t>(localhost));
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
    EXPECT_EQ(address(), "127.0.0.1:4455");
    EXPECT_EQ(queryRef(), nullptr);
}

// Replies on an interface other than the first reply's are ignored, except on localhost.
TEST_F(DeviceAddressesTest, RepliesOnAForeignInterfaceAreIgnored)
{
    ASSERT_EQ(open(), AUD_SUCCESS);
    answerResolve(kVethIndex);
    // Index 41 against the 40 of the resolve reply. The ignored answer must leave the query open,
    // as the next answer is delivered on that same connection.
    answerQuery(kVethIndex + 1, { 10, 77, 0, 9 });
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVING);
    answerQuery(static_cast<std::uint32_t>(localhost), { 10, 77, 0, 1 });
    EXPECT_EQ(address(), "10.77.0.1:4455");
}

// The record holds the key alone, without versions, and the device still resolves. In the failure
// table a record with neither this key nor arcp_vers is refused.
TEST_F(DeviceAddressesTest, SafeModeKeyMarksTheDevice)
{
    ASSERT_EQ(open(), AUD_SUCCESS);
    answerResolve(static_cast<std::uint32_t>(localhost), txt({ "safe" }));
    EXPECT_TRUE(device->safeMode);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
}

// Failures leave the slot without an address and its connection closed.
TEST_F(DeviceAddressesTest, FailuresLeaveTheSlotEmpty)
{
    // An empty aRecord marks a case that already fails in the resolve, so the loop below doesn't
    // look for a query that was never started.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> resolveTxt;
        std::vector<std::uint8_t> aRecord;
        aud_error_t expected;
    };
    // The first case passes the resolve and fails in the query, where 16 bytes arrive instead of
    // an IPv4 address's 4. The others fail on the TXT record: a version missing, one that is not a
    // number, and a router version whose major part is 0.
    const Case cases[] = {
        { "A record of 16 bytes", kArcpTxt, std::vector<std::uint8_t>(16, 1), AUD_ERR_INVALIDDATA },
        { "no arcp_vers", txt({ "router_vers=4.0.2" }), {}, AUD_ERR_DNSSDFAIL },
        { "bad arcp_vers", txt({ "arcp_vers=x", "router_vers=4.0.2" }), {}, AUD_ERR_DNSSDFAIL },
        { "router_vers 0", txt({ "arcp_vers=2.7.0", "router_vers=0.1.2" }), {}, AUD_ERR_DNSSDFAIL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(open(), AUD_SUCCESS);
        DnsSdReply reply;
        reply.interfaceIndex = kVethIndex;
        reply.host = "mixer.local.";
        reply.port = 4455;
        reply.data = c.resolveTxt;
        dnssd.reply(resolveRef(), reply);
        // Starts as true so that the check for false proves the call wrote it.
        bool resolved = true;
        // Calls the slot directly rather than pump(), since the error code is the slot's and a
        // pass over the devices would not hand it out.
        aud_error_t result = dr_device_address_process_socket(&device->addresses[0], &resolved);
        if (c.aRecord.size()) {
            ASSERT_EQ(result, AUD_SUCCESS);
            DnsSdReply a;
            a.interfaceIndex = kVethIndex;
            a.data = c.aRecord;
            dnssd.reply(queryRef(), a);
            result = dr_device_address_process_socket(&device->addresses[0], &resolved);
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_FALSE(resolved);
        EXPECT_FALSE(device->addresses[0].valid);
        EXPECT_TRUE(dnssd.live().empty());
        // Still RESOLVING although the slot failed: moving the device to ERROR is the work of a
        // whole pass, which the next test runs.
        EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVING);
        dr_device_close(device);
        device = nullptr;
    }
}

// A pass in which the device's only slot fails, in its resolve or its query, leaves the
// device nothing to wait for: it fails, so that its owner opens it again, rather than
// resolving for ever.
TEST_F(DeviceAddressesTest, ASlotThatFailsInAPassFailsTheDevice)
{
    // The error the library reports for a resolve or query that timed out.
    DnsSdReply failed;
    failed.error = kDNSServiceErr_Unknown;
    for (const bool inQuery : { false, true }) {
        SCOPED_TRACE(inQuery ? "the query failed" : "the resolve failed");
        ASSERT_EQ(open(), AUD_SUCCESS);
        // The query can fail only once a good resolve reply has started it, so that round takes
        // one more pass first.
        if (inQuery) {
            answerResolve(kVethIndex);
            EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVING);
        }
        dnssd.reply(inQuery ? queryRef() : resolveRef(), failed);
        pump();
        EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
        // Masked, as this test requires the state bit and leaves open which others came with it.
        EXPECT_EQ(s_changes & DR_CHANGE_STATE, DR_CHANGE_STATE);
        EXPECT_TRUE(dnssd.live().empty());
        dr_device_close(device);
        device = nullptr;
        // Without this the state bit of the first round would satisfy the check in the second.
        s_changes = 0;
    }
}

TEST_F(DeviceAddressesTest, LibraryErrors)
{
    // With no daemon the open itself fails, hands out no device and leaves no entry in the open
    // list. The same device set then opens normally once the daemon is back.
    dnssd.setDaemonRunning(false);
    EXPECT_EQ(open(), AUD_ERR_NOTFOUND);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(devices->open.count, 0u);
    dnssd.setDaemonRunning(true);

    ASSERT_EQ(open(), AUD_SUCCESS);
    DnsSdReply failed;
    failed.error = kDNSServiceErr_Unknown;
    dnssd.reply(resolveRef(), failed);
    bool resolved = false;
    // An error reply uses up the connection: the slot closes it and must be restarted before it
    // can be processed again.
    EXPECT_EQ(dr_device_address_process_socket(&device->addresses[0], &resolved), AUD_ERR_DNSSDFAIL);
    EXPECT_TRUE(dnssd.live().empty());
    // A slot with nothing to read is not read (the library would block).
    EXPECT_EQ(dr_device_addresses_resolve_address_at_index(device, 0, 0), AUD_SUCCESS);
    // The slot has just been restarted and no reply is queued, so the call must turn back before
    // it reaches the library's read. The counter below would show a read that had to wait.
    EXPECT_EQ(dr_device_address_process_socket(&device->addresses[0], &resolved), AUD_ERR_INVALIDSTATE);
    EXPECT_EQ(dnssd.blockedReads(), 0u);
}

// Restarting a slot that is querying closes the query's connection first.
TEST_F(DeviceAddressesTest, RestartClosesTheRunningQuery)
{
    ASSERT_EQ(open(), AUD_SUCCESS);
    answerResolve(kVethIndex);
    ASSERT_NE(queryRef(), nullptr);
    // Taken after the resolve's own connection was closed, so the difference of one below belongs
    // to the restart alone.
    unsigned before = dnssd.deallocated();
    EXPECT_EQ(dr_device_addresses_resolve_address_at_index(device, 0, kVethIndex), AUD_SUCCESS);
    EXPECT_EQ(dnssd.deallocated(), before + 1);
    EXPECT_EQ(queryRef(), nullptr);
    // The slot goes back to resolving, now on the interface given to the restart instead of on any
    // interface.
    EXPECT_EQ(dnssd.request(resolveRef()).interfaceIndex, kVethIndex);
}

// Interfaces named in the configuration: one resolve per slot on its interface.
TEST_F(DeviceAddressesTest, ResolvesOnTheConfiguredInterfaces)
{
    dr_device_config config {};
    config.interfaces[0].flags = AUD_CONFIGURED_BY_INDEX;
    config.interfaces[0].index = localhost;
    config.interfaces[1].flags = AUD_CONFIGURED_BY_INDEX;
    // An index expected to match no interface on the machine. The open still succeeds, and the
    // entry starts no resolve, which leaves the one on localhost.
    config.interfaces[1].index = 999999;
    ASSERT_EQ(open(config), AUD_SUCCESS);
    ASSERT_EQ(dnssd.live().size(), 1u);
    EXPECT_EQ(dnssd.request(resolveRef()).interfaceIndex, static_cast<std::uint32_t>(localhost));
}

// Event-loop mode: the connection's socket is watched, and the address change reaches the
// client on a later pass of the loop, once.
TEST(DeviceAddressesOnALoop, WatchedSocketResolvesTheDevice)
{
    FakeDnsSd dnssd;
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
    aud_loop* loop = aud_loop_create();
    ASSERT_NE(loop, nullptr);
    // Set before the devices are made from this environment, so that they run on the loop. The
    // fixture can't be used here, as its SetUp makes them without one.
    env->loop = loop;
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
    dr_device_config config {};
    config.name = "Mixer";
    dr_device* device = nullptr;
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    static unsigned calls = 0;
    // The static keeps its value if the test is repeated in one process, so it is reset by hand.
    calls = 0;
    dr_device_set_changed_callback(device, [](dr_device*, unsigned) { calls++; });

    DnsSdReply reply;
    // A reply on localhost needs no query, so this single reply resolves the device.
    reply.interfaceIndex = static_cast<std::uint32_t>(devices->localhostIndex);
    reply.port = 4455;
    reply.data = kArcpTxt;
    dnssd.reply(dnssd.find(DnsSdCall::Resolve, "Mixer"), reply);
    aud_utime_t wait = aud_utime_from_microseconds(100'000);
    // Up to five passes of at most 100 ms, ending as soon as the device is resolved. A stuck
    // device thus fails the check below instead of hanging the test.
    for (int pass = 0; pass < 5 && dr_device_get_state(device) != DR_DEVICE_STATE_RESOLVED; ++pass)
        ASSERT_EQ(aud_loop_run_once(loop, &wait), AUD_SUCCESS);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
    // The loop above stops at the pass that finds the device RESOLVED, so the callback must have
    // run by then, and not twice.
    EXPECT_EQ(calls, 1u);
    EXPECT_TRUE(dnssd.live().empty());

    dr_device_close(device);
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    // The environment is shared and may outlive this release, so it must not keep a pointer to the
    // loop destroyed next.
    env->loop = nullptr;
    EXPECT_EQ(aud_loop_destroy(loop), AUD_SUCCESS);
    aud_env_release(env);
}

} // namespace
