#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/tests/support/References.h"
#include "extension/tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kMasterRole = 32;
constexpr int32 kFaderRole = 64;
constexpr uint64 kMasterKey = 0xAB0010;
constexpr uint64 kFaderKey = 0xCD0030;

class DeviceRegistry : public ::testing::Test {
protected:
    // The device id that createDevice wrote, or -1 when it answered false.
    int32 create(int32 kind, int32 role, uint64 key)
    {
        int32 id = -1;
        return m_registry.createDevice(kind, id, nullptr, role, key) ? id : -1;
    }

    // The fader unit's kind by its device interface; null when the registry answers none.
    TestUnitDevice* faderDevice(int32 role)
    {
        return static_cast<TestUnitDevice*>(
            static_cast<ITestUnitFace*>(m_registry.queryDevice(ITestUnitFace::iid, role)));
    }

    int m_aliveBefore = TestUnitDevice::s_alive;
    KIV_DeviceManager m_registry { nullptr, nullptr, TestUnitDevice::factories() };
};

} // namespace

TEST(DeviceRegistryCommand, ComeHereMouseIsListedWhileTheRegistryLives)
{
    ExtensionTest::TestHost directory;
    ExtensionTest::CommandTable& commands = directory.commandTable();
    const ExtensionTest::HostCallRecord& calls = directory.calls();
    const std::pair<std::string, std::string> command { "VORDA", "Come Here Mouse" };
    {
        KIV_DeviceManager registry(&directory, nullptr, TestUnitDevice::factories());
        EXPECT_EQ(calls.commandsAdded, std::vector { command });
        EXPECT_TRUE(calls.commandsRemoved.empty());
    }
    EXPECT_EQ(calls.commandsRemoved, std::vector { command });
    EXPECT_EQ(ExtensionTest::referencesOf(&commands), 1u);
    // Without a command table there is nothing to list.
    ExtensionTest::TestHost empty;
    KIV_DeviceManager registry(&empty, nullptr, TestUnitDevice::factories());
}

TEST_F(DeviceRegistry, GivesIdsFromOneAndRefusesASecondDeviceForARole)
{
    EXPECT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, kMasterKey), 1);
    EXPECT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 2);
    const int made = TestUnitDevice::s_made;
    EXPECT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, 0x990030), -1);
    EXPECT_EQ(TestUnitDevice::s_made, made);
    // A fader unit that goes is dropped and comes back under a new id.
    m_registry.removeDevice(2);
    EXPECT_EQ(TestUnitDevice::s_alive, m_aliveBefore + 1);
    EXPECT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 3);
}

TEST_F(DeviceRegistry, RefusesKindsWithoutAFactory)
{
    for (int32 kind : { -1, int32(KIV_Device::kIoRack), int32(KIV_Device::kMadiDanteInterface), 4 })
        EXPECT_EQ(create(kind, 96, 0x50), -1) << kind;
    // Ids are only used up by devices that were made.
    EXPECT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 1);
}

TEST_F(DeviceRegistry, AParkedMasterUnitResumesUnderItsIdWithItsNewRole)
{
    ASSERT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, kMasterKey), 1);
    ASSERT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 2);
    EXPECT_TRUE(m_registry.resumeDevice(1));
    m_registry.removeDevice(1);
    EXPECT_FALSE(m_registry.isDeviceActive(1));
    EXPECT_EQ(m_registry.deliver(1, reinterpret_cast<const uint8*>("item"), 4, false), 0);
    EXPECT_EQ(TestUnitDevice::s_alive, m_aliveBefore + 2);

    const int made = TestUnitDevice::s_made;
    EXPECT_EQ(create(KIV_Device::kMasterUnit, 33, kMasterKey), 1);
    EXPECT_EQ(TestUnitDevice::s_made, made);
    // Still shut down until the session resumes it.
    EXPECT_FALSE(m_registry.isDeviceActive(1));
    EXPECT_TRUE(m_registry.resumeDevice(1));
    EXPECT_EQ(m_registry.deliver(1, reinterpret_cast<const uint8*>("item"), 4, false), 1);
    // Its new role is the one a second create is refused for.
    EXPECT_EQ(create(KIV_Device::kMasterUnit, 33, 0x770010), -1);
    EXPECT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, 0x770010), 3);
}

TEST_F(DeviceRegistry, RemoveAllParksNothing)
{
    ASSERT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, kMasterKey), 1);
    ASSERT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 2);
    m_registry.removeDevice(1);
    ASSERT_EQ(create(KIV_Device::kMasterUnit, 34, 0x880010), 3);
    m_registry.removeAll();
    EXPECT_EQ(TestUnitDevice::s_alive, m_aliveBefore);
    EXPECT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, kMasterKey), 4);
}

TEST_F(DeviceRegistry, DeviceStateAndDeliveryFollowTheDevice)
{
    ASSERT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 1);
    // Registered but not initialized by its session yet.
    EXPECT_FALSE(m_registry.isDeviceActive(1));
    TestUnitDevice* device = faderDevice(kFaderRole);
    ASSERT_NE(device, nullptr);
    device->initialize();
    EXPECT_TRUE(m_registry.isDeviceActive(1));
    EXPECT_TRUE(m_registry.shutdownDevice(1, 0));
    EXPECT_FALSE(m_registry.isDeviceActive(1));
    EXPECT_TRUE(m_registry.resumeDevice(1));
    EXPECT_TRUE(m_registry.isDeviceActive(1));

    const uint8 item[20] {};
    EXPECT_EQ(m_registry.deliver(1, item, 20, false), 1);
    EXPECT_EQ(m_registry.deliver(1, item, 0, true), 0);
    EXPECT_EQ(device->itemsReceived(), 2);
    for (int32 unknown : { 0, 2, -1 }) {
        EXPECT_EQ(m_registry.deliver(unknown, item, 20, false), 0);
        EXPECT_FALSE(m_registry.shutdownDevice(unknown, 0));
        EXPECT_FALSE(m_registry.resumeDevice(unknown));
        EXPECT_FALSE(m_registry.isDeviceActive(unknown));
    }
}

TEST_F(DeviceRegistry, QueryDeviceAnswersOnlyDeviceInterfacesByRole)
{
    ASSERT_EQ(create(KIV_Device::kMasterUnit, kMasterRole, kMasterKey), 1);
    ASSERT_EQ(create(KIV_Device::kFaderUnit, kFaderRole, kFaderKey), 2);
    TestUnitDevice* device = faderDevice(kFaderRole);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->deviceId(), 2);
    // No reference stays with the caller.
    EXPECT_EQ(device->addRef(), 2u);
    device->release();
    // The master unit has no such interface; an id that is no device interface finds nothing.
    EXPECT_EQ(m_registry.queryDevice(ITestUnitFace::iid, kMasterRole), nullptr);
    EXPECT_EQ(m_registry.queryDevice(IIdleHandler::iid, kFaderRole), nullptr);
    EXPECT_EQ(m_registry.queryDevice(ITestUnitFace::iid, 65), nullptr);
}

namespace {

// A kind whose devices look the registry up as they go, as the I/O racks count each other:
// the registry it was handed, and what each device found.
KIV_DeviceManager* g_followedRegistry = nullptr;
std::vector<bool> g_foundWhileGoing;

class LookingDevice final : public TestUnitDevice {
public:
    using TestUnitDevice::TestUnitDevice;
    ~LookingDevice() override
    {
        g_foundWhileGoing.push_back(g_followedRegistry
            && g_followedRegistry->queryDevice(ITestUnitFace::iid, kFaderRole) != nullptr);
    }
};

OPtr<KIV_Device> makeLookingDevice(IHostServiceDirectory*, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new LookingDevice(KIV_Device::kFaderUnit, communication, deviceId, deviceRole, unitKey));
}

const KIV_DeviceFactoryTable& lookingFactories()
{
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory { &makeLookingDevice, &ITestUnitFace::iid, nullptr,
                                                    nullptr, nullptr,
                                                    [](KIV_DeviceManager* registry) { g_followedRegistry = registry; } },
        KIV_DeviceFactory {}, KIV_DeviceFactory {}, KIV_DeviceFactory {} };
    return table;
}

} // namespace

// A device goes after the registry let its lock go, so that it may look the other devices
// up; as the registry itself goes, the kind has lost it before its devices go.
TEST(DeviceRegistryLookups, ADeviceThatLooksUpTheRegistryAsItGoesDoesNotWaitForIt)
{
    g_foundWhileGoing.clear();
    {
        KIV_DeviceManager registry(nullptr, nullptr, lookingFactories());
        EXPECT_EQ(g_followedRegistry, &registry);
        int32 id = 0;
        for (int32 role : { kFaderRole, kFaderRole + 1 })
            ASSERT_TRUE(registry.createDevice(KIV_Device::kFaderUnit, id, nullptr, role, kFaderKey + role));
        registry.removeDevice(registry.deviceIdOfRole(kFaderRole));
        EXPECT_EQ(g_foundWhileGoing, std::vector<bool> { false }) << "no longer registered";
        ASSERT_TRUE(registry.createDevice(KIV_Device::kFaderUnit, id, nullptr, kFaderRole, kFaderKey));
        registry.removeAll();
        EXPECT_EQ(g_foundWhileGoing.size(), 3u);
        ASSERT_TRUE(registry.createDevice(KIV_Device::kFaderUnit, id, nullptr, kFaderRole, kFaderKey));
    }
    EXPECT_EQ(g_followedRegistry, nullptr);
    EXPECT_EQ(g_foundWhileGoing, (std::vector<bool> { false, false, false, false }));
}
