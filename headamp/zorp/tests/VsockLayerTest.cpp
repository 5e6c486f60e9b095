#include "headamp/zorp/VsockLayer.h"

#include "headamp/zorp/ZorpOsLayer.h"
#include "headamp/zorp/ZorpPacket.h"

#include "platform/network/Socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace ZORP;

namespace {

struct SeenEvent {
    std::int32_t slotId;
    std::uint32_t type;
    std::int32_t value;
};

std::mutex eventsLock;
std::vector<SeenEvent> events;

void recordEvent(std::int32_t slotId, const VsockEvent& event)
{
    std::lock_guard lock(eventsLock);
    events.push_back({ slotId, event.type, event.value });
}

std::vector<SeenEvent> eventsOf(std::int32_t slotId, std::size_t atLeast)
{
    for (int step = 0; step < 400; ++step) {
        {
            std::lock_guard lock(eventsLock);
            std::vector<SeenEvent> seen;
            for (const auto& event : events) {
                if (event.slotId == slotId)
                    seen.push_back(event);
            }
            if (seen.size() >= atLeast)
                return seen;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "too few events of slot " << slotId;
    return {};
}

void forgetEvents()
{
    std::lock_guard lock(eventsLock);
    events.clear();
}

std::int32_t code(ZorpResult result) { return static_cast<std::int32_t>(result); }

ZorpAddress loopback()
{
    ZorpAddress address;
    address.family = kZorpFamilyIPv4;
    address.address[0] = 127;
    address.address[3] = 1;
    return address;
}

// A free port of the loopback address, as the system hands one out.
std::uint16_t freePort()
{
    platform::Socket probe;
    probe.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    probe.bind({ platform::kLoopbackAddress, 0 });
    return probe.localEndpoint()->port;
}

class SocketLayerEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        initOsLayer();
        startSocketLayer();
    }
    void TearDown() override
    {
        stopSocketLayer();
        stopSocketLayer();
    }
};

const auto* const environment = testing::AddGlobalTestEnvironment(new SocketLayerEnvironment);

class VsockLayerTest : public testing::Test {
protected:
    void SetUp() override { forgetEvents(); }
    void TearDown() override
    {
        lockInterface();
        for (auto slot : m_slots)
            vsockClose(vsockInterface(), slot, 0);
        unlockInterface();
    }

    static void lockInterface() { vsockInterface()->lock(0, kVsockLockTake); }
    static void unlockInterface() { vsockInterface()->lock(0, kVsockLockGive); }

    std::int32_t openSlot(std::uint16_t port)
    {
        auto slot = vsockReserveSlot(vsockInterface());
        EXPECT_GE(slot, 0);
        VsockOpenRequest request;
        request.localPort = port;
        request.localAddress = loopback();
        VsockOptions options;
        options.callback = recordEvent;
        EXPECT_EQ(vsockOpen(vsockInterface(), slot, &request, &options, 0), kZorpOk);
        m_slots.push_back(slot);
        return slot;
    }

    void closeSlot(std::int32_t slot)
    {
        lockInterface();
        EXPECT_EQ(vsockClose(vsockInterface(), slot, 0), kZorpOk);
        unlockInterface();
        std::erase(m_slots, slot);
    }

    static std::int32_t receive(std::int32_t slot, std::vector<std::uint8_t>& data,
        ZorpEndpoint* sender = nullptr)
    {
        data.assign(kZorpDatagramBytes, 0);
        auto length = vsockReceiveFrom(vsockInterface(), slot, data.data(), sender);
        if (length >= 0)
            data.resize(static_cast<std::size_t>(length));
        return length;
    }

    std::vector<std::int32_t> m_slots;
};

TEST(ParseIPv4AddressTest, ReadsDottedText)
{
    struct Case {
        const char* text;
        ZorpResult expected;
        std::uint8_t octets[4];
    };
    const Case cases[] = {
        { "255.255.255.0", kZorpOk, { 255, 255, 255, 0 } },
        { "10.0.0.1 ", kZorpOk, { 10, 0, 0, 1 } },
        { "192.168.1.2x0", kZorpOk, { 192, 168, 1, 20 } },
        { "192.168.1.x20", kZorpFailed, {} },
        { "0.0.0.0", kZorpOk, { 0, 0, 0, 0 } },
        { "01.2.3.4", kZorpFailed, {} },
        { "1.2.3", kZorpFailed, {} },
        { "1.2.3.0a", kVsockFailed, {} },
        { "1..2.3", kZorpFailed, {} },
        { "1.256.3.4", kZorpFailed, {} },
        { "", kZorpFailed, {} },
    };
    for (const auto& testCase : cases) {
        ZorpAddress address;
        address.scope = 77;
        EXPECT_EQ(parseIPv4Address(testCase.text, &address), testCase.expected) << testCase.text;
        if (testCase.expected != kZorpOk) {
            EXPECT_EQ(address.scope, 77u) << testCase.text;
            continue;
        }
        EXPECT_EQ(address.family, kZorpFamilyIPv4);
        EXPECT_EQ(std::memcmp(address.address, testCase.octets, 4), 0) << testCase.text;
        EXPECT_EQ(address.scope, 0u);
    }
    EXPECT_EQ(parseIPv4Address("1.2.3.4", nullptr), kVsockBadArgument);
}

// Two datagrams arriving between two reads come out in order, each with its sender; a second
// send request before the first was reported is refused.
TEST_F(VsockLayerTest, DatagramsTravelBetweenSlots)
{
    auto port = freePort();
    auto receiver = openSlot(port);
    auto sender = openSlot(0);
    ZorpEndpoint destination;
    destination.port = port;
    destination.address = loopback();
    const std::uint8_t first[] = "first";
    const std::uint8_t second[] = "second datagram";

    lockInterface();
    EXPECT_EQ(vsockSendTo(vsockInterface(), sender, first, 5, &destination, 0), kVsockWouldBlock);
    EXPECT_EQ(vsockSendTo(vsockInterface(), sender, second, 15, &destination, 0), kVsockBusy);
    unlockInterface();
    auto sent = eventsOf(sender, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kVsockDatagramSent);
    EXPECT_EQ(sent[0].value, 5);

    platform::Socket other;
    other.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    other.bind({ platform::kLoopbackAddress, 0 });
    ASSERT_EQ(other.sendTo(second, 15, { platform::kLoopbackAddress, port }), 15);
    auto arrived = eventsOf(receiver, 2);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].type, kVsockDatagramArrived);
    EXPECT_EQ(arrived[0].value, 5);
    EXPECT_EQ(arrived[1].value, 15);

    std::vector<std::uint8_t> data;
    ZorpEndpoint from;
    ASSERT_EQ(receive(receiver, data, &from), 5);
    EXPECT_EQ(std::memcmp(data.data(), first, 5), 0);
    EXPECT_TRUE(sameAddress(from.address, loopback()));
    auto firstPort = from.port;
    ASSERT_EQ(receive(receiver, data, &from), 15);
    EXPECT_EQ(std::memcmp(data.data(), second, 15), 0);
    EXPECT_EQ(from.port, other.localEndpoint()->port);
    EXPECT_NE(firstPort, from.port);
    EXPECT_EQ(receive(receiver, data), code(kVsockNothing));
}

// Each start takes one task slot and each stop frees it; a slot opened before a restart is
// served by the new task, both ways.
TEST_F(VsockLayerTest, ARestartedLayerServesItsSlots)
{
    auto port = freePort();
    auto receiver = openSlot(port);
    auto sender = openSlot(0);
    stopSocketLayer();
    const auto freeId = freeTaskId();
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(startSocketLayer(), kZorpOk);
        EXPECT_EQ(vsockState(), kVsockRunning);
        stopSocketLayer();
        EXPECT_EQ(vsockState(), kVsockStopped);
        EXPECT_EQ(freeTaskId(), freeId);
    }
    ASSERT_EQ(startSocketLayer(), kZorpOk);

    ZorpEndpoint destination;
    destination.port = port;
    destination.address = loopback();
    const std::uint8_t text[] = "again";
    lockInterface();
    EXPECT_EQ(vsockSendTo(vsockInterface(), sender, text, 5, &destination, 0), kVsockWouldBlock);
    unlockInterface();
    auto sent = eventsOf(sender, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kVsockDatagramSent);
    auto arrived = eventsOf(receiver, 1);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].type, kVsockDatagramArrived);
    std::vector<std::uint8_t> data;
    ASSERT_EQ(receive(receiver, data), 5);
    EXPECT_EQ(std::memcmp(data.data(), text, 5), 0);
}

// With 2047 words of ring space, five datagrams of 1480 bytes fit and the sixth is dropped and
// reported; one too long to hand out is skipped whole.
TEST_F(VsockLayerTest, AFullRingDropsTheDatagramAndKeepsTheQueuedOnes)
{
    auto port = freePort();
    auto receiver = openSlot(port);
    platform::Socket peer;
    peer.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
    std::vector<std::uint8_t> datagram(kZorpDatagramBytes);
    for (int index = 0; index < 6; ++index) {
        datagram[0] = static_cast<std::uint8_t>(index);
        ASSERT_EQ(peer.sendTo(datagram.data(), static_cast<int>(datagram.size()),
                      { platform::kLoopbackAddress, port }),
            static_cast<int>(datagram.size()));
        eventsOf(receiver, static_cast<std::size_t>(index + 1));
    }
    auto arrived = eventsOf(receiver, 6);
    ASSERT_EQ(arrived.size(), 6u);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(arrived[index].value, static_cast<std::int32_t>(kZorpDatagramBytes));
    EXPECT_EQ(arrived[5].value, code(kVsockNoResources));

    std::vector<std::uint8_t> data;
    for (int index = 0; index < 5; ++index) {
        ASSERT_EQ(receive(receiver, data), static_cast<std::int32_t>(kZorpDatagramBytes));
        EXPECT_EQ(data[0], index);
    }
    EXPECT_EQ(receive(receiver, data), code(kVsockNothing));

    std::vector<std::uint8_t> large(kZorpDatagramBytes + 20, 'l');
    ASSERT_GT(peer.sendTo(large.data(), static_cast<int>(large.size()),
                  { platform::kLoopbackAddress, port }),
        0);
    ASSERT_EQ(peer.sendTo("small", 5, { platform::kLoopbackAddress, port }), 5);
    eventsOf(receiver, 8);
    EXPECT_EQ(receive(receiver, data), code(kVsockTooLong));
    EXPECT_EQ(receive(receiver, data), 5);
}

TEST_F(VsockLayerTest, ClosingReportsTheReceiveAndRefusesWhatFollows)
{
    auto slot = openSlot(0);
    closeSlot(slot);
    auto seen = eventsOf(slot, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, kVsockDatagramArrived);
    EXPECT_EQ(seen[0].value, code(kVsockNotOpen));

    std::vector<std::uint8_t> data;
    EXPECT_EQ(receive(slot, data), code(kVsockNotOpen));
    EXPECT_EQ(receive(kVsockSlots, data), code(kVsockBadArgument));
    lockInterface();
    EXPECT_EQ(vsockClose(vsockInterface(), slot, 0), kVsockNotOpen);
    unlockInterface();
}

TEST_F(VsockLayerTest, OnlyIPv4DatagramSocketsOpen)
{
    auto slot = vsockReserveSlot(vsockInterface());
    ASSERT_GE(slot, 0);
    VsockOpenRequest request;
    request.localAddress.family = kZorpFamilyIPv6;
    VsockOptions options;
    EXPECT_EQ(vsockOpen(vsockInterface(), slot, &request, &options, 0), kVsockBadArgument);
    EXPECT_EQ(vsockInterface()->slots[slot].state, kVsockSlotFree);
    request.localAddress = loopback();
    request.type = 1;
    EXPECT_EQ(vsockOpen(vsockInterface(), slot, &request, &options, 0), kVsockBadArgument);
    EXPECT_EQ(vsockOpen(vsockInterface(), kVsockSlots, &request, &options, 0), kVsockBadArgument);
}

TEST(VsockListAddressesTest, TheLoopbackIsAdapterZero)
{
    VsockAddressEntry entries[4];
    ASSERT_EQ(vsockListAddresses(0, kZorpFamilyIPv4, entries, 4), 1);
    EXPECT_TRUE(sameAddress(entries[0].address, loopback()));
    ZorpAddress mask;
    parseIPv4Address("255.0.0.0", &mask);
    EXPECT_TRUE(sameAddress(entries[0].netmask, mask));
    EXPECT_EQ(vsockListAddresses(-1, 4, entries, 4), code(kVsockBadArgument));
    EXPECT_EQ(vsockListAddresses(0, 5, entries, 4), code(kVsockBadArgument));
    EXPECT_EQ(vsockListAddresses(0, 4, entries, 0), code(kVsockBadArgument));
    EXPECT_EQ(vsockListAddresses(1000, 4, entries, 4), code(kVsockNotOpen));
}

} // namespace
