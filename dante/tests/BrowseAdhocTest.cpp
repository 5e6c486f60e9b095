/*
 * Drives the ad hoc browse engine, and the browse object that owns it, against a fake DNS-SD
 * library and, for the engine, a clock that tests move by hand. A test scripts the answers to
 * resolves, announces adverts on a running browse, lets passes over the sockets carry them into
 * the device tree, then inspects the tree, the engine's active and pending lists and the fake's
 * log of requests. Engine and tree have to exist and the browse has to be started before an advert
 * can be announced. The last tests swap engines on a domain change and run the engine from an
 * event loop.
 */
#include "dante/tests/TestRecords.h"
#include "dante/tests/FakeClock.h"
#include "dante/stack/browse/Browse.h"
#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/tests/FakeDnsSd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;
using namespace dante::fake;

namespace {

// Interface index that the fixture's single network is bound to; adverts and answers carry it
// unless a test wants a mismatch.
constexpr std::uint32_t kVeth = 5;

// Builds a browse answer. With add false the flags are 0, which the engine takes as the service
// having gone.
DnsSdReply advert(const std::string& name, const std::string& type, std::uint32_t interfaceIndex, bool add = true)
{
    DnsSdReply reply;
    reply.flags = add ? kDNSServiceFlagsAdd : 0;
    reply.interfaceIndex = interfaceIndex;
    reply.name = name;
    reply.type = type;
    return reply;
}

// Builds a resolve answer. The interface is the one the answer claims to come from, so a test can
// make it differ from the advert's and see the answer passed over.
DnsSdReply resolved(const std::string& host, std::uint16_t port, std::vector<std::uint8_t> record,
    std::uint32_t interfaceIndex = kVeth)
{
    DnsSdReply reply;
    reply.interfaceIndex = interfaceIndex;
    reply.host = host;
    reply.port = port;
    reply.data = std::move(record);
    return reply;
}

// Tree callback: user is the vector that create() or the test registered. The name sits in a
// different struct for each node kind, and whatever is not a device, channel or label is read as a
// session.
void recordChange(void* user, const db_node* node, int change)
{
    std::string name = node->kind == DB_NODE_DEVICE ? node->device->name
        : node->kind == DB_NODE_CHANNEL             ? node->channel->name
        : node->kind == DB_NODE_LABEL               ? node->label->name
                                                    : node->session->sdp.name;
    static_cast<std::vector<Change>*>(user)->push_back({ node->kind, change, name });
}

// Fixture for the engine on its own. Tests adjust config first, then call create() and start(),
// because start() is what hands the configuration over.
class BrowseAdhocTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock counts microseconds, so this is second 1000; a 30 second timeout set now falls
        // due at 1030.
        g_now = 1'000'000'000;
        aud_clock_set_source(&kFakeClock);
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        // One network: bit 0 of the mask stands for interfaceIndex[0]. A test with two networks
        // raises the count to 2 and the mask to 3.
        config.networkCount = 1;
        config.interfaceIndex[0] = kVeth;
        config.networkMask = 1;
        config.acceptLocalhost = 1;
        config.resolveTimeout = { 30, 0 };
    }
    void TearDown() override
    {
        // The engine goes first because it was created on the tree and the environment; the clock
        // source is put back last so that later tests don't inherit the fake one.
        db_adhoc_browse_delete(browse);
        db_browse_network_delete(tree);
        aud_env_release(env);
        aud_clock_set_source(nullptr);
    }

    // The tree receives the address of browseConfig while that is still empty; start() fills it
    // in. Types select both what the tree holds and which services the engine browses.
    void create(unsigned types = DB_TYPE_MEDIA_DEVICE | DB_TYPE_MEDIA_CHANNEL | DB_TYPE_CONMON_DEVICE)
    {
        ASSERT_EQ(db_browse_network_new(types, &browseConfig, &tree), AUD_SUCCESS);
        db_browse_network_set_callbacks(tree, &changes, recordChange, nullptr);
        ASSERT_EQ(db_adhoc_browse_new(env, types, tree, &browse), AUD_SUCCESS);
        // Pins the loopback index, so adverts on interface 1 count as local whatever the machine
        // running the test uses.
        browse->localhostIndex = 1;
    }
    void start()
    {
        // Brings the tree's configuration in line with the engine's before any advert can arrive.
        browseConfig = config;
        ASSERT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_SUCCESS);
    }
    // Passes over the sockets that are readable, until none is (the library hands over one
    // reply per socket and pass); the first error ends them.
    aud_error_t pass(aud_utime_t* next = nullptr)
    {
        // The bound keeps a test from hanging should a socket stay readable. When next is given,
        // each round overwrites it, so the caller sees the wake-up time of the last pass.
        for (int i = 0; i < 64; ++i) {
            aud_socket_set set;
            EXPECT_EQ(db_adhoc_browse_get_fdset(browse, &set), AUD_SUCCESS);
            // A zero timeout polls: time only moves through g_now, so waiting here would gain
            // nothing.
            aud_utime_t none { 0, 0 };
            int ready = 0;
            aud_socket_set_wait(&set, nullptr, nullptr, &none, &ready);
            // A pass with nothing readable may still start resolves, and a scripted answer to one
            // becomes readable only afterwards. The loop therefore ends only when no socket was
            // ready and no request was added.
            std::size_t started = fake.started().size();
            aud_error_t result = db_adhoc_browse_process_fdset(browse, &set, next);
            if (result != AUD_SUCCESS || (ready == 0 && fake.started().size() == started))
                return result;
        }
        return AUD_SUCCESS;
    }
    void announce(const DnsSdReply& reply)
    {
        // Finds the running browse by exact type string, so the advert's type must match the one
        // the browse was started with. The assertion leaves only this helper, not the calling
        // test.
        DNSServiceRef ref = fake.find(DnsSdCall::Browse, reply.type);
        ASSERT_NE(ref, nullptr) << reply.type;
        fake.reply(ref, reply);
    }
    db_browse_device* device(const char* name) { return db_browse_network_find_device(tree, name); }

    // Members are destroyed after TearDown, so the fake is still there when the engine's remaining
    // operations are ended.
    FakeDnsSd fake;
    aud_env* env = nullptr;
    // The configuration a test edits and passes to the engine; browseConfig below is the copy the
    // tree was pointed at.
    db_browse_config config {};
    db_browse_config browseConfig {};
    db_browse_network* tree = nullptr;
    db_adhoc_browse* browse = nullptr;
    std::vector<Change> changes;
};

} // namespace

TEST_F(BrowseAdhocTest, TypesNameTheServicesBrowsed)
{
    // A separate pointer, deleted within the test, because the fixture's browse is filled by
    // create() further down.
    db_adhoc_browse* none = nullptr;
    EXPECT_EQ(db_adhoc_browse_new(env, 0, nullptr, &none), AUD_ERR_INVALIDPARAMETER);
    EXPECT_EQ(db_adhoc_browse_new(env, 0x80, nullptr, &none), AUD_ERR_INVALIDPARAMETER);
    ASSERT_EQ(db_adhoc_browse_new(env, DB_TYPE_ALL, nullptr, &none), AUD_SUCCESS);
    EXPECT_EQ(none->typeCount, 7u);
    db_adhoc_browse_delete(none);

    // Leaving one of the seven types out gives the six requests expected below, in that order.
    create(DB_TYPE_ALL & ~DB_TYPE_AES67_DEVICE);
    const std::uint8_t subtype[8] = { 0x00, 0x1d, 0xc1, 0xff, 0xfe, 0x0e, 0x10, 0xc4 };
    // The eight bytes become sixteen lowercase hex digits after a comma in each type: 00 1d c1
    // becomes 001dc1 and so on. It has to be set before start(), which issues the requests.
    db_adhoc_browse_set_subtype(browse, subtype);
    start();
    std::vector<std::string> types;
    for (const DnsSdRequest& request : fake.started()) {
        EXPECT_EQ(request.domain, "local");
        types.push_back(request.type);
    }
    EXPECT_EQ(types, (std::vector<std::string> { "_netaudio-arc._udp.,001dc1fffe0e10c4", "_netaudio-chan._udp.,001dc1fffe0e10c4", "_netaudio-cmc._udp.,001dc1fffe0e10c4", "_dante-safe._udp.,001dc1fffe0e10c4", "_dante-upgr._udp.,001dc1fffe0e10c4", "_netaudio-via._tcp.,001dc1fffe0e10c4" }));
    // A second start while running is refused, even with the same configuration.
    EXPECT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_ERR_INVALIDSTATE);
}

TEST_F(BrowseAdhocTest, AFailedStartStopsTheTypesStarted)
{
    create();
    // One refused browse fails the whole start, and nothing may stay live after it.
    fake.failNextStart(DnsSdCall::Browse, kDNSServiceErr_Unknown);
    EXPECT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_ERR_DNSSDFAIL);
    EXPECT_TRUE(fake.live().empty());
    // A missing daemon gives the same error. That it isn't AUD_ERR_INVALIDSTATE also shows that
    // the first failure left the engine startable.
    fake.setDaemonRunning(false);
    EXPECT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_ERR_DNSSDFAIL);
    EXPECT_EQ(browse->state, 0);
}

TEST_F(BrowseAdhocTest, MediaDeviceAndChannelsAreResolvedIntoTheTree)
{
    create();
    start();
    // Answers are scripted before the adverts because the resolve is started, and answered, inside
    // pass().
    fake.script(DnsSdCall::Resolve, "Stage-Box",
        resolved("stage-box.local.", 4440, txt({ "arcp_vers=2.8.0", "router_info=box", "mf=_0a1b" })));
    // A channel advert is named channel@device. The bare "default" key marks this name as the
    // channel's own; "Vox" has the same id=1 without it and so becomes a label of this channel
    // rather than a second channel.
    fake.script(DnsSdCall::Resolve, "Out 1@Stage-Box",
        resolved("stage-box.local.", 4455, txt({ "id=1", "rate=48000", "enc=24 32", "default" })));
    fake.script(DnsSdCall::Resolve, "Vox@Stage-Box",
        resolved("stage-box.local.", 4455, txt({ "id=1", "rate=48000", "enc=24" })));
    announce(advert("Stage-Box", "_netaudio-arc._udp.", kVeth));
    announce(advert("Out 1@Stage-Box", "_netaudio-chan._udp.", kVeth));
    announce(advert("Vox@Stage-Box", "_netaudio-chan._udp.", kVeth));
    // A channel name of 64 characters is turned away at the advert, before any resolve is started,
    // which is why the check looks through the requests.
    announce(advert(std::string(64, 'c') + "@Stage-Box", "_netaudio-chan._udp.", kVeth));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, 0u);
    for (const DnsSdRequest& request : fake.started())
        EXPECT_NE(request.name, std::string(64, 'c') + "@Stage-Box") << "the over-long channel name is ignored";

    db_browse_device* box = device("Stage-Box");
    ASSERT_NE(box, nullptr);
    // Only the first label of "stage-box.local." is kept.
    EXPECT_STREQ(box->hostLabel, "stage-box");
    EXPECT_EQ(box->media.port, 4440);
    EXPECT_EQ(box->media.arcpVersion.minor, 8);
    EXPECT_STREQ(box->media.routerInfo, "box");
    ASSERT_EQ(box->channels.count, 1u);
    db_browse_channel* out1 = box->channels[0];
    EXPECT_STREQ(out1->name, "Out 1");
    // 0x0C is 0x04 + 0x08, one bit for each of 24 and 32. The label's record, which lists 24
    // alone, does not narrow the channel's mask.
    EXPECT_EQ(out1->encodings.pcmMask, 0x0C);
    ASSERT_EQ(out1->labels.count, 1u);
    EXPECT_STREQ(out1->labels[0]->name, "Vox");
    // started() keeps requests that have since ended, so the resolve is found here although
    // find(), which looks for a running one, returns null below.
    bool resolvedOnTheVeth = false;
    for (const DnsSdRequest& request : fake.started()) {
        resolvedOnTheVeth = resolvedOnTheVeth
            || (request.call == DnsSdCall::Resolve && request.name == "Out 1@Stage-Box"
                && request.interfaceIndex == kVeth && request.type == "_netaudio-chan._udp.");
    }
    EXPECT_TRUE(resolvedOnTheVeth);
    EXPECT_TRUE(fake.find(DnsSdCall::Resolve, "Out 1@Stage-Box") == nullptr) << "a finished resolve ends";

    // Withdrawing the media service clears its port, but the device node stays as long as it has
    // channels.
    announce(advert("Stage-Box", "_netaudio-arc._udp.", kVeth, false));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    ASSERT_NE(device("Stage-Box"), nullptr) << "its channels keep it";
    EXPECT_EQ(device("Stage-Box")->media.port, 0);
}

TEST_F(BrowseAdhocTest, AdvertsAreSortedByInterface)
{
    // Index 0 leaves the interface open: the first advert that isn't local fixes it, here to 7.
    config.interfaceIndex[0] = 0;
    create();
    start();
    fake.script(DnsSdCall::Resolve, "a", resolved("a.local.", 4440, txt({}), 7));
    fake.script(DnsSdCall::Resolve, "b", resolved("b.local.", 4440, txt({}), 1));
    // Order matters: "a" claims the network for interface 7, "b" on 1 is localhost, and "c" on 9
    // matches neither and gets no resolve.
    announce(advert("a", "_netaudio-arc._udp.", 7));
    announce(advert("b", "_netaudio-arc._udp.", 1));
    announce(advert("c", "_netaudio-arc._udp.", 9));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->config.interfaceIndex[0], 7) << "the first advert names the network's interface";
    for (const DnsSdRequest& request : fake.started())
        EXPECT_NE(request.name, "c") << "an advert on a third interface is ignored";
    ASSERT_NE(device("b"), nullptr);
    // Slots 0 and 1 belong to networks; localhost has slot 2 even when only one network is
    // configured.
    EXPECT_EQ(device("b")->presence.slot[2], DB_TYPE_MEDIA_DEVICE) << "localhost adverts take the extra slot";
    EXPECT_EQ(device("a")->presence.slot[0], DB_TYPE_MEDIA_DEVICE);
}

TEST_F(BrowseAdhocTest, ResolveOnAnotherInterfaceTimesOutAndIsReconfirmed)
{
    create();
    start();
    // The advert arrives on interface 5 but the answer claims 9, so it is not accepted and the
    // resolve stays open until its timeout.
    fake.script(DnsSdCall::Resolve, "dev", resolved("dev.local.", 4440, txt({}), 9));
    announce(advert("dev", "_netaudio-arc._udp.", kVeth));
    aud_utime_t next {};
    ASSERT_EQ(pass(&next), AUD_SUCCESS);
    EXPECT_EQ(next.tv_sec, 1000 + 30);
    EXPECT_EQ(browse->active.count, 1u) << "the answer came on another interface";
    EXPECT_EQ(device("dev"), nullptr);
    // Exactly 30 seconds later the deadline is reached but not passed; one more microsecond
    // expires the resolve.
    g_now += 30'000'000;
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, 1u) << "not before the deadline has passed";
    g_now += 1;
    ASSERT_EQ(pass(&next), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, 0u);
    // With no resolve left there is no deadline, and next comes back as zero.
    EXPECT_EQ(next.tv_sec, 0);
    ASSERT_EQ(fake.reconfirmed().size(), 1u);
    // An advert that can't be resolved is put in doubt with the library: the name is instance,
    // type and domain joined, and 12 is the DNS number for a PTR record.
    EXPECT_EQ(fake.reconfirmed()[0].name, "dev._netaudio-arc._udp.local.");
    EXPECT_EQ(fake.reconfirmed()[0].rrtype, 12);
    EXPECT_EQ(fake.reconfirmed()[0].interfaceIndex, kVeth);
}

// The library answers a resolve with an error while the device's host has no address yet:
// the advert is resolved again after the retry pause, unless its service went meanwhile.
TEST_F(BrowseAdhocTest, AResolveAnsweredWithAnErrorIsTriedAgainAfterAPause)
{
    create();
    start();
    // Neither name is scripted, so both resolves stay open until the test answers them by hand.
    announce(advert("dev", "_netaudio-arc._udp.", kVeth));
    announce(advert("gone", "_netaudio-arc._udp.", kVeth));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    DnsSdReply failure;
    failure.error = kDNSServiceErr_Unknown;
    for (const char* name : { "dev", "gone" })
        fake.reply(fake.find(DnsSdCall::Resolve, name), failure);
    // Each error ends its pass; the pass after them moves both back to the pending list.
    EXPECT_EQ(pass(), AUD_ERR_DNSSDFAIL);
    EXPECT_EQ(pass(), AUD_ERR_DNSSDFAIL);
    aud_utime_t next {};
    // The retry time counts from the fake clock, still at second 1000, as no time has passed since
    // the errors.
    ASSERT_EQ(pass(&next), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, 0u);
    EXPECT_EQ(browse->pending.count, 2u);
    EXPECT_EQ(next.tv_sec, 1000 + DB_RESOLVE_RETRY_SECONDS) << "the pass after the pause is asked for";
    // A removal must also reach adverts waiting for their retry, or "gone" would be resolved again
    // after the pause.
    announce(advert("gone", "_netaudio-arc._udp.", kVeth, false));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->pending.count, 1u);

    // Counts every resolve ever started for a name, including finished ones, so a retry shows as a
    // second.
    auto resolves = [&](const std::string& name) {
        return std::count_if(fake.started().begin(), fake.started().end(),
            [&](const DnsSdRequest& request) { return request.call == DnsSdCall::Resolve && request.name == name; });
    };
    // One microsecond short of the pause; the next step lands on it exactly. Unlike the resolve
    // timeout, the retry is due at that very moment.
    g_now += DB_RESOLVE_RETRY_SECONDS * 1'000'000 - 1;
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(resolves("dev"), 1) << "not before the pause has passed";
    g_now += 1;
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(resolves("dev"), 2);
    EXPECT_EQ(resolves("gone"), 1);
    // Has to look the operation up again: the retry runs on a new one, the first having ended with
    // its error.
    fake.reply(fake.find(DnsSdCall::Resolve, "dev"), resolved("dev.local.", 4440, txt({ "arcp_vers=2.8.0", "router_vers=4.0.2" })));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    ASSERT_NE(device("dev"), nullptr);
    EXPECT_EQ(device("dev")->media.port, 4440);
}

TEST_F(BrowseAdhocTest, RemovedServiceCancelsItsResolvesOnThatNetworkOnly)
{
    config.networkCount = 2;
    // The second network is index 1 on interface 6, and mask 3 covers both.
    config.interfaceIndex[1] = 6;
    config.networkMask = 3;
    create();
    start();
    db_adhoc_browse_set_socket_budget(browse, 0);
    // The three browsed types need three sockets. A budget leaving one for resolves is refused
    // here, while one with room for DB_MAX_RESOLVES is taken.
    EXPECT_EQ(db_adhoc_browse_set_socket_budget(browse, 3 + 1), AUD_ERR_INVALIDSTATE);
    EXPECT_EQ(db_adhoc_browse_set_socket_budget(browse, 3 + DB_MAX_RESOLVES), AUD_SUCCESS);
    // Twenty adverts on the first network and one on the second make 21. Five stay pending, so 16
    // resolves run at once. "dev19" exists on both networks, to show that removal goes by network
    // as well as name.
    for (int i = 0; i < 20; ++i)
        announce(advert("dev" + std::to_string(i), "_netaudio-arc._udp.", kVeth));
    announce(advert("dev19", "_netaudio-arc._udp.", 6));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, DB_MAX_RESOLVES);
    EXPECT_EQ(browse->pending.count, 5u);
    // dev0 is being resolved and dev19 on this network is still waiting. Dropping dev19 takes one
    // from the five pending, and the slot freed by dev0 takes another, leaving three while the
    // active list is full again.
    announce(advert("dev0", "_netaudio-arc._udp.", kVeth, false));
    announce(advert("dev19", "_netaudio-arc._udp.", kVeth, false));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    EXPECT_EQ(browse->active.count, DB_MAX_RESOLVES);
    EXPECT_EQ(browse->pending.count, 3u) << "dev0 active and dev19 pending on the veth are gone";
    // Both lists are searched because the second network's dev19 may be in either, depending on
    // how far the queue has moved.
    bool secondNetworkKept = false;
    for (aud_list_node* node = browse->active.head; node; node = node->next) {
        auto* resolve = static_cast<db_resolve*>(node->element);
        EXPECT_STRNE(resolve->name, "dev0");
        secondNetworkKept = secondNetworkKept || (resolve->network == 1 && !std::strcmp(resolve->name, "dev19"));
    }
    for (aud_list_node* node = browse->pending.head; node; node = node->next) {
        auto* resolve = static_cast<db_resolve*>(node->element);
        secondNetworkKept = secondNetworkKept || (resolve->network == 1 && !std::strcmp(resolve->name, "dev19"));
    }
    EXPECT_TRUE(secondNetworkKept);
    // Resolves are still running and waiting at this point, so the stop has to end them along with
    // the browses.
    EXPECT_EQ(db_adhoc_browse_stop(browse, false), AUD_SUCCESS);
    EXPECT_TRUE(fake.live().empty()) << "stopping ends every operation";
}

TEST_F(BrowseAdhocTest, ChannelAdvertsThatCannotBeEntered)
{
    create();
    start();
    // Nine encodings outside the usual sizes are more than a channel has room for. This is
    // reported as an error, unlike the malformed records below.
    fake.script(DnsSdCall::Resolve, "In 1@dev",
        resolved("dev.local.", 4455, txt({ "id=1", "rate=48000", "enc=65 66 67 68 69 70 71 72 73", "default" })));
    // Three records that can't be used: an encoding of 0, no rate, and a name without "@", which
    // therefore names no device.
    fake.script(DnsSdCall::Resolve, "In 2@dev", resolved("dev.local.", 4455, txt({ "id=2", "rate=48000", "enc=0" })));
    fake.script(DnsSdCall::Resolve, "In 3@dev", resolved("dev.local.", 4455, txt({ "id=3", "enc=24" })));
    fake.script(DnsSdCall::Resolve, "nodevice", resolved("dev.local.", 4455, txt({ "id=3", "rate=1", "enc=24" })));
    announce(advert("In 2@dev", "_netaudio-chan._udp.", kVeth));
    announce(advert("In 3@dev", "_netaudio-chan._udp.", kVeth));
    announce(advert("nodevice", "_netaudio-chan._udp.", kVeth));
    EXPECT_EQ(pass(), AUD_SUCCESS) << "bad adverts are dropped without failing the pass";
    EXPECT_EQ(tree->devices.count, 0u) << "an encoding of 0 is refused";
    // Announced apart from the others because its error ends the pass, which would hide whether
    // they were dropped quietly.
    announce(advert("In 1@dev", "_netaudio-chan._udp.", kVeth));
    EXPECT_EQ(pass(), AUD_ERR_NOMEMORY) << "nine other encodings";
    // The failed entry must not leave a device without channels behind.
    EXPECT_EQ(tree->devices.count, 0u);
}

TEST_F(BrowseAdhocTest, PortZeroAdvertsAreDroppedUnlessAccepted)
{
    create();
    start();
    fake.script(DnsSdCall::Resolve, "dev", resolved("dev.local.", 0, txt({ "process=4" })));
    announce(advert("dev", "_netaudio-cmc._udp.", kVeth));
    pass();
    EXPECT_EQ(device("dev"), nullptr);
    // Takes effect on the running browse, without a restart. The advert is announced again because
    // the first one was dropped and nothing of it is left to retry.
    db_adhoc_browse_set_accept_port_zero(browse, true);
    announce(advert("dev", "_netaudio-cmc._udp.", kVeth));
    pass();
    ASSERT_NE(device("dev"), nullptr);
    EXPECT_EQ(device("dev")->conmon.process, 4);
}

TEST_F(BrowseAdhocTest, ModeAndViaAdverts)
{
    create(DB_TYPE_SAFE_MODE_DEVICE | DB_TYPE_UPGRADE_MODE_DEVICE | DB_TYPE_VIA_DEVICE);
    start();
    // Port 0 is accepted for safe mode without the setting that a conmon advert needs. The id is
    // sixteen hex digits, giving eight bytes with 0x77 last.
    fake.script(DnsSdCall::Resolve, "safe-dev",
        resolved("safe.local.", 0, txt({ "safe=2", "id=0011223344556677", "process=9" })));
    // "short" is not a hex id and there is no process key; the device is entered all the same,
    // with its mode set and process left at 0.
    fake.script(DnsSdCall::Resolve, "upgr-dev", resolved("upgr.local.", 8800, txt({ "upgr=1", "id=short" })));
    fake.script(DnsSdCall::Resolve, "via-dev",
        resolved("via.local.", 4455, txt({ "id=0a0b0c0d", "process=5", "vers_min=1.0.0", "vers_curr=2.1.3" })));
    // Has an id but neither a process nor versions. A via record must be complete, where a mode
    // record may have gaps.
    fake.script(DnsSdCall::Resolve, "bad-via", resolved("via.local.", 4455, txt({ "id=0a0b0c0d" })));
    announce(advert("safe-dev", "_dante-safe._udp.", kVeth));
    announce(advert("upgr-dev", "_dante-upgr._udp.", kVeth));
    announce(advert("via-dev", "_netaudio-via._tcp.", kVeth));
    announce(advert("bad-via", "_netaudio-via._tcp.", kVeth));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    ASSERT_NE(device("safe-dev"), nullptr) << "safe mode is discovered with port 0";
    EXPECT_EQ(device("safe-dev")->safeMode.mode, 2);
    EXPECT_EQ(device("safe-dev")->safeMode.id[7], 0x77);
    EXPECT_EQ(device("safe-dev")->safeMode.process, 9);
    ASSERT_NE(device("upgr-dev"), nullptr) << "entered with the fields found";
    EXPECT_EQ(device("upgr-dev")->upgradeMode.mode, 1);
    EXPECT_EQ(device("upgr-dev")->upgradeMode.process, 0);
    ASSERT_NE(device("via-dev"), nullptr);
    EXPECT_EQ(device("via-dev")->via.port, 4455);
    EXPECT_EQ(device("via-dev")->via.current.minor, 1);
    EXPECT_EQ(device("bad-via"), nullptr) << "a via advert with a bad record is refused";

    // Drops the changes made by the additions, so that the comparison sees just what the removal
    // causes.
    changes.clear();
    announce(advert("safe-dev", "_dante-safe._udp.", kVeth, false));
    ASSERT_EQ(pass(), AUD_SUCCESS);
    // Safe mode was the device's only service, so one removal of the whole node is reported and
    // nothing else.
    EXPECT_EQ(changes, (std::vector<Change> { { DB_NODE_DEVICE, DB_NODE_REMOVED, "safe-dev" } }));
}

TEST_F(BrowseAdhocTest, ReconfirmsTheAdvertsOfADevice)
{
    create(DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE | DB_TYPE_VIA_DEVICE);
    start();
    db_txt_arcp arcp {};
    // Entered straight into the tree, without adverts: reconfirming works from what the tree holds
    // for the device. Conmon is browsed but not entered, hence two records rather than three.
    db_browse_network_update_media(tree, 0, "dev", "dev", 4440, &arcp);
    db_txt_via via {};
    db_browse_network_update_via(tree, 0, "dev", "dev", 4440, &via);
    ASSERT_EQ(db_adhoc_browse_reconfirm_device(browse, device("dev")), AUD_SUCCESS);
    ASSERT_EQ(fake.reconfirmed().size(), 2u);
    // The record is named after the service type, and the instance is in its data.
    EXPECT_EQ(fake.reconfirmed()[0].name, "_netaudio-arc._udp.local.");
    // The target in DNS wire form: each label is preceded by its length (3 for "dev", 13 for
    // "_netaudio-arc", 4 for "_udp", 5 for "local") and a zero ends the name.
    const std::vector<std::uint8_t> arcData = { 3, 'd', 'e', 'v', 13, '_', 'n', 'e', 't', 'a', 'u', 'd', 'i', 'o', '-',
        'a', 'r', 'c', 4, '_', 'u', 'd', 'p', 5, 'l', 'o', 'c', 'a', 'l', 0 };
    EXPECT_EQ(fake.reconfirmed()[0].data, arcData);
    EXPECT_EQ(fake.reconfirmed()[1].name, "_netaudio-via._tcp.local.");
    // Without a known interface there is nowhere to send the reconfirmation, so the call is
    // refused.
    browse->config.interfaceIndex[0] = 0;
    EXPECT_EQ(db_adhoc_browse_reconfirm_device(browse, device("dev")), AUD_ERR_INVALIDSTATE);
}

namespace {

// Global because the phase callback is a lambda without captures and is passed no user pointer;
// SetUp empties it between tests.
std::vector<int> g_phases;

// Fixture for the browse object, which picks its engine by the domain handle. Tests change the
// handle's fields and then raise an event on it, since the event is what makes the browse look.
class BrowseObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        // An id of all 0xFF stands for the ad hoc domain, so a browse made with this handle starts
        // on DNS-SD.
        std::memset(handle.id, 0xFF, sizeof handle.id);
        handle.connectionState = AUD_DOMAIN_CONNECTED;
        handle.role = AUD_DOMAIN_ROLE_MEMBER;
        handle.channelContext = &sent;
        // Stands in for the link to the domain: each request is copied into the test's vector and
        // reported as sent.
        handle.send = [](void* context, const aud_domain_request* request) -> aud_error_t {
            static_cast<std::vector<aud_domain_request>*>(context)->push_back(*request);
            return AUD_SUCCESS;
        };
        g_phases.clear();
    }
    void TearDown() override
    {
        // Ends the browse before the environment it was created on.
        db_browse_delete(browse);
        aud_env_release(env);
    }

    FakeDnsSd fake;
    aud_env* env = nullptr;
    aud_domain_handle handle;
    std::vector<aud_domain_request> sent;
    db_browse* browse = nullptr;
    std::vector<Change> changes;
};

} // namespace

TEST_F(BrowseObjectTest, WithoutADomainHandleTheNetworkIsAdHoc)
{
    // Even without a handle, at least one type has to be asked for.
    EXPECT_EQ(db_browse_new(env, nullptr, 0, &browse), AUD_ERR_INVALIDPARAMETER);
    ASSERT_EQ(db_browse_new(env, nullptr, DB_TYPE_MEDIA_DEVICE, &browse), AUD_SUCCESS);
    ASSERT_NE(browse->adhoc, nullptr);
    EXPECT_TRUE(db_browse_registration_running(browse));
    EXPECT_EQ(db_browse_domain_state(browse), AUD_DOMAIN_STATE_NONE);
    // With no handle to ask, the id is still filled in, with the ad hoc value.
    std::uint8_t id[AUD_DOMAIN_ID_SIZE];
    db_browse_domain_id(browse, id);
    EXPECT_EQ(id[0], 0xFF);
    // A null configuration selects the defaults, among them a resolve timeout of 30 seconds.
    ASSERT_EQ(db_browse_start(browse, nullptr), AUD_SUCCESS);
    EXPECT_EQ(browse->config.resolveTimeout.tv_sec, 30);
    EXPECT_EQ(db_browse_start(browse, nullptr), AUD_ERR_INVALIDSTATE);
    aud_socket_set set;
    std::size_t count = 0;
    ASSERT_EQ(db_browse_get_sockets(browse, &set, &count), AUD_SUCCESS);
    // One type is browsed and nothing is being resolved, so there is one socket.
    EXPECT_EQ(count, 1u);
}

TEST_F(BrowseObjectTest, DomainChangeSwapsEnginesAndClearsTheTree)
{
    ASSERT_EQ(db_browse_new(env, &handle, DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE, &browse), AUD_SUCCESS);
    db_browse_set_callbacks(browse, &changes, recordChange, nullptr, [](db_browse*, int phase) {
        g_phases.push_back(phase);
    });
    ASSERT_EQ(db_browse_start(browse, nullptr), AUD_SUCCESS);
    ASSERT_NE(browse->adhoc, nullptr);
    EXPECT_TRUE(db_browse_registration_running(browse));
    db_txt_arcp arcp {};
    // Gives the tree a device, so that the swap has something to clear.
    db_browse_network_update_media(browse->tree, 0, "dev", "dev", 4440, &arcp);

    // An id other than all 0xFF makes the handle name a real domain. The event then ends the
    // DNS-SD engine, empties the tree and starts the domain engine, with phase 0 reported before
    // phase 1.
    std::memset(handle.id, 0x42, sizeof handle.id);
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    EXPECT_EQ(g_phases, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(browse->adhoc, nullptr);
    ASSERT_NE(browse->domainBrowse, nullptr);
    EXPECT_EQ(browse->tree->devices.count, 0u);
    EXPECT_TRUE(fake.live().empty()) << "the DNS-SD browses ended";
    EXPECT_EQ(browse->domainBrowse->state, DB_DOMAIN_SUBSCRIBED);
    ASSERT_EQ(sent.size(), 1u);
    // In a domain there are no DNS-SD sockets to process, so the call is refused.
    EXPECT_EQ(db_browse_process_sockets(browse, nullptr, nullptr), AUD_ERR_INVALIDSTATE);

    handle.state = AUD_DOMAIN_STATE_ENROLLED;
    EXPECT_EQ(db_browse_domain_state(browse), AUD_DOMAIN_STATE_ENROLLED) << "the handle's state, not its link";
    // The id is still 0x42, so no engine is swapped and no phase is reported.
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    EXPECT_EQ(g_phases.size(), 2u) << "the same domain again changes nothing";
    // The link state alone does not move the browse: it stays subscribed through the CHANGING
    // event and goes to waiting only on DISCONNECTED.
    handle.connectionState = 1;
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGING);
    EXPECT_EQ(browse->domainBrowse->state, DB_DOMAIN_SUBSCRIBED) << "a change beginning is not the browse's";
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_DISCONNECTED);
    EXPECT_EQ(browse->domainBrowse->state, DB_DOMAIN_WAITING);

    // Back to the ad hoc id: the swap runs the other way and reports its own pair of phases.
    std::memset(handle.id, 0xFF, sizeof handle.id);
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    EXPECT_EQ(g_phases, (std::vector<int> { 0, 1, 0, 1 }));
    EXPECT_EQ(browse->domainBrowse, nullptr);
    ASSERT_NE(browse->adhoc, nullptr);
    EXPECT_EQ(browse->adhoc->state, 1) << "started again with the same configuration";
}

TEST_F(BrowseAdhocTest, WithAnEventLoopReadableSocketsRunPostedPasses)
{
    // An environment of its own with a loop. create() isn't used because it takes the shared one;
    // tree and browse still go into the fixture's members.
    aud_env private_ {};
    private_.loop = aud_loop_create();
    ASSERT_NE(private_.loop, nullptr);
    ASSERT_EQ(db_browse_network_new(DB_TYPE_MEDIA_DEVICE, &browseConfig, &tree), AUD_SUCCESS);
    ASSERT_EQ(db_adhoc_browse_new(&private_, DB_TYPE_MEDIA_DEVICE, tree, &browse), AUD_SUCCESS);
    start();
    aud_socket_set set;
    // With a loop the engine watches its sockets itself, so callers can't fetch them, and pass()
    // is of no use here.
    EXPECT_EQ(db_adhoc_browse_get_fdset(browse, &set), AUD_ERR_NOTSUPPORTED);
    fake.script(DnsSdCall::Resolve, "dev", resolved("dev.local.", 4440, txt({})));
    announce(advert("dev", "_netaudio-arc._udp.", kVeth));
    aud_utime_t wait { 0, 100'000 };
    // Browse answer, resolve and its answer need several rounds. Ten rounds of at most 100 ms
    // bound the wait to about a second, and the loop ends as soon as the device appears.
    for (int i = 0; i < 10 && !device("dev"); ++i)
        aud_loop_run_once(private_.loop, &wait);
    ASSERT_NE(device("dev"), nullptr);
    EXPECT_EQ(device("dev")->media.port, 4440);
    // The engine has to go before the loop its sockets are registered with, and the pointer is
    // cleared so that TearDown doesn't delete it again.
    db_adhoc_browse_delete(browse);
    browse = nullptr;
    EXPECT_EQ(aud_loop_destroy(private_.loop), AUD_SUCCESS);
}
