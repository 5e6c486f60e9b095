// The head-amp parameter store against the simulated host's values and services.
#include "headamp/PRAM_DataManager.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using PRAM::PRAM_DataManager;

namespace {

// The manager's object view as the store sees it: it counts the updates of the values it
// depends on.
class CountingOwner final : public FObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Only message 1 is counted, so other messages to the owner do not disturb the expected
    // numbers.
    void update(FUnknown*, int32 message) override
    {
        if (message == 1)
            ++updates;
    }
    int updates = 0;
};

// A host context that offers nothing, as a host without an update handler.
class EmptyDirectory final : public FObject, public IHostServiceDirectory {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers for the directory interface itself and leaves the other ids to FObject.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // Each request fails and leaves a null pointer, so a caller that looks at only one of the two
    // still sees that there is no service.
    tresult lookupService(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
};

// wideText may be null, and a std::u16string must not be built from null.
std::u16string textOf(const String& text)
{
    return text.wideText() ? std::u16string(text.wideText()) : std::u16string();
}

// Each test makes its store as a local, with the context it needs. The host and the owner are
// members and so outlive the store that points to them.
class DataManagerFixture : public ::testing::Test {
protected:
    IHostServiceDirectory* context() { return static_cast<IHostServiceDirectory*>(&host.context()); }

    hostsim::Host host;
    CountingOwner owner;
};

TEST_F(DataManagerFixture, ANewUnitHoldsItsFiftyFiveParametersAtTheirDefaults)
{
    PRAM_DataManager store(context(), &owner);
    store.addUnit(3);
    ASSERT_EQ(store.unitParams.count(), 1);
    // A reference into the record held by the store; it must not be used after removeAllUnits at
    // the end of the test.
    PRAM_DataManager::UnitParams& params = *store.unitParams.lookup(3).value;
    EXPECT_EQ(params.count(), 55);
    struct Case {
        int32 id;
        int32 value;
        int32 maximum;
    };
    // The expected value is the default right after the unit is added. It may lie at the bottom,
    // inside or at the top of the range: 10100 starts at 0 of 3, 10700 at 15 of 30 and 10300 at 72
    // of 72.
    for (Case c : { Case { 10100, 0, 3 }, Case { 10200, 0, 5 }, Case { 10900, 5, 7 }, Case { 10300, 72, 72 },
             Case { 10307, 72, 72 }, Case { 10700, 15, 30 }, Case { 11100, 24, 59 }, Case { 10601, 0, 127 },
             Case { 10400, 0, 1 }, Case { 10507, 0, 1 }, Case { 10600, 0, 1 }, Case { 10800, 0, 1 },
             Case { 11000, 0, 1 } }) {
        IValue* value = params.lookup(c.id).value.get();
        ASSERT_NE(value, nullptr) << c.id;
        EXPECT_EQ(value->getValue(), c.value) << c.id;
        EXPECT_EQ(value->getMax(), c.maximum) << c.id;
        EXPECT_EQ(value->getMin(), 0) << c.id;
    }
    // Starts at 7 so that a call that leaves the length untouched fails the check. With a null
    // buffer only the length is asked for; 1 is allowed for a counted terminator.
    int32 length = 7;
    params.lookup(10101).value->getTextBuffer(nullptr, &length);
    EXPECT_LE(length, 1) << "the unit text is empty";
    EXPECT_EQ(params.lookup(10308).value.get(), nullptr) << "eight channels only";

    // The owner depends on every value; a unit added again keeps its values.
    IValue* gain = params.lookup(10302).value.get();
    // The notification reaches the owner through the host's update handler, so the count is read
    // after a pump. One change gives exactly one update.
    gain->setValueNotify(42, true);
    host.pump();
    EXPECT_EQ(owner.updates, 1);
    store.addUnit(3);
    EXPECT_EQ(store.unitParams.count(), 1);
    // The same pointer shows that the second addUnit kept the record; a rebuilt one would also
    // have lost the 42.
    EXPECT_EQ(store.unitParams.lookup(3).value->lookup(10302).value.get(), gain);
    EXPECT_EQ(gain->getValue(), 42);
    IValue* trim = params.lookup(10703).value.get();
    // Moved away from 15 first, so that the reset has something to undo.
    trim->setValueNotify(3, false);
    EXPECT_TRUE(trim->resetToDefault());
    EXPECT_EQ(trim->getValue(), 15) << "the default is the table's";

    store.removeAllUnits();
    EXPECT_EQ(store.unitParams.count(), 0);
}

TEST_F(DataManagerFixture, RemovedUnitsNoLongerTellTheOwner)
{
    PRAM_DataManager store(context(), &owner);
    store.addUnit(1);
    // Holds its own reference, so the value outlives its unit and can still be changed.
    OPtr<IValue> kept = store.unitParams.lookup(1).value->lookup(10500).value;
    store.removeAllUnits();
    // Notified and pumped as in the test before, where this gave one update. None may come now, so
    // removing the units must also have ended the owner's dependency on their values.
    kept->setValueNotify(1, true);
    host.pump();
    EXPECT_EQ(owner.updates, 0);
}

TEST_F(DataManagerFixture, WithoutAnUpdateHandlerAUnitHasNoValues)
{
    EmptyDirectory directory;
    PRAM_DataManager store(&directory, &owner);
    // The unit itself is entered even though no values can be made for it, so code that finds a
    // unit must still expect a lookup in it to give null.
    store.addUnit(2);
    store.createSettingsValues();
    ASSERT_EQ(store.unitParams.count(), 1);
    EXPECT_EQ(store.unitParams.lookup(2).value->count(), 0);
    // The settings values are missing as well; the getters must answer with empty text and false
    // instead of failing.
    EXPECT_TRUE(store.getPortName().isEmpty());
    EXPECT_FALSE(store.isDanteSoundCard());
    EXPECT_FALSE(store.isNCXDCard());
}

TEST_F(DataManagerFixture, TheSettingsValuesAndTheInputBlocks)
{
    PRAM_DataManager store(context(), &owner);
    store.createSettingsValues();
    ASSERT_EQ(store.unitInputs.count(), PRAM_DataManager::kAssignableUnits);
    // The keys are unit numbers and start at 1, while the positions start at 0.
    for (int32 i = 0; i < store.unitInputs.count(); ++i) {
        EXPECT_EQ(store.unitInputs.at(i).key, i + 1);
        EXPECT_EQ(store.unitInputs.at(i).value, PRAM_DataManager::kNoInput);
    }
    ASSERT_NE(store.inputAssignmentSignal, nullptr);
    ASSERT_NE(store.danteListSignal, nullptr);
    EXPECT_EQ(store.inputAssignmentSignal->getValue(), 0);

    // A number outside the prepared keys is ignored; it does not add an entry.
    store.setUnitInput(25, 8);
    EXPECT_FALSE(store.unitInputs.contains(25));
    store.setUnitInput(3, 8);
    EXPECT_EQ(store.unitInputs.lookup(3).value, 8);
    // The result 0 means no unit, which works because unit numbers start at 1. An assignment
    // counts only once the unit has been found: the same call gives 3 after addUnit(3).
    EXPECT_EQ(store.getUnitForInput(8), 0) << "unit 3 is assigned but not present";
    store.addUnit(3);
    EXPECT_EQ(store.getUnitForInput(8), 3);
    EXPECT_EQ(store.getUnitForInput(16), 0);

    store.portNameValue->setTextNotify(u"/dev/ttyUSB0", false);
    EXPECT_EQ(textOf(store.getPortName()), u"/dev/ttyUSB0");
    EXPECT_TRUE(store.getDvsName().isEmpty());
    // The first entry is the empty one, so the first real name has index 1. An index equal to the
    // count, a negative one and any index into an empty list give empty text.
    store.dvsList.add(String());
    store.dvsList.add(String(u"dvs-studio"));
    EXPECT_EQ(textOf(store.getDvsListEntry(1)), u"dvs-studio");
    EXPECT_TRUE(store.getDvsListEntry(store.dvsList.count()).isEmpty());
    EXPECT_TRUE(store.getDvsListEntry(-1).isEmpty());
    EXPECT_TRUE(store.getNcxdListEntry(0).isEmpty());
    EXPECT_TRUE(store.getPortListEntry(0).isEmpty());
}

TEST_F(DataManagerFixture, TheDriverNameTellsTheDanteCards)
{
    PRAM_DataManager store(context(), &owner);
    struct Case {
        const char16_t* driver;
        bool dante;
        bool ncxd;
    };
    // The names are matched with their case: the lower-case spellings are neither card. One store
    // serves all the cases, so its answer has to follow the driver the host has at the time of the
    // call.
    for (Case c : { Case { u"Dante Virtual Soundcard (x64)", true, false },
             Case { u"Dante Virtual Sound Card--ZEVO", true, false },
             Case { u"Dante Virtual Sound Card--ZEVO (x64)", true, false },
             Case { u"Dante Virtual Soundcard", true, false }, Case { u"dante virtual soundcard", false, false },
             Case { u"Ulmero NCX-D", false, true }, Case { u"ulmero ncx-d", false, false }, Case { u"", false, false } }) {
        host.setAudioDevice(c.driver);
        EXPECT_EQ(store.isDanteSoundCard(), c.dante) << textOf(String(c.driver)).size();
        EXPECT_EQ(store.isNCXDCard(), c.ncxd) << textOf(String(c.driver)).size();
    }
}

} // namespace
