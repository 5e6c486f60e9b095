#include "extension/iounit/DirectMonitorRouting.h"
#include "extension/iounit/tests/RouteRecords.h"
#include "extension/iounit/tests/RoutingRig.h"

#include "base/modules/host/DirectMonitorRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace IoUnitTest;
using Quillmark::DirectMonitorRequest;
using Quillmark::DirectMonitorRoute;
using RUX::DirectMonitorRouting;

namespace {

using Record = RouteRecord;

} // namespace

// Every route reaches Rack-A: card channel n % 16 is its transmit channel n % 16, source
// 16 × 0 + that; output n % 16 is its output index n % 16 on itself (base 0).
TEST_F(RoutingRig, ThreeHundredRoutesGoAsABatchOf256AndOneOf44AndTheCacheKeepsTheLastGain)
{
    std::vector<DirectMonitorRoute> routes;
    for (uint32 n = 0; n < 300; ++n)
        routes.push_back({ n % 16, n % 16, float(n) });
    apply(routes);

    const std::vector<std::vector<Record>> sent = batches(96);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 256u);
    EXPECT_EQ(sent[1].size(), 44u);
    EXPECT_EQ(sent[0][17], Record(1, 1, 17.0f));
    EXPECT_EQ(sent[1][43], Record(11, 11, 299.0f));
    EXPECT_TRUE(batches(97).empty()) << "Rack-B sends none of these card channels";
    EXPECT_EQ(routing.routeCache().at(0).at(0), 288.0) << "the last of the routes from 0 to 0";
}

// Card channel 20 is Rack-B's transmit channel 4: source 16 × 1 + 4; output 6 is Rack-B's
// output index 6, on Rack-B (base 16).
TEST_F(RoutingRig, ARackAddressesItsSourcesAndOutputsByItsPlace)
{
    openGate();
    apply({ { 20, 6, 0.5f }, { 3, 40, 0.5f } });
    EXPECT_EQ(records(97), (std::vector<Record> { { 20, 22, 0.5f } }));
    EXPECT_TRUE(records(96).empty()) << "output 40 is on no output of Rack-A";
    EXPECT_EQ(routing.routeCache().at(3).at(40), 0.5) << "a route that reaches no unit is still cached";
}

TEST_F(RoutingRig, AZeroGainGoesAgainOnlyWithAFullResend)
{
    apply({ { 1, 1, 0.0f }, { 2, 2, 0.5f }, { 3, 3, NAN } });
    ASSERT_EQ(records(96).size(), 3u) << "the driver's request sends every gain";
    core.unitPackets.clear();

    ASSERT_TRUE(rack(96).isResendPending());
    routing.resendRoutes();
    EXPECT_EQ(records(96).size(), 3u);
    EXPECT_FALSE(rack(96).isResendPending());
    core.unitPackets.clear();

    routing.resendRoutes();
    const std::vector<Record> sent = records(96);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Record(2, 2, 0.5f));
    EXPECT_TRUE(std::isnan(std::get<2>(sent[1]))) << "a NaN gain is no zero";
}

TEST_F(RoutingRig, AClosedGateKeepsTheFullResendFlagUntilTheRoutesWent)
{
    apply({ { 16, 1, 0.0f }, { 17, 2, 0.5f } });
    EXPECT_TRUE(core.unitPackets.empty()) << "Rack-B's gate is closed";
    routing.resendRoutes();
    EXPECT_TRUE(core.unitPackets.empty());
    EXPECT_TRUE(rack(97).isResendPending());

    openGate();
    routing.resendRoutes();
    EXPECT_EQ(records(97), (std::vector<Record> { { 16, 17, 0.0f }, { 17, 18, 0.5f } }));
    EXPECT_FALSE(rack(97).isResendPending());
}

// Card channel 2 moves from Rack-A to Rack-B, card channel 4 to Rack-A's channel 6. A bogus
// route to output 2^31 is cached, but neither sent nor walked up to.
TEST_F(RoutingRig, ACardChannelThatMovesMutesItsCachedOutputsOnTheRackItCameFrom)
{
    apply({ { 2, 1, 0.5f }, { 2, 9, 0.5f }, { 2, 0x80000000u, 0.5f }, { 4, 7, 0.5f }, { 5, 8, 0.5f } });
    core.unitPackets.clear();
    routing.muteChangedCardChannels();
    EXPECT_TRUE(core.unitPackets.empty()) << "the first refresh only takes the card";
    EXPECT_EQ(routing.cardSnapshot().channelCount, kCardChannels);

    card->source(2)->name.assign("Rack-B");
    card->source(4)->number = 6;
    routing.muteChangedCardChannels();
    EXPECT_EQ(records(96), (std::vector<Record> { { 2, 1, 0.0f }, { 2, 9, 0.0f }, { 4, 7, 0.0f } }));
    EXPECT_TRUE(records(97).empty());

    core.unitPackets.clear();
    routing.muteChangedCardChannels();
    EXPECT_TRUE(core.unitPackets.empty()) << "the snapshot follows the card";
}

TEST_F(RoutingRig, AnOutputPatchChangeMutesTheRoutesToTheFormerPort)
{
    apply({ { 2, 5, 0.5f }, { 3, 6, 0.5f } });
    core.unitPackets.clear();
    RUX::OutputPatch old;
    old.add(3, 5);
    routing.muteRoutesToOutput(3, old);
    EXPECT_EQ(records(96), (std::vector<Record> { { 2, 3, 0.0f } }));
    routing.muteRoutesToOutput(4, old);
    EXPECT_EQ(records(96).size(), 1u) << "an output index the old patch lacks";
}
