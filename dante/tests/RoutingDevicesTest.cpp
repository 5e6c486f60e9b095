/*
 * Checks the set that owns the request table, the shared socket and the timeouts for its devices,
 * first over loopback UDP and then through a played domain manager. In the UDP tests a request is
 * allocated, built and sent, receiveAtPeer reads it, answer turns it into a response, and pump
 * lets the set process it; the outcome lands in g_completions. receiveAtPeer must come before
 * answer, because it records the address to reply to. Time comes from a fake clock through g_now,
 * so timeouts are reached without waiting.
 */
#include "dante/tests/FakeClock.h"
#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/io/Socket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <string>
#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// The request pointer serves only to compare identities; its table entry may already be free when
// a test looks at it.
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
        // The start time is set before the fake clock is installed, so the environment and the set
        // never see a value left by an earlier test.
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
        // The device has no name; a known address is enough to open it here.
        config.haveAddresses = true;
        config.addresses[0] = { htonl(INADDR_LOOPBACK), aud_sockaddr_port(&peerAddress) };
        ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    }
    void TearDown() override
    {
        // A test may close the device itself and must then set the pointer to null, or it would be
        // closed twice.
        if (device)
            dr_device_close(device);
        EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        aud_socket_close(&peer);
        aud_env_release(env);
        // The clock source is taken back last, after everything that was created under the fake
        // clock is gone.
        aud_clock_set_source(nullptr);
    }

    // Performs the three steps of a send: take a table entry, build its packet, send it. The
    // returned pointer is an entry of the set's table and is not freed by the test.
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
        // The set's own address is learned only from a received datagram, and answer sends to it.
        setAddress = from;
        return data;
    }
    // The message is taken by value, so a test can answer the same request several times with
    // different results. A null socket stands for the expected peer.
    void answer(std::vector<std::uint8_t> message, std::uint16_t result, aud_socket_t from = nullptr)
    {
        // The response is the request itself with another result word, so its sequence number and
        // opcode match by construction.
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
        // Exactly one ready socket proves that a datagram had arrived, so a test that expects no
        // completion knows that the message was read and dropped.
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
    // The table holds 16 requests unless its capacity is changed, so this fills it.
    for (int i = 0; i < 16; ++i) {
        dr_request* request = nullptr;
        ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
        taken.push_back(request);
    }
    dr_request* extra = nullptr;
    EXPECT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_ERR_NOBUFS);
    // The capacity can't be changed while requests are in use, since callers hold pointers to the
    // entries.
    EXPECT_EQ(dr_devices_set_request_capacity(devices, 32), AUD_ERR_INVALIDSTATE);

    ASSERT_EQ(dr_devices_complete_request(devices, taken[3], AUD_SUCCESS), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_cancel_request(devices, taken[7]), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_SUCCESS);
    // Entry 15 was taken last, so the search wraps to the start and finds 3 before 7.
    EXPECT_EQ(extra, taken[3]);
    // Now 0 and 7 are free and 3 was taken last, so the search starts at 4 and reaches 7 first.
    ASSERT_EQ(dr_devices_cancel_request(devices, taken[0]), AUD_SUCCESS);
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &extra), AUD_SUCCESS);
    EXPECT_EQ(extra, taken[7]) << "the slot after the last taken, not the lowest free one";
    // Of the three entries freed, only the completed one ran its callback; cancelling is silent.
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(dr_devices_cancel_request(devices, nullptr), AUD_ERR_INVALIDPARAMETER);
}

TEST_F(RoutingDevicesTest, PendingResultReplacesTheGivenOne)
{
    dr_request* request = nullptr;
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
    // A result stored on the request beforehand wins over the one passed on completion, so the
    // callback gets AUD_ERR_RANGE despite AUD_SUCCESS below.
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

    // A result word of 0 marks a request, not a response, so the set ignores it even though the
    // sequence number matches.
    answer(sent, 0);
    pump();
    std::vector<std::uint8_t> stranger = sent;
    // The cast keeps the changed number within 16 bits if the sequence is at its maximum.
    aud_write_be16(stranger.data() + DR_OFFSET_SEQUENCE, static_cast<std::uint16_t>(request->sequence + 1));
    answer(stranger, DR_RESULT_SUCCESS);
    pump();
    // Neither message may end the pending request; the proper answer below still finds it.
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
    // This socket is never bound, so the system gives it a port of its own when it sends,
    // different from the peer's.
    ASSERT_EQ(aud_socket_create_udp(&foreign), AUD_SUCCESS);
    answer(sent, DR_RESULT_SUCCESS, foreign);
    pump();
    aud_socket_close(&foreign);
    ASSERT_EQ(g_completions.size(), 1u);
    // The request ends at once instead of running into its timeout. It and the device carry
    // different codes: AUD_ERR_ADDRNOTAVAIL here, AUD_ERR_INVALIDDATA as the state's result.
    EXPECT_EQ(g_completions[0].result, AUD_ERR_ADDRNOTAVAIL);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(device->stateResult, AUD_ERR_INVALIDDATA);
}

TEST_F(RoutingDevicesTest, LostResponseTimesOutAndFreesTheSlot)
{
    dr_request* request = sendQuery();
    receiveAtPeer();
    aud_utime_t deadline {};
    // While a request is pending, the set can name the time by which it wants to be called again;
    // once none is left, it reports no deadline.
    ASSERT_TRUE(dr_devices_next_deadline(devices, &deadline));

    // One microsecond short of the limit nothing may happen; the next microsecond reaches it
    // exactly.
    g_now += DR_REQUEST_TIMEOUT_MICROSECONDS - 1;
    // Without a socket set, the call still checks the timeouts.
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
    // The sequence is a 16-bit counter, so 0xFFFF is followed by 0.
    EXPECT_EQ(second->sequence, 0);
    // Both pending entries now carry 0xFFFF, so one answer matches two requests.
    second->sequence = first->sequence;
    std::vector<std::uint8_t> sent = receiveAtPeer();
    answer(sent, DR_RESULT_SUCCESS);
    pump();
    ASSERT_EQ(g_completions.size(), 1u);
    // Entries are searched in table order, so the one at the lower address is completed. The other
    // stays pending until TearDown closes the device, which drops it.
    EXPECT_EQ(g_completions[0].request, std::min(first, second));
}

TEST_F(RoutingDevicesTest, DeviceWithoutAddressSendsNothingAndOpenDeviceKeepsTheSet)
{
    device->addresses[0].valid = false;
    dr_request* request = nullptr;
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
    ASSERT_TRUE(dr_build_request(dr_devices_get_request_packet(devices, request), device->version, 0, DR_OP_DEVICE_INFO));
    EXPECT_EQ(dr_device_send_request(device, request), AUD_ERR_INVALIDSTATE);
    // The set can't be deleted while one of its devices is open; it stays usable after the
    // refusal.
    EXPECT_EQ(dr_devices_delete(devices), AUD_ERR_INVALIDSTATE);

    dr_device_close(device);
    device = nullptr;
    EXPECT_EQ(devices->inUse, 0u) << "closing drops the device's requests";
    // Requests dropped by closing the device end without a callback, so whoever waits for one has
    // to allow for that.
    EXPECT_TRUE(g_completions.empty());
}

// A request leaves for every address the device has, not only the first that takes it.
TEST_F(RoutingDevicesTest, RequestGoesToEveryAddress)
{
    aud_socket_t second = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&second), AUD_SUCCESS);
    aud_sockaddr_in any {};
    aud_sockaddr_from_address(&any, htonl(INADDR_LOOPBACK), 0);
    ASSERT_EQ(aud_socket_bind(second, &any), AUD_SUCCESS);
    // The addresses are passed straight to the set's send function, so the device's own address
    // list is not involved.
    aud_sockaddr_in addresses[2] { peerAddress, {} };
    ASSERT_EQ(aud_socket_local_address(second, &addresses[1]), AUD_SUCCESS);
    dr_request* request = nullptr;
    ASSERT_EQ(dr_devices_allocate_request(devices, device, recordCompletion, &request), AUD_SUCCESS);
    ASSERT_TRUE(dr_build_request(dr_devices_get_request_packet(devices, request), device->version, 0, DR_OP_DEVICE_INFO));
    ASSERT_EQ(dr_devices_send_request(devices, request, addresses, 2), AUD_SUCCESS);
    // Without a body the packet is just the header.
    EXPECT_EQ(receiveAtPeer().size(), DR_HEADER_SIZE);
    std::uint8_t data[DR_PACKET_MAX];
    std::size_t size = 0;
    aud_sockaddr_in from {};
    EXPECT_EQ(aud_socket_recvfrom(second, data, sizeof data, &from, &size), AUD_SUCCESS);
    EXPECT_EQ(size, DR_HEADER_SIZE);
    aud_socket_close(&second);
}

TEST_F(RoutingDevicesTest, DomainChangeEndsEveryOpenDevice)
{
    // Even a device opened by address in a set without a domain source goes to ERROR.
    EXPECT_EQ(dr_devices_domain_event(devices, 0), AUD_SUCCESS);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(device->stateResult, AUD_ERR_POLICY);
}

TEST(RoutingDeviceOpen, DomainModeDecidesWhatAnOpenNeeds)
{
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
    // The domain source is a plain function, so the identity it reports lives outside the test.
    static std::uint8_t identity[DR_DOMAIN_ID_SIZE];
    // A static array keeps its contents when the test is repeated in one process, so it is filled
    // anew.
    std::fill(identity, identity + DR_DOMAIN_ID_SIZE, 0);
    dr_domain_source source {};
    source.identity
        = [](void*, std::uint8_t out[DR_DOMAIN_ID_SIZE]) { std::copy(identity, identity + DR_DOMAIN_ID_SIZE, out); };
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(env, &source, &devices), AUD_SUCCESS);
    dr_device_config config {};
    config.haveAddresses = true;
    config.addresses[0] = { htonl(INADDR_LOOPBACK), 0 };
    dr_device* device = nullptr;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_ERR_INVALIDSTATE) << "domain unknown";
    // The configuration is unchanged from the call above; only the identity differs, and with it
    // the reason for the refusal.
    identity[0] = 1;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_ERR_INVALIDPARAMETER) << "managed domain";
    std::fill(identity, identity + DR_DOMAIN_ID_SIZE, 0xFF);
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    // A given address needs no lookup, so the device is RESOLVED as soon as it is opened.
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);
    // Port 0 in the configuration is replaced by the default port.
    EXPECT_EQ(aud_sockaddr_port(&device->addresses[0].address), DR_DEFAULT_PORT);
    // With neither a name nor an address there is nothing to reach the device by.
    config = {};
    dr_device* unnamed = nullptr;
    EXPECT_EQ(dr_device_open_with_config(devices, &config, &unnamed), AUD_ERR_INVALIDPARAMETER);
    dr_device_close(device);
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    aud_env_release(env);
}

namespace {

// A domain manager's channel played by the test: a managed domain, connected or not;
// lookups and tunnelled requests are recorded.
struct FakeDomain {
    struct Sent {
        std::uint32_t device;
        std::uint16_t request;
        std::vector<std::uint8_t> data;
    };
    bool up = false;
    std::vector<std::string> lookups;
    std::vector<std::uint32_t> cancelled;
    std::vector<Sent> sent;

    // The callbacks reach this object through the context pointer, so it must outlive the device
    // set and must not be moved.
    dr_domain_source source()
    {
        dr_domain_source source {};
        source.context = this;
        source.identity = [](void*, std::uint8_t out[DR_DOMAIN_ID_SIZE]) { std::fill(out, out + DR_DOMAIN_ID_SIZE, 1); };
        source.connected = [](void* context) { return static_cast<FakeDomain*>(context)->up; };
        source.lookup = [](void* context, dr_device*, const char* name, const char* type,
                            std::uint32_t* id) -> aud_error_t {
            auto* self = static_cast<FakeDomain*>(context);
            // The id handed out is the number of lookups so far: 1 for the first, 2 for the
            // second. The cancellation check relies on it.
            self->lookups.push_back(std::string(name) + " " + type);
            *id = static_cast<std::uint32_t>(self->lookups.size());
            return AUD_SUCCESS;
        };
        source.cancelLookup = [](void* context, std::uint32_t id) {
            static_cast<FakeDomain*>(context)->cancelled.push_back(id);
        };
        source.send = [](void* context, std::uint32_t device, std::uint16_t request, const std::uint8_t* data,
                          std::size_t size) -> aud_error_t {
            // The bytes are copied, so the test can build an answer from them after the call has
            // returned.
            static_cast<FakeDomain*>(context)->sent.push_back({ device, request, { data, data + size } });
            return AUD_SUCCESS;
        };
        return source;
    }
};

} // namespace

// Managed domain: the lookup waits for the domain manager's connection; the device found
// is reached through it, and its transport failures complete the requests.
TEST(RoutingDeviceDomain, DeviceFoundThroughTheDomainManager)
{
    // This test has no fixture, so it empties the shared list itself.
    g_completions.clear();
    aud_env* env = nullptr;
    ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
    FakeDomain domain;
    dr_domain_source source = domain.source();
    dr_devices* devices = nullptr;
    ASSERT_EQ(dr_devices_new(env, &source, &devices), AUD_SUCCESS);
    dr_device_config config {};
    config.name = "Amp";
    dr_device* device = nullptr;
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
    // The open succeeds without a connection, but no lookup has been started yet.
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVING);
    EXPECT_TRUE(domain.lookups.empty());

    domain.up = true;
    // Raising the flag alone does nothing; the set asks for the connection state when it is told
    // of the event, and then starts the waiting lookup.
    ASSERT_EQ(dr_devices_domain_event(devices, 2), AUD_SUCCESS);
    ASSERT_EQ(domain.lookups, std::vector<std::string> { "Amp _netaudio-arc._udp" });
    // Each entry starts with its length: 0x10 for 16 characters, 0x11 for 17. The literals are
    // split because the 'a' after \x10 would otherwise be read as another hex digit.
    const std::uint8_t txt[] = "\x10"
                               "arcp_vers=2.7.41"
                               "\x11"
                               "router_vers=4.1.2";
    // The value 77 is the id under which the device is reached from now on. The length leaves out
    // the literal's terminator, which is no part of the record.
    dr_device_domain_lookup_done(device, false, 0, 77, txt, sizeof txt - 1);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_RESOLVED);

    dr_request* query = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, recordCompletion, &query), AUD_SUCCESS);
    EXPECT_EQ(dr_packet_capacity(&query->packet), DR_DOMAIN_MESSAGE_MAX) << "a tunnelled request fits the channel";
    ASSERT_EQ(domain.sent.size(), 1u);
    EXPECT_EQ(domain.sent[0].device, 77u);
    EXPECT_EQ(domain.sent[0].request, 1);
    // No device info (result 15, 10 bytes): ACTIVE without channels.
    std::vector<std::uint8_t> answer = domain.sent[0].data;
    // Only the request's header is kept, so the sequence number and opcode match; the length word
    // must then be corrected to the shorter size.
    answer.resize(DR_HEADER_SIZE);
    aud_write_be16(answer.data() + DR_OFFSET_LENGTH, DR_HEADER_SIZE);
    aud_write_be16(answer.data() + DR_OFFSET_RESULT, 15);
    dr_devices_process_domain_message(devices, answer.data(), answer.size());
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ACTIVE);

    ASSERT_EQ(dr_device_query_capabilities(device, recordCompletion, &query), AUD_SUCCESS);
    // The error is matched by the request number passed to send, not by a packet. Code 6 completes
    // the request with AUD_ERR_POLICY.
    EXPECT_EQ(dr_devices_process_domain_error(devices, domain.sent.back().request, 6), AUD_SUCCESS);
    EXPECT_EQ(g_completions.back().result, AUD_ERR_POLICY);
    // No pending request has the number 999.
    EXPECT_EQ(dr_devices_process_domain_error(devices, 999, 6), AUD_ERR_INVALIDPARAMETER);

    // A second device: its lookup is cancelled when the connection goes, and a failed
    // lookup puts it into ERROR.
    config.name = "Gone";
    dr_device* gone = nullptr;
    // The connection is already up, so this open starts its lookup at once and gets id 2.
    ASSERT_EQ(dr_device_open_with_config(devices, &config, &gone), AUD_SUCCESS);
    domain.up = false;
    ASSERT_EQ(dr_devices_domain_event(devices, 2), AUD_SUCCESS);
    // Only the unfinished lookup is cancelled; the one for "Amp" had already been answered.
    EXPECT_EQ(domain.cancelled, std::vector<std::uint32_t> { 2 });
    dr_device_domain_lookup_done(gone, true, 5, 0, nullptr, 0);
    EXPECT_EQ(dr_device_get_state(gone), DR_DEVICE_STATE_ERROR);
    EXPECT_EQ(gone->stateResult, AUD_ERR_INVALIDDATA);
    EXPECT_STREQ(gone->stateText, "Lookup Failure");

    dr_device_close(gone);
    dr_device_close(device);
    EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
    aud_env_release(env);
}

// A tunnelled answer for a device reached directly is refused.
TEST_F(RoutingDevicesTest, DomainAnswerForADirectDeviceIsAnError)
{
    dr_request* query = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, recordCompletion, &query), AUD_SUCCESS);
    EXPECT_EQ(dr_packet_capacity(&query->packet), DR_PACKET_MAX) << "ad hoc: a full packet";
    std::vector<std::uint8_t> answer(DR_HEADER_SIZE);
    aud_write_be16(answer.data() + DR_OFFSET_LENGTH, DR_HEADER_SIZE);
    // The matching sequence number leads the message to the pending request. It is still refused,
    // because this device was opened by address and has none in the domain.
    aud_write_be16(answer.data() + DR_OFFSET_SEQUENCE, query->sequence);
    aud_write_be16(answer.data() + DR_OFFSET_RESULT, 1);
    dr_devices_process_domain_message(devices, answer.data(), answer.size());
    EXPECT_EQ(g_completions.back().result, AUD_ERR_ADDRNOTAVAIL);
    EXPECT_STREQ(device->stateText, "Device domain address not set");
}
