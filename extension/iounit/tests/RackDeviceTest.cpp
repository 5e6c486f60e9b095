#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/encode/KIV_Encoder.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/tests/DriverDevice.h"
#include "extension/iounit/tests/RecordingCore.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using RUX::IoUnits;
using RUX::ITQ16D_Device;

namespace {

constexpr uint64 kRackDescriptor = 0x1122334455660050ull;

const KIV_DeviceFactoryTable& rackFactories()
{
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory {}, KIV_DeviceFactory {}, RUX::TQ16D::deviceFactory(),
        KIV_DeviceFactory {} };
    return table;
}

// A registry of racks on the test host, joined as the unit sessions join them.
class RackRig : public ::testing::Test {
protected:
    RackRig()
    {
        host.projects();
        host.dependents();
        host.idleService();
        host.valueStore();
    }

    // The rack of the key after it joined; null when the registry made none.
    ITQ16D_Device* join(int32 deviceKey, uint64 descriptor = kRackDescriptor)
    {
        int32 id = 0;
        if (!registry->createDevice(KIV_Device::kIoRack, id, &core, deviceKey, descriptor))
            return nullptr;
        registry->startDevice(id);
        return IoUnits::rackAt(deviceKey);
    }
    static RUX::TQ16D& rackOf(ITQ16D_Device* rack) { return *static_cast<RUX::TQ16D*>(rack->getDevice()); }

    ExtensionTest::TestHost host;
    RecordingCore core;
    // Offered by the tests of the driver gate; the racks go before it.
    OPtr<IoUnitTest::DriverDevice> driver = adoptRef(new IoUnitTest::DriverDevice);
    std::unique_ptr<KIV_DeviceManager> registry = std::make_unique<KIV_DeviceManager>(&host, nullptr, rackFactories());
};

} // namespace

TEST_F(RackRig, ARackJoinsUnderItsKeyAndEveryRackHasItsOwnObject)
{
    ITQ16D_Device* first = join(96);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDevice()->deviceKind(), KIV_Device::kIoRack);
    EXPECT_EQ(first->getUnitDescriptor(), kRackDescriptor);
    EXPECT_EQ(first->getSession(), &core);
    EXPECT_EQ(IoUnits::extensionHostContext(), &host);
    ITQ16D_Device* second = join(97, kRackDescriptor + 0x10000);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(rackOf(second).rackCount(), 2);
    // The all-rack walk goes by device key, whatever the order of joining.
    ASSERT_NE(join(103), nullptr);
    std::vector<int32> walked;
    IoUnits::forEachRack([&walked](ITQ16D_Device* rack) { walked.push_back(rack->getDevice()->deviceRole()); });
    EXPECT_EQ(walked, (std::vector<int32> { 96, 97, 103 }));
    EXPECT_EQ(IoUnits::firstRack(), first);
    // The interface comes with a reference of its own, beside the registry's.
    void* notification = nullptr;
    ASSERT_EQ(first->queryInterface(IProjectNotification::iid, &notification), kResultOk);
    EXPECT_EQ(static_cast<IProjectNotification*>(notification)->release(), 1u);
}

TEST_F(RackRig, NoRackForTheMadiDanteInterfaceOrAKeyOutsideTheRacks)
{
    EXPECT_EQ(join(96, 0x1122334455660053ull), nullptr);
    EXPECT_EQ(join(95), nullptr);
    EXPECT_EQ(join(104), nullptr);
    EXPECT_EQ(IoUnits::countRacks(), 0);
    // As the registry goes, the racks lose it.
    ASSERT_NE(join(98), nullptr);
    registry.reset();
    EXPECT_EQ(IoUnits::registry(), nullptr);
    EXPECT_EQ(IoUnits::extensionHostContext(), nullptr);
    EXPECT_EQ(IoUnits::firstRack(), nullptr);
}

TEST_F(RackRig, TheSelectedCardIsReadFromTheHostStoreAndChangesByExactName)
{
    host.valueStore().setText("Rux700 DirectMonitor", "SELECT_NCX", "NCX-D-1234");
    ITQ16D_Device* rack = join(96);
    String name;
    rack->getSelectedCardName(name);
    EXPECT_EQ(name.compare("NCX-D-1234"), 0);
    rack->setSelectedCardName(String("NCX-D-1234"));
    EXPECT_FALSE(rackOf(rack).isRoutingPending());
    rack->setSelectedCardName(String("ncx-d-1234"));
    EXPECT_TRUE(rackOf(rack).isRoutingPending());
    rack->getSelectedCardName(name);
    EXPECT_EQ(name.compare("ncx-d-1234"), 0);
    // A text of another kind under the key is no card name.
    host.valueStore().setText16("Rux700 DirectMonitor", "SELECT_NCX", u"Wide");
    rack = join(97);
    rack->getSelectedCardName(name);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(RackRig, ARackMadeWhileAProjectIsOpenAttachesItOnItsFirstIdleCall)
{
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    host.projects().activate(project.get());
    ITQ16D_Device* rack = join(96);
    EXPECT_TRUE(rackOf(rack).isProjectPending());
    EXPECT_EQ(rackOf(rack).attachedProject(), nullptr);
    host.pump().idleCall();
    EXPECT_FALSE(rackOf(rack).isProjectPending());
    EXPECT_EQ(rackOf(rack).attachedProject(), project->face());
    EXPECT_FALSE(rackOf(rack).isRoutingPending()) << "the attachment's routing change is handled in the same call";
    // Closing the project lets it go; a later activation is attached again.
    static_cast<IProjectNotification&>(rackOf(rack)).projectClosed(project->face());
    EXPECT_EQ(rackOf(rack).attachedProject(), nullptr);
    static_cast<IProjectNotification&>(rackOf(rack)).projectActivated(project->face());
    host.pump().idleCall();
    EXPECT_EQ(rackOf(rack).attachedProject(), project->face());
}

TEST_F(RackRig, AGoingRackSendsTheCloseCommandAndLeavesTheHost)
{
    // The driver's sound card in the rack's device list opens the gate.
    driver->name = u"Dante Virtual Soundcard";
    host.offer<IHostAudioDevice>(driver.get());
    ITQ16D_Device* rack = join(96);
    ASSERT_NE(rack, nullptr);
    auto* card = new RUX::DanteDeviceInfo;
    card->name.assign("PC-DVS");
    card->type = RUX::DanteDeviceInfo::kVirtualSoundcard;
    card->active = true;
    rackOf(rack).deviceEntries().add(card);
    EXPECT_EQ(host.projects().notifications().size(), 1u);
    core.unitPackets.clear();
    registry->removeDevice(registry->deviceIdOfRole(96));
    EXPECT_TRUE(host.projects().notifications().empty());
    ASSERT_EQ(core.unitPackets.size(), 1u);
    EXPECT_EQ(core.unitPackets[0].portBit, KIV_Encoder::kPortBitIoUnit);
    const std::vector<uint8>& packet = core.unitPackets[0].packet;
    EXPECT_EQ(std::vector<uint8>(packet.end() - 4, packet.end()), (std::vector<uint8> { 0x04, 0x01, 0x00, 0x00 }));
}

TEST_F(RackRig, AnEarlyLumbraOffersNoControlRoom)
{
    const struct {
        const char* name;
        const char* version;
        bool early;
    } cases[] {
        { "lumbra", "Lumbra 7.5", true },
        { "LUMBRA", "8.0", false },
        { "Lumbra", "Pro", true },
        { "Tessly", "7.0", false },
    };
    for (const auto& test : cases) {
        host.applicationInfo().name = test.name;
        host.applicationInfo().version = test.version;
        EXPECT_EQ(RUX::isEarlyLumbra(), test.early) << test.name << " " << test.version;
    }
}

// Without the driver's device in the rack's list the gate is closed: setSetupValue and the
// route batch answer false and the close command true, and nothing is sent; the forced
// setup item still goes.
TEST_F(RackRig, AClosedDriverGateSendsNothingButTheForcedItems)
{
    driver->name = u"Dante Virtual Soundcard (x64)";
    host.offer<IHostAudioDevice>(driver.get());
    ITQ16D_Device* rack = join(96);
    ASSERT_NE(rack, nullptr);
    auto* card = new RUX::DanteDeviceInfo;
    card->name.assign("PC-DVS");
    card->type = RUX::DanteDeviceInfo::kVirtualSoundcard;
    card->active = false;
    rackOf(rack).deviceEntries().add(card);
    core.unitPackets.clear();
    const uint8 batch[] { 0, 0, 0, 0 };
    EXPECT_FALSE(rack->setSetupValue("mixer/fs", String("48000"), String("Hz"), true));
    EXPECT_FALSE(rack->sendDirectMonitorCommand(batch, sizeof batch));
    EXPECT_TRUE(rack->sendDirectMonitorClose());
    EXPECT_TRUE(core.unitPackets.empty());
    EXPECT_TRUE(rack->forceSetupValue("mixer/fs", String("48000"), String("Hz"), true));
    EXPECT_EQ(core.unitPackets.size(), 1u);
    // An active card opens it.
    card->active = true;
    EXPECT_TRUE(rack->setSetupValue("mixer/fs", String("48000"), String("Hz"), true));
    EXPECT_TRUE(rack->sendDirectMonitorCommand(batch, sizeof batch));
    EXPECT_EQ(core.unitPackets.size(), 3u);
}
