/*
 * Runs the browse that learns of devices from a domain manager instead of from DNS-SD. The browse
 * sends its subscription through the domain handle, whose send function stores requests in a list;
 * the tests then hand it the manager's messages under the id of that subscription. Devices in
 * those messages become changes to a browse tree, which reports them through a callback.
 * Subscribing depends on the handle being ready, so a test that alters the handle has to tell the
 * browse with db_domain_browse_domain_changed().
 */
#include "dante/tests/TestRecords.h"
#include "dante/stack/browse/DomainBrowse.h"
#include "dante/stack/protocol/DomainHandle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// A domain manager in a test: it records what the browse sends.
struct FakeDomain {
    aud_domain_handle handle;
    std::vector<aud_domain_request> sent;

    FakeDomain()
    {
        // Any id will do that isn't all 0xFF, which the readiness test below shows to mean an
        // ad-hoc network.
        std::memset(handle.id, 0x42, sizeof handle.id);
        handle.connectionState = AUD_DOMAIN_CONNECTED;
        handle.role = AUD_DOMAIN_ROLE_MEMBER;
        handle.session = 7;
        // The handle points back at this object, so a FakeDomain must stay where it was made and
        // not be copied.
        handle.channelContext = this;
        handle.send = [](void* context, const aud_domain_request* request) -> aud_error_t {
            static_cast<FakeDomain*>(context)->sent.push_back(*request);
            return AUD_SUCCESS;
        };
    }
};

class DomainBrowseTest : public testing::Test {
protected:
    void SetUp() override
    {
        config.networkCount = 1;
        ASSERT_EQ(db_browse_network_new(DB_TYPE_ALL, &config, &tree), AUD_SUCCESS);
        // Each change is stored with the kind of its node and the name of the device it belongs
        // to, so changes to a device's parts are listed under that device too.
        db_browse_network_set_callbacks(
            tree, &changes,
            [](void* user, const db_node* node, int change) {
                static_cast<std::vector<Change>*>(user)->push_back({ node->kind, change, node->device->name });
            },
            nullptr);
        ASSERT_EQ(db_domain_browse_new(nullptr, &domain.handle, DB_TYPE_ALL, tree, &browse), AUD_SUCCESS);
    }
    void TearDown() override
    {
        // The browse writes to the tree, so it is deleted first.
        db_domain_browse_delete(browse);
        db_browse_network_delete(tree);
    }

    // The host has a default because a device without one is ignored.
    db_domain_device device(const char* name, const char* host = "host-a")
    {
        db_domain_device d {};
        std::strcpy(d.name, name);
        std::strcpy(d.host, host);
        d.present = true;
        return d;
    }
    // A port of -1 means that the service names none. The service keeps a pointer into the record,
    // so the record must live until the message is handled; the fixture's own records do, and an
    // empty one is passed as null with size 0.
    void addService(db_domain_device* d, const char* type, const std::vector<std::uint8_t>& record, int port = -1)
    {
        d->services[d->serviceCount++] = { type, static_cast<std::uint16_t>(record.size()),
            record.empty() ? nullptr : record.data(), port >= 0, static_cast<std::uint16_t>(port < 0 ? 0 : port) };
    }
    aud_error_t event(const std::vector<db_domain_device>& devices, std::uint32_t id)
    {
        // The false stands for a message without a status, so the 0 after it carries no meaning.
        db_domain_message message { DB_DOMAIN_DEVICE_UPDATE, id, false, 0, devices.data(), devices.size() };
        return db_domain_browse_handle_message(browse, &message);
    }

    FakeDomain domain;
    db_browse_config config {};
    db_browse_network* tree = nullptr;
    db_domain_browse* browse = nullptr;
    std::vector<Change> changes;
    const std::vector<std::uint8_t> arcp = txt({ "arcp_vers=2.8.0", "mf=_0a1b" });
    const std::vector<std::uint8_t> cmcp = txt({ "process=3" });
    const std::vector<std::uint8_t> via = txt({ "id=0011aabb", "process=1", "vers_min=1.0.0", "vers_curr=1.2.3" });
};

} // namespace

TEST_F(DomainBrowseTest, SubscribesWhenReadyAndFollowsTheDomain)
{
    // Any state but connected makes the domain not ready. Starting still succeeds, but the browse
    // waits and sends nothing.
    domain.handle.connectionState = 1;
    ASSERT_EQ(db_domain_browse_start(browse, &config), AUD_SUCCESS);
    EXPECT_EQ(browse->state, DB_DOMAIN_WAITING);
    EXPECT_TRUE(domain.sent.empty());
    EXPECT_EQ(db_domain_browse_start(browse, &config), AUD_ERR_INVALIDSTATE);

    domain.handle.connectionState = AUD_DOMAIN_CONNECTED;
    domain.handle.extendedDevices = true;
    const std::uint8_t filter[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    // Set before the subscription goes out, as the request carries the filter along.
    db_domain_browse_set_filter(browse, filter);
    ASSERT_EQ(db_domain_browse_domain_changed(browse), AUD_SUCCESS);
    ASSERT_EQ(domain.sent.size(), 1u);
    // A copy, not a reference: the second request makes the list grow, which may move its
    // elements, and the id is needed after that.
    const aud_domain_request subscribe = domain.sent[0];
    EXPECT_EQ(subscribe.type, DB_DOMAIN_DEVICE_SUBSCRIBE);
    // The upper 16 bits are the session and the rest tells requests apart, so session 7 gives ids
    // of the form 0x0007xxxx.
    EXPECT_EQ(subscribe.id >> 16, 7u) << "the session number heads the request id";
    EXPECT_NE(subscribe.number, 0);
    EXPECT_EQ(subscribe.flags, DB_DOMAIN_FLAG_EXTENDED);
    EXPECT_TRUE(subscribe.hasFilter);
    EXPECT_EQ(std::memcmp(subscribe.domainId, domain.handle.id, AUD_DOMAIN_ID_SIZE), 0);
    EXPECT_EQ(browse->state, DB_DOMAIN_SUBSCRIBED);

    // The connection stays up, but this role no longer makes the domain ready. The browse ends its
    // subscription by naming the id it subscribed with, and waits again.
    domain.handle.role = 1;
    ASSERT_EQ(db_domain_browse_domain_changed(browse), AUD_SUCCESS);
    ASSERT_EQ(domain.sent.size(), 2u);
    EXPECT_EQ(domain.sent[1].type, DB_DOMAIN_DEVICE_UNSUBSCRIBE);
    EXPECT_EQ(domain.sent[1].subscription, subscribe.id);
    EXPECT_EQ(browse->state, DB_DOMAIN_WAITING);
    EXPECT_EQ(db_domain_browse_stop(browse, false), AUD_SUCCESS);
    EXPECT_EQ(db_domain_browse_stop(browse, false), AUD_ERR_INVALIDSTATE);
}

TEST_F(DomainBrowseTest, DeviceUpdatesBecomeTreeOperationsOnNetworkZero)
{
    ASSERT_EQ(db_domain_browse_start(browse, &config), AUD_SUCCESS);
    std::uint32_t id = domain.sent.at(0).id;
    db_domain_device mixer = device("Mixer");
    addService(&mixer, "_netaudio-arc._udp", arcp);
    addService(&mixer, "_netaudio-cmc._udp", cmcp);
    addService(&mixer, "_netaudio-via._tcp", via, 4455);
    addService(&mixer, "_netaudio-arc._udp.", {}); // not the exact type: ignored
    db_domain_device nameless = device("Stage", "");
    addService(&nameless, "_netaudio-arc._udp", arcp);
    ASSERT_EQ(event({ mixer, nameless }, id), AUD_SUCCESS);
    EXPECT_EQ(domain.sent.back().status, DB_DOMAIN_STATUS_OK);
    EXPECT_TRUE(domain.sent.back().response);
    ASSERT_EQ(tree->devices.count, 1u) << "a device without a host name is ignored";
    db_browse_device* entered = tree->devices[0];
    // The domain's devices are entered under network 0, with one bit for each of the three
    // services that were recognised.
    EXPECT_EQ(entered->presence.slot[0], DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE | DB_TYPE_VIA_DEVICE);
    // The service came without a port, so the part exists with port 0.
    EXPECT_EQ(entered->media.port, 0);
    EXPECT_EQ(entered->media.arcpVersion.minor, 8);
    EXPECT_EQ(entered->conmon.process, 3);
    EXPECT_EQ(entered->via.port, 4455);
    EXPECT_STREQ(entered->hostLabel, "host-a");

    // Only two of the three services are in this update. The one it doesn't mention keeps its
    // part, so an update is a change to the device and not its full description.
    db_domain_device update = device("Mixer");
    addService(&update, "_netaudio-arc._udp", {});
    addService(&update, "_netaudio-via._tcp", {});
    ASSERT_EQ(event({ update }, id), AUD_SUCCESS);
    EXPECT_EQ(entered->presence.slot[0], DB_TYPE_CONMON_DEVICE) << "empty TXT records remove their parts";

    db_domain_device gone = device("Mixer");
    gone.present = false;
    // Drops the changes of the entries above, so that the removal can be compared as the whole
    // list.
    changes.clear();
    ASSERT_EQ(event({ gone }, id), AUD_SUCCESS);
    EXPECT_EQ(tree->devices.count, 0u);
    EXPECT_EQ(changes, (std::vector<Change> { { DB_NODE_DEVICE, DB_NODE_REMOVED, "Mixer" } }));
}

TEST_F(DomainBrowseTest, AnswersAndAcknowledgements)
{
    ASSERT_EQ(db_domain_browse_start(browse, &config), AUD_SUCCESS);
    std::uint32_t id = domain.sent.at(0).id;
    // A message under an id the browse doesn't know is refused twice over: the caller gets an
    // error and the manager a status.
    EXPECT_EQ(event({}, id + 1), AUD_ERR_INVALIDDATA);
    EXPECT_EQ(domain.sent.back().status, DB_DOMAIN_STATUS_UNKNOWN_REQUEST);
    db_domain_message other { 0x2001, id, false, 0, nullptr, 0 };
    EXPECT_EQ(db_domain_browse_handle_message(browse, &other), AUD_ERR_NOTSUPPORTED);
    EXPECT_EQ(domain.sent.back().status, DB_DOMAIN_STATUS_UNSUPPORTED);

    db_domain_device mixer = device("Mixer");
    addService(&mixer, "_netaudio-arc._udp", arcp);
    // The answer to the subscription can bring the first devices itself, in the same form as a
    // later update.
    db_domain_message answer { DB_DOMAIN_DEVICE_SUBSCRIBE, id, false, 0, &mixer, 1 };
    ASSERT_EQ(db_domain_browse_handle_message(browse, &answer), AUD_SUCCESS);
    EXPECT_EQ(tree->devices.count, 1u) << "an answer without status carries devices";

    // The same type of message, now with a status other than zero. It ends the subscription and
    // clears its request, but the browse stays started.
    db_domain_message refused { DB_DOMAIN_DEVICE_SUBSCRIBE, id, true, 9, nullptr, 0 };
    ASSERT_EQ(db_domain_browse_handle_message(browse, &refused), AUD_SUCCESS);
    EXPECT_EQ(browse->state, DB_DOMAIN_WAITING) << "the manager ended the subscription";
    EXPECT_EQ(browse->requests.count, 0u);
    EXPECT_EQ(db_domain_browse_domain_changed(browse), AUD_SUCCESS);
    EXPECT_EQ(browse->state, DB_DOMAIN_SUBSCRIBED) << "a later domain change subscribes again";
}

TEST(DomainHandle, ReadinessAndEvents)
{
    aud_domain_handle handle;
    EXPECT_FALSE(aud_domain_is_ready(&handle));
    // The handle is connected and has an accepted role, so the id of all 0xFF is the one thing
    // that holds it back. Changing a single byte of it is enough to make the domain ready.
    std::memset(handle.id, 0xFF, sizeof handle.id);
    handle.connectionState = AUD_DOMAIN_CONNECTED;
    handle.role = AUD_DOMAIN_ROLE_ADMINISTRATOR;
    EXPECT_FALSE(aud_domain_is_ready(&handle)) << "an ad-hoc network is no domain";
    handle.id[3] = 0;
    EXPECT_TRUE(aud_domain_is_ready(&handle));
    std::vector<int> events;
    aud_domain_registration* registration = nullptr;
    ASSERT_EQ(aud_domain_register(
                  &handle, [](void* user, int event) { static_cast<std::vector<int>*>(user)->push_back(event); },
                  &events, &registration),
        AUD_SUCCESS);
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    // The second event is sent after this, so the one entry in the list shows that the callback is
    // no longer called.
    aud_domain_unregister(registration);
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    EXPECT_EQ(events, std::vector<int> { AUD_DOMAIN_EVENT_CHANGED });
}
