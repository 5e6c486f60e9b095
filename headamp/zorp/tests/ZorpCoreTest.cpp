#include "headamp/zorp/ZorpCore.h"

#include "headamp/zorp/ZorpCoreContext.h"
#include "headamp/zorp/ZorpMainLock.h"
#include "headamp/zorp/ZorpOsLayer.h"
#include "headamp/zorp/ZorpPacket.h"
#include "headamp/zorp/ZorpServiceTask.h"

#include "platform/network/Socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace ZORP;

namespace {

// The clock runs ten times faster: a tick is 10 ms, the query interval 500 ms and the ageing
// 700 ms of real time.
constexpr std::uint32_t kScale = 10;
constexpr std::uint32_t kIntervalMs = 5000;
// How late a query may leave on a loaded machine: a quarter of a second of real time, well
// short of a skipped interval.
constexpr std::uint32_t kLateMs = 2500;
const std::string kBoxService = "_ulm-scp";
const std::uint8_t kBoxMac[6] = { 0x00, 0xa0, 0xde, 0x10, 0x20, 0x30 };

std::uint32_t ipv4Value(int last)
{
    std::uint8_t bytes[4] = { 127, 0, 0, static_cast<std::uint8_t>(last) };
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

ZorpAddress address(int a, int b, int c, int d)
{
    ZorpAddress result;
    result.family = kZorpFamilyIPv4;
    result.address[0] = static_cast<std::uint8_t>(a);
    result.address[1] = static_cast<std::uint8_t>(b);
    result.address[2] = static_cast<std::uint8_t>(c);
    result.address[3] = static_cast<std::uint8_t>(d);
    return result;
}

struct Heard {
    std::string payload;
    std::uint8_t kind;
    bool alive;
    std::uint32_t atMs;
};

std::mutex heardLock;
std::vector<Heard> heard;

void observe(const ZorpHostInfo& host, bool alive)
{
    std::lock_guard lock(heardLock);
    heard.push_back({ std::string(reinterpret_cast<const char*>(host.payload), host.payloadLength),
        host.kind, alive, nowMs() });
}

std::vector<Heard> heardSoFar()
{
    std::lock_guard lock(heardLock);
    return heard;
}

// Waits up to the real time for at least count observer calls.
std::vector<Heard> waitHeard(std::size_t count, int milliseconds = 3000)
{
    for (int waited = 0; waited < milliseconds; waited += 5) {
        auto seen = heardSoFar();
        if (seen.size() >= count)
            return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return heardSoFar();
}

// Polls a condition every 5 ms up to the real time.
template<typename Condition>
bool waitUntil(Condition condition, int milliseconds = 10000)
{
    for (int waited = 0; waited < milliseconds; waited += 5) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// Waits until the service task has opened the sockets of count networks.
bool waitSocketsOpen(std::uint32_t count)
{
    return waitUntil([count] {
        ZorpMainLock lock;
        std::uint32_t open = 0;
        for (const auto& comm : zorpCore().comms)
            open += comm.openState == kZorpCommOpen ? 1 : 0;
        return open == count;
    });
}

// Waits until the socket task has reported count received datagrams that the service task has
// not collected yet; the caller holds the main lock, which keeps them uncollected.
bool waitArrivalsReported(std::uint32_t count)
{
    auto& core = zorpCore();
    return waitUntil([&core, count] {
        std::uint32_t reported = 0;
        for (const auto& events : core.events) {
            core.lockTable.take(core.lockTable.lockId);
            reported += events.live.count;
            core.lockTable.give(core.lockTable.lockId);
        }
        return reported == count;
    });
}

// A stage box on a loopback address of its own.
class Peer {
public:
    explicit Peer(int last)
        : m_last(last)
    {
        m_socket.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
        m_socket.bind({ ipv4Value(last), 0 });
    }

    std::uint16_t port() { return m_socket.localEndpoint()->port; }

    // The next datagram within the real time, with its sender; empty on silence.
    std::vector<std::uint8_t> receive(platform::Endpoint& from, int milliseconds = 2000)
    {
        if (!m_socket.waitFor(platform::Socket::Condition::Readable, milliseconds))
            return {};
        std::vector<std::uint8_t> data(2048);
        int length = m_socket.receiveFrom(data.data(), static_cast<int>(data.size()), from);
        data.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return data;
    }

    void send(const std::vector<std::uint8_t>& data, platform::Endpoint to)
    {
        m_socket.sendTo(data.data(), static_cast<int>(data.size()), to);
    }

    std::vector<std::uint8_t> datagram(bool announcement, const std::string& payload)
    {
        ZorpPacketFields fields;
        fields.kind = announcement ? kZorpAdvertise : kZorpQuery;
        fields.localAddress = address(127, 0, 0, m_last);
        fields.hardwareAddress = kBoxMac;
        fields.nameLength = static_cast<std::uint8_t>(kBoxService.size());
        fields.name = reinterpret_cast<const std::uint8_t*>(kBoxService.data());
        fields.payloadLength = static_cast<std::uint16_t>(payload.size());
        fields.payload = reinterpret_cast<const std::uint8_t*>(payload.data());
        std::uint8_t buffer[kZorpDatagramBytes];
        std::uint32_t length = 0;
        buildPacket(fields, buffer, &length);
        return { buffer, buffer + length };
    }

private:
    int m_last;
    platform::Socket m_socket;
};

ZorpServiceRequest request(std::uint8_t kind, int last, std::uint16_t port)
{
    ZorpServiceRequest result;
    result.kind = kind;
    std::memcpy(result.hardwareAddress, kBoxMac, 6);
    result.localAddress = address(127, 0, 0, last);
    result.netmask = address(255, 0, 0, 0);
    result.port = port;
    result.nameLength = static_cast<std::uint8_t>(kBoxService.size());
    result.name = reinterpret_cast<const std::uint8_t*>(kBoxService.data());
    result.intervalMs = kind == kZorpAdvertise ? 0 : kIntervalMs;
    return result;
}

// A query of the network 127.0.0.<local> sent to the peer.
ZorpServiceRequest queryTo(Peer& peer, int peerLast, int local = 1)
{
    auto result = request(kZorpQuery, local, peer.port());
    result.destination = address(127, 0, 0, peerLast);
    return result;
}

class ZorpCoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        setTimeScale(kScale);
        {
            std::lock_guard lock(heardLock);
            heard.clear();
        }
        ASSERT_EQ(startService(), kZorpOk);
        EXPECT_EQ(coreState(), kZorpCoreReady);
    }

    void TearDown() override
    {
        if (stopServices() == kZorpOk) {
            for (int waited = 0; waited < 2000 && coreState() != kZorpCoreReady; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(stopService(), kZorpOk);
        setTimeScale(1);
    }
};

TEST_F(ZorpCoreTest, ASecondStartOnlyCounts)
{
    EXPECT_EQ(startService(), kZorpBadArgument);
    EXPECT_EQ(stopService(), kZorpNoTaskIdWarning);
    EXPECT_EQ(addObserver(nullptr), kZorpMissingArgument);
    EXPECT_EQ(addObserver(observe), kZorpOk);
    EXPECT_EQ(addObserver(observe), kZorpBadArgument);
    EXPECT_EQ(stopServices(), kZorpNothingToStop);
}

TEST_F(ZorpCoreTest, AThirdNetworkFailsAndTheFirstTwoAreRemoved)
{
    ZorpServiceRequest requests[3] = { request(kZorpQuery, 1, 54330), request(kZorpQuery, 3, 54330),
        request(kZorpQuery, 4, 54330) };
    EXPECT_EQ(startServices(requests, 3), kZorpNoRecord);
    EXPECT_EQ(coreState(), kZorpCoreReady);
    EXPECT_EQ(startServices(requests, 2), kZorpOk);
    EXPECT_EQ(startServices(requests, 2), kZorpBadArgument);
}

TEST_F(ZorpCoreTest, RequestsAreChecked)
{
    struct Case {
        const char* what;
        std::vector<ZorpServiceRequest> requests;
        ZorpResult expected;
    };
    auto advertise = request(kZorpAdvertise, 1, 54330);
    auto query = request(kZorpQuery, 1, 54330);
    auto noInterval = query;
    noInterval.intervalMs = 0;
    std::string payload(1025, 'p');
    auto largest = advertise;
    largest.payload = reinterpret_cast<const std::uint8_t*>(payload.data());
    largest.payloadLength = 1024;
    auto tooLarge = largest;
    tooLarge.payloadLength = 1025;
    auto noAddress = advertise;
    noAddress.localAddress = {};
    const Case cases[] = {
        { "one name twice to advertise", { advertise, advertise }, kZorpBadArgument },
        { "advertise, then query on its network", { advertise, query }, kZorpOk },
        { "no interval", { noInterval }, kZorpMissingArgument },
        { "payload 1024", { largest }, kZorpOk },
        { "payload 1025", { tooLarge }, kZorpMissingArgument },
        { "no local address", { noAddress }, kZorpMissingArgument },
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(startServices(testCase.requests.data(),
                      static_cast<std::uint32_t>(testCase.requests.size())),
            testCase.expected)
            << testCase.what;
        if (testCase.expected != kZorpOk)
            continue;
        EXPECT_EQ(stopServices(), kZorpOk);
        for (int waited = 0; waited < 2000 && coreState() != kZorpCoreReady; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(startServices(nullptr, 1), kZorpMissingArgument);
}

TEST(ZorpPrepareServiceTest, WithoutDestinationTheNetworksBroadcastIsUsed)
{
    auto service = std::make_unique<ZorpService>();
    auto advertise = request(kZorpAdvertise, 1, 54330);
    advertise.localAddress = address(192, 168, 1, 20);
    advertise.netmask = address(255, 255, 255, 0);
    prepareService(service.get(), &advertise);
    EXPECT_EQ(service->explicitDestination, 0);
    EXPECT_TRUE(sameAddress(service->transmit.destination.address, address(192, 168, 1, 255)));
    EXPECT_EQ(service->transmit.destination.port, 54330);
    EXPECT_EQ(service->datagramLength, 41u);
    EXPECT_EQ(service->datagram[6], kZorpAnnouncementFlag);
}

// A query leaves as soon as its socket opens, from its network's own address (not the one
// the system would choose), then every interval.
TEST_F(ZorpCoreTest, AQueryGoesOutAtOnceThenEveryInterval)
{
    Peer peer(2);
    auto query = queryTo(peer, 2, 3);
    auto started = nowMs();
    ASSERT_EQ(startServices(&query, 1), kZorpOk);
    platform::Endpoint from;
    auto first = peer.receive(from);
    auto firstAt = nowMs();
    ASSERT_EQ(first.size(), 41u);
    EXPECT_EQ(first[5], 0x23);
    EXPECT_EQ(first[6], 0);
    EXPECT_EQ(from.address, ipv4Value(3));
    // One that waited for its first interval would come a whole interval after the start at
    // the earliest; short of that, a late wake of the service task is no fault.
    EXPECT_LT(firstAt - started, kIntervalMs - 200);
    auto second = peer.receive(from);
    auto secondAt = nowMs();
    ASSERT_EQ(second, first);
    // The first query left after the start: measured from there, a late wake of this thread
    // for the first one does not shorten the interval seen.
    EXPECT_GE(secondAt - started, kIntervalMs - 200);
    EXPECT_LE(secondAt - firstAt, kIntervalMs + kLateMs);
}

// A flood of one announcement wakes the service task again and again, so that its wait never
// times out: the query still leaves every interval.
TEST_F(ZorpCoreTest, UnderAFloodOfOneAnnouncementTheQueryKeepsItsInterval)
{
    ASSERT_EQ(addObserver(observe), kZorpOk);
    Peer peer(2);
    Peer flooder(4);
    auto query = queryTo(peer, 2);
    ASSERT_EQ(startServices(&query, 1), kZorpOk);
    platform::Endpoint querier;
    ASSERT_FALSE(peer.receive(querier).empty());
    const auto answer = flooder.datagram(true, std::string("Ulmero\0Voa-M", 12));
    std::atomic<bool> flooding { true };
    std::thread flood([&] {
        while (flooding)
            flooder.send(answer, querier);
    });
    constexpr int kQueries = 4;
    std::vector<std::uint32_t> sentAt { nowMs() };
    for (int query = 0; query < kQueries; ++query) {
        platform::Endpoint from;
        if (peer.receive(from).empty())
            break;
        sentAt.push_back(nowMs());
    }
    flooding = false;
    flood.join();
    ASSERT_EQ(sentAt.size(), kQueries + 1u) << "the queries stopped under the flood";
    for (std::size_t query = 1; query < sentAt.size(); ++query)
        EXPECT_LE(sentAt[query] - sentAt[query - 1], kIntervalMs + kLateMs) << "query " << query;
    EXPECT_FALSE(heardSoFar().empty()) << "the flood came in";
}

// Answers make a host; a repeated one restarts its ageing unheard, a changed payload is heard,
// and silence ends the host after the ageing time.
TEST_F(ZorpCoreTest, AnswersEnterAHostThatAgesOut)
{
    ASSERT_EQ(addObserver(observe), kZorpOk);
    Peer peer(2);
    auto query = queryTo(peer, 2);
    ASSERT_EQ(startServices(&query, 1), kZorpOk);
    platform::Endpoint from;
    ASSERT_FALSE(peer.receive(from).empty());
    auto answer = peer.datagram(true, std::string("Ulmero\0Voa-M", 12));
    peer.send(answer, from);
    auto seen = waitHeard(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].alive);
    EXPECT_EQ(seen[0].kind, kZorpHostAnnouncement);

    ASSERT_FALSE(peer.receive(from).empty());
    peer.send(answer, from);
    ASSERT_FALSE(peer.receive(from).empty());
    EXPECT_EQ(heardSoFar().size(), 1u);
    peer.send(peer.datagram(true, std::string("Ulmero\0Voa-M\0v2", 15)), from);
    seen = waitHeard(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].alive);
    EXPECT_EQ(seen[1].payload.size(), 15u);

    seen = waitHeard(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[2].alive);
    EXPECT_GE(seen[2].atMs - seen[1].atMs, kZorpHostAgeingMs);
    EXPECT_LE(seen[2].atMs - seen[1].atMs, kZorpHostAgeingMs + 800);
}

TEST_F(ZorpCoreTest, AnObserverAddedLaterHearsEveryLiveHost)
{
    Peer first(2);
    Peer second(5);
    Peer third(6);
    auto query = queryTo(first, 2);
    ASSERT_EQ(startServices(&query, 1), kZorpOk);
    platform::Endpoint from;
    ASSERT_FALSE(first.receive(from).empty());
    for (auto* peer : { &first, &second, &third })
        peer->send(peer->datagram(true, "box"), from);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(addObserver(observe), kZorpOk);
    auto seen = heardSoFar();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& host : seen)
        EXPECT_TRUE(host.alive);
}

// The system's own datagram is ignored, and two queries before the answer leaves get one
// answer. The test holds the main lock until the socket task has queued all three datagrams, so
// that the service task takes them in one go: the answer to the first query is still queued when
// it reads the second, on any load.
TEST_F(ZorpCoreTest, AnAdvertisedServiceAnswersQueriesOnce)
{
    ASSERT_EQ(addObserver(observe), kZorpOk);
    std::uint16_t port = 0;
    {
        platform::Socket probe;
        probe.open(platform::kAddressFamilyInet, platform::kSocketDatagram, 0);
        probe.bind({ ipv4Value(1), 0 });
        port = probe.localEndpoint()->port;
    }
    auto advertise = request(kZorpAdvertise, 1, port);
    std::string payload("Ulmero\0Voa-M", 12);
    advertise.payload = reinterpret_cast<const std::uint8_t*>(payload.data());
    advertise.payloadLength = static_cast<std::uint16_t>(payload.size());
    ASSERT_EQ(startServices(&advertise, 1), kZorpOk);
    ASSERT_TRUE(waitSocketsOpen(1));

    Peer own(1);
    Peer peer(2);
    auto query = peer.datagram(false, "");
    {
        ZorpMainLock lock;
        own.send(own.datagram(false, ""), { ipv4Value(1), port });
        peer.send(query, { ipv4Value(1), port });
        peer.send(query, { ipv4Value(1), port });
        ASSERT_TRUE(waitArrivalsReported(3));
    }
    platform::Endpoint from;
    auto answer = peer.receive(from);
    ASSERT_EQ(answer.size(), 33u + kBoxService.size() + payload.size());
    EXPECT_EQ(answer[6], kZorpAnnouncementFlag);
    EXPECT_EQ(from.port, port);
    EXPECT_TRUE(peer.receive(from, 300).empty());
    EXPECT_TRUE(own.receive(from, 100).empty());
    auto seen = waitHeard(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, kZorpHostQuery);
}

TEST_F(ZorpCoreTest, AfterStopServicesTheForgottenHostsAreNotReported)
{
    ASSERT_EQ(addObserver(observe), kZorpOk);
    Peer peer(2);
    auto query = queryTo(peer, 2);
    ASSERT_EQ(startServices(&query, 1), kZorpOk);
    platform::Endpoint from;
    ASSERT_FALSE(peer.receive(from).empty());
    peer.send(peer.datagram(true, "box"), from);
    ASSERT_EQ(waitHeard(1).size(), 1u);
    ASSERT_EQ(stopServices(), kZorpOk);
    EXPECT_EQ(stopServices(), kZorpNothingToStop);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(heardSoFar().size(), 1u);
    EXPECT_EQ(coreState(), kZorpCoreReady);
}

} // namespace
