#include "dante/stack/ArcpMessage.h"
#include "dante/stack/ArcpPacket.h"
#include "dante/stack/Bytes.h"
#include "dante/stack/Clock.h"
#include "dante/stack/Environment.h"
#include "dante/stack/RoutingDevice.h"
#include "dante/stack/RoutingDevices.h"
#include "dante/stack/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <vector>

using namespace dante;

namespace {

std::int64_t g_now = 0;
std::int64_t fakeNow()
{
    return g_now;
}
constexpr aud_clock_source kFakeClock { fakeNow, fakeNow };

struct Completion {
    dr_request* request;
    aud_error_t result;
};
std::vector<Completion> g_completions;
void recordCompletion(dr_device*, dr_request* request, aud_error_t result)
{
    g_completions.push_back({ request, result });
}

// A set with one device at a local UDP socket that plays the device.
class RoutingDevicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_now = 1'000'000'000;
        g_completions.clear();
        aud_clock_set_source(&kFakeClock);
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
        ASSERT_EQ(aud_socket_create_udp(&peer), AUD_SUCCESS);
        aud_sockaddr_in any {};
        aud_sockaddr_from_address(&any, htonl(INADDR_LOOPBACK), 0);
        ASSERT_EQ(aud_socket_bind(peer, &any), AUD_SUCCESS);
        ASSERT_EQ(aud_socket_local_address(peer, &peerAddress), AUD_SUCCESS);
        dr_device_config config {};
        config.haveAddresses = true;
        config.addresses[0] = { htonl(INADDR_LOOPBACK), aud_sockaddr_port(&peerAddress) };
        ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    }
    void TearDown() override
    {
        if (device)
            dr_device_close(device);
        EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        aud_socket_close(&peer);
        aud_env_release(env);
        aud_clock_set_source(nullptr);
    }

    dr_request* sendQuery(std::uint16_t opcode = DR_OP_DEVICE_INFO)
    {
        dr_request* request = nullptr;
        EXPECT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
        dr_packet* packet = dr_devices_get_request_packet(devices, request);
        EXPECT_TRUE(dr_build_request(packet, device->version, 0, opcode));
        EXPECT_EQ(dr_device_send_request(device, request), AUD_SUCCESS);
        return request;
    }
    // The request as the peer receives it.
    std::vector<std::uint8_t> receiveAtPeer()
    {
        std::vector<std::uint8_t> data(DR_PACKET_MAX);
        std::size_t size = 0;
        aud_sockaddr_in from {};
        EXPECT_EQ(aud_socket_recvfrom(peer, data.data(), data.size(), &from, &size), AUD_SUCCESS);
        data.resize(size);
        setAddress = from;
        return data;
    }
    void answer(std::vector<std::uint8_t> message, std::uint16_t result, aud_socket_t from = nullptr)
    {
        aud_write_be16(message.data() + DR_OFFSET_RESULT, result);
        ASSERT_EQ(aud_socket_sendto(from ? from : peer, message.data(), message.size(), &setAddress, nullptr), AUD_SUCCESS);
    }
    // One blocking pass over the set's socket.
    void pump()
    {
        aud_socket_set sockets;
        ASSERT_EQ(dr_devices_get_sockets(devices, &sockets), AUD_SUCCESS);
        aud_utime_t wait { 1, 0 };
        int ready = 0;
        ASSERT_EQ(aud_socket_set_wait(&sockets, nullptr, nullptr, &wait, &ready), AUD_SUCCESS);
        ASSERT_EQ(ready, 1);
        ASSERT_EQ(dr_devices_process(devices, &sockets), AUD_SUCCESS);
    }

    aud_env* env = nullptr;
    dr_devices* devices = nullptr;
    dr_device* device = nullptr;
    aud_socket_t peer = AUD_SOCKET_INVALID;
    aud_sockaddr_in peerAddress {};
    aud_sockaddr_in setAddress {};
};

} // namespace

TEST_F(RoutingDevicesTest, FullTableRefusesAndSearchGoesOnAfterTheLastTaken)
{
    std::vector<dr_request*> taken;
    for (int i = 0; i < 16; ++i) {
        dr_request* request = nullptr;
        ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
        taken.push_back(request);
    }
    dr_request* extra = nullptr;
    EXPECT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_ERR_NOBUFS);
    EXPECT_EQ(dr_devices_set_request_capacity(devices, 32), AUD_ERR_INVALIDSTATE);

    ASSERT_EQ(dr_devices_complete_request(devices, taken[3], AUD_SUCCESS), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_cancel_request(devices, taken[7]), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_SUCCESS);
    EXPECT_EQ(extra, taken[3]);
    ASSERT_EQ(dr_devices_cancel_request(devices, taken[0]), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_SUCCESS);
    EXPECT_EQ(extra, taken[7]) << "the slot after the last taken, not the lowest free one";
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(dr_devices_cancel_request(devices, nullptr), AUD_ERR_INVALIDPARAMETER);
}

TEST_F(RoutingDevicesTest, PendingResultReplacesTheGivenOne)
{
    dr_request* request = nullptr;
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_set_request_result(devices, request, AUD_ERR_RANGE), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_complete_request(devices, request, AUD_SUCCESS), AUD_SUCCESS);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, AUD_ERR_RANGE);
}

TEST_F(RoutingDevicesTest, ResponseCompletesItsRequestAndRequestsOrStrangersAreDropped)
{
    dr_request* request = sendQuery(DR_OP_RX_UNSUBSCRIBE);
    std::vector<std::uint8_t> sent = receiveAtPeer();
    EXPECT_EQ(aud_read_be16(sent.data() + DR_OFFSET_OPCODE), DR_OP_RX_UNSUBSCRIBE);

    answer(sent, 0);
    pump();
    std::vector<std::uint8_t> stranger = sent;
    aud_write_be16(stranger.data() + DR_OFFSET_SEQUENCE, static_cast<std::uint16_t>(request->sequence + 1));
    answer(stranger, DR_RESULT_SUCCESS);
    pump();
    EXPECT_TRUE(g_completions.empty());

    answer(sent, DR_RESULT_SUCCESS);
    pump();
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].request, request);
    EXPECT_EQ(g_completions[0].result, AUD_SUCCESS);
    EXPECT_EQ(devices->inUse, 0u);
}

TEST_F(RoutingDevicesTest, ResponseFromAForeignPortPutsTheDeviceInError)
{
    sendQuery();
    std::vector<std::uint8_t> sent = receiveAtPeer();
    aud_socket_t foreign = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&foreign), AUD_SUCCESS);
    answer(sent, DR_RESULT_SUCCESS, foreign);
    pump();
    aud_socket_close(&foreign);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, AUD_ERR_ADDRNOTAVAIL);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(device->stateResult, AUD_ERR_INVALIDDATA);
}

TEST_F(RoutingDevicesTest, LostResponseTimesOutAndFreesTheSlot)
{
    dr_request* request = sendQuery();
    receiveAtPeer();
    aud_utime_t deadline {};
    ASSERT_TRUE(dr_devices_next_deadline(devices, &deadline));

    g_now += DR_REQUEST_TIMEOUT_MICROSECONDS - 1;
    ASSERT_EQ(dr_devices_process(devices, nullptr), AUD_SUCCESS);
    EXPECT_TRUE(g_completions.empty());
    g_now += 1;
    ASSERT_EQ(dr_devices_process(devices, nullptr), AUD_SUCCESS);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].request, request);
    EXPECT_EQ(g_completions[0].result, AUD_ERR_TIMEDOUT);
    EXPECT_EQ(devices->inUse, 0u);
    EXPECT_FALSE(dr_devices_next_deadline(devices, &deadline));
}

TEST_F(RoutingDevicesTest, SequenceNumbersWrapAndTheFirstMatchingEntryWins)
{
    devices->sequence = 0xFFFF;
    dr_request* first = sendQuery();
    dr_request* second = sendQuery();
    EXPECT_EQ(first->sequence, 0xFFFF);
    EXPECT_EQ(second->sequence, 0);
    second->sequence = first->sequence;
    std::vector<std::uint8_t> sent = receiveAtPeer();
    answer(sent, DR_RESULT_SUCCESS);
    pump();
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].request, std::min(first, second));
}

TEST_F(RoutingDevicesTest, DeviceWithoutAddressSendsNothingAndOpenDeviceKeepsTheSet)
{
    device->addresses[0].valid = false;
    dr_request* request = nullptr;
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
    ASSERT_TRUE(dr_build_request(dr_devices_get_request_packet(devices, request), device->version, 0, DR_OP_DEVICE_INFO));
    EXPECT_EQ(dr_device_send_request(device, request), AUD_ERR_INVALIDSTATE);
    EXPECT_EQ(dr_devices_delete(devices), AUD_ERR_INVALIDSTATE);

    dr_device_close(device);
    device = nullptr;
    EXPECT_EQ(devices->inUse, 0u) << "closing drops the device's requests";
    EXPECT_TRUE(g_completions.empty());
}

TEST_F(RoutingDevicesTest, DomainChangeEndsEveryOpenDevice)
{
    EXPECT_EQ(dr_devices_domain_event(devices, 0), AUD_SUCCESS);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(device->stateResult, AUD_ERR_POLICY);
}

TEST(RoutingDeviceOpen, DomainModeDecidesWhatAnOpenNeeds)
{
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
    static std::uint8_t identity[DR_DOMAIN_ID_SIZE];
    dr_domain_source source { nullptr, [](void*, std::uint8_t out[DR_DOMAIN_ID_SIZE]) {
                                 std::copy(identity, identity + DR_DOMAIN_ID_SIZE, out);
                             } };
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(env, &source, &devices), AUD_SUCCESS);
    dr_device_config config {};
    config.haveAddresses = true;
    config.addresses[0] = { htonl(INADDR_LOOPBACK), 0 };
    dr_device* device = nullptr;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_ERR_INVALIDSTATE) << "domain unknown";
    identity[0] = 1;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_ERR_INVALIDPARAMETER) << "managed domain";
    std::fill(identity, identity + DR_DOMAIN_ID_SIZE, 0xFF);
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
    EXPECT_EQ(aud_sockaddr_port(&device->addresses[0].address), DR_DEFAULT_PORT);
    config = {};
    dr_device* unnamed = nullptr;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &unnamed), AUD_ERR_INVALIDPARAMETER);
    dr_device_close(device);
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    aud_env_release(env);
}
