#include "extension/faderunit/unit/JLU.h"

#include "extension/device/KIV_DeviceManager.h"
#include "extension/faderunit/tests/FaderUnitFactories.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/faderunit/faders/ChColorBarManager.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/faderunit/buttons/JLU_BtnCtrl.h"
#include "extension/faderunit/unit/JLU_CapSliderCtrl.h"
#include "extension/faderunit/faders/JLU_FaderCtrl.h"
#include "extension/faderunit/knobs/JLU_KnobCtrl.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/faders/JLU_TouchSensCtrl.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/setup/JLU_MainViewController.h"
#include "extension/setup/JLU_MainWindowManager.h"
#include "extension/settings/unit/SetupDevice.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"
#include "base/modules/host/IExtensionSetup.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IChannelSlotTarget;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IConsoleDeviceService;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::IMixerUIControllerNotification;

namespace {

// The strip controller that the slot target is, by its kind.
std::string controllerKindOf(IChannelSlotTarget* target)
{
    // The casts test the target's dynamic type, so the target must still be a live object when it
    // is logged. The first match decides, and a target that is none of the seven kinds falls
    // through to the last line.
    if (dynamic_cast<JLU::JLU_BtnCtrl*>(target))
        return "buttons";
    if (dynamic_cast<JLU::JLU_KnobCtrl*>(target))
        return "knobs";
    if (dynamic_cast<JLU::JLU_FaderCtrl*>(target))
        return "faders";
    if (dynamic_cast<JLU::JLU_TouchSensCtrl*>(target))
        return "touch sensors";
    if (dynamic_cast<JLU::ChColorBarManager*>(target))
        return "colour bars";
    if (dynamic_cast<JLU::JLU_OLEDCtrl*>(target))
        return "displays";
    if (dynamic_cast<JLU::JLU_CapSliderCtrl*>(target))
        return "cap slider";
    return "other";
}

// A console device that keeps what the unit gave it.
class UnitTestConsoleDevice final : public FObject, public IConsoleDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    // In the initialisers the bare names mean the parameters, which hide the members of the same
    // name, so each move empties the parameter into its member.
    UnitTestConsoleDevice(std::string name, std::u16string wideName, std::string owner)
        : name(std::move(name))
        , wideName(std::move(wideName))
        , owner(std::move(owner))
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IConsoleDevice>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult addSlotTarget(IChannelSlotTarget* target) override
    {
        // The kind is logged, not the pointer, so a test can compare the order of the calls with a
        // plain list of words.
        targetLog.push_back("add " + controllerKindOf(target));
        // The list holds plain pointers without a reference. A unit therefore has to remove its
        // targets before it frees its controllers, or the list would keep dangling entries.
        targets.push_back(target);
        return kResultOk;
    }
    tresult removeSlotTarget(IChannelSlotTarget* target) override
    {
        targetLog.push_back("remove " + controllerKindOf(target));
        // This takes out every equal entry, so a target that was added twice is gone after one
        // removal. The slot target test relies on it: 7 entries grow to 14 when the unit attaches
        // again, and the 7 removals of the resume bring them to 0 before 7 new ones come in.
        std::erase(targets, target);
        return kResultOk;
    }
    tresult addNotification(IMixerUIControllerNotification* notification) override
    {
        notifications.push_back(notification);
        return kResultOk;
    }
    tresult removeNotification(IMixerUIControllerNotification* notification) override
    {
        std::erase(notifications, notification);
        return kResultOk;
    }
    // Counts the calls and ignores the flag, so a test sees that the unit asked, but not with
    // which value.
    void alignChannels(bool) override { ++alignments; }
    void enableFreeScroll(bool) override { ++freeScrolls; }
    // The scroll of the window: 0 to 100, at 50.
    IValue* findValue(const char8* name) override
    {
        // The pointer is lent without an added reference, and names other than this one get null.
        return std::string(name) == "horizontalScroll" ? static_cast<IValue*>(scroll.get()) : nullptr;
    }
    // From here down to clearTargetDisplay the calls get fixed answers and leave no record, so no
    // test can tell from this device whether a unit made them.
    int32 testChannel(IMixerObject*, const char8*) override { return 1; }
    TrackMixer::IConsoleStrip* getStrip(int32) override { return nullptr; }
    TrackMixer::IPopupSelector* createSelector(IValue*, int32) override { return nullptr; }
    int32 openEditor(FUnknown*, FUnknown*) override { return 1; }
    void getEditorObjects(FUnknown**, FUnknown**) override { }
    void closeEditor() override { }
    void showSection(const char8*) override { }
    void remoteButton(int32, int32) override { }
    void runAgent(const char8*) override { }
    void viewMemory(int32, bool) override { }
    void setTargetChannels(IMixerObject*, IMixerObject*) override { }
    void clearTargetDisplay() override { }

    std::string name;
    std::u16string wideName;
    std::string owner;
    std::vector<IMixerUIControllerNotification*> notifications;
    // The history of adds and removes, which tests empty between steps. The targets list beside it
    // is the present state and is left to the unit's calls.
    std::vector<std::string> targetLog;
    std::vector<IChannelSlotTarget*> targets;
    int alignments { 0 };
    int freeScrolls { 0 };
    // Starting in the middle leaves room to see a scroll in either direction. The initialiser may
    // call a function declared further down, because member initialisers are compiled with the
    // whole class known.
    OPtr<UIntValue> scroll = makeScroll();

private:
    static OPtr<UIntValue> makeScroll()
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
        value->setValue(50);
        return value;
    }

public:
};

// The host's console-device service: devices by name, and a log of what was asked of it.
class UnitTestConsoleService final : public FObject, public IConsoleDeviceService {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IConsoleDeviceService>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IConsoleDevice* getConsoleDevice(const char8* name, const char16* wideName, const char8* owner) override
    {
        // Indexing the map makes an empty entry for a new name, which the next step fills. A later
        // request for the same name gets the same device, and the wide name and owner of the first
        // request stay. The name must not be null, as it becomes a std::string key.
        OPtr<UnitTestConsoleDevice>& device = devices[name];
        if (!device)
            device = adoptRef(new UnitTestConsoleDevice(name, wideName, owner));
        // The map keeps its own reference and the caller gets one more, which the caller has to
        // release. That is why a device can still be examined after its unit has let go of it.
        device->addRef();
        return device.get();
    }
    tresult removeWindow(IConsoleDevice* device) override { return logged("close", device); }
    tresult showOnMonitor(IConsoleDevice* device, int32 monitor) override
    {
        return logged("show on " + std::to_string(monitor), device);
    }
    tresult linkDevices(IConsoleDevice* device, IConsoleDevice* other) override
    {
        return logged("link with " + nameOf(other), device);
    }
    tresult makeStandalone(IConsoleDevice* device) override { return logged("stand alone", device); }
    bool isStandalone(IConsoleDevice*) override { return false; }

    // Looks up with at(), which throws for a name no unit has asked for. A wrong name thus fails
    // the test instead of adding an empty entry to the map.
    UnitTestConsoleDevice& device(const std::string& name) { return *devices.at(name); }
    // Hands out the lines and leaves the log empty, so each check sees the calls made since the
    // one before.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::map<std::string, OPtr<UnitTestConsoleDevice>> devices;
    std::vector<std::string> log;

private:
    // The downcast holds because the devices that reach this service were made by
    // getConsoleDevice. A null device is not allowed here.
    static std::string nameOf(IConsoleDevice* device) { return static_cast<UnitTestConsoleDevice*>(device)->name; }
    // Writes one line as device, colon, action, for example "VORDA Sumdeck-3: show on 0", and
    // reports success for each call.
    tresult logged(const std::string& what, IConsoleDevice* device)
    {
        log.push_back(nameOf(device) + ": " + what);
        return kResultOk;
    }
};

// The extension setup's monitor of each fader unit.
class UnitTestExtensionSetup final : public FObject, public IExtensionSetup {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IExtensionSetup>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // As the extension's own: 0 for an index without a unit, whose number is not kept.
    int32 getMonitor(int32 index) override { return isUnit(index) ? monitors[size_t(index)] : 0; }
    void setMonitor(int32 index, int32 number) override
    {
        if (isUnit(index))
            monitors[size_t(index)] = number;
    }
    // Accepts 0, 1 and 2, the range of the monitors list. Both accessors check it before they
    // index, so a unit with index 3 reads 0 and its write is dropped.
    static bool isUnit(int32 index) { return index >= 0 && index < 3; }

    // The unit with index 0 starts on monitor 1, index 1 on 2 and index 2 on 3. On a machine with
    // one monitor none of these exists, which is what makes the fallback to 0 visible in the
    // tests.
    std::vector<int32> monitors { 1, 2, 3 };
};

// The head-amp module's accessor: keeps the strips' channels and its change signal.
class UnitTestHeadAmps final : public FObject, public PRAM::IPRAM_PrmAccessor {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<PRAM::IPRAM_PrmAccessor>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IValue* getParamValue(int32, int32) override { return nullptr; }
    bool isReady() override { return true; }
    IValue* getChangeSignal() override { return change.get(); }
    int32 getUnitCount() override { return 0; }
    // Appends each call as a strip and channel pair, so the tests check the order of the calls as
    // well as the last value of a strip.
    void setBlockUnit(int32 strip, int32 channel) override { strips.emplace_back(strip, channel); }
    uint8 getBlockUnit(int32) override { return 0; }
    IValue* getAssignmentSignal() override { return nullptr; }

    std::vector<std::pair<int32, int32>> strips;
    // Tests compare this value before and after a change, so what counts is that it differs, not
    // which number it has.
    OPtr<UValue> change = adoptRef(new UValue);
};

// The host's class list with the head-amp accessor's class alone.
class UnitTestClassList final : public FObject, public IHostClassList {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostClassList>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countClasses() override { return 1; }
    tresult getClassInfo(int32 index, ClassInfoWideRecord* info) override
    {
        // Index 0 is the one valid index, matching the count of 1 above.
        if (!info || index != 0)
            return kInvalidArgument;
        *info = ClassInfoWideRecord {};
        // The class name is narrow text and the record's field is wide, so it is copied character
        // by character. The loop stops before the terminator and relies on the cleared record for
        // the end of the text, so the name has to be shorter than the field.
        const char* name = PRAM::IPRAM_PrmAccessor::kClassName;
        for (int32 i = 0; name[i]; ++i)
            info->name[i] = char16(name[i]);
        return kResultOk;
    }
    tresult createInstance(int32, const char8*, const char8* iid, void** obj) override
    {
        // Nothing is created: whichever class or name is asked for, the caller gets an interface
        // of the one member below. All callers therefore write into the same strips list, which
        // the tests can read directly.
        return headAmps.queryInterface(FUID(iid), obj);
    }

    UnitTestHeadAmps headAmps;
};

// The host of the fader units: console devices, the extension setup in its tree, the
// head-amp class, the update handler and the value factory, under a name and version.
class UnitTestHost final : public ExtensionTest::TestHost {
public:
    // The fakes are members, so they are already built when this body hands out their addresses.
    UnitTestHost()
    {
        offer<IConsoleDeviceService>(&consoleDevices);
        // The setup object derives from both FObject and the interface, and the cast picks the
        // interface's side for the tree.
        objectTree().add("VORDA Setup", static_cast<IExtensionSetup*>(&setup));
        offer<IHostClassList>(&classes);
        offerFrameworkUpdates();
        offerHostValues();
        // Newer than 7.0.3, the limit above which a unit aligns the channels and turns on free
        // scrolling. A test that wants an older host has to change it before it initializes the
        // unit.
        applicationInfo().version = "Lumbra 9.5.50";
    }

    UnitTestConsoleService consoleDevices;
    UnitTestExtensionSetup setup;
    UnitTestClassList classes;
};

using FaderUnit = JLU::JLU;

// Members are destroyed in reverse order, so the registry and the shared records go while the host
// is still there. Units are locals of the test bodies and so go before both.
class FaderUnitDevice : public ::testing::Test {
protected:
    // The monitor list is set through a static call and would otherwise carry over into the next
    // test.
    void TearDown() override { PlatformScreen::setHeadlessMonitors({}); }

    // Key 64 gives device number 1 and unit index 0, key 65 gives 2 and 1, key 66 gives 3 and 2.
    // The returned pointer owns the reference the unit was created with, so a test that drops it
    // lets go of the unit.
    OPtr<FaderUnit> makeUnit(int32 deviceKey)
    {
        return adoptRef(new FaderUnit(&host, nullptr, deviceKey - 63, deviceKey, uint64(0x30 + deviceKey)));
    }
    // Also called with its result ignored, to throw away the lines that setting up the units has
    // produced.
    std::vector<std::string> log() { return host.consoleDevices.takeLog(); }

    UnitTestHost host;
    // The registry's construction makes the shared records, its destruction frees them.
    std::unique_ptr<KIV_DeviceManager> registry = std::make_unique<KIV_DeviceManager>(&host, nullptr, faderUnitFactories());
};

TEST_F(FaderUnitDevice, InitializePairsTheUnitWithTheConsoleDeviceOfItsIndex)
{
    // Key 66 leads to index 2, and the console device's name counts from one, hence the 3 in it.
    OPtr<FaderUnit> unit = makeUnit(66);
    ASSERT_TRUE(unit->initialize());
    EXPECT_TRUE(unit->isInitialized());
    EXPECT_EQ(unit->unitIndex(), 2);
    UnitTestConsoleDevice& device = host.consoleDevices.device("VORDA Sumdeck-3");
    EXPECT_EQ(device.wideName, u"VORDA Sumdeck-3");
    EXPECT_EQ(device.owner, "JLU");
    EXPECT_EQ(unit->consoleDevice(), static_cast<IConsoleDevice*>(&device));
    ASSERT_EQ(device.notifications.size(), 1U);
    EXPECT_EQ(device.notifications[0], static_cast<IMixerUIControllerNotification*>(unit.get()));
    EXPECT_EQ(device.alignments, 1) << "a host newer than 7.0.3 aligns";
    EXPECT_EQ(device.freeScrolls, 1);
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(2), unit.get());
    EXPECT_EQ(JLU::SharedState::instance().present[2], 1);
    ASSERT_NE(unit->unitValues(), nullptr);
    EXPECT_NE(unit->unitValues()->value(JLU::UnitValues::flipMode), nullptr);
    ASSERT_NE(unit->stripMap(), nullptr);
    EXPECT_EQ(unit->stripMap()->unitIndex, 2);
    // The setup asks for monitor 3; the machine has one, so the main one shows the window.
    EXPECT_EQ(log(), std::vector<std::string> { "VORDA Sumdeck-3: show on 0" });
    // The fallback is written back: the setup held 3 for this unit and now holds 0, the monitor in
    // use.
    EXPECT_EQ(host.setup.monitors[2], 0);
    EXPECT_EQ(unit->unitValues()->displayMonitorIndex(), 0);

    EXPECT_FALSE(unit->initialize()) << "a console device is held";
}

TEST_F(FaderUnitDevice, TheWindowGoesToTheMonitorTheSetupNamesWhenThereIsOne)
{
    // The monitors have to be known before initialize, which chooses one for the window. Two
    // monitors have the numbers 0 and 1, so the setup's 1 is valid here and stays as it is, unlike
    // the 3 in the test above.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 800, 600), Rect(800, 0, 1600, 600) });
    host.setup.monitors[0] = 1;
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    EXPECT_EQ(log(), std::vector<std::string> { "VORDA Sumdeck-1: show on 1" });
    EXPECT_EQ(host.setup.monitors[0], 1);
    EXPECT_EQ(unit->unitValues()->displayMonitorIndex(), 1);
}

TEST_F(FaderUnitDevice, AnOlderHostNeitherAlignsNorScrollsFreely)
{
    host.applicationInfo().name = "Tessly";
    host.applicationInfo().version = "Tessly 6.0.3";
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-1").alignments, 0);
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-1").freeScrolls, 0);
}

TEST_F(FaderUnitDevice, WithoutConsoleDevicesOrWithAnotherKeyNothingIsPairedAndInitializeStillAnswersTrue)
{
    // Key 67 gives index 3, one past the last place. The unit keeps that index but gets no console
    // device and sets no presence flag, and initialize still counts this as success.
    OPtr<FaderUnit> outside = makeUnit(67);
    EXPECT_TRUE(outside->initialize());
    EXPECT_EQ(outside->consoleDevice(), nullptr);
    EXPECT_EQ(outside->unitIndex(), 3);
    EXPECT_EQ(JLU::SharedState::instance().present, (std::array<uint8, 3> { 0, 0, 0 }));

    host.withhold(IConsoleDeviceService::iid);
    // The old registry has to be gone before the new one is made. Assigning the new one directly
    // would construct it first, and the old one's destruction would then free the shared records
    // the new one had just set up. It is rebuilt at all so that those records are made with the
    // service withheld.
    registry = nullptr;
    registry = std::make_unique<KIV_DeviceManager>(&host, nullptr, faderUnitFactories());
    OPtr<FaderUnit> unit = makeUnit(64);
    EXPECT_TRUE(unit->initialize());
    EXPECT_EQ(unit->consoleDevice(), nullptr);
    EXPECT_TRUE(host.consoleDevices.devices.empty());
    // Presence does not depend on a console device: a unit with a valid index is marked even when
    // there was nothing to pair it with.
    EXPECT_EQ(JLU::SharedState::instance().present[0], 1);
}

TEST_F(FaderUnitDevice, TheClosingOfItsOwnConsoleDeviceDetachesTheUnitAndInitializeBuildsItAgain)
{
    OPtr<FaderUnit> unit = makeUnit(64);
    OPtr<FaderUnit> other = makeUnit(65);
    ASSERT_TRUE(unit->initialize());
    ASSERT_TRUE(other->initialize());
    log();
    // A missing device and an unknown notice code are both refused with kResultFalse. The closing
    // of another unit's device is accepted, yet it leaves this unit alone.
    EXPECT_EQ(unit->notify(nullptr, IMixerUIControllerNotification::kClosing), kResultFalse);
    EXPECT_EQ(unit->notify(other->consoleDevice(), 2), kResultFalse);
    EXPECT_EQ(unit->notify(other->consoleDevice(), IMixerUIControllerNotification::kClosing), kResultOk);
    EXPECT_NE(unit->consoleDevice(), nullptr) << "another unit's device changes nothing";
    EXPECT_TRUE(log().empty());

    EXPECT_EQ(unit->notify(unit->consoleDevice(), IMixerUIControllerNotification::kClosing), kResultOk);
    EXPECT_EQ(unit->consoleDevice(), nullptr);
    EXPECT_EQ(unit->unitValues(), nullptr);
    EXPECT_EQ(unit->stripMap(), nullptr);
    EXPECT_TRUE(host.consoleDevices.device("VORDA Sumdeck-1").notifications.empty());
    EXPECT_EQ(JLU::SharedState::instance().present[0], 0);
    EXPECT_EQ(JLU::SharedState::instance().present[1], 1);
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(0), nullptr);
    // The order matters: the device is taken out of its link first and then its window is closed.
    // A shutdown logs the close alone.
    EXPECT_EQ(log(), (std::vector<std::string> { "VORDA Sumdeck-1: stand alone", "VORDA Sumdeck-1: close" }));

    // This succeeds where a second initialize on a paired unit fails, because the closing has
    // released the console device. The service finds devices by name, so the unit gets the same
    // one back.
    EXPECT_TRUE(unit->initialize());
    EXPECT_EQ(unit->consoleDevice(), static_cast<IConsoleDevice*>(&host.consoleDevices.device("VORDA Sumdeck-1")));
    EXPECT_NE(unit->unitValues(), nullptr);
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(0), unit.get());
}

TEST_F(FaderUnitDevice, AUnitBackUnderAnotherKeyMovesToThatIndexAndConsoleDevice)
{
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    log();
    // The new key is set before the resume, so that the resume finds 65 and moves the unit from
    // index 0 to index 1.
    unit->setDeviceRole(65);
    unit->resume();
    EXPECT_EQ(unit->unitIndex(), 1);
    EXPECT_EQ(unit->stripMap()->unitIndex, 1);
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(1), unit.get());
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(0), nullptr) << "the old place is left";
    EXPECT_EQ(JLU::SharedState::instance().present, (std::array<uint8, 3> { 0, 1, 0 }));
    EXPECT_TRUE(host.consoleDevices.device("VORDA Sumdeck-1").notifications.empty());
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-2").notifications.size(), 1U);
    EXPECT_EQ(unit->consoleDevice(), static_cast<IConsoleDevice*>(&host.consoleDevices.device("VORDA Sumdeck-2")));
    // The move shows the new window and logs neither a close nor a stand-alone call for the old
    // device. The setup's monitor 2 for this unit does not exist here, so it becomes 0.
    EXPECT_EQ(log(), std::vector<std::string> { "VORDA Sumdeck-2: show on 0" });
}

TEST_F(FaderUnitDevice, ShutdownClosesTheWindowButKeepsTheConsoleDeviceUntilTheUnitIsBack)
{
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    log();
    unit->shutdown(0);
    EXPECT_TRUE(unit->isShutDown());
    // The device is kept through the shutdown, so the resume has a window to show again without a
    // new pairing.
    EXPECT_NE(unit->consoleDevice(), nullptr);
    EXPECT_EQ(log(), std::vector<std::string> { "VORDA Sumdeck-1: close" });
    unit->resume();
    EXPECT_FALSE(unit->isShutDown());
    EXPECT_EQ(log(), std::vector<std::string> { "VORDA Sumdeck-1: show on 0" });
}

TEST_F(FaderUnitDevice, LinkedUnitsLinkTheirConsoleDevicesAndMarkTheBankEdges)
{
    EXPECT_EQ(JLU::LinkedUnits::firstLinkedUnit(), 0);
    EXPECT_EQ(JLU::LinkedUnits::lastLinkedUnit(), 0);
    std::vector<OPtr<FaderUnit>> units;
    for (int32 key : { 64, 65, 66 }) {
        units.push_back(makeUnit(key));
        ASSERT_TRUE(units.back()->initialize());
    }
    log();
    JLU::SharedState& state = JLU::SharedState::instance();
    // The answer 0 has two meanings: the unit with index 0 is the first linked one, or no unit is
    // linked at all. A caller that needs to know has to look at the linked flags.
    EXPECT_EQ(JLU::LinkedUnits::firstLinkedUnit(), 0) << "none linked";
    state.linked[1] = 1;
    EXPECT_EQ(JLU::LinkedUnits::firstLinkedUnit(), 1);
    EXPECT_EQ(JLU::LinkedUnits::lastLinkedUnit(), 1);
    // The flags are set in the order 1, 2, 0 to show that first and last go by index and not by
    // the order of linking.
    state.linked[2] = 1;
    state.linked[0] = 1;
    EXPECT_EQ(JLU::LinkedUnits::firstLinkedUnit(), 0);
    EXPECT_EQ(JLU::LinkedUnits::lastLinkedUnit(), 2);

    // Leaves units 0 and 2 linked. Updating index 2 then links its device with that of the first
    // linked unit, index 0, while index 1 is no longer linked and is made to stand alone.
    state.linked[1] = 0;
    JLU::LinkedUnits::updateLinks(2);
    JLU::LinkedUnits::updateLinks(1);
    EXPECT_EQ(log(), (std::vector<std::string> { "VORDA Sumdeck-3: link with VORDA Sumdeck-1", "VORDA Sumdeck-2: stand alone" }));
    // Index 3 is out of range and has no effect.
    JLU::LinkedUnits::updateLinks(3);
    EXPECT_TRUE(log().empty());
}

// A finger on one linked unit's cap slider scrolls the console through the first linked
// unit's slider only.
TEST_F(FaderUnitDevice, LinkedUnitsScrollThroughTheFirstLinkedSlider)
{
    std::vector<OPtr<FaderUnit>> units;
    for (int32 key : { 64, 65, 66 }) {
        units.push_back(makeUnit(key));
        ASSERT_TRUE(units.back()->initialize());
    }
    JLU::SharedState& state = JLU::SharedState::instance();
    state.linked = { 1, 1, 1 };
    // The finger at position pad + fraction on unit 1 (index), time stamp time.
    const auto finger = [&](int32 pad, uint8 upper, int32 time) {
        // Seven bytes come first, then 48 pad bytes. The finger's weight of 200 is split between
        // two neighbouring pads, so upper / 200 is the fraction of the position. The pad after the
        // given one is written too, which limits pad to 46.
        std::vector<uint8> payload(7 + 48, 0);
        payload[4] = 48;
        payload[6] = uint8(time);
        payload[size_t(7 + pad)] = uint8(200 - upper);
        payload[size_t(7 + pad + 1)] = upper;
        KIV_DecodeCapSlider event(units[1].get(), 9, 0, payload.data(), int32(payload.size()), 0);
        event.dispatch();
        // The idle pass runs after each dispatch, so that work the unit has queued is done before
        // the next finger position arrives.
        units[1]->onIdle();
    };
    finger(10, 0, 0);
    // The position is 14 + 120 / 200 = 14.6, which is 4.6 beyond the first touch at 10. Two
    // channels of movement take the scroll from 50 to 48.
    finger(14, 120, 10);
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-1").scroll->getValue(), 48) << "4.6 units: two channels";
    // This is the unit that was touched, and its own device stays at 50: the movement went to the
    // first linked unit's device instead.
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-2").scroll->getValue(), 50);
    EXPECT_EQ(host.consoleDevices.device("VORDA Sumdeck-3").scroll->getValue(), 50);
    EXPECT_DOUBLE_EQ(state.slider.start, 16.0) << "one shared gesture";
}

TEST_F(FaderUnitDevice, OnlyControlItemsAndWholeSetupDocumentsAreTaken)
{
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    std::vector<uint8> item(16, 0);
    // Type 7 marks a setup document and type 1, further down, a control item. The length field
    // counts the whole item with its 16 leading bytes, so those bytes alone carry no document.
    item[UnitFrames::kItemTypeOffset] = 7;
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, 16);
    EXPECT_FALSE(unit->onMessage(item.data(), int32(item.size()), false)) << "a setup item of 16 bytes holds nothing";
    item.push_back('<');
    // The item has 17 bytes but claims 40. It is refused for that, although it now has content.
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, 40);
    EXPECT_FALSE(unit->onMessage(item.data(), int32(item.size()), false)) << "shorter than it says";

    const std::string document = "<jlx-100/>";
    std::vector<uint8> whole(16, 0);
    whole[UnitFrames::kItemTypeOffset] = 7;
    whole.insert(whole.end(), document.begin(), document.end());
    // 16 leading bytes and the 10 characters of the document make 26, which matches the real size.
    UnitFrames::set32(whole.data() + UnitFrames::kLengthOffset, uint32(whole.size()));
    EXPECT_TRUE(unit->onMessage(whole.data(), int32(whole.size()), false));
    const IPtr<SetupDevice> setup = unit->setupDevice();
    ASSERT_NE(setup, nullptr);
    // Accepting the document leaves a message pending for the setup object. The test cancels it
    // afterwards, so that it is not delivered once this test's objects are gone.
    EXPECT_TRUE(FMessenger::instance()->isPending(static_cast<FObject*>(setup.get()), SetupDevice::kReceivedMessage));
    FMessenger::instance()->cancelMessages(static_cast<FObject*>(setup.get()));

    std::vector<uint8> fader(16, 0);
    fader[UnitFrames::kItemTypeOffset] = 1;
    fader.insert(fader.end(), { 0, 3, 10, 0, 0x03, 0x30 });
    UnitFrames::set32(fader.data() + UnitFrames::kLengthOffset, uint32(fader.size()));
    EXPECT_TRUE(unit->onMessage(fader.data(), int32(fader.size()), false));
}

TEST_F(FaderUnitDevice, TheStripControllersAreTheConsoleDevicesSlotTargetsFromInitializeToDetach)
{
    // The order in which the controllers are attached, and also the order in which a closing
    // console device loses them. The resume below removes faders before knobs, so it needs a list
    // of its own.
    const std::vector<std::string> built { "buttons", "knobs", "faders", "touch sensors", "colour bars", "displays",
        "cap slider" };
    // Puts the action in front of each kind, giving lines such as "add knobs" that match the
    // device's log.
    const auto logged = [](const char* what, const std::vector<std::string>& kinds) {
        std::vector<std::string> lines;
        for (const std::string& kind : kinds)
            lines.push_back(what + (" " + kind));
        return lines;
    };
    OPtr<FaderUnit> unit = makeUnit(64);
    ASSERT_TRUE(unit->initialize());
    UnitTestConsoleDevice& device = host.consoleDevices.device("VORDA Sumdeck-1");
    EXPECT_EQ(std::exchange(device.targetLog, {}), logged("add", built));
    for (IChannelSlotTarget* target : device.targets)
        EXPECT_EQ(target->getSlotCount(), 16);

    // The result is 0 while there are controllers to attach and 1 when none is left, as at the end
    // of this test. Attaching again adds the targets without removing them first.
    EXPECT_EQ(unit->attachTargets(), 0) << "the colour bars and displays refreshed";
    EXPECT_EQ(std::exchange(device.targetLog, {}), logged("add", built));

    unit->shutdown(0);
    EXPECT_TRUE(device.targetLog.empty()) << "a unit gone keeps its targets with the console device";
    unit->resume();
    // The resume first removes the targets the device had kept through the shutdown and then adds
    // them anew, so no target stays listed twice.
    std::vector<std::string> again
        = logged("remove", { "buttons", "faders", "knobs", "touch sensors", "colour bars", "displays", "cap slider" });
    for (const std::string& line : logged("add", built))
        again.push_back(line);
    EXPECT_EQ(std::exchange(device.targetLog, {}), again);

    // A fader move waits in the queue when the console device closes: it is dropped with
    // the controls, whose records go with the unit's.
    std::vector<uint8> fader(16, 0);
    fader[UnitFrames::kItemTypeOffset] = 1;
    fader.insert(fader.end(), { 0, 3, 10, 0, 0x03, 0x30 });
    UnitFrames::set32(fader.data() + UnitFrames::kLengthOffset, uint32(fader.size()));
    ASSERT_TRUE(unit->onMessage(fader.data(), int32(fader.size()), false));
    EXPECT_EQ(unit->notify(unit->consoleDevice(), IMixerUIControllerNotification::kClosing), kResultOk);
    EXPECT_EQ(device.targetLog, logged("remove", built));
    EXPECT_TRUE(device.targets.empty());
    // The controllers are gone by now and the queued move with them, so this idle pass must not
    // reach for either.
    unit->onIdle();
    EXPECT_EQ(unit->attachTargets(), 1) << "no controller is left";
}

TEST_F(FaderUnitDevice, AnInitializedUnitLeavesItsConsoleDeviceWhenItGoes)
{
    OPtr<FaderUnit> unit = makeUnit(65);
    ASSERT_TRUE(unit->initialize());
    UnitTestConsoleDevice& device = host.consoleDevices.device("VORDA Sumdeck-2");
    EXPECT_EQ(device.targets.size(), 7U);
    // Drops the test's reference without a closing or a shutdown first, so the unit has to take
    // its seven targets and its notification back while it is being destroyed. The device
    // reference stays valid because the service's map owns the device.
    unit = nullptr;
    EXPECT_TRUE(device.targets.empty());
    EXPECT_TRUE(device.notifications.empty());
}

TEST_F(FaderUnitDevice, HeadAmpChannelsGoToTheStripsOfTheirEntries)
{
    OPtr<FaderUnit> unit = makeUnit(64);
    // Each entry is a strip counted from zero and its channel. Strip 3 appears twice, and 40 lies
    // beyond the 16 strips.
    const HeadAmpConnection channels[] = { { 0, 5 }, { 3, 7 }, { 3, 9 }, { 40, 2 } };
    unit->setHeadAmpChannels(channels, 4);
    EXPECT_TRUE(host.classes.headAmps.strips.empty()) << "no head-amp accessor manager yet";

    FixedInterfaceSource source;
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
    ASSERT_NE(KIV::KIV_PRAMAccessorManager::getInstance(&host, core.get()), nullptr);
    // Read before the call, because the check further down asks whether the signal's value has
    // moved.
    const int32 changeBefore = host.classes.headAmps.change->getValue();
    unit->setHeadAmpChannels(channels, 4);
    std::vector<std::pair<int32, int32>> expected;
    // The accessor counts strips from one. Entry 0 becomes strip 1 with channel 5, and entry 3
    // becomes strip 4 with 7, because the first of two entries for a strip wins. The entry for 40
    // is dropped, and each strip without an entry gets -1.
    for (int32 strip = 1; strip <= 16; ++strip)
        expected.emplace_back(strip, strip == 1 ? 5 : strip == 4 ? 7
                                                                 : -1);
    EXPECT_EQ(std::exchange(host.classes.headAmps.strips, {}), expected);
    EXPECT_NE(host.classes.headAmps.change->getValue(), changeBefore);

    // An empty list clears every strip, also when it comes without a pointer, as an empty
    // vector hands it on.
    for (const HeadAmpConnection* empty : { &channels[0], static_cast<const HeadAmpConnection*>(nullptr) }) {
        unit->setHeadAmpChannels(empty, 0);
        const std::vector<std::pair<int32, int32>> strips = std::exchange(host.classes.headAmps.strips, {});
        EXPECT_EQ(strips.size(), 16U) << (empty ? "a list" : "no pointer");
        EXPECT_TRUE(std::all_of(strips.begin(), strips.end(), [](const auto& strip) { return strip.second == -1; }));
    }
    // A count of 4 without a pointer is refused as a whole: no strip is written, not even cleared.
    // With a count of 0 the same null pointer clears all 16.
    unit->setHeadAmpChannels(nullptr, 4);
    EXPECT_TRUE(host.classes.headAmps.strips.empty());
    // The manager is a single instance made with this test's host, so it has to be released before
    // the host goes.
    KIV::KIV_PRAMAccessorManager::releaseInstance();
}

TEST_F(FaderUnitDevice, TheRegistryMakesFaderUnitsAndOwnsTheSharedRecords)
{
    EXPECT_NE(JLU::SharedValues::getInstance().value(JLU::UnitValues::flipMode), nullptr);
    ASSERT_NE(JLU::LinkedUnits::instance(), nullptr);
    EXPECT_EQ(JLU::LinkedUnits::instance()->registry(), static_cast<IConsoleDeviceService*>(&host.consoleDevices));

    int32 deviceId = 0;
    // Creating the device makes the unit known to the registry, where it can be queried by its
    // key. The start that follows puts it into the linked units' place 1.
    ASSERT_TRUE(registry->createDevice(KIV_Device::kFaderUnit, deviceId, nullptr, 65, 0x31));
    FUnknown* found = registry->queryDevice(JLU::IJLU_Device::iid, 65);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(registry->startDevice(deviceId));
    // The pointer was asked for as IJLU_Device, so the cast goes back through that interface
    // before it goes to the unit's class.
    EXPECT_EQ(JLU::LinkedUnits::instance()->unit(1), static_cast<FaderUnit*>(static_cast<JLU::IJLU_Device*>(found)));

    registry = nullptr;
    EXPECT_EQ(JLU::LinkedUnits::instance(), nullptr);
    // getInstance still gives an object after the registry is gone, but without values. The test
    // destroys that object itself, as no registry is left to do it.
    EXPECT_EQ(JLU::SharedValues::getInstance().value(JLU::UnitValues::flipMode), nullptr);
    JLU::SharedValues::destroyInstance();
}

// A unit that comes or goes while the fader window is open, even while a page of the window
// is being edited, only asks for the window to be built again: the window and its
// controllers stay until the idle pass rebuilds it, which then shows the units present.
TEST_F(FaderUnitDevice, AUnitThatComesOrGoesOnlyAsksTheOpenWindowToBeBuiltAgain)
{
    host.windowFactory();
    std::unique_ptr<IUnitSetupWindow> windows = JLU::JLU::deviceFactory().createSetupWindow(&host, nullptr);
    windows->attach();
    JLU_HardwareSetup::MainWindowManager* manager = JLU_HardwareSetup::MainWindowManager::instance();
    ASSERT_NE(manager, nullptr);
    // Looks the controller up anew on each call, because a rebuilt window brings a new one. A
    // pointer kept from before the rebuild would belong to the old window.
    auto root = [this] {
        return static_cast<JLU_HardwareSetup::MainViewController*>(
            static_cast<SetupController*>(host.windowFactory().last->controller.get()));
    };
    int32 first = 0;
    ASSERT_TRUE(registry->createDevice(KIV_Device::kFaderUnit, first, nullptr, 64, 0x30));
    ASSERT_TRUE(registry->startDevice(first));
    // A unit that starts with no window open leaves the flag unset, as the next opening shows the
    // units present anyway.
    EXPECT_FALSE(manager->getReopenFlag()) << "no window is open";
    ASSERT_NE(manager->openWindow(), nullptr);
    EXPECT_FALSE(root()->userAssignable()->showsUnit(1));

    int32 second = 0;
    ASSERT_TRUE(registry->createDevice(KIV_Device::kFaderUnit, second, nullptr, 65, 0x31));
    ASSERT_TRUE(registry->startDevice(second));
    EXPECT_TRUE(manager->getReopenFlag());
    EXPECT_EQ(host.calls().windowRequests.size(), 1u) << "the start rebuilds nothing";
    // Called here in place of the idle pass. It makes the second window request and clears the
    // flag, so one request to rebuild leads to one rebuild.
    manager->reopenWhenAsked();
    ASSERT_EQ(host.calls().windowRequests.size(), 2u);
    EXPECT_FALSE(manager->getReopenFlag());
    JLU_HardwareSetup::UserAssignableViewController* page = root()->userAssignable();
    ASSERT_TRUE(page->showsUnit(1)) << "the second unit's keys";

    IValue* category = page->getValues().valueObjectByName("category2_1");
    ASSERT_NE(category, nullptr);
    // Edits a key of the second unit just before that unit is removed, the moment at which an
    // immediate rebuild would take the page away under the user.
    category->applyValue(0);
    registry->removeDevice(second);
    EXPECT_TRUE(manager->getReopenFlag());
    EXPECT_EQ(root()->userAssignable(), page) << "the page being edited stays";
    // The value came from the page, which still exists, so it can be used after its unit has gone.
    // The count of requests stays at 2 until the next idle pass.
    category->applyValue(1);
    EXPECT_EQ(host.calls().windowRequests.size(), 2u);
    manager->reopenWhenAsked();
    EXPECT_EQ(host.calls().windowRequests.size(), 3u);
    EXPECT_FALSE(root()->userAssignable()->showsUnit(1)) << "the unit that went";
    // The window is closed while the setup window object and the registry are still alive, as both
    // go at the end of the test.
    manager->closeWindow();
}

} // namespace
