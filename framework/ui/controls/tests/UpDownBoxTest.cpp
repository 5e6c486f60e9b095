/*
 * Presses up-down boxes through HoldFixture, whose events last 1 ms each, and checks the values
 * and times its target recorded. A press calls onMouseDown, which keeps running until the scripted
 * release clears the buttons, so the results are complete when press returns. Sizes, drawing and
 * cloning are checked without a press.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/tests/ValueBoxTestSupport.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/UUpDownBox.h"

namespace Quillmark::ControlTests {
namespace {

using Times = std::vector<int32>;

struct UpDownBoxTest : HoldFixture {
    // A box of the style on a value 0..100 at 50, at (10, 10) in the window, 20 x 20.
    UUpDownBox* make(uint32 style)
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
        value->setValue(50);
        // Bound after the start value is set, so setting 50 cannot appear among the recorded
        // changes.
        value->setTarget(&target, 1, false);
        return show(adoptRef(new UUpDownBox(URect(10, 10, 30, 30), style, value.get(), nullptr)));
    }
    // Holds the box at its point (client coordinates) until event releaseAt.
    void press(UUpDownBox& box, Point at, int32 releaseAt)
    {
        hold(Point(10 + at.x, 10 + at.y), IViewEventController::kPrimaryButton, releaseAt, [&] {
            UPoint p(at.x, at.y);
            EXPECT_TRUE(box.onMouseDown(p));
        });
    }
};

TEST_F(UpDownBoxTest, HeldButtonStepsAtThePressAfter200MsThenEvery50Ms)
{
    UUpDownBox* box = make(UUpDownBox::kUpDown);
    press(*box, Point(10, 4), 320);
    // The step due at 350 falls after the release at 320, which leaves four steps, from 50 to 54.
    EXPECT_EQ(target.times(), (Times { 0, 200, 250, 300 }));
    EXPECT_EQ(box->getValue(), 54);
}

TEST_F(UpDownBoxTest, EachHalfStepsItsWay)
{
    struct Case {
        uint32 style;
        Point at;
        int32 expected;
    } cases[] = {
        { UUpDownBox::kUpDown, Point(10, 4), 51 },
        { UUpDownBox::kUpDown, Point(10, 15), 49 },
        { UUpDownBox::kLeftRight, Point(4, 10), 49 },
        { UUpDownBox::kLeftRight, Point(15, 10), 51 },
        { UUpDownBox::kUpDown | UUpDownBox::kFlat | UUpDownBox::kTransparent, Point(10, 15), 49 },
    };
    for (const Case& c : cases) {
        UUpDownBox* box = make(c.style);
        // Let go after 5 ms, long before the first repeat at 200, so each press makes exactly one
        // step.
        press(*box, c.at, 5);
        EXPECT_EQ(box->getValue(), c.expected) << "style " << c.style;
    }
}

TEST_F(UpDownBoxTest, SingleButtonHoldsTheMaximumAndPulsesWithRepeat)
{
    UUpDownBox* box = make(UUpDownBox::kUp | UUpDownBox::kRepeat);
    press(*box, Point(10, 10), 380);
    // Pressing takes the value to its maximum and releasing takes it to its minimum, not back to
    // the 50 it started from. With repeat, each pulse from 300 on is a drop to 0 and a return to
    // 100 at the same moment; the one due at 400 lies past the release at 380.
    EXPECT_EQ(target.changes, (std::vector<std::pair<int32, int32>> { { 0, 100 }, { 300, 0 }, { 300, 100 }, { 350, 0 }, { 350, 100 }, { 380, 0 } }));
    target.changes.clear();
    box = make(UUpDownBox::kDown);
    // The down button, too, goes to 100 while held and to 0 on release.
    press(*box, Point(10, 10), 380);
    EXPECT_EQ(target.values(), (std::vector<int32> { 100, 0 })) << "no pulse without repeat";
}

TEST_F(UpDownBoxTest, ArrowSizeHasAMinimumOfOneOrTwoWhenFlat)
{
    OPtr<UUpDownBox> box = adoptRef(new UUpDownBox(URect(0, 0, 6, 8), UUpDownBox::kUpDown, nullptr, nullptr));
    EXPECT_EQ(box->arrowSize(), 1);
    OPtr<UUpDownBox> flat
        = adoptRef(new UUpDownBox(URect(0, 0, 6, 8), UUpDownBox::kUpDown | UUpDownBox::kFlat, nullptr, nullptr));
    EXPECT_EQ(flat->arrowSize(), 2);
    EXPECT_EQ(flat->getArrowColor(), UTextDisplay::getLedGadgetColor());
    EXPECT_EQ(box->getMax(), 100) << "a box without a value makes one of 0..100";
}

TEST_F(UpDownBoxTest, EveryLookDraws)
{
    for (uint32 style : { UUpDownBox::kUpDown, UUpDownBox::kLeftRight, UUpDownBox::kUpDown | UUpDownBox::kFlat,
             UUpDownBox::kLeftRight | UUpDownBox::kFlat, UUpDownBox::kLeft, UUpDownBox::kRight | UUpDownBox::kFlat }) {
        UUpDownBox* box = make(style);
        EXPECT_TRUE(box->draw(URect(0, 0, 20, 20)));
    }
    // clone hands its caller a reference, which adoptRef takes over.
    OPtr<CmObject> copy = adoptRef(make(UUpDownBox::kUp)->clone());
    EXPECT_TRUE(copy->isTypeOf("UUpDownBox", false));
}

} // namespace
} // namespace Quillmark::ControlTests
