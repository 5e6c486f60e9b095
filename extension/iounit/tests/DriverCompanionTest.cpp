#include "extension/iounit/RuxZVDM.h"
#include "extension/iounit/tests/RoutingRig.h"
#include "extension/tests/support/TestClock.h"
#include "host/audio/HostDirectMonitorDriver.h"
#include "host/audio/HostDriverReset.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/components/CPluginFactory.h"
#include "base/modules/components/IPluginBase.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace IoUnitTest;
using Quillmark::DirectMonitorRequest;
using Quillmark::DirectMonitorRoute;
using RUX::RuxZVDM;

namespace {

constexpr int kDriverClasses = 5;
// A MADI and Dante interface (unit kind 83).
constexpr uint64 kCompanionMadi = 0xB30053;

// The module's five "ZEVO3" classes, each making a companion.
void registerDriverClasses()
{
    for (int row = 0; row < kDriverClasses; ++row) {
        ClassInfoRecord record {};
        FUID(0xC0A1D000 + uint32(row), 0, 0, 0).toTUID(record.cid);
        std::strcpy(record.category, hostsim::HostDirectMonitorDriver::kCategory);
        std::strcpy(record.name, ("Driver " + std::to_string(row)).c_str());
        CPluginFactory::registerClass(record, RUX::createRuxZVDM);
    }
}

// The two racks of the routing rig, the control room's "outputSelect", the host's clock and
// a driver that made the companions of the five classes.
class CompanionRig : public RoutingRig {
protected:
    CompanionRig()
    {
        host.setClock(clock);
        outputSelect = &host.mixer().outputSelect();
        FactoryInfoRecord info {};
        factory = adoptRef(CPluginFactory::acquire(info, registerDriverClasses));
        driver = std::make_unique<hostsim::HostDirectMonitorDriver>(*factory);
    }
    ~CompanionRig() override { driver.reset(); }

    static RuxZVDM& companion() { return *RuxZVDM::current(); }
    // The changes that the host's update handler hands the companion's link.
    void changed(FUnknown* object, int32 message) { host.changed(object, message); }
    size_t packetsAfterIdle()
    {
        core.unitPackets.clear();
        companion().onIdle();
        return core.unitPackets.size();
    }

    ExtensionTest::TestClock clock;
    UValue* outputSelect = nullptr;
    OPtr<IPluginFactory> factory;
    std::unique_ptr<hostsim::HostDirectMonitorDriver> driver;
};

size_t closeCommands(const RecordingCore& core, int32 deviceId)
{
    size_t found = 0;
    for (const RecordingCore::UnitPacket& sent : core.unitPackets) {
        const uint8* command = sent.packet.data() + UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength;
        if (sent.deviceId == deviceId && command[0] == 4 && command[1] == 1)
            ++found;
    }
    return found;
}

} // namespace

TEST_F(CompanionRig, EachDriverClassMakesACompanionAndTheLastOneMadeIsCurrent)
{
    ASSERT_EQ(driver->count(), kDriverClasses);
    EXPECT_EQ(static_cast<IZEVO3DirectMonitoring*>(&companion()), &driver->current());
    IZEVO3DirectMonitoring& current = driver->current();

    DirectMonitorDriverInfo info {};
    EXPECT_EQ(current.getDirectMonitorInfo(&info), kResultOk);
    EXPECT_EQ(info.field1, 0x444D6763u);
    EXPECT_EQ(info.field2, 0u);
    EXPECT_EQ(info.field3, 0x40000000u);
    EXPECT_EQ((std::vector<int32> { current.fixedAnswerA(), current.fixedAnswerB(), current.fixedAnswerC(),
                  current.fixedAnswerD(), current.fixedAnswerE(), current.fixedAnswerF(),
                  current.isDirectMonitorAvailable() }),
        (std::vector<int32> { 0, 0, 1, 0, 1, 0, 1 }));
    void* face = &info;
    EXPECT_EQ(current.queryInterface(IPluginBase::iid, &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(current.queryInterface(IDependent::iid, &face), kNoInterface);
    OPtr<IIdleHandler> idle = adoptRef(queryInterfaceOf<IIdleHandler>(&current));
    EXPECT_TRUE(idle);

    openGate();
    driver->release(0);
    EXPECT_EQ(closeCommands(core, rack(96).deviceId()), 1u) << "the companion that goes closes every unit";
    EXPECT_EQ(closeCommands(core, rack(97).deviceId()), 1u);
    EXPECT_EQ(RuxZVDM::current(), nullptr) << "any companion that goes clears the current one";
}

TEST_F(CompanionRig, TheEnableSwitchIsKeptForTheSetupDialogAndRebuildsTheControlRoomBuses)
{
    EXPECT_FALSE(driver->current().isDirectMonitorEnabled());
    driver->current().setDirectMonitorEnabled(true);
    EXPECT_TRUE(driver->current().isDirectMonitorEnabled());
    EXPECT_TRUE(companion().isEnabledChanged());
    companion().clearEnabledChanged();
    EXPECT_TRUE(companion().isEnabled());

    controlRoomChild("StudioChannel", "Studio");
    companion().onIdle();
    // Two speaker outputs, the host's headphones, the studio and, for the control-room
    // channel, the mixer object.
    const RUX::BusDeviceList& buses = companion().controlRoomBuses();
    ASSERT_EQ(buses.size(), 5u);
    EXPECT_EQ(std::u16string(buses[3]->title), u"Studio");
    EXPECT_TRUE(buses[4]->name == "PLX Mixer");
    EXPECT_TRUE(companion().isCapacityCheckPending()) << "a new bus asks for the capacity check";
}

TEST_F(CompanionRig, ThreeHundredRoutesGoAsTwoBatchesAndTheTimeStampCarriesIntoTheHighWord)
{
    clock.now = 4294;
    std::vector<DirectMonitorRoute> routes;
    for (uint32 n = 0; n < 300; ++n)
        routes.push_back({ n % 16, n % 16, 0.5f });
    const DirectMonitorRequest answered = driver->setRoutes(routes);

    const std::vector<std::vector<RouteRecord>> sent = batches(96);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 256u);
    EXPECT_EQ(sent[1].size(), 44u);
    // 4294 ms is 4 294 000 000 ns, and 23 ms more pass 2^32.
    const uint64 stamp = uint64(answered.timeStampHigh) << 32 | answered.timeStampLow;
    EXPECT_EQ(answered.timeStampHigh, 1u);
    EXPECT_EQ(stamp, 4'294'000'000ull + RuxZVDM::kTimeStampLead);

    core.unitPackets.clear();
    EXPECT_EQ(driver->setRoutes({}).timeStampLow, uint32(4'317'000'000ull)) << "no routes: a stamp and no send";
    EXPECT_TRUE(core.unitPackets.empty());
}

TEST_F(CompanionRig, ABurstOfChangesGivesOneRefreshOnTheNextIdleCall)
{
    EXPECT_EQ(packetsAfterIdle(), 0u) << "nothing asked for a refresh";
    outputSelect->setValueNotify(1, true);
    EXPECT_TRUE(companion().isRefreshPending());
    changed(static_cast<IHostPortList*>(&host.ports()), RuxZVDM::kPortNamed);
    companion().requestRefresh();
    driver->setRoutes({});
    EXPECT_GT(packetsAfterIdle(), 0u) << "the first rack's cascade patch and the routes";
    EXPECT_FALSE(companion().isRefreshPending());
    EXPECT_EQ(packetsAfterIdle(), 0u) << "the burst cost one refresh";
}

TEST_F(CompanionRig, APortsChangeResetsTheDriverOnceBeforeTheNextRequest)
{
    changed(static_cast<IHostPortList*>(&host.ports()), RuxZVDM::kPortsChanged);
    changed(static_cast<IHostPortList*>(&host.ports()), 7);
    companion().onIdle();
    companion().onIdle();
    EXPECT_EQ(host.driverReset().resets(), 1);

    core.unitPackets.clear();
    driver->setRoutes({});
    EXPECT_FALSE(core.setupDocuments(rack(96).deviceId()).empty()) << "the request after the reset resends the cascade";
    core.unitPackets.clear();
    driver->setRoutes({});
    EXPECT_TRUE(core.unitPackets.empty());
}

TEST_F(CompanionRig, ABusRebuildReportsOnlyWhatChangedAndCutsLongTitles)
{
    HostMixerObject& bus = outputBus("Main");
    changed(static_cast<TrackMixer::IMixerObject*>(&host.mixer().mixerObject()), RuxZVDM::kObjectChanged);
    companion().onIdle();
    ASSERT_EQ(companion().mixerBuses().size(), 1u);
    EXPECT_TRUE(companion().isCapacityCheckPending());

    struct Case {
        std::string title;
        bool changed;
        size_t kept;
    };
    const std::string longTitle(300, 'x');
    for (const Case& step : { Case { "Main", false, 4 }, Case { "Mains", true, 5 }, Case { longTitle, true, 259 } }) {
        companion().projectActivated(nullptr);
        bus.setTitle(step.title);
        changed(static_cast<TrackMixer::IMixerObject*>(&host.mixer().mixerObject()), RuxZVDM::kObjectChanged);
        companion().onIdle();
        EXPECT_EQ(companion().isCapacityCheckPending(), step.changed) << step.title.size();
        EXPECT_EQ(std::u16string(companion().mixerBuses()[0]->title).size(), step.kept);
    }
}

// Rack-A's outputs reach no bus of the host, so that its patch is emptied: the routes to its
// former ports go silent.
TEST_F(CompanionRig, ARackWhoseOutputPatchChangesMutesTheRoutesToItsFormerPorts)
{
    driver->setRoutes({ { 1, 2, 0.5f } });
    core.unitPackets.clear();
    rack(96).syncCascadePatch(false);
    EXPECT_EQ(records(96), (std::vector<RouteRecord> { { 1, 2, 0.0f } }));
}

TEST_F(CompanionRig, TheUnitsAskTheCurrentCompanionForARefresh)
{
    rack(96).setSelectedCardName(String("Other Card"));
    EXPECT_TRUE(companion().isRefreshPending()) << "a new card";
    companion().onIdle();
    ASSERT_FALSE(companion().isRefreshPending());
    rack(97).notify("Rack-B", Dante::kRxChannelsChanged, 0, 0);
    EXPECT_TRUE(companion().isRefreshPending()) << "a Dante event";
    companion().onIdle();
    ASSERT_FALSE(companion().isRefreshPending());
    rack(97).notify("", Dante::kInterfacesChanged, 0, 0);
    EXPECT_TRUE(companion().isRefreshPending()) << "the computer's Dante interfaces changed";
    companion().onIdle();

    int32 id = 0;
    ASSERT_TRUE(registry->createDevice(KIV_Device::kMadiDanteInterface, id, &core, 98, kCompanionMadi));
    auto* madi = static_cast<VAMO::ITQ64D_MADI_Device*>(registry->queryDevice(VAMO::ITQ64D_MADI_Device::iid, 98));
    ASSERT_NE(madi, nullptr);
    ASSERT_FALSE(companion().isRefreshPending());
    madi->setSelectedCardName(String("Other Card"));
    EXPECT_TRUE(companion().isRefreshPending()) << "the MADI interface's new card";
}
