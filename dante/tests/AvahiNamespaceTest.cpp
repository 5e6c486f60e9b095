// The stack against avahi-daemon and a simulated device, in the namespace that
// in-avahi-namespace.sh makes: the device's adverts and stream announcement are browsed
// into the tree, and the device is resolved over DNS-SD on lo and on the veth, opened by
// name and queried until ACTIVE.
#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/browse/BrowseSap.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Interfaces.h"
#include "dante/stack/routing/RoutingChannel.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/routing/RoutingFlow.h"

#include "platform/tests/support/WatchedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace dante;
using TestSupport::WatchedChild;

namespace {

// Longer than the daemon tries a resolve for a host name without an address.
constexpr int kLateAddressSeconds = 8;

std::vector<aud_error_t> g_results;
void recordResult(dr_device*, dr_request*, aud_error_t result)
{
    g_results.push_back(result);
}

class AvahiNamespaceTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        const char* simulator = std::getenv("QM_SIM_DANTE");
        if (!services || !simulator) {
            GTEST_SKIP() << "needs the namespace of in-avahi-namespace.sh";
        }
        g_results.clear();
        // The stream is announced on vA, where the browse listens (the loop copy reaches it);
        // channels and labels come one per answer, the next on "more records".
        device = std::make_unique<WatchedChild>(std::vector<std::string> { simulator, "--name", "dev1", "--friendly",
                                                    "Stage-Left", "--host", "dev1.local", "--address", "10.77.0.2", "--port",
                                                    "14440", "--page", "1", "--services", services, "--sap", "10.77.0.1" },
            WatchedChild::kNoBound);
        std::string ready = device->nextLine();
        ASSERT_EQ(ready.rfind("ready ", 0), 0u) << device->report();
        // A fixed port, so that what the daemon still caches of an earlier test's advert
        // names the same one.
        port = static_cast<std::uint16_t>(std::stoi(ready.substr(6)));
        publisher = std::make_unique<WatchedChild>(
            std::vector<std::string> { "avahi-publish", "-a", "-R", "dev1.local", "10.77.0.2" }, WatchedChild::kNoBound);
        ASSERT_TRUE(publisher->running());
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
    }
    void TearDown() override
    {
        if (browse)
            stopBrowse();
        if (opened)
            dr_device_close(opened);
        if (devices) {
            EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        }
        if (env)
            aud_env_release(env);
    }
    // Select passes until done() or the time is up.
    bool pumpUntil(const std::function<bool()>& done, int seconds = 15)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            aud_socket_set set;
            dr_devices_get_sockets(devices, &set);
            aud_utime_t wait = aud_utime_from_microseconds(100'000);
            if (aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr) != AUD_SUCCESS)
                set.count = 0;
            dr_devices_process(devices, &set);
        }
        return true;
    }
    bool stateIs(dr_device_state state) const { return dr_device_get_state(opened) == state; }
    std::string address() const
    {
        char text[32];
        const aud_sockaddr_in& slot = opened->addresses[0].address;
        return std::string(aud_sockaddr_to_text(&slot, text, sizeof text)) + ":"
            + std::to_string(aud_sockaddr_port(&slot));
    }
    // Runs one request to completion; its result.
    aud_error_t complete(aud_error_t started)
    {
        if (started != AUD_SUCCESS)
            return started;
        std::size_t before = g_results.size();
        if (!pumpUntil([&] { return g_results.size() > before; }, 10))
            return AUD_ERR_INVALIDSTATE;
        return g_results.back();
    }
    aud_error_t update(int component)
    {
        dr_device_mark_component_stale(opened, component, true);
        dr_request* request = nullptr;
        return complete(dr_device_update_component(opened, recordResult, &request, component));
    }
    // The browse engine of the types on vA, into tree; false when it cannot start.
    bool startBrowse(unsigned types)
    {
        std::vector<aud_interface> list;
        if (aud_interface_list_with_env(env, &list) != AUD_SUCCESS)
            return false;
        for (const aud_interface& interface : list) {
            if (std::string(interface.name) == "vA")
                browseConfig.interfaceIndex[0] = interface.index;
        }
        browseConfig.networkCount = 1;
        browseConfig.networkMask = 1;
        browseConfig.resolveTimeout = { 30, 0 };
        return browseConfig.interfaceIndex[0] != 0 && db_browse_network_new(types, &browseConfig, &tree) == AUD_SUCCESS
            && db_adhoc_browse_new(env, types, tree, &browse) == AUD_SUCCESS;
    }
    // Browse passes until done() or the time is up; false when the engine stopped.
    bool browseUntil(const std::function<bool()>& done, int seconds = 15)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            aud_socket_set set;
            if (db_adhoc_browse_get_fdset(browse, &set) != AUD_SUCCESS)
                return false;
            aud_utime_t wait { 0, 100'000 };
            aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
            db_adhoc_browse_process_fdset(browse, &set, nullptr);
        }
        return done();
    }
    void stopBrowse()
    {
        db_adhoc_browse_delete(browse);
        db_browse_network_delete(tree);
        browse = nullptr;
        tree = nullptr;
    }

    std::unique_ptr<WatchedChild> device;
    std::unique_ptr<WatchedChild> publisher;
    std::uint16_t port = 0;
    aud_env* env = nullptr;
    dr_devices* devices = nullptr;
    dr_device* opened = nullptr;
    db_browse_config browseConfig {};
    db_browse_network* tree = nullptr;
    db_adhoc_browse* browse = nullptr;
};

// The main road: opened by name, resolved, queried, ACTIVE with its channels; a
// subscription and a rename show in the next receive-channel answer; a lost answer times
// out.
TEST_F(AvahiNamespaceTest, DeviceOpenedByNameBecomesActive)
{
    dr_device_config config {};
    config.name = "dev1";
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &opened), AUD_SUCCESS);
    ASSERT_TRUE(pumpUntil([&] { return stateIs(DR_DEVICE_STATE_RESOLVED); }));
    EXPECT_TRUE(address() == "127.0.0.1:" + std::to_string(port) || address() == "10.77.0.2:" + std::to_string(port))
        << address();
    EXPECT_EQ(opened->version, 0x2729);
    EXPECT_EQ(opened->routerVersion[0], 4);

    dr_request* request = nullptr;
    ASSERT_EQ(complete(dr_device_query_capabilities(opened, recordResult, &request)), AUD_SUCCESS);
    ASSERT_TRUE(stateIs(DR_DEVICE_STATE_ACTIVE));
    EXPECT_EQ(opened->capabilities.rxChannels, 2);
    // The extended names: a friendly name of its own and the routing software's version.
    EXPECT_STREQ(opened->defaultName, "dev1");
    EXPECT_STREQ(opened->friendlyName, "Stage-Left");
    EXPECT_EQ(opened->deviceFlags & 1, 1);
    EXPECT_EQ(opened->routerVersion[2], 2);
    EXPECT_EQ(opened->readableProperties, 0xFFFF);
    EXPECT_EQ(opened->writableProperties, 0x0001);
    ASSERT_EQ(update(DR_COMPONENT_PROPERTIES), AUD_SUCCESS);
    EXPECT_EQ(opened->properties[0], 0x201u); // 0x0201
    EXPECT_EQ(opened->properties[7], 0x18204u); // 0x8204
    EXPECT_STREQ(opened->propertyText, "Sim Dante");
    EXPECT_EQ(opened->deviceValues[0], 0x0102);
    EXPECT_EQ(opened->deviceValues[1], 0x0304);
    ASSERT_EQ(update(DR_COMPONENT_TX_CHANNELS), AUD_SUCCESS);
    EXPECT_EQ(dr_device_txchannel(opened, 2)->value, 102) << "from the transmit channel values";
    ASSERT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_SUCCESS);
    EXPECT_STREQ(dr_device_txchannel(opened, 2)->name, "Out 2");
    EXPECT_STREQ(dr_device_rxchannel(opened, 1)->name, "In 1");
    EXPECT_EQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 1)), nullptr);
    ASSERT_EQ(update(DR_COMPONENT_TX_LABELS), AUD_SUCCESS);
    EXPECT_EQ(dr_device_txchannel_by_name(opened, "label 2", DR_FIND_BY_LABEL), dr_device_txchannel(opened, 2));
    ASSERT_EQ(update(DR_COMPONENT_TX_FLOWS), AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_FLOWS), AUD_SUCCESS);
    ASSERT_NE(dr_device_txflow_at(opened, 0), nullptr);
    EXPECT_EQ(dr_device_txflow_at(opened, 0)->slots.size(), 2u);
    EXPECT_STREQ(dr_device_txflow_at(opened, 0)->name, "tx1");
    ASSERT_NE(dr_device_rxflow_at(opened, 0), nullptr);
    EXPECT_EQ(dr_device_rxflow_at(opened, 0)->slots.at(0), std::vector<std::uint16_t> { 1 });
    EXPECT_EQ(dr_device_rxflow_at(opened, 0)->protocol, DR_FLOW_PROTOCOL_MULTICAST);
    EXPECT_EQ(dr_device_rxchannel(opened, 1)->flowSlot, 1);

    ASSERT_EQ(complete(dr_rxchannel_subscribe(dr_device_rxchannel(opened, 1), recordResult, &request, "dev2", "Out 3")),
        AUD_SUCCESS);
    ASSERT_EQ(complete(dr_rxchannel_set_name(dr_device_rxchannel(opened, 2), recordResult, &request, "Talkback")),
        AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_SUCCESS);
    EXPECT_STREQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 1)), "Out 3@dev2");
    EXPECT_STREQ(dr_device_rxchannel(opened, 2)->name, "Talkback");

    device->write("lose\n");
    EXPECT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_ERR_TIMEDOUT);
}

// A device started with subscriptions ("--subscribe") shows them in its receive channels,
// channel N the Nth; the channels after them stay unsubscribed.
TEST_F(AvahiNamespaceTest, SubscriptionsGivenAtStartShowInTheReceiveChannels)
{
    const char* simulator = std::getenv("QM_SIM_DANTE");
    WatchedChild pc({ simulator, "--name", "pc", "--host", "pc.local", "--address", "10.77.0.2", "--port", "14441", "--rx",
                        "3", "--subscribe", "05@StageA,In@StageB", "--services", std::getenv("QM_AVAHI_SERVICES") },
        WatchedChild::kNoBound);
    ASSERT_EQ(pc.nextLine().rfind("ready ", 0), 0u) << pc.report();
    WatchedChild pcAddress({ "avahi-publish", "-a", "-R", "pc.local", "10.77.0.2" }, WatchedChild::kNoBound);
    dr_device_config config {};
    config.name = "pc";
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &opened), AUD_SUCCESS);
    ASSERT_TRUE(pumpUntil([&] { return stateIs(DR_DEVICE_STATE_RESOLVED); }));
    dr_request* request = nullptr;
    ASSERT_EQ(complete(dr_device_query_capabilities(opened, recordResult, &request)), AUD_SUCCESS);
    ASSERT_EQ(update(DR_COMPONENT_RX_CHANNELS), AUD_SUCCESS);
    EXPECT_STREQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 1)), "05@StageA");
    EXPECT_STREQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 2)), "In@StageB");
    EXPECT_EQ(dr_rxchannel_get_subscription(dr_device_rxchannel(opened, 3)), nullptr);
}

// Resolved on the veth alone, the device's host name is queried for its address.
TEST_F(AvahiNamespaceTest, ResolvesOnTheVethThroughTheHostAddress)
{
    dr_device_config config {};
    config.name = "dev1";
    config.interfaces[0].flags = AUD_CONFIGURED_BY_NAME;
    std::strcpy(config.interfaces[0].name, "vA");
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &opened), AUD_SUCCESS);
    ASSERT_TRUE(pumpUntil([&] { return stateIs(DR_DEVICE_STATE_RESOLVED); }));
    EXPECT_EQ(address(), "10.77.0.2:" + std::to_string(port));
}

// The browse engine finds the device, its connection-monitoring advert and its channels on
// the veth, and the stream it announces; the device's end withdraws the stream.
TEST_F(AvahiNamespaceTest, BrowseFindsTheDeviceItsChannelsAndItsStream)
{
    ASSERT_TRUE(startBrowse(DB_TYPE_MEDIA_DEVICE | DB_TYPE_MEDIA_CHANNEL | DB_TYPE_CONMON_DEVICE | DB_TYPE_AES67_DEVICE));
    std::vector<std::pair<int, std::string>> sessions;
    db_adhoc_browse_set_sap_callback(
        browse,
        [](void* user, const db_node* node, int change) {
            static_cast<std::vector<std::pair<int, std::string>>*>(user)->emplace_back(change,
                node->session->sdp.name);
        },
        &sessions);
    ASSERT_EQ(db_adhoc_browse_start_config(browse, &browseConfig), AUD_SUCCESS);
    auto found = [&] {
        db_browse_device* found = db_browse_network_find_device(tree, "dev1");
        return found && (found->presence.all & DB_TYPE_CONMON_DEVICE) && (found->presence.all & DB_TYPE_MEDIA_DEVICE)
            && found->channels.count == 2 && !sessions.empty();
    };
    EXPECT_TRUE(browseUntil(found));
    if (db_browse_device* dev1 = db_browse_network_find_device(tree, "dev1")) {
        EXPECT_EQ(dev1->media.port, port);
        EXPECT_EQ(dev1->media.model[0], 'A');
        EXPECT_EQ(dev1->conmon.id[7], 0x77);
        std::set<std::string> channels;
        for (std::size_t i = 0; i < dev1->channels.count; ++i) {
            channels.insert(dev1->channels[i]->name);
            EXPECT_EQ(dev1->channels[i]->encodings.rate, 48000u);
        }
        EXPECT_EQ(channels, (std::set<std::string> { "Out 1", "Out 2" }));
    }
    ASSERT_FALSE(sessions.empty());
    EXPECT_EQ(sessions[0], std::make_pair(static_cast<int>(DB_NODE_ADDED), std::string("dev1 : 1")));

    device.reset();
    EXPECT_TRUE(browseUntil([&] { return sessions.back().first == DB_NODE_REMOVED; })) << "the stream is withdrawn";
    EXPECT_TRUE(browseUntil([&] { return db_browse_network_find_device(tree, "dev1") == nullptr; }))
        << "the adverts are gone";
}

// A device whose host name gets its address only after its adverts were seen: the daemon
// gives a resolve up after some seconds without the address, and the library answers it
// with an error; the device is still resolved once the name has its address.
TEST_F(AvahiNamespaceTest, ADeviceWhoseHostAddressComesLateIsResolvedOnceItCame)
{
    WatchedChild late({ std::getenv("QM_SIM_DANTE"), "--name", "late", "--host", "late.local", "--address", "10.77.0.2",
                          "--port", "14442", "--services", std::getenv("QM_AVAHI_SERVICES") },
        WatchedChild::kNoBound);
    ASSERT_EQ(late.nextLine().rfind("ready ", 0), 0u) << late.report();
    ASSERT_TRUE(startBrowse(DB_TYPE_MEDIA_DEVICE));
    ASSERT_EQ(db_adhoc_browse_start_config(browse, &browseConfig), AUD_SUCCESS);
    auto resolved = [&] {
        db_browse_device* found = db_browse_network_find_device(tree, "late");
        return found && found->media.port == 14442;
    };
    EXPECT_FALSE(browseUntil(resolved, kLateAddressSeconds)) << "no address for late.local yet";
    WatchedChild address({ "avahi-publish", "-a", "-R", "late.local", "10.77.0.2" }, WatchedChild::kNoBound);
    EXPECT_TRUE(browseUntil(resolved, 3 * static_cast<int>(DB_RESOLVE_RETRY_SECONDS)));
}

// An independent browser resolves exactly the simulator's adverts: the device's two
// services and one per channel (names as avahi-browse escapes them), each on lo and vA,
// with the host name and port the simulator gave.
TEST_F(AvahiNamespaceTest, BrowserListsTheSimulatorsAdverts)
{
    std::set<std::string> expected;
    auto advert = [&](const char* interface, const std::string& name, const char* type, int servicePort) {
        return std::string(interface) + ";IPv4;" + name + ";" + type + ";local;dev1.local;" + std::to_string(servicePort);
    };
    for (const char* interface : { "lo", "vA" }) {
        expected.insert(advert(interface, "dev1", "_netaudio-arc._udp", port));
        expected.insert(advert(interface, "dev1", "_netaudio-cmc._udp", port + 1));
        for (const char* channel : { "Out\\0321\\064dev1", "Out\\0322\\064dev1" })
            expected.insert(advert(interface, channel, "_netaudio-chan._udp", port));
    }
    std::set<std::string> resolved;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (resolved != expected && std::chrono::steady_clock::now() < end) {
        resolved.clear();
        std::FILE* browse = popen("avahi-browse -arpt 2>/dev/null", "r");
        ASSERT_NE(browse, nullptr);
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, browse)) {
            // =;interface;protocol;name;type;domain;host;address;port;txt
            std::vector<std::string> fields;
            std::string line(buffer);
            for (std::size_t at = 0, next; fields.size() < 9; at = next + 1) {
                next = line.find(';', at);
                fields.push_back(line.substr(at, next - at));
                if (next == std::string::npos)
                    break;
            }
            if (fields.size() < 9 || fields[0] != "=")
                continue;
            resolved.insert(fields[1] + ";" + fields[2] + ";" + fields[3] + ";" + fields[4] + ";" + fields[5] + ";"
                + fields[6] + ";" + fields[8]);
        }
        pclose(browse);
    }
    EXPECT_EQ(resolved, expected);
}

} // namespace
