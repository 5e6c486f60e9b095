// The conmon client against a fake server on loopback.
#include "dante/stack/control/ConmonClient.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/FakeClock.h"
#include "dante/tests/FakeLocalServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// An error of -1 with no calls means that the callback has not run.
struct Completion {
    int calls = 0;
    aud_error_t error = -1;
};
// The completion callback is given no context pointer, so its result goes to a global that SetUp
// clears for each test.
Completion g_completion;

void recordCompletion(conmon_client*, conmon_request*, aud_error_t error)
{
    ++g_completion.calls;
    g_completion.error = error;
}

// Client and fake server talk over real loopback sockets, but nothing runs in the background: a
// test lets the client send, takes the datagram with server.receive(), answers it, and then has
// the client process its sockets. Time-outs follow g_now, in microseconds from 1 s on. Some tests
// skip the socket and pass a message straight to conmon_client_process_local_message.
class ConmonClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_completion = {};
        g_now = 1'000'000;
        aud_clock_set_source(&kFakeClock);
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        conmon_client_config config;
        conmon_client_config_init(&config, "ZConMonClient");
        // The server address has to be in the configuration before the client is created from it.
        config.server = server.address();
        ASSERT_EQ(conmon_client_new(env, &config, &client), AUD_SUCCESS);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the client was created on the environment and goes before it, and
        // the clock source is taken out last.
        conmon_client_delete(client);
        aud_env_release(env);
        aud_clock_set_source(nullptr);
    }

    // Pumps the client until the server's datagram has arrived (or a second has passed).
    void pump()
    {
        // At least four passes are made before the state can end the loop, and at most 100.
        // Running out of passes is not reported, so callers check the state themselves.
        for (int i = 0; i < 100; ++i) {
            conmon_client_process_sockets(client);
            if (i > 2 && conmon_client_state(client) != CONMON_CONNECTING)
                return;
        }
    }
    // The answer is built from the request the server received, so the Connect has to be sent and
    // taken first. This also empties the server's queue: the next receive() in a test yields what
    // the client sent after connecting.
    void connect()
    {
        ASSERT_EQ(conmon_client_connect(client, recordCompletion), AUD_SUCCESS);
        server.send(FakeLocalServer::connectOk(server.receive(), "pc-dante"));
        pump();
        ASSERT_EQ(conmon_client_state(client), CONMON_CONNECTED);
    }

    FakeLocalServer server;
    aud_env* env = nullptr;
    conmon_client* client = nullptr;
};

TEST_F(ConmonClientFixture, AManualConnectionCompletesWithTheServersIdentity)
{
    connect();
    EXPECT_EQ(g_completion.calls, 1);
    EXPECT_EQ(g_completion.error, AUD_SUCCESS);
    ASSERT_NE(conmon_client_identity(client), nullptr);
    EXPECT_STREQ(conmon_client_identity(client)->deviceName, "pc-dante");
    EXPECT_EQ(conmon_client_connect(client, recordCompletion), AUD_ERR_INVALIDSTATE) << "already connected";
}

// The answer carries version 0x1300 and an error status, and the client repeats the Connect in
// that version without being asked. The first request has 44 bytes with a fixed name field; the
// second ends right after the name's NUL, 10 + 14 = 24 bytes.
TEST_F(ConmonClientFixture, AnOlderServerGetsTheConnectAgainInItsVersion)
{
    ASSERT_EQ(conmon_client_connect(client, recordCompletion), AUD_SUCCESS);
    std::vector<std::uint8_t> first = server.receive();
    ASSERT_EQ(first.size(), 44u);
    EXPECT_EQ(aud_read_le16(first.data()), 0x1503);
    server.send(FakeLocalServer::answer(first, 0x1300, CCL_INVALID_SIZE, CCL_HEADER_SIZE));
    // A fixed number of passes, since the state stays CONMON_CONNECTING and pump() would go
    // through all of its 100.
    for (int i = 0; i < 20; ++i)
        conmon_client_process_sockets(client);
    std::vector<std::uint8_t> second = server.receive();
    ASSERT_EQ(second.size(), CCL_HEADER_SIZE + sizeof "ZConMonClient");
    EXPECT_EQ(aud_read_le16(second.data()), 0x1300);
    EXPECT_EQ(g_completion.calls, 0) << "the fallback completes nothing";
    EXPECT_EQ(conmon_client_state(client), CONMON_CONNECTING);
}

TEST_F(ConmonClientFixture, AServerThatIsNotThereRefusesTheConnection)
{
    // A server that is created and deleted again leaves a loopback address on which nobody
    // listens; the address is copied before the delete.
    FakeLocalServer* gone = new FakeLocalServer;
    aud_sockaddr_in address = gone->address();
    delete gone;
    // The client already exists with the live server's address, so its own copy of the
    // configuration is changed before the connect.
    client->config.server = address;
    // Starting the connection still succeeds; the refusal arrives while the sockets are processed
    // and reaches the caller through the callback.
    ASSERT_EQ(conmon_client_connect(client, recordCompletion), AUD_SUCCESS);
    pump();
    EXPECT_EQ(conmon_client_state(client), CONMON_NO_CONNECTION);
    EXPECT_EQ(g_completion.calls, 1);
    EXPECT_EQ(g_completion.error, AUD_ERR_CONNREFUSED);
}

// A response is matched to a request by its sequence number, but a matching Connect request is not
// enough: it must also be the one the connection is waiting for. Here a second pending request
// with number 77 takes the answer, and the real Connect stays open.
TEST_F(ConmonClientFixture, AResponseOfAnotherRequestDoesNotCompleteTheConnect)
{
    ASSERT_EQ(conmon_client_connect(client, recordCompletion), AUD_SUCCESS);
    std::vector<std::uint8_t> request = server.receive();
    ASSERT_EQ(conmon_client_pre_connect(client), AUD_SUCCESS);
    // The entry is filled by hand as a pending local Connect with sequence number 77, so that the
    // altered response finds a request.
    conmon_request* other = conmon_client_take_request(client);
    *other = { 1, CONMON_REQUEST_LOCAL, 77, CCL_OP_CONNECT, 0, nullptr, nullptr };
    std::vector<std::uint8_t> response = FakeLocalServer::connectOk(request, "pc-dante");
    // The sequence number is the little-endian word at offset 4; the rest of the answer stays a
    // valid reply to the real Connect.
    aud_write_le16(response.data() + 4, 77);
    EXPECT_EQ(conmon_client_process_local_message(client, response.data(), response.size()), AUD_SUCCESS);
    EXPECT_EQ(conmon_client_state(client), CONMON_CONNECTING) << "connection handle mismatch";
    EXPECT_EQ(g_completion.calls, 0);
}

// Zero in a message means that it has no number yet, so the counter must never hand it out: after
// 65535 comes 1.
TEST_F(ConmonClientFixture, SequenceNumbersRunFromOneAndSkipZero)
{
    std::uint8_t message[CCL_HEADER_SIZE] {};
    client->local->nextSeqnum = 65535;
    conmon_client_local_number(client->local, message);
    EXPECT_EQ(aud_read_le16(message + 4), 65535);
    // Clearing the word makes the same buffer count as unnumbered again; without this the second
    // call would leave 65535 in place.
    aud_write_le16(message + 4, 0);
    conmon_client_local_number(client->local, message);
    EXPECT_EQ(aud_read_le16(message + 4), 1);
    conmon_client_local_number(client->local, message);
    EXPECT_EQ(aud_read_le16(message + 4), 1) << "a numbered message keeps its number";
}

// The clock runs 1 s connected, 4 s keepalive sent, 14 s given up with a Disconnect, 19 s Connect
// sent again. Each step moves g_now and then processes the sockets, because due times are acted on
// only there. The server's datagrams are taken in the order sent, so each receive() has to stay in
// its place.
TEST_F(ConmonClientFixture, AnAutomaticConnectionKeepsAliveAndReconnectsAfterASilentServer)
{
    ASSERT_EQ(conmon_client_local_start_automatic(client->local), AUD_SUCCESS);
    std::vector<std::uint8_t> request = server.receive();
    EXPECT_EQ(aud_read_le16(request.data() + 42), 10) << "the automatic Connect's time-out word";
    // While the automatic connection is under way a manual one is refused at once, and its
    // callback is not queued.
    EXPECT_EQ(conmon_client_connect(client, recordCompletion), AUD_ERR_INVALIDSTATE);
    server.send(FakeLocalServer::connectOk(request, "pc-dante"));
    pump();
    ASSERT_EQ(conmon_client_state(client), CONMON_CONNECTED);
    aud_utime_t next {};
    conmon_client_local_next_timeout(client->local, &next);
    // The connection was made at 1 s on the fake clock, and 1 + 3 = 4.
    EXPECT_EQ(next.tv_sec, 4) << "the keepalive 3 s after the connection";

    g_now += 3'000'000;
    conmon_client_process_sockets(client);
    std::vector<std::uint8_t> keepalive = server.receive();
    ASSERT_EQ(keepalive.size(), CCL_HEADER_SIZE);
    EXPECT_EQ(aud_read_le16(keepalive.data() + 6), CCL_OP_NULL);

    // The server has left the keepalive unanswered, so by now 13 s have passed since its last
    // message.
    g_now += 10'000'000;
    conmon_client_process_sockets(client);
    EXPECT_EQ(conmon_client_state(client), CONMON_RECONNECT_PENDING) << "no answer within 10 s";
    EXPECT_EQ(aud_read_le16(server.receive().data() + 6), CCL_OP_DISCONNECT);

    g_now += 5'000'000;
    conmon_client_process_sockets(client);
    EXPECT_EQ(conmon_client_state(client), CONMON_CONNECTING);
    EXPECT_EQ(aud_read_le16(server.receive().data() + 6), CCL_OP_CONNECT);
}

// Number 999 belongs to no pending request. The message is still reported as processed, and the
// connection survives it.
TEST_F(ConmonClientFixture, AnUnknownResponseIsIgnored)
{
    connect();
    std::vector<std::uint8_t> stray(CCL_HEADER_SIZE);
    ccl_write_header(stray.data(), { CCL_VERSION_DEFAULT, CCL_HEADER_SIZE, 999, CCL_OP_REGISTER, CCL_RESPONSE });
    EXPECT_EQ(conmon_client_process_local_message(client, stray.data(), stray.size()), AUD_SUCCESS);
    EXPECT_EQ(conmon_client_state(client), CONMON_CONNECTED);
}

// On the ad-hoc network a control body up to the unmanaged limit goes out whole, past the
// managed one; a byte more is refused before anything is sent.
TEST_F(ConmonClientFixture, AControlBodyOfTheAdhocNetworkPassesUpToItsLimit)
{
    constexpr std::size_t kPastManaged = 1400;
    static_assert(kPastManaged > CONMON_BODY_MAX_MANAGED && kPastManaged < CONMON_BODY_MAX);
    connect();
    struct Case {
        std::size_t bodySize;
        aud_error_t result;
    };
    // The three sizes lie between the two limits, exactly on the upper one, and one byte past it.
    for (Case c : { Case { kPastManaged, AUD_SUCCESS }, Case { CONMON_BODY_MAX, AUD_SUCCESS },
             Case { CONMON_BODY_MAX + 1, AUD_ERR_TRUNCATED } }) {
        std::vector<std::uint8_t> body(c.bodySize);
        // The values step by 7 modulo 256 (1, 8, 15 and so on) and repeat only after 256 bytes, so
        // a body shifted by a few bytes does not compare equal.
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<std::uint8_t>(i * 7 + 1);
        conmon_request* id = nullptr;
        ASSERT_EQ(conmon_client_send_control_message(client, recordCompletion, &id, "rack-1", 0xFFFF,
                      CONMON_VENDOR_DANTEKIT, body.data(), body.size(), nullptr),
            c.result)
            << c.bodySize;
        // The server is asked in the refused case too: an empty result shows that nothing went
        // out.
        std::vector<std::uint8_t> sent = server.receive();
        if (c.result != AUD_SUCCESS) {
            EXPECT_TRUE(sent.empty()) << c.bodySize;
            continue;
        }
        EXPECT_NE(id, nullptr);
        ASSERT_GT(sent.size(), c.bodySize);
        // The size word covers the whole message, headers and body together.
        EXPECT_EQ(aud_read_le16(sent.data() + 2), sent.size()) << c.bodySize;
        EXPECT_EQ(aud_read_le16(sent.data() + 6), CCL_OP_SEND_MESSAGE);
        EXPECT_TRUE(std::equal(body.begin(), body.end(), sent.end() - static_cast<std::ptrdiff_t>(body.size())))
            << "the body whole at the end, " << c.bodySize;
    }
}

void ignoreMessage(conmon_client*, std::uint16_t, int, const conmon_header*, const std::uint8_t*, std::size_t) { }

// Handlers of the own device's messages and of other devices' are both registered with the
// local server, each under its remote flag; a channel outside the mask sends nothing.
TEST_F(ConmonClientFixture, RegistrationsTellTheServerWhoseMessagesAreWanted)
{
    connect();
    struct Case {
        std::uint16_t channelType;
        int index;
        conmon_client_handler handler;
        aud_error_t result;
        std::uint16_t opcode; // 0: nothing sent
        std::uint16_t remote;
    };
    // A null handler sends a Deregister even though none was registered before. The metering case
    // fails with an error and leaves the server's queue empty.
    for (Case c : { Case { CONMON_CHANNEL_STATUS, CONMON_HANDLER_LOCAL, ignoreMessage, AUD_SUCCESS, CCL_OP_REGISTER, 0 },
             Case { CONMON_CHANNEL_STATUS, CONMON_HANDLER_REMOTE, ignoreMessage, AUD_SUCCESS, CCL_OP_REGISTER, 1 },
             Case { CONMON_CHANNEL_LOCAL, CONMON_HANDLER_LOCAL, nullptr, AUD_SUCCESS, CCL_OP_DEREGISTER, 0 },
             Case { CONMON_CHANNEL_METERING, CONMON_HANDLER_REMOTE, ignoreMessage, AUD_ERR_NOTINITIALISED, 0, 0 } }) {
        EXPECT_EQ(conmon_client_register_monitoring_messages(client, nullptr, nullptr, c.channelType, c.index,
                      c.handler),
            c.result)
            << c.channelType << "/" << c.index;
        std::vector<std::uint8_t> sent = server.receive();
        if (!c.opcode) {
            EXPECT_TRUE(sent.empty()) << c.channelType;
            continue;
        }
        // The version in use has the 16-byte form: the channel type stands at offset 10 and the
        // remote flag at 12.
        ASSERT_EQ(sent.size(), 16u) << c.channelType << "/" << c.index;
        EXPECT_EQ(aud_read_le16(sent.data() + 6), c.opcode);
        EXPECT_EQ(aud_read_le16(sent.data() + 10), c.channelType);
        EXPECT_EQ(aud_read_le16(sent.data() + 12), c.remote);
    }
}

// An index of -1 means that no handler was called, which is what the case of the managed network
// expects.
struct Delivery {
    int calls = 0;
    int index = -1;
    std::string source;
};
Delivery g_delivery;

void recordMessage(conmon_client* client, std::uint16_t, int index, const conmon_header* header, const std::uint8_t*,
    std::size_t)
{
    ++g_delivery.calls;
    g_delivery.index = index;
    // The lookup has to happen inside the handler, since the name of a named message's source is
    // known only during that call. It gives nullptr for an unknown source, which a std::string
    // must not be built from.
    const char* source = conmon_client_device_name_for_source(client, header->deviceId, header->processId);
    g_delivery.source = source ? source : "";
}

// Events and subscription records use the same device and process id, so a lookup with this pair
// finds the name that either of them brought.
constexpr std::array<std::uint8_t, 8> kOtherDevice = { 0xAB, 1, 2, 3, 4, 5, 6, 7 };
constexpr std::uint16_t kOtherProcess = 7;

// A Channel Message or Named Channel Message event of the local server, with an empty
// conmon message of another device.
std::vector<std::uint8_t> channelEvent(bool named, std::uint16_t channelType, std::uint16_t remote,
    std::uint8_t domainMode)
{
    // A named event carries a 32-byte source name from offset 16 on, which moves the conmon
    // message to 48. The whole event is 72 bytes, or 40 without the name.
    std::size_t conmonAt = named ? 48 : 16;
    std::vector<std::uint8_t> event(conmonAt + CONMON_HEADER_SIZE);
    ccl_write_header(event.data(), { CCL_VERSION_DEFAULT, static_cast<std::uint16_t>(event.size()), 0, named ? CCL_OP_NAMED_CHANNEL_MESSAGE : CCL_OP_CHANNEL_MESSAGE, CCL_EVENT });
    aud_write_le16(event.data() + 10, channelType);
    aud_write_le16(event.data() + 12, remote);
    // Only the unnamed form gets a network kind, in byte 15; the named one is told apart by its
    // remote flag.
    if (named)
        std::memcpy(event.data() + 16, "stagebox-3", sizeof "stagebox-3");
    else
        event[15] = domainMode;
    // The conmon header inside is big-endian, unlike the little-endian fields around it. Its
    // length is the header's alone, as the body is empty.
    aud_write_be16(event.data() + conmonAt + 2, CONMON_HEADER_SIZE);
    aud_write_be16(event.data() + conmonAt + 6, kOtherProcess);
    std::copy(kOtherDevice.begin(), kOtherDevice.end(), event.begin() + static_cast<std::ptrdiff_t>(conmonAt + 8));
    return event;
}

// Control messages of the local server reach the own handler only for the client's kind of
// network; a named one goes by its remote flag and names its source while it is handled.
TEST_F(ConmonClientFixture, ControlChannelEventsReachTheirHandler)
{
    connect();
    // The same function is registered under both indices, so the recorded index tells which
    // registration a message reached.
    for (int index : { CONMON_HANDLER_LOCAL, CONMON_HANDLER_REMOTE })
        ASSERT_EQ(conmon_client_register_monitoring_messages(client, nullptr, nullptr, CONMON_CHANNEL_CONTROL, index,
                      recordMessage),
            AUD_SUCCESS);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> event;
        int calls;
        int index;
        const char* source;
    };
    // The ad-hoc message has its remote flag set and still goes to the local handler: for unnamed
    // control messages the network kind decides, 2 being taken and 3 ignored. The named one
    // follows the flag.
    const Case cases[] = {
        { "ad-hoc message", channelEvent(false, CONMON_CHANNEL_CONTROL, 1, 2), 1, CONMON_HANDLER_LOCAL, "" },
        { "managed message", channelEvent(false, CONMON_CHANNEL_CONTROL, 1, 3), 0, -1, "" },
        { "named from another device", channelEvent(true, CONMON_CHANNEL_CONTROL, 1, 0), 1, CONMON_HANDLER_REMOTE,
            "stagebox-3" },
    };
    for (const Case& c : cases) {
        g_delivery = {};
        EXPECT_EQ(conmon_client_process_local_message(client, c.event.data(), c.event.size()), AUD_SUCCESS) << c.what;
        EXPECT_EQ(g_delivery.calls, c.calls) << c.what;
        EXPECT_EQ(g_delivery.index, c.index) << c.what;
        EXPECT_EQ(g_delivery.source, c.source) << c.what;
    }
    EXPECT_EQ(conmon_client_device_name_for_source(client, kOtherDevice.data(), kOtherProcess), nullptr)
        << "the named source is forgotten after its message";
}

// The source is looked up in the completion callback and the count is set by the later change
// report, so together they show the order of the two.
struct Subscribed {
    int calls = 0;
    std::string source;
    std::size_t changed = 0;
};
Subscribed g_subscribed;

void recordSubscribed(conmon_client* client, conmon_request*, aud_error_t)
{
    ++g_subscribed.calls;
    const char* source = conmon_client_device_name_for_source(client, kOtherDevice.data(), kOtherProcess);
    g_subscribed.source = source ? source : "";
}

// The answer to a Subscribe: one record of the device with its identity.
std::vector<std::uint8_t> subscribeAnswer(const std::vector<std::uint8_t>& request, const char* device)
{
    // One record after the 16 bytes in front makes 88 bytes.
    constexpr std::size_t kRecordsAt = 16;
    constexpr std::size_t kRecordSize = 72;
    std::vector<std::uint8_t> answer
        = FakeLocalServer::answer(request, CCL_VERSION_DEFAULT, CCL_RESPONSE, kRecordsAt + kRecordSize);
    aud_write_le16(answer.data() + 10, 1);
    aud_write_le16(answer.data() + 12, 1);
    std::uint8_t* record = answer.data() + kRecordsAt;
    // The first word is the record's flags, here 1 for identity without addresses. The name field
    // runs from 4 to the device id at 36, and the process id follows at 44.
    aud_write_le16(record, 1);
    aud_write_le16(record + 2, CONMON_CHANNEL_STATUS);
    std::memcpy(record + 4, device, std::strlen(device));
    std::copy(kOtherDevice.begin(), kOtherDevice.end(), record + 36);
    aud_write_le16(record + 44, kOtherProcess);
    return answer;
}

// A Subscribe's answer enters the device among the known subscriptions before the request
// completes, so its callback can name the device's messages; the change is reported after.
TEST_F(ConmonClientFixture, ASubscriptionIsKnownWhenItsRequestCompletes)
{
    connect();
    g_subscribed = {};
    // The lambda captures nothing and so can serve as a plain callback; it reports through the
    // global. If the change came first, calls would still be 0 here.
    client->callbacks.subscriptionsChanged = [](conmon_client*, std::size_t count, const ccl_subscription*) {
        g_subscribed.changed = count;
        EXPECT_EQ(g_subscribed.calls, 1) << "reported after the request completed";
    };
    conmon_request* id = nullptr;
    ASSERT_EQ(conmon_client_subscribe(client, recordSubscribed, &id, CONMON_CHANNEL_STATUS, "stagebox-3"), AUD_SUCCESS);
    // The answer is made from the Subscribe the server has just received, so it carries that
    // request's sequence number and is matched to it.
    std::vector<std::uint8_t> answer = subscribeAnswer(server.receive(), "stagebox-3");
    EXPECT_EQ(conmon_client_process_local_message(client, answer.data(), answer.size()), AUD_SUCCESS);
    EXPECT_EQ(g_subscribed.calls, 1);
    EXPECT_EQ(g_subscribed.source, "stagebox-3");
    EXPECT_EQ(g_subscribed.changed, 1u);
}

// The server's events keep an automatic connection alive as its answers do.
TEST_F(ConmonClientFixture, AnEventOfTheServerPutsOffTheConnectionTimeout)
{
    ASSERT_EQ(conmon_client_local_start_automatic(client->local), AUD_SUCCESS);
    server.send(FakeLocalServer::connectOk(server.receive(), "pc-dante"));
    pump();
    ASSERT_EQ(conmon_client_state(client), CONMON_CONNECTED);
    // One step stays below the 10 s limit and two exceed it, so the middle check passes only if
    // the event restarted the time.
    constexpr std::int64_t kBeforeTimeout = 9'000'000;
    g_now += kBeforeTimeout;
    // No handler is registered for this channel; the event counts as a sign of life all the same.
    std::vector<std::uint8_t> event = channelEvent(false, CONMON_CHANNEL_STATUS, 1, 2);
    ASSERT_EQ(conmon_client_process_local_message(client, event.data(), event.size()), AUD_SUCCESS);
    g_now += kBeforeTimeout;
    conmon_client_process_sockets(client);
    EXPECT_EQ(conmon_client_state(client), CONMON_CONNECTED) << "10 s since the event have not passed";
    g_now += kBeforeTimeout;
    conmon_client_process_sockets(client);
    EXPECT_EQ(conmon_client_state(client), CONMON_RECONNECT_PENDING) << "no message for 10 s";
}

} // namespace
