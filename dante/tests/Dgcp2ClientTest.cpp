// The DGCP2 client against a fake server on loopback, in select mode and on an event loop.
#include "dante/stack/control/Dgcp2Client.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/FakeClock.h"
#include "dante/tests/FakeLocalServer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// Goes into the requests and is given to the client for its keepalives, where the keepalive test
// reads it back from the first two bytes.
constexpr std::uint16_t kProtocol = 0x1001;

// Each entry of kinds is a set of DGCP2_EVENT bits, so one event can report several things.
// lastError belongs to the latest event alone; a later success overwrites an error.
struct Events {
    std::vector<unsigned> kinds;
    aud_error_t lastError = AUD_SUCCESS;
};

void recordEvent(dgcp2_client*, const dgcp2_event* event, void* context)
{
    auto* events = static_cast<Events*>(context);
    events->kinds.push_back(event->kind);
    events->lastError = event->error;
}

// Builds the server's answer from the request's own header, so that the fields the client matches
// on come back as it sent them. Only the length and the result are replaced. The length counts the
// whole message: a body of 4 gives DGCP2_HEADER_SIZE + 4.
std::vector<std::uint8_t> dgcpAnswer(const std::vector<std::uint8_t>& request, std::uint16_t result,
    std::size_t bodySize = 0)
{
    std::vector<std::uint8_t> message(DGCP2_HEADER_SIZE + bodySize, 0);
    dgcp_header header;
    dgcp_read_header(request.data(), request.size(), 2, &header);
    header.length = static_cast<std::uint16_t>(message.size());
    header.result = result;
    dgcp_write_header(message.data(), 2, header);
    return message;
}

// Time comes from the fake clock and moves only when a test adds to g_now, while datagrams travel
// over a real UDP socket. Waiting for data and letting time pass are therefore separate steps.
class Dgcp2ClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock counts microseconds, so tests begin at 1 s. It is set before the client
        // exists, so that the client's first times are taken from it.
        g_now = 1'000'000;
        aud_clock_set_source(&kFakeClock);
    }
    void TearDown() override
    {
        // The client goes first, as it still uses the socket and, in loop mode, the loop. The
        // clock source is global and is handed back last, or later tests would run on the fake
        // one.
        dgcp2_client_delete(client);
        aud_socket_close(&socket);
        if (env.loop)
            aud_loop_destroy(env.loop);
        aud_clock_set_source(nullptr);
    }
    void make(bool loopMode)
    {
        // The loop has to be in the environment before a client in loop mode is made from it.
        if (loopMode)
            env.loop = aud_loop_create();
        client = dgcp2_client_new(&env, loopMode, 2, true);
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(aud_socket_create_udp(&socket), AUD_SUCCESS);
        ASSERT_EQ(aud_socket_connect(socket, &server.address()), AUD_SUCCESS);
        // Tests also process when no datagram has come, and a read must then return instead of
        // waiting.
        ASSERT_EQ(aud_socket_set_nonblocking(socket, true), AUD_SUCCESS);
        ASSERT_EQ(dgcp2_client_initialise(client, nullptr, socket, true, false, nullptr), AUD_SUCCESS);
        // A keepalive after 10 s, and the server counts as lost after 31 s of silence. The times
        // in the tests below follow from these two.
        ASSERT_EQ(dgcp2_client_set_keepalives(client, kProtocol, { 10, 0 }, { 31, 0 }), AUD_SUCCESS);
        dgcp2_client_set_callback(client, recordEvent, &events);
    }
    // Sends a request of that opcode from the slot; answers what the server got.
    std::vector<std::uint8_t> request(std::uint16_t opcode)
    {
        dgcp2_slot* slot = nullptr;
        EXPECT_EQ(dgcp2_client_allocate_slot(client, &slot), AUD_SUCCESS);
        // The check above doesn't end the function, and a fatal assertion can't be used in one
        // that returns a value, so a missing slot is caught here.
        if (!slot)
            return {};
        // The request is a bare header, so its length field equals the header size.
        dgcp_write_header(slot->message, 2, { kProtocol, DGCP2_HEADER_SIZE, 0, opcode, DGCP_RESULT_REQUEST, 0, {} });
        EXPECT_EQ(dgcp2_client_send_request(client, slot), AUD_SUCCESS);
        return server.receive();
    }
    // Lets the server's datagrams arrive, then processes them.
    void process()
    {
        aud_socket_set set;
        aud_socket_set_add(&set, socket);
        // Up to 0.2 s of real time, cut short when a datagram arrives. With nothing sent it runs
        // out, and the processing that follows deals with timers alone.
        aud_utime_t wait { 0, 200'000 };
        aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
        // The client stores in next the clock time at which it wants to be called again.
        dgcp2_client_process(client, &next);
    }
    void connect()
    {
        std::vector<std::uint8_t> connect = request(DGCP_OPCODE_CONNECT);
        ASSERT_EQ(connect.size(), DGCP2_HEADER_SIZE);
        EXPECT_EQ(client->state, DGCP2_CONNECTING);
        server.send(dgcpAnswer(connect, DGCP_RESULT_RESPONSE));
        process();
        ASSERT_EQ(client->state, DGCP2_CONNECTED);
    }

    FakeLocalServer server;
    aud_env env {};
    aud_socket_t socket = AUD_SOCKET_INVALID;
    dgcp2_client* client = nullptr;
    Events events;
    aud_utime_t next {};
};

TEST_F(Dgcp2ClientFixture, AConnectAnsweredConnectsAndOneSlotServesOneRequest)
{
    make(false);
    connect();
    // Sending the connect raises the first event, for the step to CONNECTING. Its answer raises a
    // single event with two bits, the new state and the response.
    EXPECT_EQ(events.kinds, (std::vector<unsigned> { DGCP2_EVENT_STATE, DGCP2_EVENT_STATE | DGCP2_EVENT_RESPONSE }));
    dgcp2_slot* slot = nullptr;
    ASSERT_EQ(dgcp2_client_allocate_slot(client, &slot), AUD_SUCCESS);
    dgcp2_slot* second = nullptr;
    // The client has one slot, and it stays taken from the allocation until its request is
    // finished or refused.
    EXPECT_EQ(dgcp2_client_allocate_slot(client, &second), AUD_ERR_NOBUFS);
    dgcp_write_header(slot->message, 2, { kProtocol, DGCP2_HEADER_SIZE, 0, DGCP_OPCODE_CONNECT, 0, 0, {} });
    EXPECT_EQ(dgcp2_client_send_request(client, slot), AUD_ERR_INVALIDSTATE) << "a second connect";
    EXPECT_EQ(dgcp2_client_allocate_slot(client, &second), AUD_SUCCESS) << "the refused request freed the slot";
    EXPECT_EQ(dgcp2_client_allocate_slot(client, nullptr), AUD_ERR_INVALIDPARAMETER);

    dgcp2_client* slotless = dgcp2_client_new(&env, false, 2, false);
    ASSERT_NE(slotless, nullptr);
    EXPECT_EQ(dgcp2_client_allocate_slot(slotless, &second), AUD_ERR_NOTFOUND) << "a client made without a slot";
    dgcp2_client_delete(slotless);
}

TEST_F(Dgcp2ClientFixture, ALengthOneByteOffIsDroppedAndEventsPassOn)
{
    make(false);
    std::vector<std::uint8_t> connect = request(DGCP_OPCODE_CONNECT);
    std::vector<std::uint8_t> answer = dgcpAnswer(connect, DGCP_RESULT_RESPONSE, 4);
    // Bytes 2 and 3 hold the length. First it claims one byte more than arrived, then one byte
    // less, and neither datagram may change the state.
    aud_write_be16(answer.data() + 2, static_cast<std::uint16_t>(answer.size() + 1));
    server.send(answer);
    process();
    EXPECT_EQ(client->state, DGCP2_CONNECTING);
    aud_write_be16(answer.data() + 2, static_cast<std::uint16_t>(answer.size() - 1));
    server.send(answer);
    process();
    EXPECT_EQ(client->state, DGCP2_CONNECTING);
    // The correct answer to the same request is still accepted, so the dropped datagrams didn't
    // use the request up.
    server.send(dgcpAnswer(connect, DGCP_RESULT_RESPONSE));
    process();
    ASSERT_EQ(client->state, DGCP2_CONNECTED);
    std::vector<std::uint8_t> event = dgcpAnswer(connect, DGCP_RESULT_EVENT, 6);
    // Bytes 6 and 7 hold the opcode; this replaces the connect opcode copied from the request.
    // With the event result, the message is passed on without any request waiting for it.
    aud_write_be16(event.data() + 6, 0x0100);
    server.send(event);
    process();
    EXPECT_EQ(events.kinds.back(), DGCP2_EVENT_MESSAGE);
}

TEST_F(Dgcp2ClientFixture, KeepalivesGoOutEveryTenSecondsAndASilentServerIsLostAfterThirtyOne)
{
    make(false);
    connect();
    // From 1 s to 11 s, exactly when the first keepalive is due. The following one is then due at
    // 11 + 10 = 21 s.
    g_now += 10'000'000;
    process();
    std::vector<std::uint8_t> keepalive = server.receive();
    ASSERT_EQ(keepalive.size(), DGCP2_HEADER_SIZE);
    EXPECT_EQ(aud_read_be16(keepalive.data()), kProtocol);
    EXPECT_EQ(aud_read_be16(keepalive.data() + 6), DGCP_OPCODE_KEEPALIVE);
    EXPECT_EQ(next.tv_sec, 21) << "the next keepalive";
    std::size_t before = events.kinds.size();
    // Arrives at 11 s and counts as a sign of life, so the 31 s of silence start again from there.
    server.send(dgcpAnswer(keepalive, DGCP_RESULT_RESPONSE));
    process();
    EXPECT_EQ(events.kinds.size(), before) << "the keepalive's answer is no event";
    // The clock now reads 42.000001 s, one microsecond more than 31 s after the last datagram.
    g_now += 31'000'001;
    process();
    EXPECT_EQ(client->state, DGCP2_DISCONNECTED);
    EXPECT_EQ(events.kinds.back(), DGCP2_EVENT_STATE | DGCP2_EVENT_CLOSED);
    EXPECT_EQ(events.lastError, AUD_ERR_TIMEDOUT);
}

TEST_F(Dgcp2ClientFixture, OnAnEventLoopALateReceiveTimerDoesNotDisconnect)
{
    make(true);
    std::vector<std::uint8_t> connect = request(DGCP_OPCODE_CONNECT);
    server.send(dgcpAnswer(connect, DGCP_RESULT_RESPONSE));
    aud_utime_t wait { 0, 200'000 };
    for (int i = 0; i < 5 && client->state != DGCP2_CONNECTED; ++i)
        aud_loop_run_once(env.loop, &wait);
    ASSERT_EQ(client->state, DGCP2_CONNECTED);
    aud_utime_t none { 0, 0 };
    // The clock jumps from 1 s to 42 s, while the receive timer was due at 32 s. A timer that
    // fires this late shows that the loop was held up, not that the server was silent, so the
    // client stays connected.
    g_now += 41'000'000;
    aud_loop_run_once(env.loop, &none);
    EXPECT_EQ(client->state, DGCP2_CONNECTED) << "fired 10 s late";
    server.receive();
    // The late firing started a full period at 42 s. At 73 s the timer is on time, nothing has
    // arrived meanwhile, and the connection is given up.
    g_now += 31'000'000;
    aud_loop_run_once(env.loop, &none);
    EXPECT_EQ(client->state, DGCP2_DISCONNECTED) << "fired on time";
}

TEST(Dgcp, ResultsMapToTheStacksCodes)
{
    struct Case {
        std::uint16_t result;
        aud_error_t error;
    };
    // The last code has no mapping of its own and falls to the general system error; its name
    // below is a question mark for the same reason.
    for (Case c : { Case { 0x001, AUD_SUCCESS }, Case { 0x015, AUD_ERR_VERSION }, Case { 0x022, AUD_ERR_MSGSIZE },
             Case { 0x101, AUD_ERR_INVALIDDATA }, Case { 0x032, AUD_ERR_NOTSUPPORTED }, Case { 0x081, AUD_ERR_NOTCONN },
             Case { 0x082, AUD_ERR_NOBUFS }, Case { 0x102, AUD_ERR_INVALIDSTATE }, Case { 0x0F1, AUD_ERR_SYSTEM } })
        EXPECT_EQ(dgcp_result_to_error(c.result), c.error) << c.result;
    EXPECT_STREQ(dgcp_result_name(0x082), "Too many clients");
    EXPECT_STREQ(dgcp_result_name(0x0F1), "?");
}

} // namespace
