/*
 * Checks a box that edits a fraction through a text field and two arrow boxes, one for the
 * numerator and one for the denominator. A step in an arrow box is written to the fraction at
 * once, while a change made to the fraction itself reaches the arrow boxes after deliver(). The
 * fraction may be handed in, reached through a proxy or, if none is given, made by the box.
 */
#include "base/runtime/valueobjects/URationalValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/tests/ValueBoxTestSupport.h"
#include "ui/controls/valueboxes/URationalValueBox.h"
#include "ui/controls/valueboxes/UUpDownBox.h"

namespace Quillmark::ControlTests {
namespace {

struct RationalValueBoxTest : HoldFixture {
    // A null value is a case of its own: the box then makes a fraction that starts at 1/1.
    URationalValueBox* make(UValue* value = nullptr)
    {
        return show(adoptRef(new URationalValueBox(URect(10, 10, 90, 30), 0, nullptr, value)));
    }
    // Steps the arrow box count times up (or down).
    void step(UUpDownBox& box, bool up, int32 count)
    {
        for (int32 i = 0; i < count; ++i)
            up ? box.stepUp() : box.stepDown();
    }
    String text(URationalValueBox& box)
    {
        String out;
        box.getTextField()->getText(out);
        return out;
    }
};

TEST_F(RationalValueBoxTest, WithoutValueShowsANewFraction)
{
    URationalValueBox* box = make();
    ASSERT_TRUE(box->getValueObject()->isTypeOf("URationalValue", true));
    EXPECT_EQ(text(*box).compare(String(u"1/1")), 0) << "the new fraction's text";
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 1);
    EXPECT_EQ(box->getDenominatorBox()->getValue(), 1);
    EXPECT_EQ(box->getLastSubview(), box->getTextField()) << "the text field lies on top";
}

TEST_F(RationalValueBoxTest, ArrowBoxesStepThePartsWithinTheirLimits)
{
    OPtr<URationalValue> value = adoptRef(new URationalValue);
    // Chosen close to both limits: 9998 + 5 would be 10003 and stops at 10000, and 3 - 5 would be
    // -2 and stops at 1, so the denominator can't reach 0.
    value->setRational(9998, 3);
    URationalValueBox* box = make(value.get());
    step(*box->getNumeratorBox(), true, 5);
    EXPECT_EQ(value->getNumerator(), 10000);
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 10000);
    step(*box->getDenominatorBox(), false, 5);
    EXPECT_EQ(value->getDenominator(), 1);
    EXPECT_EQ(box->getDenominatorBox()->getValue(), 1);
    value->setRational(2, 5);
    deliver();
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 2) << "a change of the fraction reaches the arrow boxes";
    EXPECT_EQ(box->getDenominatorBox()->getValue(), 5);
}

TEST_F(RationalValueBoxTest, DisabledFractionDisablesTheBoxAndKeepsTheNumbers)
{
    OPtr<URationalValue> value = adoptRef(new URationalValue);
    value->setRational(3, 4);
    URationalValueBox* box = make(value.get());
    value->setEnabled(false);
    // Set after disabling, so the arrow boxes must go on showing 3 and 4 even once the change is
    // delivered.
    value->setRational(5, 6);
    deliver();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 3);
    EXPECT_EQ(box->getDenominatorBox()->getValue(), 4);
}

TEST_F(RationalValueBoxTest, WorksThroughAValueProxy)
{
    OPtr<URationalValue> value = adoptRef(new URationalValue);
    value->setRational(3, 4);
    OPtr<UValueProxy> proxy = adoptRef(new UValueProxy);
    proxy->setValueObject(value.get());
    URationalValueBox* box = make(proxy.get());
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 3);
    // 3/4 becomes 3/5 and then 3/6, which is not reduced to 1/2; otherwise the denominator would
    // read 2.
    step(*box->getDenominatorBox(), true, 2);
    EXPECT_EQ(value->getDenominator(), 6);
    value->setRational(7, 8);
    deliver();
    EXPECT_EQ(box->getNumeratorBox()->getValue(), 7);
    EXPECT_EQ(box->getDenominatorBox()->getValue(), 8);
}

TEST_F(RationalValueBoxTest, CloneHasPartsOfItsOwn)
{
    OPtr<URationalValue> value = adoptRef(new URationalValue);
    value->setRational(3, 4);
    OPtr<URationalValueBox> original = adoptRef(new URationalValueBox(URect(0, 0, 80, 20), 0, nullptr, value.get()));
    OPtr<URationalValueBox> copy = adoptRef(static_cast<URationalValueBox*>(original->clone()));
    EXPECT_NE(copy->getNumeratorBox(), original->getNumeratorBox());
    EXPECT_EQ(copy->getNumeratorBox()->getParent(), copy.get());
    // The original goes before the step. Arrow boxes that still reported to it would call an
    // object that is gone, and the shared fraction would not move from 3 to 4.
    original = nullptr;
    step(*copy->getNumeratorBox(), true, 1);
    EXPECT_EQ(value->getNumerator(), 4) << "the copy's arrow boxes tell the copy";
}

} // namespace
} // namespace Quillmark::ControlTests
