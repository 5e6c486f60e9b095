/*
 * Plays a routing device on a loopback UDP socket and checks how the client's device object
 * queries it, stores its answers and reacts to contradictions. A test starts a query or update,
 * reads the resulting datagram with nextRequest and answers it with respond, which also lets the
 * device set process the answer, so callbacks have run by the time it returns. The two must
 * alternate, because respond takes the sequence number, opcode and return address from the last
 * request read. Completion results collect in g_results and change flags in s_changes. The body
 * builders write offsets counted from the start of the packet, so they add the header size to
 * positions in the body.
 */
#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/routing/RoutingChannel.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/io/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <tuple>
#include <vector>

using namespace dante;

namespace {

// The completion callback has no context argument, so results go to file scope. SetUp and the end
// of activate empty the list.
std::vector<aud_error_t> g_results;
void recordResult(dr_device*, dr_request*, aud_error_t result)
{
    // Appending, not overwriting, lets a comparison with a one-element vector also prove that the
    // callback ran exactly once.
    g_results.push_back(result);
}

using Bytes = std::vector<std::uint8_t>;

// Writes a big-endian word and grows the buffer with zeros when it is too short. With at equal to
// the current size it appends: at 4 in a 4-byte buffer gives 6 bytes.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    if (bytes.size() < at + 2)
        bytes.resize(at + 2);
    aud_write_be16(bytes.data() + at, value);
}

// A device played over a local UDP socket: each step reads one request and answers it.
class RoutingDeviceTest : public testing::Test {
protected:
    // Some tests also call this by hand, after TearDown, to get a fresh device for each case. The
    // peer is bound before the device is opened because its port goes into the configuration.
    void SetUp() override
    {
        g_results.clear();
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_new(env, nullptr, &devices), AUD_SUCCESS);
        ASSERT_EQ(aud_socket_create_udp(&peer), AUD_SUCCESS);
        aud_sockaddr_in any {};
        // Port 0 lets the system choose a free port, which is read back below for the device's
        // configuration.
        aud_sockaddr_from_address(&any, htonl(INADDR_LOOPBACK), 0);
        ASSERT_EQ(aud_socket_bind(peer, &any), AUD_SUCCESS);
        aud_sockaddr_in local {};
        ASSERT_EQ(aud_socket_local_address(peer, &local), AUD_SUCCESS);
        dr_device_config config {};
        config.name = "Stage-Box";
        config.haveAddresses = true;
        config.addresses[0] = { htonl(INADDR_LOOPBACK), aud_sockaddr_port(&local) };
        ASSERT_EQ(dr_device_open_with_config(devices, &config, &device), AUD_SUCCESS);
        // Set after the open, so changes made while opening are not recorded. The lambda captures
        // nothing and therefore collects into a static member.
        dr_device_set_changed_callback(device, [](dr_device*, unsigned changes) { s_changes |= changes; });
    }
    void TearDown() override
    {
        // The device goes first, because a set with an open device refuses to be deleted; the
        // environment that the set was made from goes last.
        dr_device_close(device);
        EXPECT_EQ(dr_devices_delete(devices), AUD_SUCCESS);
        aud_socket_close(&peer);
        aud_env_release(env);
    }
    // Reads the next request; answers its opcode.
    std::uint16_t nextRequest()
    {
        // The buffer is widened to the largest packet for the receive and cut to the datagram's
        // length afterwards, so request.size() tells later code where the request ends.
        request.assign(DR_PACKET_MAX, 0);
        std::size_t size = 0;
        // The sender's address is kept in from for respond. EXPECT is used because gtest's ASSERT
        // macros can't be used in a function that returns a value.
        EXPECT_EQ(aud_socket_recvfrom(peer, request.data(), request.size(), &from, &size), AUD_SUCCESS);
        request.resize(size);
        // A datagram shorter than a header yields 0, which then fails the caller's comparison with
        // the expected opcode.
        return size >= DR_HEADER_SIZE ? aud_read_be16(request.data() + DR_OFFSET_OPCODE) : 0;
    }
    // Answers the last request with a body (from byte 10) and a result word, then lets the set read it.
    void respond(std::uint16_t result, Bytes body = {}, std::uint16_t version = DR_VERSION_MAX)
    {
        Bytes message(DR_HEADER_SIZE);
        put16(message, 0, version);
        // Echoing the sequence number ties the answer to the pending request; the opcode is echoed
        // along with it.
        put16(message, 4, aud_read_be16(request.data() + DR_OFFSET_SEQUENCE));
        put16(message, 6, aud_read_be16(request.data() + DR_OFFSET_OPCODE));
        put16(message, 8, result);
        message.insert(message.end(), body.begin(), body.end());
        // The length is written after the body has been added, since it covers the whole packet: a
        // 26-byte body gives 36.
        put16(message, 2, static_cast<std::uint16_t>(message.size()));
        ASSERT_EQ(aud_socket_sendto(peer, message.data(), message.size(), &from, nullptr), AUD_SUCCESS);
        aud_socket_set sockets;
        ASSERT_EQ(dr_devices_get_sockets(devices, &sockets), AUD_SUCCESS);
        // The wait is bounded, so a lost answer can't hang the test.
        aud_utime_t wait { 1, 0 };
        ASSERT_EQ(aud_socket_set_wait(&sockets, nullptr, nullptr, &wait, nullptr), AUD_SUCCESS);
        ASSERT_EQ(dr_devices_process(devices, &sockets), AUD_SUCCESS);
    }
    // A device info body of a 0x2729 device (36 bytes with the header).
    static Bytes deviceInfo(std::uint16_t tx, std::uint16_t rx, std::uint32_t nameFlags, std::uint16_t labels = 0)
    {
        // Positions here are ten less than in the packet: the label count at 16 is packet byte 26,
        // and the 32-bit flags at 22 fill the body exactly to its end at 26.
        Bytes body(26, 0);
        put16(body, 16, labels);
        put16(body, 2, tx);
        put16(body, 4, rx);
        put16(body, 8, 4);
        put16(body, 10, 4);
        // One interface is announced here; a receive flow that claims two is later expected to be
        // a mismatch.
        put16(body, 20, 1); // interfaces
        aud_write_be32(body.data() + 22, nameFlags);
        return body;
    }
    // Capability query of a device with tx and rx channels, answered up to ACTIVE.
    void activate(std::uint16_t tx, std::uint16_t rx, std::uint16_t labels = 0)
    {
        // The query is a chain of three exchanges behind a single request call: device info,
        // property availability, then names. Each answer triggers the next request, so they must
        // be played in this order.
        dr_request* query = nullptr;
        ASSERT_EQ(dr_device_query_capabilities(device, recordResult, &query), AUD_SUCCESS);
        EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_QUERYING);
        ASSERT_EQ(nextRequest(), DR_OP_DEVICE_INFO);
        respond(DR_RESULT_SUCCESS, deviceInfo(tx, rx, 0x20000, labels));
        ASSERT_EQ(nextRequest(), DR_OP_PROPERTY_AVAILABILITY);
        respond(DR_RESULT_SUCCESS, { 0, 0 });
        ASSERT_EQ(nextRequest(), DR_OP_DEVICE_NAMES);
        respond(DR_RESULT_SUCCESS, { 'S', 'B', 0 });
        // One result after three answers: the callback fires at the end of the chain, not once per
        // exchange.
        ASSERT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
        g_results.clear();
    }

    // SetUp does not reset this, so a test that reads it sets it to 0 first.
    static inline unsigned s_changes = 0;
    aud_env* env = nullptr;
    dr_devices* devices = nullptr;
    dr_device* device = nullptr;
    aud_socket_t peer = AUD_SOCKET_INVALID;
    aud_sockaddr_in from {};
    Bytes request;
};

} // namespace

TEST_F(RoutingDeviceTest, CapabilityQueryReachesActiveWithChannelsAndNames)
{
    s_changes = 0;
    activate(2, 3);
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ACTIVE);
    EXPECT_STREQ(device->defaultName, "SB");
    EXPECT_STREQ(dr_device_get_name(device), "SB") << "without a friendly name";
    // Channel ids start at 1, so with three receive channels 3 is the last valid id and 4 yields
    // null.
    EXPECT_NE(dr_device_rxchannel(device, 3), nullptr);
    EXPECT_EQ(dr_device_rxchannel(device, 4), nullptr);
    // Becoming ACTIVE settles only how many channels there are; their contents still have to be
    // fetched, which is why the component counts as stale.
    EXPECT_TRUE(dr_device_is_component_stale(device, DR_COMPONENT_RX_CHANNELS));
    // The mask leaves other change bits out of the comparison.
    EXPECT_EQ(s_changes & (DR_CHANGE_STATE | DR_CHANGE_NAMES | DR_CHANGE_STALE),
        DR_CHANGE_STATE | DR_CHANGE_NAMES | DR_CHANGE_STALE);

    // A repeated query with unchanged counts stays ACTIVE; changed counts are a mismatch.
    dr_request* query = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, recordResult, &query), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_DEVICE_INFO);
    respond(DR_RESULT_SUCCESS, deviceInfo(2, 4, 0x20000));
    // The answer announces 4 receive channels where 3 were known. The chain ends at this first
    // answer, without the property and name requests.
    EXPECT_EQ(g_results, std::vector<aud_error_t> { DR_ERR_ROUTING_MISMATCH });
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ERROR);
}

TEST_F(RoutingDeviceTest, TheDeviceIsCalledByItsFriendlyNameBeforeItsOtherNames)
{
    EXPECT_STREQ(dr_device_get_name(device), "Stage-Box") << "the name it was opened with";
    dr_request* query = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, recordResult, &query), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_DEVICE_INFO);
    Bytes info = deviceInfo(0, 0, 0x20000);
    put16(info, 0, 0x100); // the device answers the extended names
    respond(DR_RESULT_SUCCESS, info);
    ASSERT_EQ(nextRequest(), DR_OP_PROPERTY_AVAILABILITY);
    respond(DR_RESULT_SUCCESS, { 0, 0 });
    ASSERT_EQ(nextRequest(), DR_OP_DEVICE_NAMES_EXTENDED);
    // The block of name offsets at 16 (default at 24, no second name, friendly at 27).
    Bytes names(22, 0);
    // Body byte 2 is packet byte 12 and points at the offset block at 16, which is body byte 6.
    // Its entries at body bytes 8 and 12 hold 24 and 27; the one at 10 stays 0 for the absent
    // second name.
    put16(names, 2, 16);
    put16(names, 8, 24);
    put16(names, 12, 27);
    // The names start at body byte 14, packet byte 24. "SB" and its terminator take three bytes,
    // so "Desk" starts at 27. The length 8 includes both terminators, which a string copy would
    // stop at.
    std::memcpy(names.data() + 14, "SB\0Desk", 8);
    respond(DR_RESULT_SUCCESS, names);
    ASSERT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    EXPECT_STREQ(device->defaultName, "SB");
    // Without an offset of its own, the second name takes the default name.
    EXPECT_STREQ(device->secondName, "SB");
    EXPECT_STREQ(dr_device_get_name(device), "Desk");
    EXPECT_EQ(device->deviceFlags & 1, 1) << "the friendly name differs";
}

TEST_F(RoutingDeviceTest, DeviceWithoutDeviceInfoIsActiveWithoutChannels)
{
    dr_request* query = nullptr;
    ASSERT_EQ(dr_device_query_capabilities(device, recordResult, &query), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_DEVICE_INFO);
    // Result 15 on the device info request does not count as a failure: the query completes with
    // AUD_SUCCESS after this one exchange, and no channels exist.
    respond(15);
    EXPECT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ACTIVE);
    EXPECT_EQ(device->deviceFlags, 2);
    EXPECT_EQ(dr_device_txchannel(device, 1), nullptr);
}

TEST_F(RoutingDeviceTest, PropertiesOfAnOldDeviceSendNoDeviceValuesQuery)
{
    activate(0, 0);
    // Set after activation because the answers played by activate carry DR_VERSION_MAX. The value
    // is just below 0x2600.
    device->version = 0x25FF;
    dr_request* update = nullptr;
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_PROPERTIES), AUD_SUCCESS);
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(nextRequest(), DR_OP_PROPERTIES);
    std::vector<std::uint16_t> asked;
    // The property ids fill the rest of the datagram as 16-bit words, so the loop runs to the
    // received length; the count in the header is compared separately below.
    for (std::size_t at = DR_RECORDS_START; at + 2 <= request.size(); at += 2)
        asked.push_back(aud_read_be16(request.data() + at));
    EXPECT_EQ(asked, (std::vector<std::uint16_t> { 0x0201, 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302, 0x8306, 0x0310, 0x0311, 0x0303, 0x8021, 0x00F0, 0x8060, 0x0022 }));
    EXPECT_EQ(request[DR_OFFSET_RECORD_COUNT], asked.size());
    respond(0x31); // not supported: values stay 0
    // The update is complete after this single exchange, so no second query for device values is
    // pending.
    EXPECT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    EXPECT_FALSE(dr_device_is_component_stale(device, DR_COMPONENT_PROPERTIES));

    // Nothing stale: no request, only the flag is cleared.
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_PROPERTIES), AUD_SUCCESS);
    // Success together with a null request tells the caller that nothing was sent.
    EXPECT_EQ(update, nullptr);
    EXPECT_EQ(dr_device_update_component(device, recordResult, &update, 6), AUD_ERR_INVALIDPARAMETER);
}

TEST_F(RoutingDeviceTest, ChannelCommandsCheckNamesAndModeBeforeSending)
{
    activate(0, 2);
    dr_rxchannel* channel = dr_device_rxchannel(device, 1);
    dr_request* command = nullptr;
    // Both refused calls fail on their arguments or the device's mode, so there is no datagram for
    // the peer to read.
    EXPECT_EQ(dr_rxchannel_subscribe(channel, recordResult, &command, ".", "Out 1"), AUD_ERR_NOTSUPPORTED);
    EXPECT_EQ(dr_rxchannel_set_name(channel, recordResult, &command, std::string(33, 'a').c_str()),
        AUD_ERR_INVALIDPARAMETER);
    // The refusals must not leave an entry taken in the set's request table.
    EXPECT_EQ(devices->inUse, 0u);

    ASSERT_EQ(dr_rxchannel_subscribe(channel, recordResult, &command, "Stage-Box", "Out 1"), AUD_SUCCESS);
    EXPECT_EQ(nextRequest(), DR_OP_RX_SUBSCRIBE);
    respond(DR_RESULT_SUCCESS);
    EXPECT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    // A successful answer confirms the command, not the new state: the channel and the receive
    // flows still count as stale and have to be read from the device.
    EXPECT_TRUE(channel->stale);
    EXPECT_TRUE(dr_device_is_component_stale(device, DR_COMPONENT_RX_FLOWS));
}

TEST_F(RoutingDeviceTest, ChannelAnswerBeyondTheAnnouncedCountIsAMismatch)
{
    activate(2, 0);
    dr_request* update = nullptr;
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_TX_CHANNELS), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_TX_CHANNELS);
    // One 8-byte record: id 3, flags 0, format 0, name at offset 20.
    Bytes body { 1, 1 };
    // The record follows the two count bytes and covers body bytes 2 to 9, that is packet bytes 12
    // to 19. The name therefore starts at 20, the value put into the record's last word.
    put16(body, 2, 3);
    put16(body, 8, 20);
    const char name[] = "Out 3";
    // sizeof includes the terminator, so six bytes are added.
    body.insert(body.end(), name, name + sizeof name);
    // Id 3 contradicts the two transmit channels announced in activate.
    respond(DR_RESULT_SUCCESS, body);
    EXPECT_EQ(g_results, std::vector<aud_error_t> { DR_ERR_ROUTING_MISMATCH });
    // The mismatch is reported twice: to the request's callback and in the device's own state.
    EXPECT_EQ(device->stateResult, DR_ERR_ROUTING_MISMATCH);
}

namespace {

// A label answer body: 6-byte records (id, channel, name offset), names after them.
Bytes labelBody(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, const char*>> labels)
{
    Bytes body { static_cast<std::uint8_t>(labels.size()), static_cast<std::uint8_t>(labels.size()) };
    // Room for all records is made first, so that the names added in the loop come after them and
    // the record positions stay fixed.
    body.resize(2 + 6 * labels.size());
    std::size_t record = 2;
    for (const auto& [id, channel, name] : labels) {
        put16(body, record, id);
        put16(body, record + 2, channel);
        // The offset is taken before the name is added, when the end of the body is where the name
        // will start. With one label the body is 2 + 6 = 8 bytes long, which gives offset 18.
        put16(body, record + 4, static_cast<std::uint16_t>(DR_HEADER_SIZE + body.size()));
        body.insert(body.end(), name, name + std::strlen(name) + 1);
        record += 6;
    }
    return body;
}

} // namespace

// Labels come in two answers ("more records" first); a requested label without a record
// is emptied; channels are found by a label's name regardless of case.
TEST_F(RoutingDeviceTest, LabelsAreReadAcrossMoreRecordsAndFindTheirChannels)
{
    activate(2, 0, 3);
    dr_request* update = nullptr;
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_TX_LABELS), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_TX_LABELS);
    // The request names a range of label ids, first and last: 1 to 3 for the three announced
    // labels.
    EXPECT_EQ(aud_read_be16(request.data() + DR_RECORDS_START), 1);
    EXPECT_EQ(aud_read_be16(request.data() + DR_RECORDS_START + 2), 3);
    respond(DR_RESULT_MORE_FLAG | DR_RESULT_MORE_CODE, labelBody({ { 1, 2, "Main L" } }));
    // An answer flagged as having more records must not complete the update; it only leads to the
    // next request.
    EXPECT_TRUE(g_results.empty());
    ASSERT_EQ(nextRequest(), DR_OP_TX_LABELS);
    // The second request goes on after the last id received, so it starts at 2.
    EXPECT_EQ(aud_read_be16(request.data() + DR_RECORDS_START), 2);
    respond(DR_RESULT_SUCCESS, labelBody({ { 3, 1, "Talk" } }));
    EXPECT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    EXPECT_FALSE(dr_device_is_component_stale(device, DR_COMPONENT_TX_LABELS));
    // Label 2 lay in the requested range 2 to 3, but the answer brought only 3. It is therefore
    // known to be unassigned: channel 0 and not stale.
    EXPECT_EQ(dr_device_txlabel(device, 2)->channel, 0);
    EXPECT_FALSE(dr_device_txlabel(device, 2)->stale);

    // "talk" matches label 3, "Talk", which was assigned to channel 1.
    EXPECT_EQ(dr_device_txchannel_by_name(device, "talk", DR_FIND_BY_LABEL), dr_device_txchannel(device, 1));
    // The search mode matters: the same text is not found when only channel names are searched.
    EXPECT_EQ(dr_device_txchannel_by_name(device, "talk", DR_FIND_BY_CHANNEL_NAME), nullptr);
    const dr_txlabel* labels[2];
    // The last argument is the room in the array; the return value is the number of labels on the
    // channel, here only label 1.
    ASSERT_EQ(dr_txchannel_labels(dr_device_txchannel(device, 2), labels, 2), 1u);
    EXPECT_STREQ(labels[0]->name, "Main L");

    g_results.clear();
    // The finished read left nothing stale, and an update with nothing stale would send no
    // request.
    dr_device_mark_component_stale(device, DR_COMPONENT_TX_LABELS, true);
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_TX_LABELS), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_TX_LABELS);
    // Id 4 is above the three announced labels, so the whole answer is a mismatch.
    respond(DR_RESULT_SUCCESS, labelBody({ { 4, 1, "Beyond" } }));
    EXPECT_EQ(g_results, std::vector<aud_error_t> { DR_ERR_ROUTING_MISMATCH });
    EXPECT_STREQ(device->stateText, "TxLabelQuery: invalid ID in response");
}

namespace {

// A flow answer body: 2-byte records pointing at flow blocks of the given words.
Bytes flowBody(const std::vector<std::vector<std::uint16_t>>& flows)
{
    Bytes body { static_cast<std::uint8_t>(flows.size()), static_cast<std::uint8_t>(flows.size()) };
    // The table of offsets, one word per flow, comes before the flow blocks and is sized up front.
    body.resize(2 + 2 * flows.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        // A flow's offset is the end of the body just before its words are added. For a single
        // flow this is 10 + 2 + 2 = 14.
        put16(body, 2 + 2 * i, static_cast<std::uint16_t>(DR_HEADER_SIZE + body.size()));
        for (std::uint16_t word : flows[i])
            put16(body, body.size(), word);
    }
    return body;
}

// Transmit flow words: id, flags, rate (48000), encoding, format, no interfaces, slots.
std::vector<std::uint16_t> txFlow(std::uint16_t id, std::vector<std::uint16_t> slots, bool info)
{
    // The rate is a 32-bit value in two words, high half first; 48000 fits the low half, so the
    // high one is 0.
    std::vector<std::uint16_t> words { id, 0, 0, 48000, 24, 0, 0, static_cast<std::uint16_t>(slots.size()) };
    words.insert(words.end(), slots.begin(), slots.end());
    // The extra word is the offset of the flow information, 0 for none. Callers include it for
    // answers at DR_VERSION_MAX and leave it out for version 0x25FF.
    if (info)
        words.push_back(0);
    return words;
}

} // namespace

// A repeated flow id updates its entry; a device below 0x2600 names its flows by id.
TEST_F(RoutingDeviceTest, TransmitFlowsAreKeptById)
{
    activate(2, 0);
    // The limit is set directly on the device, so flow ids up to 4 are accepted here.
    device->capabilities.txFlows = 4;
    device->version = 0x25FF;
    dr_request* update = nullptr;
    dr_device_mark_component_stale(device, DR_COMPONENT_TX_FLOWS, false);
    ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_TX_FLOWS), AUD_SUCCESS);
    ASSERT_EQ(nextRequest(), DR_OP_TX_FLOWS);
    // Flow 3 arrives first with two slots, channel 1 and an empty one, and with more records
    // announced; the next request then starts at id 4.
    respond(DR_RESULT_MORE_FLAG | DR_RESULT_MORE_CODE, flowBody({ txFlow(3, { 1, 0 }, false) }), 0x25FF);
    ASSERT_EQ(nextRequest(), DR_OP_TX_FLOWS);
    EXPECT_EQ(aud_read_be16(request.data() + DR_RECORDS_START), 4);
    // The second answer repeats id 3 with a single slot for channel 2. The entry's slots are
    // replaced, not extended, and no second entry appears.
    respond(DR_RESULT_SUCCESS, flowBody({ txFlow(3, { 2 }, false) }), 0x25FF);
    EXPECT_EQ(g_results, std::vector<aud_error_t> { AUD_SUCCESS });
    ASSERT_NE(dr_device_txflow_at(device, 0), nullptr);
    EXPECT_EQ(dr_device_txflow_at(device, 1), nullptr);
    const dr_txflow* flow = dr_device_txflow_at(device, 0);
    EXPECT_STREQ(flow->name, "3");
    ASSERT_EQ(flow->slots.size(), 1u);
    EXPECT_EQ(flow->slots[0], dr_device_txchannel(device, 2));
    EXPECT_FALSE(dr_device_is_component_stale(device, DR_COMPONENT_TX_FLOWS));
}

// Contradictions with the announced counts and limits put the device into ERROR.
TEST_F(RoutingDeviceTest, FlowsBeyondTheAnnouncedLimitsAreMismatches)
{
    // The expected text tells which check refused the flow, since all the cases end with the same
    // error code.
    struct Case {
        int component;
        std::uint16_t opcode;
        std::vector<std::uint16_t> flow;
        const char* text;
    };
    // Receive flow words: id, flags, rate, encoding, format, interfaces, slots, bitmap size.
    const Case cases[] = {
        { DR_COMPONENT_TX_FLOWS, DR_OP_TX_FLOWS, txFlow(9, {}, true), "TxFlowQuery: Invalid ID" },
        { DR_COMPONENT_TX_FLOWS, DR_OP_TX_FLOWS, txFlow(1, { 1, 1, 1, 1, 1 }, true),
            "AddTxFlow: NumSlots > MaxSlots" },
        { DR_COMPONENT_RX_FLOWS, DR_OP_RX_FLOWS, { 1, 0, 0, 48000, 24, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0 },
            "AddRxFlow: NumSlots > MaxSlots" },
        { DR_COMPONENT_RX_FLOWS, DR_OP_RX_FLOWS, { 1, 0, 0, 48000, 24, 0, 2, 0, 2, 0, 0, 0 },
            "AddRxFlow: NumInterfaces > MaxInterfaces" },
    };
    // A mismatch leaves the device in ERROR, so each case starts with a new device and set. The
    // fixture's own TearDown cleans up after the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        activate(2, 2);
        // With four flows allowed, id 9 in the first case is out of range, while id 1 in the
        // others passes and lets the later checks be reached.
        device->capabilities.txFlows = 4;
        device->capabilities.rxFlows = 4;
        dr_request* update = nullptr;
        dr_device_mark_component_stale(device, c.component, false);
        ASSERT_EQ(dr_device_update_component(device, recordResult, &update, c.component), AUD_SUCCESS);
        ASSERT_EQ(nextRequest(), c.opcode);
        respond(DR_RESULT_SUCCESS, flowBody({ c.flow }));
        EXPECT_EQ(g_results, std::vector<aud_error_t> { DR_ERR_ROUTING_MISMATCH });
        EXPECT_STREQ(device->stateText, c.text);
    }
}

namespace {

// A receive flow answer: flow 1 (flags 1) with one slot feeding receive channel 1, then
// its flow-information block (no block when info is empty; no offset word at all when
// withInfoWord is false) and the protocol information the block points at.
Bytes rxFlowBody(std::vector<std::uint16_t> info, Bytes protocol, bool withInfoWord = true)
{
    // Packet position of the flow block: 10 header bytes, 2 count bytes and one 2-byte offset. In
    // the body it is byte 4.
    constexpr std::uint16_t kFlow = 14;
    // Ten words, 20 bytes: the last one, at byte 18 of the block, is the slot's bitmap offset, and
    // the optional information offset follows at byte 20. Both are filled in below, once their
    // targets' positions are known.
    std::vector<std::uint16_t> flow { 1, 1, 0, 48000, 24, 0, 0, 1, 2, 0 };
    if (withInfoWord)
        flow.push_back(0);
    Bytes body { 1, 1 };
    put16(body, 2, kFlow);
    for (std::uint16_t word : flow)
        put16(body, body.size(), word);
    // Gives the packet offset of whatever is added next, so it has to be called before the data is
    // added.
    auto here = [&] { return static_cast<std::uint16_t>(DR_HEADER_SIZE + body.size()); };
    put16(body, kFlow - DR_HEADER_SIZE + 18, here()); // the slot's bitmap
    // The lowest bit stands for receive channel 1.
    put16(body, body.size(), 0x0001);
    if (!info.empty()) {
        put16(body, kFlow - DR_HEADER_SIZE + 20, here());
        // The start of the block is remembered because the body grows while its words are added.
        std::size_t block = body.size();
        for (std::uint16_t word : info)
            put16(body, body.size(), word);
        if (!protocol.empty()) {
            // Byte 14 is the eighth word of the information block, so protocol data may be passed
            // only together with at least eight information words.
            put16(body, block + 14, here());
            body.insert(body.end(), protocol.begin(), protocol.end());
        }
    }
    return body;
}

} // namespace

// From version 0x2600 a receive flow must bring its flow information; a multicast flow is
// one of kind 3 with protocol information, and its channels learn their slot.
TEST_F(RoutingDeviceTest, ReceiveFlowsNeedTheirFlowInformation)
{
    struct Case {
        const char* name;
        std::uint16_t version;
        Bytes body;
        aud_error_t result;
        std::uint8_t protocol;
    };
    // Information words: flags, active interfaces, 0, 0, u32 at byte 8 whose low half is the
    // size in words, the kind and the offset of the protocol information.
    const Bytes multicastInfo { 3, 0, 0x00, 0x01, 0x12, 0x34 };
    const Case cases[] = {
        { "no block", DR_VERSION_MAX, rxFlowBody({}, {}), AUD_ERR_INVALIDDATA, 0 },
        { "short block", DR_VERSION_MAX, rxFlowBody({ 0, 1, 0, 0, 0, 4 }, {}), AUD_SUCCESS, DR_FLOW_PROTOCOL_UNICAST },
        { "multicast", DR_VERSION_MAX, rxFlowBody({ 0, 1, 0, 0, 0, 8, 3, 0 }, multicastInfo), AUD_SUCCESS,
            DR_FLOW_PROTOCOL_MULTICAST },
        { "kind 3 without protocol information", DR_VERSION_MAX, rxFlowBody({ 0, 1, 0, 0, 0, 8, 3, 0 }, {}),
            AUD_SUCCESS, DR_FLOW_PROTOCOL_OTHER },
        { "older device", 0x25FF, rxFlowBody({}, {}, false), AUD_SUCCESS, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        activate(0, 2);
        // Has to follow activate, whose answers carry DR_VERSION_MAX; the same version also goes
        // into the flow answer below.
        device->version = c.version;
        device->capabilities.rxFlows = 1;
        dr_request* update = nullptr;
        dr_device_mark_component_stale(device, DR_COMPONENT_RX_FLOWS, false);
        ASSERT_EQ(dr_device_update_component(device, recordResult, &update, DR_COMPONENT_RX_FLOWS), AUD_SUCCESS);
        ASSERT_EQ(nextRequest(), DR_OP_RX_FLOWS);
        respond(DR_RESULT_SUCCESS, c.body, c.version);
        EXPECT_EQ(g_results, std::vector<aud_error_t> { c.result });
        // Missing flow information fails only the request. Unlike a contradiction with announced
        // counts, it leaves the device ACTIVE.
        EXPECT_EQ(dr_device_get_state(device), DR_DEVICE_STATE_ACTIVE);
        // No flow is examined after a refused answer.
        if (c.result != AUD_SUCCESS)
            continue;
        const dr_rxflow* flow = dr_device_rxflow_at(device, 0);
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->protocol, c.protocol);
        EXPECT_EQ(flow->slots.at(0), std::vector<std::uint16_t> { 1 });
        bool multicast = c.protocol == DR_FLOW_PROTOCOL_MULTICAST;
        // The channel's slot number counts from 1, so slot index 0 is stored as 1, and 0 means
        // that no slot was learned.
        EXPECT_EQ(dr_device_rxchannel(device, 1)->flowSlot, multicast ? 1 : 0);
        // The last two bytes of the protocol information, 0x12 and 0x34, read as one big-endian
        // word.
        EXPECT_EQ(flow->protocolInfo.value16, multicast ? 0x1234 : 0);
    }
}
