// The device finder on the veth pairs of in-finder-namespace.sh, with the library's clock
// run 10 times faster: its queries, captured by tshark, leave each network from that
// network's own address; sim_stagebox on the far end answers them, and the finder starts one
// client for the box, published while a Dante receive channel is subscribed to it. A silent
// box ages out, and its return starts the same client again.
#include "FinderFixture.h"

#include "headamp/ScpDeviceFinder.h"
#include "headamp/scp/IPRAM_SCPClient.h"
#include "headamp/zorp/ZorpOsLayer.h"
#include "platform/tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace PRAM;

namespace {

// The addresses in-finder-namespace.sh gives the veth ends.
constexpr const char* kFinderAddress = "10.79.0.1";
constexpr const char* kBoxAddress = "10.79.0.2";
constexpr const char* kSecondFinderAddress = "10.79.1.1";
constexpr std::uint32_t kTimeScale = 10;

// The discovery group's address and port as the tools below write them.
std::string discoveryGroup()
{
    const auto* group = ScpDeviceFinder::kDiscoveryGroup;
    return std::to_string(group[0]) + "." + std::to_string(group[1]) + "." + std::to_string(group[2]) + "."
        + std::to_string(group[3]);
}
const std::string kDiscoveryPort = std::to_string(ScpDeviceFinder::kDiscoveryPort);

// One datagram to the discovery group that tshark saw: where, from whom, its bytes in hex.
struct Query {
    std::string interface;
    std::string source;
    std::string bytes;
};

// tshark on the named interfaces, printing the datagrams sent to the discovery group.
class QueryCapture {
public:
    explicit QueryCapture(const std::string& interfaces)
    {
        std::string command = "exec tshark -l -n";
        std::istringstream names(interfaces);
        for (std::string name; std::getline(names, name, ',');)
            command += " -i " + name;
        command += " -f 'udp dst port " + kDiscoveryPort + " and dst host " + discoveryGroup() + "'";
        command += " -T fields -e frame.interface_name -e ip.src -e udp.payload 2>&1";
        process = std::make_unique<HeadAmpProcess>("/bin/sh", std::vector<std::string> { "-c", command });
    }
    // Whether tshark said it captures within 10 s.
    bool waitCapturing()
    {
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::seconds(10);
        while (HeadAmpProcess::Clock::now() < end) {
            const auto lines = process->lines();
            if (std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.text.rfind("Capturing on", 0) == 0; }))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends a marker to the discovery group out of each of the addresses and waits up to 10 s
    // until tshark printed them all: what passed before them is printed then too.
    bool catchUp(const std::vector<std::string>& sources)
    {
        for (const std::string& source : sources) {
            const std::string send = "printf " + std::string(kMarker) + " | socat -u - UDP4-DATAGRAM:" + discoveryGroup() + ":" + kDiscoveryPort + ",bind="
                + source + ",ip-multicast-if=" + source;
            if (TestSupport::runProgram("/bin/sh", { "-c", send }, {}, "/") != 0)
                return false;
        }
        const auto end = HeadAmpProcess::Clock::now() + std::chrono::seconds(10);
        while (HeadAmpProcess::Clock::now() < end) {
            const std::vector<Query> all = queries(true);
            if (std::all_of(sources.begin(), sources.end(), [&](const std::string& source) {
                    return std::any_of(all.begin(), all.end(),
                        [&](const Query& query) { return query.source == source && query.bytes == kMarkerHex; });
                }))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The datagrams printed so far, the markers among them when asked.
    std::vector<Query> queries(bool withMarkers = false)
    {
        std::vector<Query> found;
        for (const HeadAmpProcess::Line& line : process->lines()) {
            std::istringstream fields(line.text);
            Query query;
            if (std::getline(fields, query.interface, '\t') && std::getline(fields, query.source, '\t')
                && std::getline(fields, query.bytes) && (withMarkers || query.bytes != kMarkerHex))
                found.push_back(query);
        }
        return found;
    }

private:
    static constexpr const char* kMarker = "qm-marker";
    static constexpr const char* kMarkerHex = "716d2d6d61726b6572";

    std::unique_ptr<HeadAmpProcess> process;
};

class ScpFinderNamespaceTest : public FinderFixture {
protected:
    void SetUp() override
    {
        ZORP::setTimeScale(kTimeScale);
        FinderFixture::SetUp();
    }
    void TearDown() override
    {
        FinderFixture::TearDown();
        ZORP::setTimeScale(1);
        unsetenv(ScpDeviceFinder::kNetworksVariable);
    }
    // A finder searching the networks the variable names, as a module would read it.
    void startFinder(const char* networks)
    {
        setenv(ScpDeviceFinder::kNetworksVariable, networks, 1);
        makeFinder();
        finder->start();
    }
};

TEST_F(ScpFinderNamespaceTest, TheBoxAcrossTheVethIsPublishedWhileSubscribedAndAgesOutWhenSilent)
{
    QueryCapture capture("vA");
    ASSERT_TRUE(capture.waitCapturing());
    box = std::make_unique<HeadAmpProcess>(QM_SIM_STAGEBOX,
        std::vector<std::string> { "--address", kBoxAddress, "--discovery", kBoxAddress, "--name", "StageA" });
    ASSERT_TRUE(pumpUntil([&] { return boxLinesStarting("ready") == 1; }, 3000));
    dante.subscriptions = { { "StageA", "05" } };
    startFinder("vA");
    finder->setInterfaceName(String("PC"));
    finder->refresh();

    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    IPRAM_SCPClient* client = finder->clientAt(kBoxAddress);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(finder->findClientByPort(0), client);
    EXPECT_EQ(finder->getPortChannel(0), 4);
    // The query left vA from its address: "ZORP", length 0x0023, 41 bytes in all.
    // tshark prints a datagram some time after it passed.
    ASSERT_TRUE(pumpUntil([&] { return !capture.queries().empty(); }, 5000));
    for (const Query& query : capture.queries()) {
        EXPECT_EQ(query.interface, "vA");
        EXPECT_EQ(query.source, kFinderAddress);
        EXPECT_EQ(query.bytes.size(), 2u * 41u) << query.bytes;
        EXPECT_EQ(query.bytes.substr(0, 12), "5a4f52500023") << query.bytes;
    }
    // Further answers make no second client and no second connection.
    const std::size_t answered = boxLinesStarting("answered");
    ASSERT_TRUE(pumpUntil([&] { return boxLinesStarting("answered") >= answered + 2; }, 5000));
    EXPECT_EQ(finder->getClients().size(), 1u);
    EXPECT_EQ(boxLines("connected"), 1u);

    // The subscription goes: the client is withdrawn and stopped; it comes back with it.
    dante.subscriptions = { { "", "" } };
    finder->refresh();
    EXPECT_TRUE(finder->getClients().empty());
    EXPECT_EQ(finder->findClientByPort(0), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 1; }, 5000));
    dante.subscriptions = { { "StageA", "05" } };
    finder->refresh();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1 && client->isReady(); }, 8000));
    EXPECT_EQ(boxLines("connected"), 2u);

    // 7000 ms of the library's clock without an answer: the box is gone and its client stopped
    // and dropped.
    box->send("discovery off\n");
    const auto silent = HeadAmpProcess::Clock::now();
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().empty(); }, 7000));
    EXPECT_LT(HeadAmpProcess::Clock::now() - silent, std::chrono::milliseconds(7000 * 2 / kTimeScale + 500));
    ASSERT_TRUE(pumpUntil([&] { return boxLines("closed") == 2; }, 5000));
    EXPECT_EQ(finder->clientAt(kBoxAddress), nullptr);
    // Its next answer starts a new client.
    box->send("discovery on\n");
    ASSERT_TRUE(pumpUntil([&] { return finder->getClients().size() == 1; }, 8000));
    EXPECT_NE(finder->clientAt(kBoxAddress), nullptr);
    EXPECT_EQ(boxLines("connected"), 3u);
}

TEST_F(ScpFinderNamespaceTest, EachNetworkIsQueriedFromItsOwnAddress)
{
    QueryCapture capture("vA,vC");
    ASSERT_TRUE(capture.waitCapturing());
    startFinder("vA,vC");
    // Three rounds of queries on the scaled clock; then the finder goes, and tshark catches up.
    pumpFor(static_cast<int>(3 * ScpDeviceFinder::kQueryIntervalMs / kTimeScale) + 200);
    finder = nullptr;
    ASSERT_TRUE(capture.catchUp({ kFinderAddress, kSecondFinderAddress }));
    std::size_t onA = 0;
    std::size_t onC = 0;
    for (const Query& query : capture.queries()) {
        EXPECT_EQ(query.source, query.interface == "vA" ? kFinderAddress : kSecondFinderAddress) << query.interface;
        EXPECT_EQ(query.bytes.size(), 2u * 41u);
        (query.interface == "vA" ? onA : onC)++;
    }
    // One query per network and round. Each network's queries keep their own timer, started
    // as the network joined: the finder's end may fall between two networks' queries of one
    // round.
    EXPECT_GE(onA, 3u);
    EXPECT_GE(onC, 3u);
    EXPECT_LE(std::max(onA, onC) - std::min(onA, onC), 1u);
}

TEST_F(ScpFinderNamespaceTest, ThreeNetworksStartNoSearch)
{
    QueryCapture capture("vA,vC,lo");
    ASSERT_TRUE(capture.waitCapturing());
    startFinder("vA,vC,lo");
    pumpFor(static_cast<int>(2 * ScpDeviceFinder::kQueryIntervalMs / kTimeScale) + 200);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(capture.queries().empty());
}

} // namespace
