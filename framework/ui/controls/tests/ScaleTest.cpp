/*
 * Checks level scales and a frame display by sampling pixels to both sides of each expected border
 * and by reading their state. Values are set before painting, or changed on a shown control and
 * then delivered, since a control learns of a change through a pending message. Drags and timer
 * ticks are given to the control directly, so no test waits for real time.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/scales/UBitmapDisplay.h"
#include "ui/controls/scales/UBitmapScale.h"
#include "ui/controls/scales/UDrawnScale.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ControlTests {
namespace {

const uint32 kLevelArgb = UColor(kLightGreen).getArgb();
constexpr uint32 kBlackArgb = 0xFF000000u;

// The minimum is 0, so position 37 of maximum 100 is a level of 0.37.
OPtr<UIntValue> valueAt(int32 maximum, int32 position)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, maximum));
    value->setValue(position);
    return value;
}

struct Scales : ControlFixture { };

TEST_F(Scales, LevelsAreCutToWholeStepsWithAOneStepPeak)
{
    OPtr<UIntValue> level = valueAt(100, 37);
    OPtr<UIntValue> peak = valueAt(100, 95);
    struct Case {
        int32 step;
        int32 peakLeft;
        int32 peakRight;
    } cases[] = { { 10, 90, 100 }, { 8, 88, 96 } };
    // A level is cut down, not rounded: 37 pixels become 30 with steps of 10 and 32 with steps of
    // 8. The peak lights the step that holds it, so 95 gives 90 to 100, or 88 to 96 as 11 * 8 =
    // 88.
    for (const Case& c : cases) {
        ImageTests::PictureRoot picture(100, 10);
        OPtr<UDrawnScale> scale = adoptRef(new UDrawnScale(URect(0, 0, 100, 10), level, peak, 0));
        scale->setStep(c.step);
        UDrawnScale* shown = scale.get();
        picture.paint(std::move(scale));
        int32 lit = shown->levelLength(0.37f, 100);
        EXPECT_EQ(lit, c.step == 10 ? 30 : 32);
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, lit - 1, 5), kLevelArgb) << c.step;
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, lit, 5), kBlackArgb);
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, c.peakLeft - 1, 5), kBlackArgb);
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, c.peakLeft, 5), kLevelArgb);
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, c.peakRight - 1, 5), kLevelArgb);
        // A peak that ends at 100 touches the picture's edge and has no pixel after it to sample.
        if (c.peakRight < 100) {
            EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, c.peakRight, 5), kBlackArgb);
        }
        // The stored peak keeps its exact level; only the drawing is cut to steps.
        EXPECT_FLOAT_EQ(shown->getStoredPeakLevel(), 0.95f);
    }

    ImageTests::PictureRoot vertical(10, 50);
    OPtr<UIntValue> half = valueAt(100, 50);
    vertical.paint(adoptRef(new UDrawnScale(URect(0, 0, 10, 50), half, nullptr, UDrawnScale::kVertical)));
    // A vertical scale fills from the bottom: half of 50 rows lights rows 25 to 49.
    EXPECT_EQ(ViewTests::pixelAt(*vertical.bitmap, 5, 24), kBlackArgb);
    EXPECT_EQ(ViewTests::pixelAt(*vertical.bitmap, 5, 25), kLevelArgb);
    EXPECT_EQ(ViewTests::pixelAt(*vertical.bitmap, 5, 49), kLevelArgb);
}

TEST_F(Scales, ABitmapScaleDrawsItsLitAndUnlitBitmapsOneToOne)
{
    OPtr<UBitmap> lit = ImageTests::paintedBitmap(100, 10, ViewTests::kGreen);
    OPtr<UBitmap> unlit = ImageTests::paintedBitmap(100, 10, ViewTests::kBlue);
    OPtr<UIntValue> level = valueAt(100, 40);
    ImageTests::PictureRoot picture(100, 10);
    OPtr<UBitmapScale> scale
        = adoptRef(new UBitmapScale(URect(0, 0, 100, 10), level, nullptr, 0, lit, unlit, UPoint(0, 0)));
    EXPECT_EQ(scale->getLevelPosition(), 40);
    picture.paint(std::move(scale));
    // Level 40 of 100 on 100 pixels puts the border at x = 40, so 39 is the last lit column.
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 39, 5), ViewTests::kGreen);
    EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 40, 5), ViewTests::kBlue);
}

TEST_F(Scales, DraggingSetsTheNearestPosition)
{
    OPtr<UIntValue> level = valueAt(100, 0);
    UDrawnScale* scale
        = show(adoptRef(new UDrawnScale(URect(0, 0, 200, 10), level, nullptr, UDrawnScale::kDraggable)));
    for (int32 x : { 50, 150 }) {
        // No button is reported as held, so the press alone must set the value. The 200 pixels
        // cover 100 positions, which makes x = 150 position 75.
        mouse(x, 5, 0);
        UPoint at(x, 5);
        EXPECT_TRUE(scale->onMouseDown(at));
        EXPECT_EQ(level->getValue(), x / 2);
    }
    FMessage wheel("Wheel");
    EXPECT_EQ(scale->handleMessage(wheel), 1);
    EXPECT_EQ(level->getValue(), 75) << "the wheel changes nothing";
}

TEST_F(Scales, TheDisplayShowsItsFrameAndBlinksWhileNotZero)
{
    // A maximum of 3 means four frames, so the 80 pixel strip has cells of 20. Only the third
    // cell, for value 2, is painted green.
    OPtr<UBitmap> strip = ImageTests::paintedBitmap(80, 10, ViewTests::kRed);
    ImageTests::paintRect(*strip, Rect(40, 0, 60, 10), ViewTests::kGreen);
    OPtr<UIntValue> value = valueAt(3, 2);
    {
        ImageTests::PictureRoot picture(20, 10);
        picture.paint(adoptRef(new UBitmapDisplay(URect(0, 0, 20, 10), value, strip, UBitmapDisplay::kSideBySide,
            nullptr, nullptr)));
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 0, 5), ViewTests::kGreen) << "20-px cells, value 2 from x = 40";
        EXPECT_EQ(ViewTests::pixelAt(*picture.bitmap, 19, 5), ViewTests::kGreen);
    }
    UBitmapDisplay* blinking = show(adoptRef(new UBitmapDisplay(URect(0, 0, 20, 10), value, strip,
        UBitmapDisplay::kSideBySide | UBitmapDisplay::kBlink, nullptr, nullptr)));
    value->setValue(1);
    deliver();
    EXPECT_TRUE(blinking->isBlinking());
    EXPECT_TRUE(blinking->isBlinkOn());
    // A timer message stands in for the 350 ms tick and flips the blink phase. Value 0 then ends
    // the blinking and clears the phase as well.
    FMessage timer("Timer");
    blinking->handleMessage(timer);
    EXPECT_FALSE(blinking->isBlinkOn()) << "frame 0 every other 350 ms";
    value->setValue(0);
    deliver();
    EXPECT_FALSE(blinking->isBlinking());
    EXPECT_FALSE(blinking->isBlinkOn());
}

} // namespace
} // namespace Quillmark::ControlTests
