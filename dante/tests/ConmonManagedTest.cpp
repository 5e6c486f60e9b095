// The conmon client in a managed domain, against a recording stand-in of the manager.
#include "dante/stack/control/ConmonClient.h"
#include "dante/stack/control/ConmonManaged.h"
#include "dante/stack/io/Loop.h"
#include "dante/tests/FakeClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

struct ManagedSent {
    conmon_ddm_message message;
    std::vector<std::uint8_t> body;
};

// The manager's side: records lookups and messages; every lookup gets the next id.
struct FakeManager {
    std::vector<std::string> lookups;
    std::vector<std::uint32_t> cancelled;
    std::vector<ManagedSent> sent;
    std::uint32_t nextLookup = 0;

    static aud_error_t lookup(void* context, conmon_client*, const char* name, std::uint32_t* id)
    {
        auto* self = static_cast<FakeManager*>(context);
        self->lookups.emplace_back(name);
        *id = ++self->nextLookup;
        return AUD_SUCCESS;
    }
    static void cancel(void* context, std::uint32_t id) { static_cast<FakeManager*>(context)->cancelled.push_back(id); }
    static aud_error_t send(void* context, const conmon_ddm_message* message)
    {
        ManagedSent copy { *message, {} };
        if (message->body)
            copy.body.assign(message->body, message->body + message->bodySize);
        copy.message.body = nullptr;
        static_cast<FakeManager*>(context)->sent.push_back(copy);
        return AUD_SUCCESS;
    }
};

struct ManagedDone {
    conmon_request* request;
    aud_error_t error;
};
std::vector<ManagedDone> g_managedDone;
std::vector<ccl_subscription> g_managedSubscriptions;
std::vector<unsigned> g_managedChanges;
int g_remoteMessages = 0;

void recordManagedDone(conmon_client*, conmon_request* request, aud_error_t error)
{
    g_managedDone.push_back({ request, error });
}

void countRemote(conmon_client*, std::uint16_t, int, const conmon_header*, const std::uint8_t*, std::size_t)
{
    ++g_remoteMessages;
}

constexpr std::uint8_t kDeviceId[8] = { 0, 0x1d, 0xc1, 0xff, 0xfe, 1, 2, 3 };

class ConmonManagedFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_managedDone.clear();
        g_managedSubscriptions.clear();
        g_managedChanges.clear();
        g_remoteMessages = 0;
        g_now = 1'000'000;
        aud_clock_set_source(&kFakeClock);
        for (std::size_t i = 0; i < AUD_DOMAIN_ID_SIZE; ++i)
            handle.id[i] = static_cast<std::uint8_t>(i + 1);
        handle.connectionState = AUD_DOMAIN_CONNECTED;
        handle.role = AUD_DOMAIN_ROLE_MEMBER;
        handle.state = AUD_DOMAIN_STATE_ENROLLED;
        handle.conmon = &channel;
        loop = aud_loop_create();
        ASSERT_NE(loop, nullptr);
        env.domain = &handle;
        env.loop = loop;
        conmon_client_config config;
        conmon_client_config_init(&config, "ZConMonClient");
        config.channelMask |= 1u << CONMON_CHANNEL_VENDOR_BROADCAST;
        ASSERT_EQ(conmon_client_new(&env, &config, &client), AUD_SUCCESS);
        ASSERT_EQ(conmon_client_pre_connect(client), AUD_SUCCESS);
        client->callbacks.changed = [](conmon_client*, unsigned flags) { g_managedChanges.push_back(flags); };
        client->callbacks.subscriptionsChanged = [](conmon_client*, std::size_t count, const ccl_subscription* changed) {
            g_managedSubscriptions.insert(g_managedSubscriptions.end(), changed, changed + count);
        };
    }
    void TearDown() override
    {
        conmon_client_delete(client);
        aud_loop_destroy(loop);
        aud_clock_set_source(nullptr);
    }

    aud_error_t sendControl(const char* target, std::size_t bodySize, conmon_request** id = nullptr)
    {
        std::vector<std::uint8_t> body(bodySize);
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<std::uint8_t>(i * 5 + 3);
        return conmon_client_send_control_message(client, recordManagedDone, id, target, 0xFFFF,
            CONMON_VENDOR_DANTEKIT, body.data(), body.size(), nullptr);
    }
    void advance(std::int64_t microseconds)
    {
        g_now += microseconds;
        aud_utime_t none {};
        aud_loop_run_once(loop, &none);
    }
    aud_error_t answer(std::uint16_t type, std::uint16_t seqnum, std::uint16_t status)
    {
        conmon_ddm_message message {};
        message.type = type;
        message.response = true;
        message.seqnum = seqnum;
        message.status = status;
        return conmon_client_process_domain_message(client, &message);
    }

    FakeManager manager;
    conmon_domain_channel channel { &manager, FakeManager::lookup, FakeManager::cancel, FakeManager::send };
    aud_domain_handle handle;
    aud_loop* loop = nullptr;
    aud_env env;
    conmon_client* client = nullptr;
};

TEST_F(ConmonManagedFixture, AControlBodyPastTheManagedLimitIsTruncated)
{
    constexpr std::size_t kAdhocOnly = 1400;
    static_assert(kAdhocOnly > CONMON_BODY_MAX_MANAGED && kAdhocOnly < CONMON_BODY_MAX);
    EXPECT_EQ(client->maxBodySize, CONMON_BODY_MAX_MANAGED);
    EXPECT_EQ(sendControl("rack-1", kAdhocOnly), AUD_ERR_TRUNCATED);
    EXPECT_TRUE(manager.lookups.empty());
    EXPECT_EQ(sendControl("rack-1", CONMON_BODY_MAX_MANAGED), AUD_SUCCESS);
    EXPECT_EQ(manager.lookups, std::vector<std::string> { "rack-1" });
}

TEST_F(ConmonManagedFixture, ControlMessagesWaitForTheLookupAndCompleteWithTheManagersStatus)
{
    conmon_request* first = nullptr;
    conmon_request* second = nullptr;
    ASSERT_EQ(sendControl("rack-1", 12, &first), AUD_SUCCESS);
    ASSERT_EQ(sendControl("RACK-1", 20, &second), AUD_SUCCESS);
    EXPECT_EQ(manager.lookups.size(), 1u) << "one lookup per device";
    EXPECT_TRUE(manager.sent.empty()) << "nothing goes before the device is known";

    conmon_client_domain_lookup_done(client, manager.nextLookup, true, 0, kDeviceId, 0x1234);
    ASSERT_EQ(manager.sent.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const conmon_ddm_message& sent = manager.sent[i].message;
        EXPECT_EQ(sent.type, CONMON_DDM_CONTROL);
        EXPECT_EQ(sent.seqnum, i + 1);
        EXPECT_EQ(std::memcmp(sent.deviceId, kDeviceId, 8), 0);
        EXPECT_EQ(sent.processId, 0x1234);
        EXPECT_EQ(std::memcmp(sent.vendorId, CONMON_VENDOR_DANTEKIT, 8), 0);
    }
    EXPECT_EQ(manager.sent[0].body.size(), 12u);
    EXPECT_EQ(manager.sent[1].body.size(), 20u);
    EXPECT_EQ(manager.sent[1].body[19], static_cast<std::uint8_t>(19 * 5 + 3));

    ASSERT_EQ(sendControl("rack-1", 8), AUD_SUCCESS);
    EXPECT_EQ(manager.sent.size(), 3u) << "a known device's message goes at once";
    EXPECT_EQ(manager.lookups.size(), 1u);

    EXPECT_EQ(answer(CONMON_DDM_CONTROL, 2, 6), AUD_SUCCESS);
    EXPECT_EQ(answer(CONMON_DDM_CONTROL, 1, 0), AUD_SUCCESS);
    EXPECT_EQ(answer(CONMON_DDM_CONTROL, 1, 0), AUD_ERR_NOTFOUND) << "completed once";
    ASSERT_EQ(g_managedDone.size(), 2u);
    EXPECT_EQ(g_managedDone[0].error, AUD_ERR_POLICY);
    EXPECT_EQ(g_managedDone[1].error, AUD_SUCCESS);
}

TEST_F(ConmonManagedFixture, AnswerStatusesAndLookupFailuresMapToErrors)
{
    struct StatusCase {
        std::uint16_t status;
        aud_error_t error;
    };
    for (StatusCase c : { StatusCase { 0, AUD_SUCCESS }, StatusCase { 2, AUD_ERR_NOTSUPPORTED },
             StatusCase { 3, AUD_ERR_VERSION }, StatusCase { 4, AUD_ERR_INVALIDDATA },
             StatusCase { 5, AUD_ERR_INVALIDDATA }, StatusCase { 6, AUD_ERR_POLICY }, StatusCase { 1, AUD_ERR_FAULT },
             StatusCase { 9, AUD_ERR_FAULT } })
        EXPECT_EQ(conmon_ddm_status_to_error(c.status), c.error) << c.status;

    struct LookupCase {
        int failure;
        aud_error_t error;
    };
    for (LookupCase c : { LookupCase { 0, AUD_ERR_NOTFOUND }, LookupCase { 2, AUD_ERR_INVALIDPARAMETER },
             LookupCase { 3, AUD_ERR_INVALIDPARAMETER }, LookupCase { 5, AUD_ERR_INVALIDDATA },
             LookupCase { 6, AUD_ERR_POLICY }, LookupCase { 7, AUD_ERR_SYSTEM } }) {
        g_managedDone.clear();
        ASSERT_EQ(sendControl("gone", 8), AUD_SUCCESS);
        conmon_client_domain_lookup_done(client, manager.nextLookup, false, c.failure, nullptr, 0);
        ASSERT_EQ(g_managedDone.size(), 1u) << c.failure;
        EXPECT_EQ(g_managedDone[0].error, c.error) << c.failure;
    }
    EXPECT_EQ(manager.lookups.size(), 6u) << "a failed lookup is not kept";
}

TEST_F(ConmonManagedFixture, AControlMessageWhoseDeviceIsNotFoundInTimeCompletesWithNotFound)
{
    ASSERT_EQ(sendControl("late", 8), AUD_SUCCESS);
    advance(CONMON_DDM_CONTROL_TIMEOUT_MICROSECONDS - 1);
    EXPECT_TRUE(g_managedDone.empty());
    advance(1);
    ASSERT_EQ(g_managedDone.size(), 1u);
    EXPECT_EQ(g_managedDone[0].error, AUD_ERR_NOTFOUND);
    conmon_client_domain_lookup_done(client, manager.nextLookup, true, 0, kDeviceId, 1);
    EXPECT_TRUE(manager.sent.empty()) << "the expired message is not sent later";
}

TEST_F(ConmonManagedFixture, TheDomainStateRoutesControlMessages)
{
    struct Case {
        int state;
        const char* target;
        aud_error_t result;
        bool throughManager;
    };
    // Locally, the client has no connection: NOTCONN shows the local path.
    for (Case c : { Case { AUD_DOMAIN_STATE_ENROLLED, "rack-1", AUD_SUCCESS, true },
             Case { AUD_DOMAIN_STATE_ENROLLED, "", AUD_ERR_NOTCONN, false },
             Case { AUD_DOMAIN_STATE_REMOTE_ONLY, "rack-2", AUD_SUCCESS, true },
             Case { AUD_DOMAIN_STATE_REMOTE_ONLY, "", AUD_ERR_INVALIDSTATE, false },
             Case { AUD_DOMAIN_STATE_NONE, "rack-3", AUD_ERR_NOTCONN, false },
             Case { 7, "rack-4", AUD_ERR_INVALIDSTATE, false } }) {
        handle.state = c.state;
        std::size_t lookups = manager.lookups.size();
        EXPECT_EQ(sendControl(c.target, 8), c.result) << c.state << " " << c.target;
        EXPECT_EQ(manager.lookups.size() > lookups, c.throughManager) << c.state << " " << c.target;
    }
}

TEST_F(ConmonManagedFixture, RegistrationsAndSubscriptionsGoToTheManager)
{
    EXPECT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr, CONMON_CHANNEL_STATUS,
                  CONMON_HANDLER_LOCAL, countRemote),
        AUD_ERR_INVALIDSTATE);
    EXPECT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr, CONMON_CHANNEL_LOCAL,
                  CONMON_HANDLER_REMOTE, countRemote),
        AUD_ERR_INVALIDSTATE);
    EXPECT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr,
                  CONMON_CHANNEL_VENDOR_BROADCAST, CONMON_HANDLER_REMOTE, countRemote),
        AUD_ERR_NOTSUPPORTED)
        << "no vendor-broadcast address configured";
    EXPECT_TRUE(manager.sent.empty());

    ASSERT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr, CONMON_CHANNEL_STATUS,
                  CONMON_HANDLER_REMOTE, countRemote),
        AUD_SUCCESS);
    ASSERT_EQ(conmon_client_subscribe(client, recordManagedDone, nullptr, CONMON_CHANNEL_STATUS, "rack-1"),
        AUD_SUCCESS);
    ASSERT_EQ(manager.sent.size(), 2u);
    const conmon_ddm_message& registration = manager.sent[0].message;
    EXPECT_EQ(registration.type, CONMON_DDM_REGISTER);
    EXPECT_EQ(registration.channelType, CONMON_CHANNEL_STATUS);
    EXPECT_EQ(registration.index, CONMON_HANDLER_REMOTE);
    EXPECT_FALSE(registration.remove);
    EXPECT_EQ(std::memcmp(registration.domainId, handle.id, AUD_DOMAIN_ID_SIZE), 0);
    const conmon_ddm_message& subscription = manager.sent[1].message;
    EXPECT_EQ(subscription.type, CONMON_DDM_SUBSCRIBE);
    EXPECT_STREQ(subscription.deviceName, "rack-1");
    EXPECT_NE(subscription.seqnum, registration.seqnum);

    conmon_ddm_message answer {};
    answer.type = CONMON_DDM_SUBSCRIBE;
    answer.response = true;
    answer.seqnum = subscription.seqnum;
    answer.subscription.channelType = CONMON_CHANNEL_STATUS;
    std::strcpy(answer.subscription.deviceName, "rack-1");
    std::memcpy(answer.subscription.deviceId, kDeviceId, 8);
    answer.subscription.status = 1;
    ASSERT_EQ(conmon_client_process_domain_message(client, &answer), AUD_SUCCESS);
    ASSERT_EQ(g_managedDone.size(), 1u);
    EXPECT_EQ(g_managedDone[0].error, AUD_SUCCESS);
    ASSERT_EQ(g_managedSubscriptions.size(), 1u);
    EXPECT_EQ(client->subscriptions.count, 1u);
    EXPECT_STREQ(conmon_client_device_name_for_source(client, kDeviceId, 0), "rack-1");

    conmon_header header {};
    conmon_ddm_message channelMessage {};
    channelMessage.type = CONMON_DDM_CHANNEL_MESSAGE;
    channelMessage.channelType = CONMON_CHANNEL_STATUS;
    channelMessage.header = &header;
    for (std::uint16_t status : { 0, 1 }) {
        channelMessage.status = status;
        EXPECT_EQ(conmon_client_process_domain_message(client, &channelMessage), AUD_SUCCESS);
    }
    EXPECT_EQ(g_remoteMessages, 1) << "only a message of status 0 is handed on";
    EXPECT_EQ(manager.sent.size(), 2u) << "nothing is acknowledged in a managed domain";
}

TEST_F(ConmonManagedFixture, ADomainChangeEndsThePathsWorkAndAnnouncesTheClient)
{
    ASSERT_EQ(sendControl("rack-1", 8), AUD_SUCCESS);
    ASSERT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr, CONMON_CHANNEL_STATUS,
                  CONMON_HANDLER_REMOTE, countRemote),
        AUD_SUCCESS);
    manager.sent.clear();

    handle.changing = true;
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGING);
    ASSERT_EQ(g_managedDone.size(), 2u);
    EXPECT_EQ(g_managedDone[0].error, AUD_ERR_NOTFOUND);
    EXPECT_EQ(g_managedDone[1].error, AUD_ERR_NOTFOUND);
    EXPECT_EQ(manager.cancelled, std::vector<std::uint32_t> { 1 });
    EXPECT_EQ(client->handlers[CONMON_CHANNEL_STATUS][CONMON_HANDLER_REMOTE], nullptr);
    EXPECT_FALSE(client->remoteReady);
    ASSERT_FALSE(g_managedChanges.empty());
    EXPECT_TRUE(g_managedChanges.front() & CONMON_CHANGE_DOMAIN_CHANGING);
    EXPECT_TRUE(manager.sent.empty());

    std::memset(handle.id, 0x5A, AUD_DOMAIN_ID_SIZE);
    handle.changing = false;
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CHANGED);
    EXPECT_TRUE(client->remoteReady);
    EXPECT_TRUE(g_managedChanges.back() & CONMON_CHANGE_DOMAIN_CHANGED);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].message.type, CONMON_DDM_ANNOUNCE);
    EXPECT_EQ(std::memcmp(manager.sent[0].message.domainId, handle.id, AUD_DOMAIN_ID_SIZE), 0);
    advance(CONMON_DDM_ANNOUNCE_RETRY_MICROSECONDS);
    ASSERT_EQ(manager.sent.size(), 2u) << "repeated until answered";
    EXPECT_EQ(answer(CONMON_DDM_ANNOUNCE, manager.sent[0].message.seqnum, 0), AUD_ERR_NOTFOUND)
        << "only the latest announcement's answer counts";
    EXPECT_EQ(answer(CONMON_DDM_ANNOUNCE, manager.sent[1].message.seqnum, 0), AUD_SUCCESS);
    advance(10 * CONMON_DDM_ANNOUNCE_RETRY_MICROSECONDS);
    EXPECT_EQ(manager.sent.size(), 2u);
}

TEST_F(ConmonManagedFixture, TheManagersLinkDropsAndRestartsTheLookups)
{
    ASSERT_EQ(sendControl("rack-1", 8), AUD_SUCCESS);
    ASSERT_EQ(conmon_client_register_monitoring_messages(client, recordManagedDone, nullptr, CONMON_CHANNEL_STATUS,
                  CONMON_HANDLER_REMOTE, countRemote),
        AUD_SUCCESS);
    handle.connectionState = 0;
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_DISCONNECTED);
    ASSERT_EQ(g_managedDone.size(), 1u) << "the queued message; the registration waits for its answer";
    EXPECT_EQ(g_managedDone[0].error, AUD_ERR_NOTFOUND);
    EXPECT_EQ(client->handlers[CONMON_CHANNEL_STATUS][CONMON_HANDLER_REMOTE], nullptr);
    EXPECT_FALSE(client->remoteReady);

    ASSERT_EQ(sendControl("rack-2", 8), AUD_SUCCESS);
    handle.connectionState = AUD_DOMAIN_CONNECTED;
    aud_domain_handle_event(&handle, AUD_DOMAIN_EVENT_CONNECTED);
    EXPECT_EQ(manager.lookups, (std::vector<std::string> { "rack-1", "rack-2", "rack-2" }));
    EXPECT_TRUE(client->remoteReady);
    conmon_client_domain_lookup_done(client, manager.nextLookup, true, 0, kDeviceId, 1);
    EXPECT_EQ(manager.sent.size(), 2u) << "the registration, then the message of the restarted lookup";
}

} // namespace
