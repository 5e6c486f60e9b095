// The conmon channels' checks of received datagrams, fed straight to a channel.
#include "dante/stack/control/ConmonChannels.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Bytes.h"
#include "dante/tests/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dante;
using namespace dante::test;

namespace {

// These are interface indices, not positions: the fixture enters 7 for the first network and 9 for
// the second, so the channel has to look a datagram's index up to learn which network heard it.
constexpr int kNetwork0 = 7;
constexpr int kNetwork1 = 9;

struct Heard {
    int count = 0;
    std::size_t bodySize = 0;
};

// The context is the fixture's own Heard, so counts add up over a whole test; a dropped datagram
// leaves both fields as they were.
void recordHeard(void* context, conmon_channel*, const conmon_header*, const std::uint8_t*, std::size_t bodySize)
{
    auto* heard = static_cast<Heard*>(context);
    ++heard->count;
    heard->bodySize = bodySize;
}

// Fields are big-endian and the length at offset 2 counts the header too: an 8-byte body gives 32.
// The process id is fixed at 42, and of the device id only the first byte is set.
std::vector<std::uint8_t> conmonMessage(std::uint16_t seqnum, std::uint8_t device, std::size_t bodySize)
{
    std::vector<std::uint8_t> message(CONMON_HEADER_SIZE + bodySize, 0);
    aud_write_be16(message.data(), 0x0001);
    aud_write_be16(message.data() + 2, static_cast<std::uint16_t>(message.size()));
    aud_write_be16(message.data() + 4, seqnum);
    aud_write_be16(message.data() + 6, 42);
    message[8] = device;
    return message;
}

// Each test hands datagrams to one multicast channel through receive() and reads from heard
// whether the callback ran. Time moves only when a test changes g_now, which counts microseconds.
class ConmonChannelsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 50'000'000;
        aud_clock_set_source(&kFakeClock);
        // Only bit 5 of the mask is set, and channel 5 is the one fetched next.
        ASSERT_EQ(conmon_channels_new(nullptr, 1u << 5, false, &channels), AUD_SUCCESS);
        channel = conmon_channels_get(channels, 5);
        ASSERT_NE(channel, nullptr);
        channel->mode = CONMON_CHANNEL_REMOTE_MULTICAST;
        conmon_channel_set_callback(channel, recordHeard, &heard);
        ccl_networks networks {};
        networks.count = 2;
        aud_interface interfaces[2] {};
        interfaces[0].index = interfaces[0].packetInfoIndex = kNetwork0;
        interfaces[1].index = interfaces[1].packetInfoIndex = kNetwork1;
        conmon_channels_set_networks(channels, &networks, interfaces, 2);
        aud_sockaddr_from_text(&from, AUD_AF_INET, "192.168.1.20", 8705);
        aud_sockaddr_from_text(&group, AUD_AF_INET, "224.0.0.232", 8705);
    }
    void TearDown() override
    {
        // The clock source outlives the fixture object, so it is taken out here; the channels go
        // first, while it is still installed.
        conmon_channels_delete(channels);
        aud_clock_set_source(nullptr);
    }
    void receive(const std::vector<std::uint8_t>& message, int index, const aud_sockaddr_in* to = nullptr)
    {
        conmon_channel_receive(channel, message.data(), message.size(), &from, to ? to : &group, index);
    }

    conmon_channels* channels = nullptr;
    conmon_channel* channel = nullptr;
    Heard heard;
    aud_sockaddr_in from {};
    aud_sockaddr_in group {};
};

// The window runs from the first arrival: the copy at 1.9 s is dropped and adds its network's bit
// (1 | 2 = 3), yet the one at exactly 2.0 s counts as new, only 0.1 s after that copy.
TEST_F(ConmonChannelsFixture, AMessageHeardOnBothNetworksWithinTwoSecondsArrivesOnce)
{
    std::vector<std::uint8_t> message = conmonMessage(300, 0x11, 8);
    receive(message, kNetwork0);
    g_now += 1'900'000;
    receive(message, kNetwork1);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(heard.bodySize, 8u);
    EXPECT_EQ(channel->duplicates.entries[0].networks, 3u) << "seen on both networks";
    g_now += 100'000;
    receive(message, kNetwork1);
    EXPECT_EQ(heard.count, 2) << "2 s after the first it is new again";
    receive(conmonMessage(300, 0x12, 8), kNetwork0);
    EXPECT_EQ(heard.count, 3) << "another source";
}

TEST_F(ConmonChannelsFixture, MalformedAndStrayDatagramsAreDropped)
{
    std::vector<std::uint8_t> message = conmonMessage(1, 0x11, 0);
    std::vector<std::uint8_t> cut(message.begin(), message.end() - 1);
    receive(cut, kNetwork0);
    EXPECT_EQ(heard.count, 0) << "23 bytes";
    // The length field says 28 while the datagram has 29 bytes.
    std::vector<std::uint8_t> longer = conmonMessage(2, 0x11, 4);
    longer.push_back(0);
    receive(longer, kNetwork0);
    EXPECT_EQ(heard.count, 0) << "the length differs from the datagram's";
    receive(conmonMessage(3, 0x11, 4), 12);
    EXPECT_EQ(heard.count, 0) << "an interface of neither network";
    aud_sockaddr_in unicast;
    aud_sockaddr_from_text(&unicast, AUD_AF_INET, "192.168.1.10", 8705);
    receive(conmonMessage(4, 0x11, 4), kNetwork0, &unicast);
    EXPECT_EQ(heard.count, 0) << "unicast on a multicast channel";
    conmon_channel_receive(channel, message.data(), message.size(), &from, &group, -1);
    EXPECT_EQ(heard.count, 0) << "no receiving interface";
    // This comes last because the channel stays closed for the rest of the test.
    conmon_channels_set_accept(channels, 5, false);
    receive(conmonMessage(5, 0x11, 4), kNetwork0);
    EXPECT_EQ(heard.count, 0) << "not accepted";
}

TEST_F(ConmonChannelsFixture, TheOwnMessagesAreDropped)
{
    std::vector<std::uint8_t> message = conmonMessage(9, 0x11, 4);
    // The other seven bytes are zero, as in conmonMessage; device and process must both match for
    // a message to be the own one.
    const std::uint8_t own[8] = { 0x11 };
    conmon_channels_set_identity(channels, own, 42);
    receive(message, kNetwork0);
    EXPECT_EQ(heard.count, 0);
    conmon_channels_set_identity(channels, own, 43);
    receive(message, kNetwork0);
    EXPECT_EQ(heard.count, 1) << "another process of the same device";
}

// Messages 1 to 33 all arrive, and the 33rd takes the place of the first among 32 entries. Message
// 1 is then new again, which makes 34.
TEST_F(ConmonChannelsFixture, TheRingForgetsTheOldestOfMoreThanThirtyTwoMessages)
{
    for (std::uint16_t seqnum = 1; seqnum <= CONMON_DUPLICATES + 1; ++seqnum)
        receive(conmonMessage(seqnum, 0x11, 0), kNetwork0);
    // The clock has not moved, so only the lost entry can let this copy through.
    receive(conmonMessage(1, 0x11, 0), kNetwork1);
    EXPECT_EQ(heard.count, static_cast<int>(CONMON_DUPLICATES) + 2);
}

} // namespace
