#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostAttributeAccess.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/modules/host/IProjectNotification.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quillmark;

namespace {

struct HostInterfaceId {
    const char8* name;
    FUID iid;
    const char8* text;
};

const HostInterfaceId kHostInterfaceIds[] = {
    { "IHostServiceDirectory", IHostServiceDirectory::iid, "{EEC89683-80DB-4336-9177-273E138A763B}" },
    { "IHostProjectRegistry", IHostProjectRegistry::iid, "{3D7C2813-8ABF-4AAE-A23A-11BF37214C36}" },
    { "IHostIdleService", IHostIdleService::iid, "{9E871847-F1AB-4776-A06C-6F945D7FDD4D}" },
    { "IHostClassService", IHostClassService::iid, "{A2370BD2-DF0D-4030-90A6-5AA57A3F3172}" },
    { "IHostShutdownGate", IHostShutdownGate::iid, "{1BC82887-0EE8-4A33-8981-D81E7B58EC93}" },
    { "IHostValueStore", IHostValueStore::iid, "{6A534E7E-FB5C-424C-8FA8-60356CAA9C13}" },
    { "IHostAudioSystem", IHostAudioSystem::iid, "{1F3053C4-D6B5-4559-A92D-F18A4B3F2F92}" },
    { "IHostProject", IHostProject::iid, "{5354D6AC-C0D4-4532-B1BD-A33E229B9F3D}" },
    { "IHostAttributes", IHostAttributes::iid, "{FA1E32F9-CA6D-46F5-A982-F956B1191B58}" },
    { "IHostAttributeAccess", IHostAttributeAccess::iid, "{14960B00-A154-11D5-BECC-00A0C9A636BC}" },
    { "IHostObjectTree", IHostObjectTree::iid, "{7F60CB8A-B778-4BB5-9465-FBB7F9CCC827}" },
    { "IHostApplicationInfo", IHostApplicationInfo::iid, "{CC0B7716-362B-4EE5-89EE-5F415458463F}" },
    { "IHostCommandTable", IHostCommandTable::iid, "{0BE41FFD-B359-4C96-8F5E-80F49AD84303}" },
    { "IProjectNotification", IProjectNotification::iid, "{98F69AC5-578D-4A22-B8E0-2781C06CFF25}" },
    { "IPlugDevice", IPlugDevice::iid, "{6548D671-997A-4EA5-9B33-6A6FB3E93B50}" },
    { "IExtensionSetup", IExtensionSetup::iid, "{95B3A4BA-0325-4AEC-81B8-2603DC670E06}" },
};

TEST(HostInterfaceIds, EachIdReadsAsItsGuidText)
{
    for (const HostInterfaceId& entry : kHostInterfaceIds) {
        FUID expected;
        ASSERT_TRUE(expected.fromRegistryString(entry.text)) << entry.name;
        EXPECT_EQ(entry.iid, expected) << entry.name;
    }
}

TEST(HostInterfaceIds, StoresTheFirstThreeGroupsLittleEndian)
{
    const uint8 expected[16] = { 0x16, 0x77, 0x0B, 0xCC, 0x2B, 0x36, 0xE5, 0x4E,
        0x89, 0xEE, 0x5F, 0x41, 0x54, 0x58, 0x46, 0x3F };
    TUID bytes;
    IHostApplicationInfo::iid.toTUID(bytes);
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
}

} // namespace
