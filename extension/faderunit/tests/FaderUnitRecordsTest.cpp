/*
 * Checks the records that fader units keep for themselves and share with each other: values and
 * their defaults, message groups, link flags, the unit table and the strip map. A RecordsHost
 * supplies the services that create() asks for, and twinValue() then picks between a unit's own
 * value and the shared one by the flag in SharedState. The shared records are process-wide, so
 * they outlive a test body, and the fixture destroys them after it. A test that needs a filled
 * record has to call create() first, because the accessors answer null until then.
 */
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/graphics/UBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Quillmark;

namespace {

// A console-device registry that makes nothing: the records only keep it.
class RecordsConsoleRegistry final : public FObject, public TrackMixer::IConsoleDeviceService {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers the console service first and leaves other interface ids to FObject, so the object
    // is found both as a service and as a plain reference-counted object.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IConsoleDeviceService>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    TrackMixer::IConsoleDevice* getConsoleDevice(const char8*, const char16*, const char8*) override { return nullptr; }
    tresult removeWindow(TrackMixer::IConsoleDevice*) override { return kResultOk; }
    tresult showOnMonitor(TrackMixer::IConsoleDevice*, int32) override { return kResultOk; }
    tresult linkDevices(TrackMixer::IConsoleDevice*, TrackMixer::IConsoleDevice*) override { return kResultOk; }
    tresult makeStandalone(TrackMixer::IConsoleDevice*) override { return kResultOk; }
    bool isStandalone(TrackMixer::IConsoleDevice*) override { return true; }
};

// A host context with the value factory (unless told otherwise) and a console registry.
class RecordsHost final : public ExtensionTest::TestHost {
public:
    // With false, the console registry is still offered but no value factory is. A record's
    // create() then runs against a host that can make no values.
    explicit RecordsHost(bool makesValues = true)
    {
        offer<TrackMixer::IConsoleDeviceService>(&m_registry);
        if (makesValues)
            offerHostValues();
    }
    RecordsConsoleRegistry& registry() { return m_registry; }

private:
    RecordsConsoleRegistry m_registry;
};

// The process's records go after every test.
class FaderUnitRecords : public ::testing::Test {
protected:
    // Runs while the fixture's host still exists, so records that hold something of the host go
    // before it does. Most tests never make LinkedUnits, so destroyInstance() has to accept a
    // record that was not made.
    void TearDown() override
    {
        SharedValues::destroyInstance();
        JLU::LinkedUnits::destroyInstance();
        JLU::SharedState::destroyInstance();
    }

    using SharedValues = JLU::SharedValues;
    RecordsHost host;
};

using JLU::UnitValues;

// One row of expectations for a role, used for the unit's value and for its shared twin. The
// minimum has no column because expectValue() wants 0 for every row. Initial values start at 0,
// which leaves -1 free as the mark for a missing twin.
struct RoleCase {
    UnitValues::Role role;
    int32 type;
    int32 maximum;
    int32 unitInitial;
    int32 sharedInitial; // -1: the role has no shared twin
};

// The channelFilter row shows why the two initial values are separate columns: the unit's own
// starts at 1 and the shared one at 0. The other rows with a twin start both at the same value.
const RoleCase recordRoleCases[] = {
    { UnitValues::paneSection, IValue::kInteger, 13, 10, 10 },
    { UnitValues::paneSlot, IValue::kInteger, 16, 0, 0 },
    { UnitValues::panePage, IValue::kInteger, 8, 0, 0 },
    { UnitValues::pluginSlot, IValue::kInteger, 16, 0, -1 },
    { UnitValues::paneSection2, IValue::kInteger, 13, 10, 10 },
    { UnitValues::phonesSelect, IValue::kOnOff, 1, 0, -1 },
    { UnitValues::flipMode, IValue::kInteger, 2, 0, 0 },
    { UnitValues::buttonMask0, IValue::kInteger, 256, 0, -1 },
    { UnitValues::buttonMask3, IValue::kInteger, 256, 0, -1 },
    { UnitValues::meterType, IValue::kOnOff, 1, 1, 1 },
    { UnitValues::stripFlag1, IValue::kOnOff, 1, 1, 1 },
    { UnitValues::stripFlag3, IValue::kOnOff, 1, 1, 1 },
    { UnitValues::channelFilter, IValue::kInteger, 256, 1, 0 },
    { UnitValues::bankMode, IValue::kOnOff, 1, 0, 0 },
    { UnitValues::modifierKeys, IValue::kInteger, 8, 0, 0 },
    { UnitValues::scrolling, IValue::kOnOff, 1, 0, 0 },
    { UnitValues::unitFlag, IValue::kOnOff, 1, 1, -1 },
};

// The assertion leaves this helper alone when the value is null, so the caller's loop goes on with
// the next role. The role is printed because all rows fail on the same lines.
void expectValue(IValue* value, const RoleCase& expected, int32 initial)
{
    ASSERT_NE(value, nullptr) << "role " << expected.role;
    EXPECT_EQ(value->getType(), expected.type) << "role " << expected.role;
    EXPECT_EQ(value->getMin(), 0) << "role " << expected.role;
    EXPECT_EQ(value->getMax(), expected.maximum) << "role " << expected.role;
    EXPECT_EQ(value->getValue(), initial) << "role " << expected.role;
}

TEST_F(FaderUnitRecords, UnitAndSharedValuesHaveTheirRangesAndInitialValues)
{
    UnitValues unit;
    unit.create(&host);
    SharedValues& shared = SharedValues::getInstance();
    shared.create(&host);
    for (const RoleCase& expected : recordRoleCases) {
        expectValue(unit.value(expected.role), expected, expected.unitInitial);
        // For pluginSlot, -1 requires the shared record to answer null; for channelFilter, 0
        // requires a shared value that starts at 0.
        if (expected.sharedInitial < 0)
            EXPECT_EQ(shared.value(expected.role), nullptr) << "role " << expected.role;
        else
            expectValue(shared.value(expected.role), expected, expected.sharedInitial);
    }
    ASSERT_NE(shared.levelFine(), nullptr);
    EXPECT_EQ(shared.levelFine()->getType(), IValue::kOnOff);
    EXPECT_EQ(shared.levelFine()->getValue(), 0);
    // Both are on/off values that start at 0, so type and value could not tell them apart.
    // Comparing the pointers proves that levelFine() is an object of its own.
    EXPECT_NE(shared.levelFine(), unit.value(UnitValues::phonesSelect));

    for (int32 array = 0; array < UnitValues::kStripArrayCount; ++array) {
        for (int32 strip = 0; strip < UnitValues::kStripCount; ++strip) {
            IValue* flag = unit.stripFlag(UnitValues::StripArray(array), strip);
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ(flag->getValue(), 0);
        }
#ifdef NDEBUG
        // Release's quiet answer; Debug stops (StripIndexTest.cpp).
        EXPECT_EQ(unit.stripFlag(UnitValues::StripArray(array), -1), nullptr);
        EXPECT_EQ(unit.stripFlag(UnitValues::StripArray(array), UnitValues::kStripCount), nullptr);
#endif
    }
    // Equal initial values would also pass if one object served the whole array, so two
    // neighbouring strips are compared by address.
    EXPECT_NE(unit.stripFlag(UnitValues::faderTouched, 0), unit.stripFlag(UnitValues::faderTouched, 1));
}

TEST_F(FaderUnitRecords, WithoutTheValueFactoryEveryValueStaysNullAndTheGroupsAreMade)
{
    // Used in place of the fixture's host, which does offer the value factory.
    RecordsHost bare(false);
    UnitValues unit;
    unit.create(&bare);
    SharedValues::getInstance().create(&bare);
    for (const RoleCase& expected : recordRoleCases) {
        EXPECT_EQ(unit.value(expected.role), nullptr);
        EXPECT_EQ(JLU::twinValue(unit, 0, expected.role), nullptr);
    }
    EXPECT_EQ(unit.stripFlag(UnitValues::faderTouched, 3), nullptr);
    // Message groups don't depend on the value factory, so this one has a non-zero id although
    // every value above is null.
    EXPECT_NE(unit.group(UnitValues::editGroup), 0);
}

TEST_F(FaderUnitRecords, GroupsAreDistinctAndRemovedOnRelease)
{
    FMessenger* messenger = FMessenger::instance();
    ASSERT_NE(messenger, nullptr);
    UnitValues unit;
    unit.create(&host);
    SharedValues& shared = SharedValues::getInstance();
    shared.create(&host);

    // The ids are collected before the release, since group() answers 0 afterwards and there would
    // be nothing left to look up. Unit and shared groups go into one list because they must also
    // differ from each other.
    std::vector<int32> groups;
    for (int32 group = 0; group < UnitValues::kGroupCount; ++group)
        groups.push_back(unit.group(UnitValues::Group(group)));
    for (int32 group = 0; group < SharedValues::kGroupCount; ++group)
        groups.push_back(shared.group(SharedValues::Group(group)));
    // adjacent_find() sees only neighbouring duplicates, so it needs a sorted copy: 4, 7, 4 would
    // pass unsorted, while 4, 4, 7 is caught.
    std::vector<int32> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 0), 0);

    unit.release();
    // The reference `shared` is dead from here on. The last check therefore calls getInstance()
    // again, which makes a new record.
    SharedValues::destroyInstance();
    // removeGroup() has to fail for each id, as the owners have already removed their groups. A
    // success would mean that one was left behind.
    for (int32 group : groups)
        EXPECT_FALSE(messenger->removeGroup(group)) << "group " << group << " is still there";
    EXPECT_EQ(unit.value(UnitValues::paneSection), nullptr);
    EXPECT_EQ(unit.stripFlag(UnitValues::knobSwitchA, 0), nullptr);
    EXPECT_EQ(unit.group(UnitValues::slotGroup), 0);
    // The record comes back empty.
    EXPECT_EQ(SharedValues::getInstance().value(UnitValues::flipMode), nullptr);
}

TEST_F(FaderUnitRecords, LinkedUnitsReadTheSharedTwinAndUnlinkedOnesTheirOwn)
{
    UnitValues first;
    UnitValues second;
    first.create(&host);
    second.create(&host);
    SharedValues& shared = SharedValues::getInstance();
    shared.create(&host);
    JLU::SharedState& state = JLU::SharedState::instance();

    // 2 differs from the shared flipMode's initial 0, so the unit's own value can be recognised
    // again after unlinking.
    second.value(UnitValues::flipMode)->setValueNotify(2, false);
    state.linked[0] = 1;
    state.linked[1] = 1;
    EXPECT_EQ(JLU::twinValue(first, 0, UnitValues::flipMode), shared.value(UnitValues::flipMode));
    EXPECT_EQ(JLU::twinValue(second, 1, UnitValues::flipMode), shared.value(UnitValues::flipMode));
    // A role without a twin stays the unit's own while linked.
    EXPECT_EQ(JLU::twinValue(second, 1, UnitValues::pluginSlot), second.value(UnitValues::pluginSlot));
    EXPECT_EQ(JLU::twinValue(second, 1, UnitValues::phonesSelect), second.value(UnitValues::phonesSelect));

    // Clearing the flag is all that unlinking takes. Unit 1 reads its own value again, still 2
    // because linking copied nothing over it, while unit 0 stays on the shared twin.
    state.linked[1] = 0;
    IValue* own = JLU::twinValue(second, 1, UnitValues::flipMode);
    EXPECT_EQ(own, second.value(UnitValues::flipMode));
    EXPECT_EQ(own->getValue(), 2);
    EXPECT_EQ(JLU::twinValue(first, 0, UnitValues::flipMode), shared.value(UnitValues::flipMode));
}

TEST_F(FaderUnitRecords, AUnitIndexOutsideTheRangeTouchesNoUnitByte)
{
    JLU::SharedState& state = JLU::SharedState::instance();
    // With all three flags set, an index that was clamped or wrapped onto a real unit would answer
    // true. Index 3 is the first one past the end.
    state.linked = { 1, 1, 1 };
    for (int32 index : { -1, 3, 1000 }) {
        EXPECT_FALSE(JLU::SharedState::isUnitIndex(index));
        EXPECT_FALSE(state.isLinked(index));
    }
    UnitValues unit;
    unit.create(&host);
    SharedValues::getInstance().create(&host);
    // An index outside the range counts as not linked, so the unit's own value is read although
    // the shared record has a twin for this role.
    EXPECT_EQ(JLU::twinValue(unit, 3, UnitValues::modifierKeys), unit.value(UnitValues::modifierKeys));

    // The next instance() call makes a new state, which shows the defaults: unit 0 is unlinked
    // although its flag was 1 before. `state` must not be used after this line.
    JLU::SharedState::destroyInstance();
    EXPECT_FALSE(JLU::SharedState::instance().isLinked(0));
    EXPECT_EQ(JLU::SharedState::instance().slider.start, -1.0);
}

TEST_F(FaderUnitRecords, LinkedUnitsKeepTheRegistryAndTheUnitsByIndex)
{
    // Unlike SharedValues::getInstance(), instance() makes nothing here; the record exists only
    // after create().
    EXPECT_EQ(JLU::LinkedUnits::instance(), nullptr);
    JLU::LinkedUnits& units = JLU::LinkedUnits::create(&host);
    EXPECT_EQ(&units, JLU::LinkedUnits::instance());
    EXPECT_EQ(units.registry(), static_cast<TrackMixer::IConsoleDeviceService*>(&host.registry()));
    // A second host with its own registry shows that a later create() returns the existing record
    // and keeps the first host's registry.
    RecordsHost other;
    EXPECT_EQ(&JLU::LinkedUnits::create(&other), &units);
    EXPECT_EQ(units.registry(), static_cast<TrackMixer::IConsoleDeviceService*>(&host.registry()));

    // Only the address counts: the test stores it and compares it, and calls nothing through it.
    auto* unit = reinterpret_cast<JLU::JLU*>(&units);
    units.setUnit(2, unit);
    units.setUnit(3, unit);
    units.setUnit(-1, unit);
    EXPECT_EQ(units.unit(2), unit);
    // Slots 0 to 2 exist. Slot 0 staying null shows that the writes to 3 and -1 were dropped and
    // did not land on another unit.
    EXPECT_EQ(units.unit(0), nullptr);
    EXPECT_EQ(units.unit(3), nullptr);
    EXPECT_EQ(units.unit(-1), nullptr);
}

TEST_F(FaderUnitRecords, TheStripMapStartsWithBlankPicturesAndEmptyNames)
{
    JLU::StripMap map;
    // 15 and 0 are the two ends of the 16 strips. names1 is read through nameA() and names2
    // through nameB(), so different texts would reveal swapped arrays.
    map.names1[15] = String(u"Bass");
    map.names2[0] = String(u"Keys");
    EXPECT_EQ(map.nameA(15), String(u"Bass"));
    EXPECT_EQ(map.nameB(0), String(u"Keys"));
#ifdef NDEBUG
    // Release's quiet answer; Debug stops (StripIndexTest.cpp).
    for (int32 strip : { -1, 16 }) {
        EXPECT_TRUE(map.nameA(strip).isEmpty());
        EXPECT_TRUE(map.nameB(strip).isEmpty());
    }
#endif
    // The pictures must exist as soon as the map is constructed, since nothing has been drawn or
    // assigned before this loop.
    for (const IPtr<UBitmap>& picture : map.pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getWidth(), JLU::StripMap::kPictureWidth);
        EXPECT_EQ(picture->getHeight(), JLU::StripMap::kPictureHeight);
    }
    EXPECT_EQ(map.slider.start, -1.0);
    EXPECT_EQ(map.slider.gesture, 0);
}

} // namespace
