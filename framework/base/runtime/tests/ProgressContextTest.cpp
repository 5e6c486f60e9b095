#include "base/core/runtime/NestedProgress.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/ValueProgressDisplay.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

TEST(ProgressContext, ForwardsRangePositionAndTextToTheValuesItIsGiven)
{
    UProgressContext progress;
    // Without values everything is quietly dropped.
    progress.setMaximum(10);
    progress.setPosition(5);
    progress.setText(u"none");
    EXPECT_EQ(progress.getPosition(), 0);
    ValueProgressDisplay none(nullptr, nullptr);
    progress.setDisplay(&none);
    progress.setMaximum(10);
    progress.setPosition(5);
    progress.setText(u"none");
    EXPECT_EQ(progress.getPosition(), 0);

    OPtr<UIntValue> value = adoptRef(new UIntValue);
    OPtr<UStringValue> text = adoptRef(new UStringValue);
    ValueProgressDisplay display(value.get(), text.get());
    EXPECT_EQ(progress.setDisplay(&display), &none);
    progress.setMinimum(10);
    progress.setMaximum(110);
    progress.setPosition(40);
    progress.advance(25);
    progress.setText(u"a.txt");
    EXPECT_EQ(value->getMin(), 10);
    EXPECT_EQ(value->getMax(), 110);
    EXPECT_EQ(value->getValue(), 65);
    EXPECT_EQ(progress.getPosition(), 65);
    String shown;
    text->toText(shown);
    EXPECT_EQ(std::u16string(shown.wideText()), u"a.txt");
}

TEST(ProgressContext, NestsStateAndCancelFlag)
{
    UProgressContext progress;
    EXPECT_FALSE(progress.isActive());
    progress.begin();
    progress.begin();
    progress.end();
    EXPECT_TRUE(progress.isActive());
    progress.end();
    EXPECT_FALSE(progress.isActive());

    EXPECT_FALSE(progress.getState());
    progress.setState(true);
    EXPECT_TRUE(progress.getState());

    // Without a flag neither cancel nor the query does anything.
    progress.cancel();
    EXPECT_FALSE(progress.isCanceled());
    bool flag = false;
    progress.setCancelFlag(&flag);
    EXPECT_FALSE(progress.isCanceled());
    progress.cancel();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(progress.isCanceled());
}

TEST(ProgressContext, ScaleBringsLargeTotalsIntoInt32)
{
    struct Case {
        int64 total;
        int32 scale;
    };
    for (Case c : { Case { 0, 1 }, Case { 0x7FFFFFFF, 1 }, Case { 0x80000000LL, 10 },
             Case { 5000000000LL, 10 }, Case { 300000000000LL, 1000 } }) {
        EXPECT_EQ(UProgressContext::scaleFor(c.total), c.scale) << c.total;
        EXPECT_LE(c.total / c.scale, 0x7FFFFFFF);
    }
}

TEST(ProgressContext, NestedPartCountsOnFromItsBase)
{
    UProgressContext outer;
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1000));
    ValueProgressDisplay display(value.get(), nullptr);
    outer.setDisplay(&display);
    outer.setScale(10);
    bool flag = true;
    outer.setCancelFlag(&flag);
    NestedProgress part(outer, 300);
    part.setPosition(20);
    part.advance(5);
    EXPECT_EQ(value->getValue(), 325);
    EXPECT_EQ(part.getScale(), 10);
    EXPECT_TRUE(part.isCanceled());
}
