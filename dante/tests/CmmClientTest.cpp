// The CMM client against a fake service on loopback, with the golden bodies.
#include "dante/stack/control/CmmClient.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/FakeClock.h"
#include "dante/tests/FakeLocalServer.h"
#include "dante/tests/GoldenHex.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

struct Changes {
    std::vector<unsigned> flags;
    aud_error_t lastError = AUD_SUCCESS;
};

void recordChange(cmm_client*, unsigned flags, aud_error_t error, void* context)
{
    auto* changes = static_cast<Changes*>(context);
    changes->flags.push_back(flags);
    changes->lastError = error;
}

std::vector<std::uint8_t> cmmMessage(const std::vector<std::uint8_t>& request, std::uint16_t opcode,
    std::uint16_t result, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> message(DGCP2_HEADER_SIZE, 0);
    message.insert(message.end(), body.begin(), body.end());
    dgcp_header header {};
    if (!request.empty())
        dgcp_read_header(request.data(), request.size(), 2, &header);
    header.protocol = CMM_PROTOCOL;
    header.length = static_cast<std::uint16_t>(message.size());
    header.opcode = opcode;
    header.result = result;
    dgcp_write_header(message.data(), 2, header);
    return message;
}

class CmmClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 1'000'000;
        aud_clock_set_source(&kFakeClock);
        client = cmm_client_new(&env);
        ASSERT_NE(client, nullptr);
        cmm_client_set_port(client, aud_sockaddr_port(&server.address()));
        cmm_client_set_callback(client, recordChange, &changes);
        ASSERT_EQ(cmm_client_init(client, "ZCmmClient"), AUD_SUCCESS);
    }
    void TearDown() override
    {
        cmm_client_delete(client);
        aud_clock_set_source(nullptr);
    }
    void process()
    {
        aud_socket_set set;
        aud_socket_set_add(&set, cmm_client_socket(client));
        aud_utime_t wait { 0, 200'000 };
        aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
        cmm_client_process(client, nullptr);
    }
    void open()
    {
        ASSERT_EQ(cmm_client_open(client), AUD_SUCCESS);
        std::vector<std::uint8_t> request = server.receive();
        ASSERT_GE(request.size(), DGCP2_HEADER_SIZE);
        EXPECT_EQ(aud_read_be16(request.data() + 6), DGCP_OPCODE_CONNECT);
        server.send(cmmMessage(request, DGCP_OPCODE_CONNECT, DGCP_RESULT_RESPONSE, {}));
        process();
        ASSERT_EQ(client->connectionState, 2);
    }
    void event(std::uint16_t opcode, const std::vector<std::uint8_t>& body)
    {
        server.send(cmmMessage({}, opcode, DGCP_RESULT_EVENT, body));
        process();
    }

    FakeLocalServer server;
    aud_env env {};
    cmm_client* client = nullptr;
    Changes changes;
};

TEST_F(CmmClientFixture, OptionsAndStateArriveAsChangesOnlyWhenTheyChange)
{
    open();
    EXPECT_TRUE(changes.flags.back() & CMM_CHANGE_CONNECTION);
    EXPECT_TRUE(changes.flags.back() & CMM_CHANGE_REQUEST_FINISHED);
    std::vector<std::uint8_t> options = readGoldenHex(cmmGolden("cmm-options.hex"));
    event(CMM_OPCODE_OPTIONS, options);
    EXPECT_EQ(changes.flags.back(), CMM_CHANGE_OPTIONS);
    ASSERT_NE(cmm_client_options(client), nullptr);
    EXPECT_EQ(cmm_client_options(client)->count, 2u);
    std::size_t before = changes.flags.size();
    event(CMM_OPCODE_OPTIONS, options);
    EXPECT_EQ(changes.flags.size(), before) << "unchanged options raise nothing";

    std::vector<std::uint8_t> state = readGoldenHex(cmmGolden("cmm-state.hex"));
    auto pid = static_cast<std::uint32_t>(getpid());
    aud_write_be16(state.data() + 90, static_cast<std::uint16_t>(pid >> 16));
    aud_write_be16(state.data() + 92, static_cast<std::uint16_t>(pid));
    event(CMM_OPCODE_STATE, state);
    EXPECT_EQ(changes.flags.back(), CMM_CHANGE_STATE | CMM_CHANGE_CURRENT_INTERFACE);
    EXPECT_EQ(cmm_client_state(client)->value, CMM_STATUS_READY);
}

TEST_F(CmmClientFixture, ASetConfigAnsweredWithoutAReadableBodyStillFinishes)
{
    open();
    event(CMM_OPCODE_OPTIONS, readGoldenHex(cmmGolden("cmm-options.hex")));
    cmm_config_request request;
    cmm_config_request_clear(&request);
    EXPECT_EQ(cmm_config_request_add(&request, client, 0x00010002, 7), AUD_SUCCESS);
    EXPECT_EQ(cmm_config_request_add(&request, client, 0x00010009, 7), AUD_ERR_NOTFOUND);
    EXPECT_EQ(cmm_config_request_add(&request, client, 0x00010003, 8), AUD_SUCCESS);
    EXPECT_EQ(cmm_config_request_add_empty(&request), AUD_ERR_INVALIDPARAMETER) << "a third interface";
    ASSERT_EQ(cmm_client_set_system_config(client, &request), AUD_SUCCESS);
    EXPECT_EQ(cmm_client_set_system_config(client, &request), AUD_ERR_INVALIDSTATE) << "one pending";
    std::vector<std::uint8_t> sent = server.receive();
    ASSERT_GT(sent.size(), DGCP2_HEADER_SIZE);
    EXPECT_EQ(aud_read_be16(sent.data() + 6), CMM_OPCODE_SET_CONFIG);
    cmm_interface_config config;
    ASSERT_EQ(cmm_read_interface_config(sent.data() + DGCP2_HEADER_SIZE, sent.size() - DGCP2_HEADER_SIZE,
                  aud_read_be16(sent.data() + DGCP2_HEADER_SIZE + 4), &config),
        AUD_SUCCESS);
    EXPECT_EQ(config.count, 2u);
    EXPECT_EQ(config.interfaces[1].keyNumber, 8);

    server.send(cmmMessage(sent, CMM_OPCODE_SET_CONFIG, 0x101, { 0x00, 0x09 }));
    process();
    EXPECT_TRUE(changes.flags.back() & CMM_CHANGE_REQUEST_FINISHED);
    EXPECT_EQ(changes.lastError, AUD_ERR_INVALIDDATA);
    EXPECT_EQ(client->pending, nullptr);
}

TEST_F(CmmClientFixture, AServerSilentForThirtyOneSecondsClosesTheConnection)
{
    open();
    event(CMM_OPCODE_OPTIONS, readGoldenHex(cmmGolden("cmm-options.hex")));
    g_now += 10'000'000;
    process();
    EXPECT_EQ(aud_read_be16(server.receive().data() + 6), DGCP_OPCODE_KEEPALIVE);
    g_now += 31'000'000;
    process();
    EXPECT_EQ(client->connectionState, 0);
    EXPECT_EQ(cmm_client_options(client), nullptr);
    EXPECT_TRUE(changes.flags.back() & CMM_CHANGE_OPTIONS);
}

} // namespace
