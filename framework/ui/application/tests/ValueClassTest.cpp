/*
 * Tests the value classes through what they share and then through what is special to some of
 * them. A table drives the common part: each class is created by name, compared with its starting
 * value and range, and cloned. The later tests cover ownership of a target, fractions packed into
 * one integer, and conversions from text and back. The command value at the end needs a handler
 * and a registered command in the shared manager before it can do anything.
 */
#include "ui/application/tests/CommandTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/time/CmDate.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UBitmapValue.h"
#include "base/runtime/valueobjects/UDateValue.h"
#include "base/runtime/valueobjects/URationalValue.h"
#include "base/runtime/valueobjects/USecondsValue.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/URecentStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommandValue.h"
#include "ui/graphics/values/UColorValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace Quillmark::CommandTests {
namespace {

// Returns null for a name that cannot be created or that is not a value, so the caller has to
// check the result.
OPtr<UValue> createValue(const char8* name)
{
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(name)));
    if (!made || !made->isTypeOf("UValue", true))
        return nullptr;
    // made drops its reference on return, so the result needs one of its own.
    made->addRef();
    return adoptRef(static_cast<UValue*>(made.get()));
}

TEST(ValueClasses, EveryClassIsCreatedByNameInItsInitialState)
{
    // The date value starts at the current day, so the expected number is worked out at run time.
    CmDate today;
    today.setToday();
    // Each record named here is linked in, and so registered.
    struct Case {
        const MetaClass* record;
        int32 value;
        int32 minimum;
        int32 maximum;
    };
    // The fraction starts at 1/1, packed as 65536 + 1 = 65537. The colour starts as opaque black,
    // which is negative as an int32, so its range has to span all of int32.
    const Case cases[] = {
        { &UValue::metaClassRecord, 0, 0, 1 },
        { &UIntValue::metaClassRecord, 0, 0, 1 },
        { &UIntDefValue::metaClassRecord, 0, 0, 1 },
        { &UFloatValue::metaClassRecord, 0, 0, 1 },
        { &UFloatDefValue::metaClassRecord, 0, 0, 1 },
        { &UStringValue::metaClassRecord, 0, 0, 1 },
        { &UStringListValue::metaClassRecord, -1, -1, -1 },
        { &URecentStringListValue::metaClassRecord, -1, -1, -1 },
        { &URationalValue::metaClassRecord, (1 << 16) | 1, 0, 100 },
        { &USecondsValue::metaClassRecord, 0, 0, std::numeric_limits<int32>::max() },
        { &UDateValue::metaClassRecord, int32(today.julianDay()), int32(CmDate::julianDay(1, 1, 1601)), int32(CmDate::julianDay(31, 12, 32767)) },
        { &UColorValue::metaClassRecord, int32(0xFF000000), std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max() },
        { &UBitmapValue::metaClassRecord, 0, 0, 1 },
        { &GCommandValue::metaClassRecord, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        const char8* name = c.record->name();
        OPtr<UValue> value = createValue(name);
        ASSERT_TRUE(value) << name;
        EXPECT_TRUE(value->isA(name)) << name;
        EXPECT_EQ(value->getValue(), c.value) << name;
        EXPECT_EQ(value->getMin(), c.minimum) << name;
        EXPECT_EQ(value->getMax(), c.maximum) << name;
        EXPECT_EQ(value->getTarget(), nullptr) << name;
        OPtr<CmObject> copy = adoptRef(value->clone());
        ASSERT_TRUE(copy) << name;
        // The copy must report the derived class. A class that inherits its clone from a base
        // would fail here.
        EXPECT_TRUE(copy->isA(name)) << name;
    }
}

TEST(ValueClasses, ACloneOwnsAnOwnedTargetToo)
{
    OPtr<UIntValue> owner = adoptRef(new UIntValue(0, 10));
    OPtr<CmObject> target = adoptRef(new CmObject);
    // The count is now two: one for this test and one to hand to the owner, which takes it over
    // because the last argument of setTarget is true.
    target->addRef();
    owner->setTarget(target.get(), 3, true);
    OPtr<UValue> clone = adoptRef(static_cast<UValue*>(owner->clone()));
    // The clone added a third reference, and this drops the owner's.
    owner = nullptr;
    EXPECT_EQ(clone->getTarget(), target.get());
    target->addRef();
    // Two are left, the test's and the clone's. Had the clone only copied the pointer, it would be
    // one.
    EXPECT_EQ(target->release(), 2u);
}

TEST(ValueClasses, Rationals)
{
    struct Case {
        int32 numerator;
        int32 denominator;
        bool positiveOnly;
        int32 readNumerator;
        int32 readDenominator;
        const char* text;
    };
    // A zero on either side is replaced by 1, so 3/0 reads 3/1 and 0/4 reads 1/4. Without the
    // positive option both signs are stored as given, and only the text joins them: 3 and -4 give
    // -3/4, two negatives give 3/4.
    const Case cases[] = {
        { 3, 0, false, 3, 1, "3/1" },
        { 0, 4, false, 1, 4, "1/4" },
        { -3, 4, true, 1, 4, "1/4" },
        { 3, -4, true, 3, 1, "3/1" },
        { -3, -4, true, -3, 1, "-3/1" },
        { -3, 4, false, -3, 4, "-3/4" },
        { 3, -4, false, 3, -4, "-3/4" },
        { -3, -4, false, -3, -4, "3/4" },
    };
    for (const Case& c : cases) {
        URationalValue value;
        value.setOptions(c.positiveOnly ? URationalValue::kPositiveOnly : 0);
        value.setRational(c.numerator, c.denominator);
        EXPECT_EQ(value.getNumerator(), c.readNumerator) << c.text;
        EXPECT_EQ(value.getDenominator(), c.readDenominator) << c.text;
        String text;
        value.toText(text);
        EXPECT_STREQ(text.narrowText(), c.text);
    }
    URationalValue packed;
    // The numerator is in the upper 16 bits and the denominator in the lower: 2 * 65536 + 3 =
    // 131075.
    packed.setValue((2 << 16) | 3);
    EXPECT_EQ(packed.getNumerator(), 2);
    EXPECT_EQ(packed.getDenominator(), 3);
    EXPECT_EQ(packed.getValue(), 131075);
    // Fractions are not reduced: 6/8 stays 6 and 8 and does not become 3/4.
    packed.setText(u"6/8");
    EXPECT_EQ(packed.getValue(), (6 << 16) | 8);
    packed.setText(u"5");
    EXPECT_EQ(packed.getValue(), (5 << 16) | 1);
    // The numerator is read up to the comma, and a denominator that is no number counts as 1.
    packed.setText(u"2,9/x");
    EXPECT_EQ(packed.getValue(), (2 << 16) | 1);
}

TEST(ValueClasses, DatesColoursBitmapsAndCommands)
{
    UDateValue date;
    // Zero lies below the smallest day allowed and is raised to it.
    date.setValue(0);
    EXPECT_EQ(date.getValue(), int32(CmDate::julianDay(1, 1, 1601)));

    date.setValue(int32(CmDate::julianDay(24, 12, 2020)));
    String dateText;
    // Writing and reading back must meet at the same day, whatever format the text has.
    date.toText(dateText);
    UDateValue readDate;
    readDate.setText(dateText.wideText());
    EXPECT_EQ(readDate.getValue(), date.getValue()) << dateText.narrowText();

    USecondsValue seconds;
    // One hour, one minute and one second: 3600 + 60 + 1.
    seconds.setValue(3661);
    String secondsText;
    seconds.toText(secondsText);
    USecondsValue readSeconds;
    readSeconds.setText(secondsText.wideText());
    EXPECT_EQ(readSeconds.getValue(), 3661) << secondsText.narrowText();
    // Text that cannot be read leaves the old value in place and does not set it to zero. The
    // colour below behaves the same way.
    readSeconds.setText(u"no time");
    EXPECT_EQ(readSeconds.getValue(), 3661);

    UColorValue colour;
    colour.setText(u"#FF0000");
    // The text names no alpha, so the colour becomes fully opaque.
    EXPECT_EQ(uint32(colour.getValue()), 0xFFFF0000u);
    String colourText;
    colour.toText(colourText);
    UColor back;
    EXPECT_TRUE(UColor::parse(colourText.narrowText(), back));
    EXPECT_EQ(back.getArgb(), 0xFFFF0000u);
    colour.setText(u"no colour");
    EXPECT_EQ(uint32(colour.getValue()), 0xFFFF0000u);

    OPtr<UBitmapValue> bitmap = adoptRef(new UBitmapValue);
    // Lets the dependent hear of a change during setBitmap, as its count is read right after.
    bitmap->setImmediate(true);
    RecordingDependent dependent;
    bitmap->addDependent(&dependent);
    OPtr<CmObject> picture = adoptRef(new CmObject);
    bitmap->setBitmap(picture.get());
    // As a number the value only says whether there is a picture: 1 with one, 0 without.
    EXPECT_EQ(bitmap->getValue(), 1);
    int32 heard = dependent.count(UValue::kChanged);
    EXPECT_GT(heard, 0);
    // Setting the same picture again is no change, so the count must stay where it was.
    bitmap->setBitmap(picture.get());
    EXPECT_EQ(dependent.count(UValue::kChanged), heard);
    bitmap->setBitmap(nullptr);
    EXPECT_EQ(bitmap->getValue(), 0);

    ManagerReset reset;
    OPtr<RecordingHandler> handler = adoptRef(new RecordingHandler);
    handler->answers = { { "Switch", 1 } };
    ManagerReset::manager().addHandler(handler.get());
    ManagerReset::manager().registerCommand("Edit", "Switch", nullptr, UKeyCode(), nullptr);
    // A name that is not registered still gives a usable object, only without a command.
    GCommandValue missing("Edit", "Nothing");
    EXPECT_EQ(missing.getCommand(), nullptr);
    GCommandValue value("Edit", "Switch");
    ASSERT_NE(value.getCommand(), nullptr);
    // Zero must not carry out the command. Only the 1 that follows reaches the handler.
    value.applyValue(0);
    EXPECT_TRUE(handler->seen.empty());
    value.applyValue(1);
    EXPECT_EQ(handler->seen, std::vector<std::string>({ "Interpret:Switch" }));
    // Taken out before the handler's pointer goes out of scope, as the manager lives on beyond it.
    ManagerReset::manager().removeHandler(handler.get());
}

} // namespace
} // namespace Quillmark::CommandTests
