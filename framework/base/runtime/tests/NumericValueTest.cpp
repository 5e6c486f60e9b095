/*
 * Checks the numeric values: the mapping between a value and its position from 0 to 1, ranges,
 * steps, text entry, printing, defaults, storing and copying. Each test builds its own values.
 * Where notifications matter, a recording target or dependent counts them, and targets are
 * detached with a null setTarget before they go out of scope.
 */
#include "base/runtime/tests/ValueTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UFloatTransformValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quillmark;

namespace {

std::string narrowTextOf(UValue& value)
{
    String text;
    value.toText(text);
    // Converts the text in place before the narrow form is read; the returned std::string is a
    // copy that outlives the local String.
    text.toMultiByte();
    return text.narrowText();
}

// value = 10 * position squared, between 0 and 10.
class SquareTransform : public FObject, public IValueTransform {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IValueTransform>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The inverse of fromNormalized: 2.5 gives the square root of 0.25, which is 0.5.
    float toNormalized(float value) override { return std::sqrt(value / 10); }
    float fromNormalized(float position) override { return 10 * position * position; }
};

} // namespace

TEST(UIntValue, NormalisedPositionsRoundToTheNearestStep)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    // 0.96 of 10 is 9.6 and rounds up to 10; 0.94 gives 9.4 and rounds down to 9.
    value->setNormalized(0.96f);
    EXPECT_EQ(value->getValue(), 10);
    value->setNormalized(0.94f);
    EXPECT_EQ(value->getValue(), 9);
    value->setValue(5);
    EXPECT_FLOAT_EQ(value->getNormalized(), 0.5f);
    // A range of zero width has no position to compute, since that would divide by zero; the
    // answer is 0.
    OPtr<UIntValue> empty = adoptRef(new UIntValue(3, 3));
    EXPECT_EQ(empty->getNormalized(), 0.0f);
    // The span of this range does not fit into an int32, so the arithmetic needs a wider type. The
    // minimum is written as a subtraction because 2147483648 is not an int literal.
    OPtr<UIntValue> wide = adoptRef(new UIntValue(-2147483647 - 1, 2147483647));
    wide->setNormalized(1);
    EXPECT_EQ(wide->getValue(), 2147483647);
    EXPECT_FLOAT_EQ(wide->getNormalized(), 1.0f);
}

TEST(UIntValue, RangeChangesMoveTheValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 10));
    value->setValue(5);
    // With immediate on, the message has already arrived when setMin returns.
    value->setImmediate(true);
    RecordingDependent dependent;
    value->addDependent(&dependent);
    // A minimum above the maximum of 10 pulls both the maximum and the value up to 20, and the
    // dependent hears of it once.
    value->setMin(20);
    EXPECT_EQ(value->getMin(), 20);
    EXPECT_EQ(value->getMax(), 20);
    EXPECT_EQ(value->getValue(), 20);
    EXPECT_EQ(dependent.messages, std::vector<int32> { UValue::kChanged });

    OPtr<UIntValue> lowered = adoptRef(new UIntValue(0, 10));
    // Not the mirror image of setMin: the minimum stays at 0 while the maximum goes below it. The
    // maximum then wins, so even setValue(3) ends at -5.
    lowered->setMax(-5);
    EXPECT_EQ(lowered->getMin(), 0);
    EXPECT_EQ(lowered->getMax(), -5);
    EXPECT_EQ(lowered->getValue(), -5);
    lowered->setValue(3);
    EXPECT_EQ(lowered->getValue(), -5);
}

TEST(UIntValue, StepsClampOrWrap)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
    value->setValue(3);
    value->increment();
    EXPECT_EQ(value->getValue(), 3);
    value->setWrap(true);
    value->increment();
    EXPECT_EQ(value->getValue(), 0);
    value->decrement();
    EXPECT_EQ(value->getValue(), 3);

    OPtr<UIntValue> top = adoptRef(new UIntValue(0, 2147483647));
    top->setValue(2147483647);
    // At the top of int32 the step must stop at the limit and not overflow.
    top->increment();
    EXPECT_EQ(top->getValue(), 2147483647);
}

TEST(UIntValue, TextEntryIsArithmetic)
{
    struct Case {
        const char16* text;
        int32 start;
        int32 result;
    };
    // A trailing operator applies the number to the current value: "3-" on 10 gives 7, and "4/"
    // gives 2.5, cut to 2. A leading sign belongs to the number, so "-3" enters -3. A comma works
    // as the decimal point, "0/" leaves the value alone, and numbers out of range are clamped to
    // 100 or -100.
    const Case cases[] = { { u"12", 0, 12 }, { u"5+", 10, 15 }, { u"2*", 10, 20 }, { u"-3", 10, -3 },
        { u"3-", 10, 7 }, { u"4/", 10, 2 }, { u"0/", 10, 10 }, { u"", 10, 0 }, { u"abc", 10, 0 },
        { u"  7.9", 0, 7 }, { u"2,5*", 4, 10 }, { u"1e20", 0, 100 }, { u"-1e20", 0, -100 },
        { u"nan", 5, 0 }, { u"+4", 0, 4 } };
    for (const Case& c : cases) {
        OPtr<UIntValue> value = adoptRef(new UIntValue(-100, 100));
        value->setValue(c.start);
        RecordingTarget target;
        value->setTarget(&target, 0, false);
        value->setText(c.text);
        // The iterator constructor narrows each char16 for the failure message, which is enough
        // for these ASCII texts.
        EXPECT_EQ(value->getValue(), c.result) << std::string(c.text, c.text + std::char_traits<char16>::length(c.text));
        // Each entry makes exactly one call, even "0/", which leaves the value at 10.
        EXPECT_EQ(target.calls.size(), 1u);
        value->setTarget(nullptr, 0, false);
    }
    OPtr<UIntValue> value = adoptRef(new UIntValue(-100, 100));
    value->setValue(-42);
    EXPECT_EQ(narrowTextOf(*value), "-42");
}

TEST(UIntDefValue, DefaultsThroughTheInterface)
{
    OPtr<UIntDefValue> value = adoptRef(new UIntDefValue(0, 10, 7));
    // A new value starts at its minimum, not at its default of 7.
    EXPECT_EQ(value->getValue(), 0);
    RecordingTarget target;
    value->setTarget(&target, 0, false);
    value->setEditNotify(true);
    IValue* face = value.get();
    EXPECT_TRUE(face->resetToDefault());
    EXPECT_EQ(value->getValue(), 7);
    // Edit notify accounts for the number: the same reset on the float value below, without it,
    // makes one call.
    EXPECT_EQ(target.calls.size(), 3u);
    face->setFloatDefault(2.5f);
    float stored = 0;
    EXPECT_TRUE(face->getFloatDefault(&stored));
    // The default is held as an integer, so 2.5 is rounded to 3.
    EXPECT_EQ(stored, 3.0f);
    EXPECT_TRUE(value->setDefault(99));
    int32 back = 0;
    EXPECT_TRUE(value->getDefault(back));
    // The default is not clamped to the range of 0 to 10.
    EXPECT_EQ(back, 99);
    value->setTarget(nullptr, 0, false);

    OPtr<UIntValue> plain = adoptRef(new UIntValue(0, 10));
    EXPECT_FALSE(static_cast<IValue*>(plain.get())->resetToDefault());
}

TEST(UFloatValue, PrintsItsPrecision)
{
    struct Case {
        float value;
        int32 precision;
        const char* text;
    };
    // A negative number that rounds to zero loses its sign, while -0.006 still prints as -0.01.
    // Precision -1 prints no trailing zeros.
    const Case cases[] = { { 1.5f, 2, "1.50" }, { -0.001f, 2, "0.00" }, { -0.006f, 2, "-0.01" },
        { 3.25f, 0, "3" }, { 1.5f, -1, "1.5" }, { 2, -1, "2" } };
    for (const Case& c : cases) {
        OPtr<UFloatValue> value = adoptRef(new UFloatValue(-10, 10));
        value->setPrecision(c.precision);
        value->setFloat(c.value);
        EXPECT_EQ(narrowTextOf(*value), c.text) << c.value << " " << c.precision;
    }
}

TEST(UFloatValue, StepsFollowThePrecision)
{
    OPtr<UFloatValue> value = adoptRef(new UFloatValue(0, 1));
    value->increment();
    // This is the step before any precision is set; afterwards it is one unit of the last digit
    // shown, 0.01 for 2 digits and 1 for none.
    EXPECT_FLOAT_EQ(value->getFloat(), 0.0001f);
    value->setPrecision(2);
    EXPECT_FLOAT_EQ(value->getStep(), 0.01f);
    value->setPrecision(0);
    EXPECT_FLOAT_EQ(value->getStep(), 1.0f);
    // A step set by hand replaces the one derived from the precision: 0.5 - 0.25 = 0.25.
    value->setStep(0.25f);
    value->setFloat(0.5f);
    value->decrement();
    EXPECT_FLOAT_EQ(value->getFloat(), 0.25f);
}

TEST(UFloatValue, RangeTextAndWrap)
{
    OPtr<UFloatValue> value = adoptRef(new UFloatValue(0, 10));
    value->setFloat(2);
    value->setText(u"2,5*");
    EXPECT_FLOAT_EQ(value->getFloat(), 5);
    value->setText(u"0/");
    EXPECT_FLOAT_EQ(value->getFloat(), 5);
    value->setNormalized(0.25f);
    EXPECT_FLOAT_EQ(value->getFloat(), 2.5f);
    // The integer view cuts 2.5 to 2.
    EXPECT_EQ(value->getValue(), 2);
    // Every ordered comparison with NaN is false, so a clamp made of plain < and > tests would let
    // it through.
    value->setFloat(NAN);
    EXPECT_EQ(value->getFloat(), 0.0f);

    value->setWrap(true);
    // Wrapping by repeated subtraction would never finish here: 1e30f - 10 is still 1e30f.
    for (float outside : { 12.5f, -3.0f, 1e30f, -1e30f, INFINITY }) {
        value->setFloat(outside);
        EXPECT_TRUE(value->getFloat() >= 0 && value->getFloat() <= 10) << outside;
    }
    // One range width is taken off: 12.5 - 10 = 2.5.
    value->setFloat(12.5f);
    EXPECT_FLOAT_EQ(value->getFloat(), 2.5f);

    value->setFloatMin(20);
    EXPECT_FLOAT_EQ(value->getFloatMax(), 20);
    EXPECT_FLOAT_EQ(value->getFloat(), 20);
    value->setFloatMax(1e30f);
    // The integer maximum saturates, because converting 1e30 to int32 directly would be undefined.
    EXPECT_EQ(value->getMax(), 2147483647);
}

TEST(UFloatValue, DefaultAndStoredForm)
{
    OPtr<UFloatDefValue> value = adoptRef(new UFloatDefValue(-1, 1, 0.5f));
    RecordingTarget target;
    value->setTarget(&target, 0, false);
    EXPECT_FLOAT_EQ(value->getFloat(), -1);
    EXPECT_TRUE(value->resetToDefault());
    EXPECT_FLOAT_EQ(value->getFloat(), 0.5f);
    EXPECT_EQ(target.calls.size(), 1u);
    // A reset that changes nothing still reports success, but the target is not called again.
    EXPECT_TRUE(value->resetToDefault());
    EXPECT_EQ(target.calls.size(), 1u);

    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    value->storeAttributes(*attributes);
    // The range is not stored, so the restored value has to be built with its own.
    EXPECT_FALSE(attributes->hasAttribute("Min"));
    OPtr<UFloatDefValue> restored = adoptRef(new UFloatDefValue(-1, 1, 0));
    restored->restoreAttributes(*attributes);
    EXPECT_FLOAT_EQ(restored->getFloat(), 0.5f);
    value->setTarget(nullptr, 0, false);

    OPtr<UIntValue> integer = adoptRef(new UIntValue(-5, 5));
    integer->setValue(3);
    // The integer 3 lies outside -1 to 1 and is clamped to 1.
    value->assign(integer);
    EXPECT_FLOAT_EQ(value->getFloat(), 1);
    OPtr<UFloatValue> other = adoptRef(new UFloatValue(-1, 1));
    other->setFloat(-0.25f);
    value->assign(other);
    EXPECT_FLOAT_EQ(value->getFloat(), -0.25f);
}

TEST(UFloatTransformValue, PositionsGoThroughTheTransform)
{
    OPtr<SquareTransform> transform = adoptRef(new SquareTransform);
    OPtr<UFloatTransformValue> value = adoptRef(new UFloatTransformValue(transform));
    EXPECT_FLOAT_EQ(value->getFloatMin(), 0);
    EXPECT_FLOAT_EQ(value->getFloatMax(), 10);
    // 10 * 0.5 * 0.5 = 2.5, where a linear mapping would give 5.
    value->setNormalized(0.5f);
    EXPECT_FLOAT_EQ(value->getFloat(), 2.5f);
    EXPECT_FLOAT_EQ(value->getNormalized(), 0.5f);

    value->setNormalized(0.7f);
    OPtr<UFloatTransformValue> copy = adoptRef(static_cast<UFloatTransformValue*>(value->clone()));
    // The clone keeps the transform and its range but not the current value, which was about 4.9.
    EXPECT_EQ(copy->getFloat(), 0.0f);
    EXPECT_EQ(copy->getTransform(), transform.get());
    EXPECT_FLOAT_EQ(copy->getFloatMax(), 10);

    // Without a transform the mapping is linear, so 5 sits at 0.5; through the transform it would
    // be about 0.71.
    value->setTransform(nullptr);
    value->setFloat(5);
    EXPECT_FLOAT_EQ(value->getNormalized(), 0.5f);
    EXPECT_STREQ(value->metaClass()->name(), "UFloatDefValue");
}
