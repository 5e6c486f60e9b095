#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/DirectMonitorRouting.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/iounit/tests/DriverDevice.h"
#include "extension/iounit/tests/FakeDanteModule.h"
#include "extension/iounit/tests/RecordingCore.h"
#include "extension/iounit/tests/RouteRecords.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TestHost.h"

#include "base/modules/host/DirectMonitorRequest.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/objects/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Quillmark;
using IoUnitTest::DriverDevice;
using IoUnitTest::FakeDanteModule;
using Quillmark::DirectMonitorRequest;
using Quillmark::DirectMonitorRoute;
using RUX::DanteDeviceInfo;
using RUX::IoUnits;
using RUX::ITQ16D_Device;
using RUX::TQ16D;

namespace {

constexpr uint64 kFirstRackKey = 0xA10050;
constexpr uint64 kSecondRackKey = 0xA20051;
constexpr uint64 kInterfaceKey = 0xA30053;

const KIV_DeviceFactoryTable& danteRackFactories()
{
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory {}, KIV_DeviceFactory {}, TQ16D::deviceFactory(),
        VAMO::TQ64D_MADI::deviceFactory() };
    return table;
}

// Two racks ("Rack-A" under key 96, "RACK-B" under key 97) beside the Dante module, which
// the racks reach on their first idle call.
class DanteRig : public ::testing::Test {
protected:
    DanteRig()
    {
        host.projects();
        host.dependents();
        host.idleService();
        host.valueStore();
        host.offer<IComponentRegistry>(dante.get());
        host.offer<IHostAudioDevice>(driver.get());
        core.names = { { kFirstRackKey, "Rack-A" }, { kSecondRackKey, "RACK-B" } };
    }

    void joinRacks()
    {
        for (const auto& [key, descriptor] : { std::pair { 96, kFirstRackKey }, std::pair { 97, kSecondRackKey } }) {
            int32 id = 0;
            ASSERT_TRUE(registry->createDevice(KIV_Device::kIoRack, id, &core, key, descriptor));
            registry->startDevice(id);
        }
        host.pump().idleCall();
    }
    // The MADI and Dante interface "Madi-A" in role 98, started; its device id, -1 when it
    // could not be made.
    int32 joinInterface()
    {
        core.names[kInterfaceKey] = "Madi-A";
        int32 id = 0;
        if (!registry->createDevice(KIV_Device::kMadiDanteInterface, id, &core, 98, kInterfaceKey)) {
            ADD_FAILURE() << "the interface is made";
            return -1;
        }
        registry->startDevice(id);
        return id;
    }
    VAMO::ITQ64D_MADI_Device* interfaceDevice()
    {
        return static_cast<VAMO::ITQ64D_MADI_Device*>(registry->queryDevice(VAMO::ITQ64D_MADI_Device::iid, 98));
    }
    TQ16D& rack(int32 key) { return TQ16D::of(IoUnits::rackAt(key)); }
    std::string selected(int32 key)
    {
        String name;
        rack(key).getSelectedCardName(name);
        name.toMultiByte();
        return name.narrowText();
    }

    ExtensionTest::TestHost host;
    RecordingCore core;
    OPtr<FakeDanteModule> dante = adoptRef(new FakeDanteModule);
    OPtr<DriverDevice> driver = adoptRef(new DriverDevice);
    std::unique_ptr<KIV_DeviceManager> registry
        = std::make_unique<KIV_DeviceManager>(&host, nullptr, danteRackFactories());
};

} // namespace

TEST_F(DanteRig, TheRackMirrorsTheDanteDevicesWithTheSourcesOfTheirReceiveChannels)
{
    dante->devices = {
        { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, {} },
        { "Rack-A", DanteDeviceInfo::kOtherDevice, true,
            { { "PC-DVS", "1" }, { "", "" }, { "PC-DVS", "12" }, { "Other", "Left" } } },
        { "Asleep", DanteDeviceInfo::kOtherDevice, false, { { "PC-DVS", "1" } } },
    };
    joinRacks();
    ASSERT_EQ(dante->listeners.size(), 2u);
    RUX::DanteDeviceList& list = rack(96).deviceEntries();
    ASSERT_EQ(list.count(), 3);
    DanteDeviceInfo* unit = list.at(1);
    EXPECT_EQ(unit->name.compare("Rack-A"), 0);
    EXPECT_TRUE(unit->active);
    EXPECT_EQ(unit->channelCount, 4);
    ASSERT_EQ(unit->channels.count(), 3) << "an empty label has no source";
    EXPECT_EQ(unit->source(0)->number, 0);
    EXPECT_EQ(unit->source(0)->name.compare("PC-DVS"), 0);
    EXPECT_EQ(unit->source(1), nullptr);
    EXPECT_EQ(unit->source(2)->number, 11);
    EXPECT_EQ(unit->source(3)->number, -1) << "a label that is no number";
    EXPECT_TRUE(list.at(2)->channels.isEmpty()) << "an inactive device's channels are not read";

    // A device event rebuilds the list.
    dante->devices.pop_back();
    dante->deliver("Asleep", Dante::kDeviceRemoved);
    EXPECT_EQ(rack(97).deviceEntries().count(), 2);
    EXPECT_TRUE(rack(97).isRoutingPending());
    // A change of the computer's interfaces empties it; the module's end forgets the
    // handler, and the rack reaches the module again on a later idle call.
    dante->deliver("", Dante::kInterfacesChanged);
    EXPECT_EQ(rack(96).deviceEntries().count(), 0);
    dante->deliver(Dante::kModuleName, Dante::kModuleAnnouncement, Dante::kModuleTerminated);
    EXPECT_EQ(rack(96).danteHandler(), nullptr);
    host.pump().idleCall();
    EXPECT_EQ(rack(96).deviceEntries().count(), 2);
}

TEST_F(DanteRig, TheSelectedCardIsChosenByTheCardsAndTheirRoutes)
{
    const FakeDanteModule::Device cardA { "Card-A", DanteDeviceInfo::kMakersCard, true, { { "Elsewhere", "1" } } };
    const FakeDanteModule::Device cardB { "Card-B", DanteDeviceInfo::kMakersCard, true, {} };
    const FakeDanteModule::Device cardFedByRack { "Card-B", DanteDeviceInfo::kMakersCard, true, { { "rack-a", "3" } } };
    const FakeDanteModule::Device rackFedByCard { "RACK-b", DanteDeviceInfo::kOtherDevice, true,
        { { "Elsewhere", "1" }, { "Card-A", "2" } } };
    struct Case {
        std::vector<FakeDanteModule::Device> devices;
        const char* stored;
        std::string expected;
    } cases[] {
        // One card wins over a stored name.
        { { cardB }, "Card-Z", "Card-B" },
        // Two cards keep the stored name.
        { { cardA, cardB }, "Card-B", "Card-B" },
        { { cardA, cardB }, "Card-Z", "Card-Z" },
        // Two cards and no name: the card a rack feeds, or the card that feeds a rack.
        { { cardA, cardFedByRack }, nullptr, "Card-B" },
        { { cardA, cardB, rackFedByCard }, nullptr, "Card-A" },
        { { cardA, cardB }, nullptr, "" },
    };
    for (const Case& test : cases) {
        // One registry at a time, as the extension has.
        registry.reset();
        registry = std::make_unique<KIV_DeviceManager>(&host, nullptr, danteRackFactories());
        host.valueStore().clearSection(TQ16D::kStoreSection);
        if (test.stored)
            host.valueStore().setText(TQ16D::kStoreSection, TQ16D::kSelectedCardKey, test.stored);
        dante->devices = test.devices;
        joinRacks();
        EXPECT_EQ(selected(96), test.expected) << test.devices.size() << " " << (test.stored ? test.stored : "-");
        EXPECT_EQ(selected(97), test.expected) << "every unit has it";
    }
}

TEST_F(DanteRig, UnitNamesIgnoreCaseAndCardNamesMatchExactly)
{
    dante->devices = { { "Card-A", DanteDeviceInfo::kMakersCard, true, {} },
        { "Card-B", DanteDeviceInfo::kMakersCard, true, {} } };
    host.valueStore().setText(TQ16D::kStoreSection, TQ16D::kSelectedCardKey, "card-a");
    joinRacks();
    EXPECT_EQ(RUX::findRackByDanteName(String("rack-b")), IoUnits::rackAt(97));
    EXPECT_EQ(RUX::findRackByDanteName(String("Rack-C")), nullptr);
    EXPECT_EQ(RUX::rackChannelBase(String("RACK-A")), 0);
    EXPECT_EQ(RUX::rackChannelBase(String("rack-b")), 16);
    EXPECT_EQ(RUX::rackChannelBase(String("Rack-C")), -1);
    EXPECT_FALSE(rack(96).danteNameDiffers(String("RACK-a")));
    // The maker's card as driver: the selected name must match the card's exactly.
    driver->name = u"Ulmero NCX-D";
    EXPECT_EQ(RUX::audioDriverKind(), RUX::kMakersCardDriver);
    EXPECT_EQ(RUX::findIoUnitDeviceInfo(), nullptr);
    String name;
    RUX::driverDeviceName(name);
    EXPECT_TRUE(name.isEmpty());
    RUX::selectCardForAllUnits(String("Card-A"), true);
    ASSERT_NE(RUX::findIoUnitDeviceInfo(), nullptr);
    EXPECT_EQ(RUX::findIoUnitDeviceInfo()->name.compare("Card-A"), 0);
    EXPECT_EQ(host.valueStore().text(TQ16D::kStoreSection, TQ16D::kSelectedCardKey), "Card-A");
    EXPECT_EQ(selected(97), "Card-A");
}

// The registry gives the name that the first rack's device list offers for the host's
// audio driver; without racks it has none.
TEST_F(DanteRig, TheRegistryOffersTheDriversNameOfTheFirstRack)
{
    dante->devices = { { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, {} } };
    driver->name = u"Dante Virtual Soundcard (x64)";
    EXPECT_TRUE(registry->driverDeviceName().isEmpty()) << "no rack";
    joinRacks();
    EXPECT_EQ(registry->driverDeviceName().compare("PC-DVS"), 0);
}

TEST_F(DanteRig, TheDriversSampleRateGoesToEveryRackAsMixerFs)
{
    dante->devices = { { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, {} },
        { "Rack-A", DanteDeviceInfo::kOtherDevice, true, { { "PC-DVS", "2" }, { "PC-DVS", "1" } } } };
    driver->name = u"Dante Virtual Soundcard (x64)";
    joinRacks();
    // The driver's second channel feeds the rack's first receive channel.
    RUX::TxPortList routes;
    RUX::collectDriverRoutes(1, routes);
    ASSERT_EQ(routes.count(), 1);
    EXPECT_EQ(routes.at(0)->number, 0);
    EXPECT_EQ(routes.at(0)->name.compare("Rack-A"), 0);
    delete routes.at(0);

    core.unitPackets.clear();
    dante->deliver("Rack-A", Dante::kSampleRateStatus, 48000, 96000);
    EXPECT_TRUE(core.unitPackets.empty()) << "not the host's audio driver";
    dante->deliver("PC-DVS", Dante::kSampleRateStatus, 48000, 96000);
    const std::vector<std::string> documents = core.setupDocuments();
    // Both racks listen, and each sends the rate to both.
    ASSERT_EQ(documents.size(), 4u);
    for (const std::string& document : documents) {
        std::string messages;
        EXPECT_TRUE(passesXmllint(document, messages)) << messages;
        EXPECT_NE(document.find("<rux700>"), std::string::npos) << document;
        EXPECT_NE(document.find("<fs value=\"96000\" unit=\"hz\"/>"), std::string::npos) << document;
    }
    EXPECT_EQ(rack(97).sampleRate(), 96000);
}

// The MADI and Dante interface is a unit as a rack is: alone, its list gives the driver's
// entry, so that the driver's sample rate reaches it; its name is a unit's name for the
// card chosen by routes, which it takes too; and while it is registered a going rack keeps
// the module's configuration.
TEST_F(DanteRig, TheInterfaceAloneIsTheFirstUnitAndKeepsTheConfiguration)
{
    driver->name = u"Ulmero NCX-D";
    dante->devices = {
        { "Card-A", DanteDeviceInfo::kMakersCard, true, {} },
        { "Card-B", DanteDeviceInfo::kMakersCard, true, { { "madi-a", "1" } } },
    };
    joinInterface();
    host.pump().idleCall();
    auto* device = interfaceDevice();
    ASSERT_NE(device, nullptr);
    String name;
    RUX::getSelectedCardOfFirstUnit(name);
    EXPECT_EQ(name.compare("Card-B"), 0) << "the card the interface feeds";
    ASSERT_NE(RUX::findIoUnitDeviceInfo(), nullptr);
    EXPECT_EQ(RUX::findIoUnitDeviceInfo()->name.compare("Card-B"), 0);
    core.unitPackets.clear();
    dante->deliver("Card-B", Dante::kSampleRateStatus, 96000);
    const std::vector<std::string> documents = core.setupDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_NE(documents[0].find("<fs value=\"96000\""), std::string::npos) << documents[0];

    RUX::selectCardForAllUnits(String("Card-A"), false);
    device->getSelectedCardName(name);
    EXPECT_EQ(name.compare("Card-A"), 0);

    int32 id = 0;
    ASSERT_TRUE(registry->createDevice(KIV_Device::kIoRack, id, &core, 96, kFirstRackKey));
    registry->startDevice(id);
    host.pump().idleCall();
    registry->removeDevice(id);
    EXPECT_EQ(dante->unlocks, 0) << "the interface still uses the configuration";
    registry->removeDevice(registry->deviceIdOfRole(98));
    EXPECT_EQ(dante->unlocks, 1);
}

TEST(SampleRateText, RatesRoundDownToTheRatesOfTheRack)
{
    const struct {
        double rate;
        const char* text;
    } cases[] {
        { 0, "44100" },
        { 44100.001, "44100" },
        { 47999.9, "44100" },
        { 48000, "48000" },
        { 95999.999, "88200" },
        { 96000, "96000" },
        { 176400, "176400" },
        { 192000, "192000" },
        { 384000, "192000" },
    };
    for (const auto& test : cases)
        EXPECT_STREQ(RUX::sampleRateText(test.rate), test.text) << test.rate;
}

// The Dante interfaces follow the units' network once the module is reached and again when
// it reports itself ready, for a Dante driver only, with interfaces and an address.
TEST_F(DanteRig, TheCardTakesTheAddressOfTheUnitsNetworkInterface)
{
    dante->interfaceCount = 2;
    core.interfaceAddress = "fe80::1";
    driver->name = u"Ulmero NCX-D";
    joinRacks();
    ASSERT_EQ(dante->configured.size(), 2u) << "each rack on reaching the module";
    EXPECT_EQ(dante->configured[0].primary, u"fe80::1");
    EXPECT_FALSE(dante->configured[0].secondary);
    EXPECT_TRUE(dante->configured[0].lock);
    dante->deliver(Dante::kModuleName, Dante::kModuleAnnouncement, Dante::kModuleReady);
    EXPECT_EQ(dante->configured.size(), 4u);

    struct Case {
        const char16* driver;
        uint16 interfaces;
        const char* address;
    } const untouched[] {
        { u"Built-in Output", 2, "fe80::1" },
        { u"Ulmero NCX-D", 0, "fe80::1" },
        { u"Ulmero NCX-D", 2, "" },
    };
    for (const Case& test : untouched) {
        dante->configured.clear();
        driver->name = test.driver;
        dante->interfaceCount = test.interfaces;
        core.interfaceAddress = test.address;
        dante->deliver(Dante::kModuleName, Dante::kModuleAnnouncement, Dante::kModuleReady);
        EXPECT_TRUE(dante->configured.empty()) << test.interfaces << " " << test.address;
    }
}

// The MADI and Dante interface mirrors the Dante devices too: its first rebuild keeps the
// subscriptions of its own receive channels in both mappings, later ones only in the current
// one; the change of the computer's interfaces closes its gate until the next rebuild.
TEST_F(DanteRig, TheInterfaceKeepsItsFirstMappingAndItsGateFollowsTheList)
{
    driver->name = u"Dante Virtual Soundcard";
    dante->devices = {
        { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, {} },
        { "Madi-A", DanteDeviceInfo::kOtherDevice, true, { { "PC-DVS", "1" }, { "", "" }, { "PC-DVS", "3" } } },
    };
    joinInterface();
    host.pump().idleCall();
    auto* device = interfaceDevice();
    ASSERT_NE(device, nullptr);
    VAMO::TQ64D_MADI& madi = *static_cast<VAMO::TQ64D_MADI*>(device->getDevice());
    const std::map<int32, int32> first { { 0, 0 }, { 1, -1 }, { 2, 2 } };
    EXPECT_EQ(madi.previousMapping(), first);
    EXPECT_EQ(madi.currentMapping(), first);
    EXPECT_TRUE(madi.isGateOpen());

    dante->devices[1].receives[1] = { "PC-DVS", "5" };
    dante->deliver("Madi-A", Dante::kRxChannelsChanged);
    EXPECT_EQ(madi.previousMapping(), first);
    EXPECT_EQ(madi.currentMapping(), (std::map<int32, int32> { { 0, 0 }, { 1, 4 }, { 2, 2 } }));

    dante->deliver("", Dante::kInterfacesChanged);
    EXPECT_TRUE(madi.danteDevices().isEmpty());
    EXPECT_FALSE(madi.isGateOpen());
    dante->deliver("PC-DVS", Dante::kRxChannelsChanged);
    EXPECT_TRUE(madi.isGateOpen()) << "the next rebuild opens it again";
}

// The interface's records use the Dante numbers as they are: card channel 0 comes from its
// transmit channel 5, and the card's transmit channel 2 feeds its receive channel 2. A
// receive channel whose subscription changed gets a zero-gain record once.
TEST_F(DanteRig, TheInterfacesRoutesAndItsChangedSubscriptionsUseItsChannelNumbers)
{
    driver->name = u"Dante Virtual Soundcard";
    dante->devices = {
        { "PC-DVS", DanteDeviceInfo::kVirtualSoundcard, true, { { "Madi-A", "6" }, { "Madi-A", "9" } } },
        { "Madi-A", DanteDeviceInfo::kOtherDevice, true, { { "PC-DVS", "1" }, { "", "" }, { "PC-DVS", "3" } } },
    };
    const int32 id = joinInterface();
    joinRacks();
    core.unitPackets.clear();

    RUX::DirectMonitorRouting routing;
    DirectMonitorRoute route { 0, 2, 0.5f };
    routing.applyRoutes(DirectMonitorRequest { 0, 0, 1, &route });
    EXPECT_EQ(IoUnitTest::routeRecords(core, id), (std::vector<IoUnitTest::RouteRecord> { { 5, 2, 0.5f } }));
    EXPECT_TRUE(IoUnitTest::routeRecords(core, rack(96).deviceId()).empty());

    core.unitPackets.clear();
    dante->devices[1].receives[1] = { "PC-DVS", "5" };
    dante->deliver("Madi-A", Dante::kRxChannelsChanged);
    routing.muteChangedMadiRoutes();
    EXPECT_EQ(IoUnitTest::routeRecords(core, id), (std::vector<IoUnitTest::RouteRecord> { { 5, 1, 0.0f } }));
    core.unitPackets.clear();
    routing.muteChangedMadiRoutes();
    EXPECT_TRUE(core.unitPackets.empty()) << "the current mapping became the previous one";
}
