/*
 * Checks the colour modifiers: the colours they produce, the memo in which they keep earlier
 * results, and how a modifier driven by values reacts when those change. Expected colours are
 * built with the same byte-scaled HSV and HSL setters, so the cases state levels and not raw ARGB
 * numbers. The memo may change only the cost of a modifier, never its result.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/modifiers/HslSetModifier.h"
#include "ui/graphics/modifiers/HslShiftModifier.h"
#include "ui/graphics/modifiers/HslShiftValueModifier.h"
#include "ui/graphics/modifiers/HsvScaleModifier.h"
#include "ui/graphics/modifiers/HsvSetModifier.h"
#include "ui/graphics/modifiers/InvertLightnessModifier.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quillmark;

namespace {

// Starts from a colour that has nothing but its alpha, in the top byte. The setter replaces red,
// green and blue and leaves that alpha alone.
UColor fromHSV(int32 h, int32 s, int32 v, uint32 alpha = 0xFF)
{
    UColor colour(alpha << 24);
    colour.setHSV(h, s, v);
    return colour;
}

UColor fromHSL(int32 h, int32 s, int32 l, uint32 alpha = 0xFF)
{
    UColor colour(alpha << 24);
    colour.setHSL(h, s, l);
    return colour;
}

TEST(ColorModifier, EachVariantSetsItsLevelsWithinTheLimitsAndKeepsAlpha)
{
    InvertLightnessModifier invert;
    HsvScaleModifier paleBright(0.2f, 2.0f);
    // A level of -1 means that the input's own level is kept, though the limits still apply to it.
    HslSetModifier keepLevels(-1, -1);
    HsvSetModifier setValue(-1, 100);
    HslShiftModifier darker(0, -100);
    struct Case {
        const char* what;
        // A reference to the base class lets one table run modifiers of different types through
        // the same apply call.
        ColorModifier& modifier;
        uint32 input;
        UColor expected;
    } cases[] = {
        // L8 255 turns into 1 and S' 0, both raised to 5.
        { "inverted white", invert, 0xFFFFFFFFu, fromHSL(0, 5, 5) },
        // L8 0 turns into 256, lowered to 250.
        { "inverted black", invert, 0xFF000000u, fromHSL(0, 5, 250) },
        // S 255 x 0.2 = 51, V 255 x 2 = 510 lowered to 250.
        { "pale bright red", paleBright, 0xFFFF0000u, fromHSV(0, 51, 250) },
        // S8 255 kept but lowered to 250, L8 127 kept.
        { "red with its own levels", keepLevels, 0xFFFF0000u, fromHSL(0, 250, 127) },
        { "translucent red keeps its alpha", keepLevels, 0x80FF0000u, fromHSL(0, 250, 127, 0x80) },
        { "green at value 100", setValue, 0xFF00FF00u, fromHSV(85, 250, 100) },
        // L8 127 less 100 = 27.
        { "darker blue", darker, 0xFF0000FFu, fromHSL(170, 250, 27) },
    };
    for (Case& c : cases) {
        UColor colour(c.input);
        c.modifier.apply(colour);
        EXPECT_EQ(colour.getArgb(), c.expected.getArgb()) << c.what;
    }
}

TEST(ColorModifier, ARepeatedColourComesFromTheMemoWhichStaysBounded)
{
    InvertLightnessModifier invert;
    UColor first(0xFF336699u);
    invert.apply(first);
    UColor second(0xFF336699u);
    invert.apply(second);
    EXPECT_EQ(second.getArgb(), first.getArgb());
    // Two calls but a single transform: the second result came from the memo.
    EXPECT_EQ(invert.getTransformCount(), 1);

    // A sweep of more colours than the memo holds: it is emptied when full, the results
    // stay those of the bare transform.
    constexpr uint32 kSweep = ColorModifier::kMemoCapacity + 10;
    for (uint32 i = 0; i < kSweep; ++i) {
        // Different values of i give different multiples of 97, so the sweep keeps asking for new
        // colours and fills the memo.
        UColor colour(0xFF000000u | i * 97);
        invert.apply(colour);
        EXPECT_LE(invert.getMemoSize(), ColorModifier::kMemoCapacity);
    }
    // The first result may have been thrown out during the sweep, so this one may be computed
    // afresh and must still be the same.
    UColor again(0xFF336699u);
    invert.apply(again);
    EXPECT_EQ(again.getArgb(), first.getArgb());

    // A static call that names no modifier, yet it has to reach the memo of this one.
    ColorModifier::flushAll();
    EXPECT_EQ(invert.getMemoSize(), 0u);
}

TEST(ColorModifier, AValueDrivenShiftFollowsItsValuesAndEmptiesItsMemo)
{
    UpdateHandler::instance(); // the values tell the modifier through it
    OPtr<UIntValue> saturation = adoptRef(new UIntValue(-255, 255));
    OPtr<UIntValue> lightness = adoptRef(new UIntValue(-255, 255));
    saturation->setValue(0);
    lightness->setValue(50);
    // With the negate flag the lightness value is subtracted, so 50 makes the colour darker and
    // -20 makes it lighter.
    HslShiftValueModifier shift(saturation.get(), lightness.get(), HslShiftValueModifier::kNegateLightness);
    UColor blue(0xFF0000FFu);
    shift.apply(blue);
    EXPECT_EQ(blue.getArgb(), fromHSL(170, 250, 77).getArgb()) << "127 - 50";
    EXPECT_EQ(shift.getMemoSize(), 1u);

    lightness->setValue(-20);
    // Change messages are deferred and are delivered by this call. Without it the memo could still
    // hold the result for the old lightness when it is checked.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(shift.getMemoSize(), 0u);
    UColor again(0xFF0000FFu);
    shift.apply(again);
    EXPECT_EQ(again.getArgb(), fromHSL(170, 250, 147).getArgb()) << "127 + 20";
}

} // namespace
