/*
 * Checks how a progress value, a link that joins several steps and a time estimate turn work done
 * into what an interface shows. The tests advance a fixture clock by hand, so elapsed time is
 * exact, and call deliver() before they read what a change of one value did to another. The
 * estimate works on a start time and a last shown number of seconds that the caller holds, passes
 * by reference and finds updated after the call.
 */
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/progress/TimeLeftEstimate.h"
#include "ui/controls/progress/UMultiStepProgressLink.h"
#include "ui/controls/progress/UProgressIntValue.h"
#include "ui/controls/tests/SwitchTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The values behind progress bars, the multi-step link and the time-left estimate.

namespace Quillmark::ControlTests {
namespace {

using ProgressValues = ControlFixture;

TEST_F(ProgressValues, AProgressValueStartsAt0To1AndLetsTheInterfaceBreathe)
{
    OPtr<UProgressIntValue> value = adoptRef(new UProgressIntValue);
    EXPECT_STREQ(value->getClassName(), "UProgressIntValue");
    for (const char8* name : { "UProgressIntValue", "UIntValue", "UValue", "CmObject", "FObject" })
        EXPECT_TRUE(value->isTypeOf(name, true)) << name;
    EXPECT_EQ(value->getMin(), 0);
    EXPECT_EQ(value->getMax(), 1);

    value->setMax(200);
    // The clock has to move on before setValue(), since the event is let through for the time that
    // has passed and not for the change alone.
    clock.now += 1000;
    int32 before = platform.events;
    value->setValue(150);
    EXPECT_EQ(value->getValue(), 150);
    EXPECT_EQ(platform.events, before + 1) << "a long quiet spell lets one event through";

    OPtr<UIntValue> copy = adoptRef(static_cast<UIntValue*>(value->clone()));
    EXPECT_TRUE(copy->isA("UProgressIntValue"));
    EXPECT_EQ(copy->getMin(), 0);
    EXPECT_EQ(copy->getMax(), 200);
    EXPECT_EQ(copy->getValue(), 150);
}

TEST_F(ProgressValues, TheMultiStepLinkPutsStepAndStepProgressIntoOneValue)
{
    OPtr<UIntValue> step = adoptRef(new UIntValue(0, 100));
    OPtr<UIntValue> overall = adoptRef(new UIntValue(0, 1));
    OPtr<UMultiStepProgressLink> link = adoptRef(new UMultiStepProgressLink(step.get(), overall.get()));
    link->setStepCount(0);
    EXPECT_EQ(link->getStepCount(), 1);
    EXPECT_EQ(overall->getMax(), 10000);

    link->setStepCount(4);
    EXPECT_EQ(overall->getMax(), 40000);
    // Steps count from 0, so this is the third of four. With the step value at 50 of 100 the link
    // gets (0.5 + 2) / 4 = 0.625, and 0.625 of 40000 is 25000.
    link->setStep(2);
    step->setValue(50);
    deliver();
    EXPECT_EQ(overall->getValue(), 25000) << "(0.5 + 2) / 4";
    EXPECT_EQ(link->nextStep(), 3);
    EXPECT_EQ(link->nextStep(), 3) << "never past the last step";
    link->setStep(9);
    EXPECT_EQ(link->getCurrentStep(), 3);
    link->resetStep();
    EXPECT_EQ(link->getCurrentStep(), 0);

    // A step index value gives the count and the current step, at once and on changes.
    OPtr<UIntValue> index = adoptRef(new UIntValue(10, 15));
    // The count is maximum minus minimum, 15 - 10 = 5, and the current step is value minus
    // minimum, 13 - 10 = 3, so the index range need not start at 0.
    index->setValue(13);
    link->setStepIndexValue(index.get());
    EXPECT_EQ(link->getStepCount(), 5);
    EXPECT_EQ(link->getCurrentStep(), 3);
    EXPECT_EQ(overall->getMax(), 50000);
    index->setValue(14);
    deliver();
    EXPECT_EQ(link->getCurrentStep(), 4);
    // This leaves the range 10 to 10. Its difference of 0 is raised to one step, just as
    // setStepCount(0) is above.
    index->setMax(10);
    deliver();
    EXPECT_EQ(link->getStepCount(), 1) << "an empty range counts as one step";
    EXPECT_EQ(link->getCurrentStep(), 0);

    // The link lets go of its values when it goes.
    link = nullptr;
    // Both values outlive the link, so a link still registered with them would be called after its
    // end. Nothing is compared here; getting through deliver() is the check.
    step->setValue(10);
    index->setValue(10);
    deliver();
}

TEST_F(ProgressValues, TheTimeLeftFollowsTheFractionDone)
{
    struct Case {
        const char* name;
        int32 elapsed;
        float fraction;
        uint32 lastShown;
        bool changed;
        const char16* text;
        uint32 shown;
    };
    // The estimate is elapsed / fraction - elapsed: 30000 / 0.25 - 30000 is 90000 ms, or 90 s. It
    // goes to the nearest second and, for small fractions, is then cut down to a multiple of 5 or
    // 10: 1500 ms at 0.02 gives 73.5 s and shows 70. After a shown 600, a rise of 4 is held back,
    // while a rise of 7 or a drop of 10 is shown.
    const Case cases[] = {
        { "a quarter after 30 s", 30000, 0.25f, uint32(-1), true, u"Estimated Time Remaining: 1minutes 30sec", 90 },
        { "rounded to 10 below 1 %", 3000, 0.001f, uint32(-1), true, u"Estimated Time Remaining: 49minutes 50sec",
            2990 },
        { "rounded to 5 below 3 %", 1500, 0.02f, uint32(-1), true, u"Estimated Time Remaining: 1minutes 10sec", 70 },
        { "seconds alone", 10000, 0.5f, uint32(-1), true, u"Estimated Time Remaining: 10sec", 10 },
        { "hours and minutes", 7200, 0.001f, uint32(-1), true, u"Estimated Time Remaining: 1hour 59minutes", 7190 },
        { "the first half second shows nothing", 400, 0.5f, uint32(-1), false, u"", uint32(-1) },
        { "a fraction above 1 counts as 1", 2000, 1.5f, uint32(-1), true, u"Estimated Time Remaining: 0sec", 0 },
        { "600 then 604 is suppressed", 31800, 0.05f, 600, false, u"", 600 },
        { "600 then 607 is shown", 31950, 0.05f, 600, true, u"Estimated Time Remaining: 10minutes 07sec", 607 },
        { "600 then 590 is shown at once", 31050, 0.05f, 600, true,
            u"Estimated Time Remaining: 9minutes 50sec", 590 },
        { "the same estimate again", 30000, 0.25f, 90, false, u"", 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32 start = clock.now;
        clock.now += c.elapsed;
        // A copy, because the call writes to it. When the call returns false, lastShown must keep
        // its old value and text must stay empty.
        uint32 lastShown = c.lastShown;
        String text;
        EXPECT_EQ(estimateTimeLeft(c.fraction, start, lastShown, text), c.changed);
        EXPECT_EQ(std::u16string(text.wideText()), c.text);
        EXPECT_EQ(lastShown, c.shown);
        EXPECT_EQ(start, clock.now - c.elapsed) << "only a fraction of 0 moves the start";
    }
}

TEST_F(ProgressValues, AFractionOf0RestartsTheClock)
{
    int32 start = 0;
    uint32 lastShown = uint32(-1);
    String text;
    EXPECT_FALSE(estimateTimeLeft(0.f, start, lastShown, text));
    EXPECT_EQ(start, clock.now);
    EXPECT_FALSE(estimateTimeLeft(-0.5f, start, lastShown, text)) << "a negative fraction tells nothing";
    // 1000 ms / 1e-12 is 1e15 ms, far more than 32 bits hold, so the result has to be limited
    // before it becomes a uint32.
    clock.now += 1000;
    EXPECT_TRUE(estimateTimeLeft(1e-12f, start, lastShown, text)) << "an absurd estimate is cut, not overflowed";
}

} // namespace
} // namespace Quillmark::ControlTests
