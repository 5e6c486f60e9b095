#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/components/IPluginFactory3.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostAttributeAccess.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostRunLoop.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/host/IHostTimeValue.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/host/IHostValueAttributes.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IModalModeNotification.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/modules/host/IProjectNotification.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    { "IHostBoolValue", IHostBoolValue::iid, "{D2D767F5-A3B7-4B44-8A8A-83FD04C1B489}" },
    { "IHostIntValue", IHostIntValue::iid, "{037B1E33-F364-4539-92F2-09B82602C80B}" },
    { "IHostStringValue", IHostStringValue::iid, "{96512EB9-2DE8-4960-B268-4A131CF7C5F8}" },
    { "IHostListValue", IHostListValue::iid, "{5730772A-32DA-4950-BD57-EC7C821EDC4E}" },
    { "IHostValueAttributes", IHostValueAttributes::iid, "{F9EAE1EF-6373-4416-8560-41B38BF8BB15}" },
    { "IHostListItems", IHostListItems::iid, "{D96D547F-A0C4-4C71-B629-32490B911ACD}" },
    { "IProjectNotification", IProjectNotification::iid, "{98F69AC5-578D-4A22-B8E0-2781C06CFF25}" },
    { "IPlugDevice", IPlugDevice::iid, "{6548D671-997A-4EA5-9B33-6A6FB3E93B50}" },
    { "IExtensionSetup", IExtensionSetup::iid, "{95B3A4BA-0325-4AEC-81B8-2603DC670E06}" },
    { "IHostInputState", IHostInputState::iid, "{929D94B3-59A2-430D-8875-5CF6A6316425}" },
    { "IHostRunLoop", IHostRunLoop::iid, "{2820A990-9CC6-4F5C-861B-E8798D117263}" },
    { "IHostAutomation", IHostAutomation::iid, "{8C5ED890-2D5F-4A54-8825-0E72B2A2EC09}" },
    { "IHostCommands", IHostCommands::iid, "{762F3F61-11D1-4115-92F9-7AC6F239460F}" },
    { "IHostTransport", IHostTransport::iid, "{7E64890C-FA5C-4ECB-B37A-D80665A86C99}" },
    { "IHostTimeValue", IHostTimeValue::iid, "{938CFD58-0866-4BEB-AA58-09F39B4D4596}" },
    { "IModalModeNotification", IModalModeNotification::iid, "{7B8AD649-351B-4913-8A0D-3AADEA214E17}" },
};

TEST(HostInterfaces, EachIdReadsAsItsGuidText)
{
    for (const HostInterfaceId& entry : kHostInterfaceIds) {
        FUID expected;
        ASSERT_TRUE(expected.fromRegistryString(entry.text)) << entry.name;
        EXPECT_EQ(entry.iid, expected) << entry.name;
    }
}

TEST(HostInterfaces, StoresTheFirstThreeGroupsLittleEndian)
{
    const uint8 expected[16] = { 0x16, 0x77, 0x0B, 0xCC, 0x2B, 0x36, 0xE5, 0x4E,
        0x89, 0xEE, 0x5F, 0x41, 0x54, 0x58, 0x46, 0x3F };
    TUID bytes;
    IHostApplicationInfo::iid.toTUID(bytes);
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
}

// The operation's number after the three of FUnknown, from the slot that a pointer to a
// virtual member holds in this platform's C++ ABI (the slot's byte offset plus one).
template<class Member>
int32 operationNumber(Member member)
{
    struct VirtualMemberPointer {
        std::uintptr_t slotOffsetPlusOne;
        std::ptrdiff_t thisAdjustment;
    } pointer;
    static_assert(sizeof member == sizeof pointer);
    std::memcpy(&pointer, &member, sizeof pointer);
    return static_cast<int32>((pointer.slotOffsetPlusOne - 1) / sizeof(void*)) - 2;
}

struct HostOperation {
    const char8* name;
    int32 number;
    int32 expected;
};

#define QM_HOST_OPERATION(member, expected)         \
    {                                               \
#member, operationNumber(&member), expected \
    }

const HostOperation kHostOperations[] = {
    QM_HOST_OPERATION(IPluginFactory::queryFactoryInfo, 1),
    QM_HOST_OPERATION(IPluginFactory::createClassInstance, 4),
    QM_HOST_OPERATION(IPluginFactory2::queryClassInfoFull, 5),
    QM_HOST_OPERATION(IPluginFactory3::queryClassInfoWide, 6),
    QM_HOST_OPERATION(IPluginFactory3::acceptHostContext, 7),
    QM_HOST_OPERATION(IHostServiceDirectory::lookupService, 1),
    QM_HOST_OPERATION(IHostProjectRegistry::getActiveProject, 3),
    QM_HOST_OPERATION(IHostProjectRegistry::addProjectNotification, 4),
    QM_HOST_OPERATION(IHostProjectRegistry::removeProjectNotification, 5),
    QM_HOST_OPERATION(IHostIdleService::addIdleHandler, 2),
    QM_HOST_OPERATION(IHostIdleService::removeIdleHandler, 3),
    QM_HOST_OPERATION(IHostClassService::createPrivateInstance, 5),
    QM_HOST_OPERATION(IHostClassService::destroyPrivateInstance, 7),
    QM_HOST_OPERATION(IHostShutdownGate::mayTerminate, 13),
    QM_HOST_OPERATION(IUpdateHandler::addDependent, 1),
    QM_HOST_OPERATION(IUpdateHandler::removeDependent, 2),
    QM_HOST_OPERATION(IHostValueStore::getInt, 2),
    QM_HOST_OPERATION(IHostValueStore::setInt, 3),
    QM_HOST_OPERATION(IHostProject::sampleRate, 5),
    QM_HOST_OPERATION(IHostProject::getObjectList, 14),
    QM_HOST_OPERATION(IHostObjectList::getRoot, 3),
    QM_HOST_OPERATION(IHostAttributes::setAttribute, 1),
    QM_HOST_OPERATION(IHostAttributeAccess::setIntAttribute, 1),
    QM_HOST_OPERATION(IHostAttributeAccess::getIntAttribute, 2),
    QM_HOST_OPERATION(IHostObjectTree::findChild, 4),
    QM_HOST_OPERATION(IHostApplicationInfo::getApplicationName, 1),
    QM_HOST_OPERATION(IHostApplicationInfo::getApplicationVersion, 2),
    QM_HOST_OPERATION(IHostCommandTable::registerCommand, 1),
    QM_HOST_OPERATION(IHostCommandTable::removeCommand, 2),
    QM_HOST_OPERATION(IHostCommandTable::performCommand, 5),
    QM_HOST_OPERATION(IHostCommandTable::getCommandState, 6),
    QM_HOST_OPERATION(IHostCommandTable::countCategories, 7),
    QM_HOST_OPERATION(IHostCommandTable::getCategoryName, 8),
    QM_HOST_OPERATION(IHostCommandTable::findCategory, 9),
    QM_HOST_OPERATION(IHostCommandTable::getCategoryTitle, 10),
    QM_HOST_OPERATION(IHostCommandTable::countCommands, 11),
    QM_HOST_OPERATION(IHostCommandTable::getCommandId, 12),
    QM_HOST_OPERATION(IHostCommandTable::findCommand, 14),
    QM_HOST_OPERATION(IHostCommandTable::getCommandName, 17),
    QM_HOST_OPERATION(IHostCommands::performCommand, 5),
    QM_HOST_OPERATION(IHostCommands::getCommandState, 6),
    QM_HOST_OPERATION(IHostValue::setTarget, 7),
    QM_HOST_OPERATION(IHostValue::tag, 9),
    QM_HOST_OPERATION(IHostValue::setText, 16),
    QM_HOST_OPERATION(IHostValue::setValue, 17),
    QM_HOST_OPERATION(IHostValue::setMin, 18),
    QM_HOST_OPERATION(IHostValue::setMax, 19),
    QM_HOST_OPERATION(IHostValueAttributes::setDefault, 30),
    QM_HOST_OPERATION(IHostValueAttributes::setFlag, 33),
    QM_HOST_OPERATION(IHostListItems::setItems, 2),
    QM_HOST_OPERATION(IProjectNotification::projectActivated, 1),
    QM_HOST_OPERATION(IProjectNotification::canCloseProject, 5),
    QM_HOST_OPERATION(IPlugDevice::getName, 1),
    QM_HOST_OPERATION(IPlugDevice::loadState, 3),
    QM_HOST_OPERATION(IPlugDevice::saveState, 4),
    QM_HOST_OPERATION(IPlugDevice::getWindow, 8),
    QM_HOST_OPERATION(IPlugDevice::isVisible, 10),
    QM_HOST_OPERATION(IExtensionSetup::setMonitor, 2),
    QM_HOST_OPERATION(IHostInputState::getMouseButtons, 1),
    QM_HOST_OPERATION(IHostInputState::getMilliseconds, 2),
    QM_HOST_OPERATION(IHostRunLoop::registerDescriptor, 1),
    QM_HOST_OPERATION(IHostRunLoop::unregisterDescriptor, 2),
    QM_HOST_OPERATION(IHostRunLoop::addTimer, 3),
    QM_HOST_OPERATION(IHostRunLoop::removeTimer, 4),
    QM_HOST_OPERATION(Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>::getModule, 1),
};

// The Dante module's interfaces have no FUnknown operations: the slot is the number plus 2.
const HostOperation kDanteOperations[] = {
    QM_HOST_OPERATION(Dante::IHandler2::addListener, 0 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::removeListener, 1 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getDeviceCount, 3 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getDeviceKind, 6 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getChannelCount, 8 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getRxChannelName, 15 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::setSubscription, 16 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::identifyDevice, 18 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getInterfaceCount, 19 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::configureInterfaces, 21 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::getCurrentInterfaceName, 25 - 2),
    QM_HOST_OPERATION(Dante::IHandler2::isReady, 26 - 2),
    QM_HOST_OPERATION(Extension::IModule::getTypeId, 0 - 2),
    QM_HOST_OPERATION(Extension::IModule::getHandler, 2 - 2),
};

#undef QM_HOST_OPERATION

TEST(HostInterfaces, EachOperationSitsInItsNumberedSlot)
{
    for (const HostOperation& operation : kHostOperations)
        EXPECT_EQ(operation.number, operation.expected) << operation.name;
    for (const HostOperation& operation : kDanteOperations)
        EXPECT_EQ(operation.number, operation.expected) << operation.name;
}

TEST(HostInterfaces, TheDanteModuleAccessorIsFoundByItsPrintedClassId)
{
    char8 text[33];
    Extension::kDanteModuleAccessorClass.toString(text);
    EXPECT_STREQ(text, "876B872C0B9839BF0CB7914FAB134B82");
    const uint8 interfaceBytes[16] = { 0xdf, 0x8f, 0x89, 0x65, 0xda, 0x58, 0x4f, 0x36,
        0x0f, 0xf7, 0x6f, 0x51, 0xcb, 0x13, 0x8b, 0x92 };
    TUID bytes;
    Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>::iid.toTUID(bytes);
    EXPECT_EQ(std::memcmp(bytes, interfaceBytes, sizeof interfaceBytes), 0);
}

class FakeInputState final : public FObject, public IHostInputState {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostInputState>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getMouseButtons() override { return 0; }
    int32 getMilliseconds() override { return 0; }
};

// A host context that offers one input state through its service directory and answers
// another itself, each only when asked to.
class FakeHostContext final : public FObject, public IHostServiceDirectory {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (hasDirectory && answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        if (answersItself && iid == IHostInputState::iid)
            return own->queryInterface(iid, obj);
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        return directoryOffers ? offered->queryInterface(iid, obj) : kNoInterface;
    }

    bool hasDirectory = false;
    bool directoryOffers = false;
    bool answersItself = false;
    OPtr<FakeInputState> offered = adoptRef(new FakeInputState);
    OPtr<FakeInputState> own = adoptRef(new FakeInputState);
};

TEST(HostInterfaces, AHostServiceIsTheDirectorysElseTheContextsOwn)
{
    EXPECT_EQ(queryHostService<IHostInputState>(nullptr), nullptr);
    struct Case {
        bool hasDirectory, directoryOffers, answersItself;
        bool fromDirectory, fromContext;
    };
    const Case cases[] = {
        { true, true, true, true, false },
        { true, false, true, false, true },
        { false, true, true, false, true },
        { true, false, false, false, false },
    };
    for (const Case& test : cases) {
        OPtr<FakeHostContext> context = adoptRef(new FakeHostContext);
        context->hasDirectory = test.hasDirectory;
        context->directoryOffers = test.directoryOffers;
        context->answersItself = test.answersItself;
        OPtr<IHostInputState> found = queryHostService<IHostInputState>(static_cast<IHostServiceDirectory*>(context.get()));
        const auto where = ::testing::Message() << test.hasDirectory << test.directoryOffers << test.answersItself;
        EXPECT_EQ(found.get() == context->offered.get(), test.fromDirectory) << where;
        EXPECT_EQ(found.get() == context->own.get(), test.fromContext) << where;
        EXPECT_EQ(found == nullptr, !test.fromDirectory && !test.fromContext) << where;
    }
}

} // namespace
