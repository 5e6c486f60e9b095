/*
 * Checks colour parsing and writing, HSV and HSL conversion, comparison, arithmetic, and the
 * stream and attribute forms. Components are 16 bits wide, while text and ARGB values carry 8
 * bits, so many expectations turn on what happens to the low byte. The helpers parse a colour,
 * write it as text and compare its four components. One test installs a process-wide name lookup
 * and must remove it again before it ends.
 */
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "ui/graphics/types/UColor.h"
#include "DrawingValueStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

std::string text(const UColor& color)
{
    String out;
    color.toString(out);
    return out.narrowText();
}

// Takes the full 16-bit components, so a difference in the low byte shows here that getArgb would
// hide.
void expectComponents(const UColor& color, uint16 red, uint16 green, uint16 blue, uint16 alpha)
{
    EXPECT_EQ(color.getRed(), red);
    EXPECT_EQ(color.getGreen(), green);
    EXPECT_EQ(color.getBlue(), blue);
    EXPECT_EQ(color.getAlpha(), alpha);
}

// Parsed into opaque black: a tuple keeps the alpha it finds.
UColor parsed(const char8* source)
{
    UColor color;
    EXPECT_TRUE(UColor::parse(source, color)) << source;
    return color;
}

} // namespace

TEST(UColorTest, ParsesHexAndWritesItBack)
{
    UColor color = parsed("#FF8000");
    // Two hex digits fill the high byte and leave the low byte zero: FF becomes 0xFF00, not
    // 0xFFFF.
    expectComponents(color, 0xFF00, 0x8000, 0, 0xFF00);
    EXPECT_EQ(text(color), "#FF8000FF");
    EXPECT_EQ(parsed("#FF800040").getAlpha(), 0x4000);

    // Four or seven digits are refused, where six and eight are read above. Key names depend on
    // letter case, so "Gold" fails although "gold" is known.
    for (const char8* refused : { "#FF80", "#FF80001", "", "Gold", "nothing" }) {
        UColor unchanged(1, 2, 3, 4);
        EXPECT_FALSE(UColor::parse(refused, unchanged)) << refused;
        // A refused text must leave the caller's colour untouched in all four components.
        expectComponents(unchanged, 1, 2, 3, 4);
    }
    UColor unchanged(1, 2, 3, 4);
    EXPECT_FALSE(UColor::parse(nullptr, unchanged));
}

TEST(UColorTest, KeyNamesAndTheStandardTable)
{
    EXPECT_EQ(parsed("gold").getArgb(), 0xFFFFCC66u);
    EXPECT_EQ(text(UColor(kGray10)), "gray5") << "equal entries are written by the first name";
    EXPECT_EQ(text(UColor(kDarkOrange)), "darkorange");
    for (int32 index : { 40, -1 })
        expectComponents(UColor(static_cast<StandardColor>(index)), 0, 0, 0, 0xFF00);
    // Index 40 lies past the table and -1 before it. Both give opaque black, and the name function
    // answers with a fixed text instead of reading outside the table.
    EXPECT_EQ(std::u16string(UColor::getStandardColorName(40)), u"Unknown Color");
    EXPECT_EQ(std::u16string(UColor::getStandardColorName(kLightBlue)), u"Light Blue");
    EXPECT_EQ(UColor::getStandardColor(-5), 0xFF000000u);
}

TEST(UColorTest, HSVTuples)
{
    struct Case {
        const char8* tuple;
        uint32 argb;
    };
    // Degrees and percentages pass through the byte scale, so the results are near the pure
    // colours but not exact: green keeps a red of 01. An alpha of 50 percent is 32767 of 65535,
    // whose high byte is 7F.
    const Case cases[] = {
        { "$120,100,100", 0xFF01FF00 },
        { "$0,100,100", 0xFFFF0000 },
        { "$240,100,50", 0xFF000280 },
        { "$120, 100, 100, 50", 0x7F01FF00 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.tuple).getArgb(), c.argb) << c.tuple;
    // Hues wrap round the circle: 420 - 360 = 60.
    EXPECT_TRUE(parsed("$420,100,100").equals(parsed("$60,100,100")));
    EXPECT_EQ(parsed("$0,0,100,50").getAlpha(), static_cast<uint16>(0.5f * 65535.0f));
}

TEST(UColorTest, SetHSVEdges)
{
    UColor color(kRed);
    // Without saturation the hue has no effect, and the value 200 goes into the high byte of all
    // three components.
    color.setHSV(77, 0, 200);
    expectComponents(color, 200 << 8, 200 << 8, 200 << 8, 0xFF00);
    // This setter takes the byte scale and not degrees. A hue of 300 is out of its range and gives
    // black, with the alpha kept.
    color.setHSV(300, 255, 255);
    expectComponents(color, 0, 0, 0, 0xFF00);
}

TEST(UColorTest, HSVAndHSLRoundTrips)
{
    const uint32 samples[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF336699, 0xFFC08040, 0xFF10E0A0,
        0xFFFFCC66, 0xFF7F7F7F, 0xFF402010, 0xFFA0A0FF };
    for (uint32 argb : samples) {
        UColor source(argb);
        // The value in HSV is the largest component, brought down to 8 bits.
        int32 maximum = std::max({ source.getRed(), source.getGreen(), source.getBlue() }) >> 8;
        UColor hsv(source);
        hsv.setHSV(source.getHue(), source.getSaturation(), maximum);
        UColor hsl(source);
        // Lightness is the mean of the largest and smallest components. For 336699 that is (153 +
        // 51) / 2 = 102. Only the lightness is set here, so hue and saturation come from the
        // colour itself.
        hsl.setLightness(static_cast<int32>(((std::max({ source.getRed(), source.getGreen(), source.getBlue() })
                                                 + std::min({ source.getRed(), source.getGreen(), source.getBlue() }))
                                                >> 8)
            / 2.0));
        for (const UColor* back : { &hsv, &hsl }) {
            // Hue, saturation and lightness are whole numbers on the byte scale, so the way back
            // may miss a component by a few steps.
            EXPECT_LE(std::abs((back->getRed() >> 8) - (source.getRed() >> 8)), 6) << std::hex << argb;
            EXPECT_LE(std::abs((back->getGreen() >> 8) - (source.getGreen() >> 8)), 6) << std::hex << argb;
            EXPECT_LE(std::abs((back->getBlue() >> 8) - (source.getBlue() >> 8)), 6) << std::hex << argb;
            EXPECT_EQ(back->getAlpha(), source.getAlpha());
        }
    }
}

TEST(UColorTest, EqualityComparisonAndMetrics)
{
    UColor opaque8(0x1000, 0x2000, 0x3000, 0xFF00);
    UColor opaque16(0x1000, 0x2000, 0x3000, 0xFFFF);
    // isEqual compares what is left in 8 bits, where both alphas are FF, while equals compares the
    // full 16 bits.
    EXPECT_TRUE(opaque8.isEqual(&opaque16));
    EXPECT_FALSE(opaque8.equals(opaque16));
    OPtr<FAttributes> notAColor = adoptRef(new FAttributes);
    EXPECT_FALSE(opaque8.isEqual(notAColor.get()));

    UColor a(0x2000, 0, 0, 0xFF00);
    UColor b(0x2000, 0, 0, 0x1000);
    // compare orders by luminance alone, so 0 does not mean that the colours are equal: these two
    // differ in alpha.
    EXPECT_EQ(a.compare(&b), 0) << "equal luminance";
    UColor white(kWhite);
    UColor black(kBlack);
    EXPECT_EQ(black.compare(&white), -1);
    EXPECT_EQ(white.compare(&black), 1);
    // White from the table has components of 0xFF00, and 65280 / 65536 = 0.99609375.
    EXPECT_FLOAT_EQ(white.getLuminance(), 0.99609375f);
    EXPECT_NEAR(black.getDistance(white), 0.983f, 0.001f);
    EXPECT_TRUE(black.isSimilar(UColor(0x100, 0, 0, 0xFF00), 0.001f));
    EXPECT_EQ(white.hash(7), 0xFFFFFFFFu % 7);
}

TEST(UColorTest, ColourArithmetic)
{
    UColor inverted(kGold);
    inverted.invert();
    // Inverting gold, FFCC66, takes each component from FF: 00, 33 and 99. The alpha stays.
    EXPECT_EQ(inverted.getArgb(), 0xFF003399u);

    UColor blended(kBlack);
    blended.blend(UColor(kWhite), 0.5f);
    // Half of 0xFF00 is 0x7F80, so blending works on 16 bits and keeps the low byte.
    expectComponents(blended, 0x7F80, 0x7F80, 0x7F80, 0xFF00);
    // An amount of 0 gives the first colour, but this constructor drops the low bytes: 0x10FF
    // becomes 0x1000.
    UColor constructed(UColor(0x10FF, 0, 0, 0xFFFF), UColor(kWhite), 0.0f);
    expectComponents(constructed, 0x1000, 0, 0, 0xFF00);

    int32 h = 360, s = 100, l = 50;
    // Converts in place. The lightness goes from 50 percent to 127.5, rounded up to 128, and comes
    // back as 51, so the two conversions are not exact inverses.
    UColor::toByteScale(h, s, l);
    EXPECT_EQ(h, 255);
    EXPECT_EQ(s, 255);
    EXPECT_EQ(l, 128);
    UColor::fromByteScale(h, s, l);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(l, 51);

    UColor unchanged(0xFF336699);
    UColor adjusted(unchanged);
    adjusted.adjustHSL(0, 0, 0);
    // Adjusting by nothing still goes through HSL and back, so a small rounding error is allowed.
    EXPECT_LE(std::abs((adjusted.getRed() >> 8) - 0x33), 2);
    UColor lighter(unchanged);
    lighter.adjustHSL(0, 0, 50);
    EXPECT_GT(lighter.getLuminance(), unchanged.getLuminance());
    UColor darker(unchanged);
    darker.adjustHSL(0, 0, -50);
    EXPECT_LT(darker.getLuminance(), unchanged.getLuminance());
    UColor contrasted(kBlack);
    contrasted.contrast(1.0f);
    expectComponents(contrasted, 175 << 8, 175 << 8, 175 << 8, 0xFF00);
    UColor scaled(kBlack);
    scaled.scaleLightness(1.5f);
    // Plain multiplication would leave black at 0. A factor above 1 must lighten black too, here
    // to 127.
    expectComponents(scaled, 127 << 8, 127 << 8, 127 << 8, 0xFF00);
}

TEST(UColorTest, StreamFormHasNoAlpha)
{
    UColor color(0x1122, 0x3344, 0x5566, 0x1000);
    std::vector<uint8> bytes = streamBytes(color);
    // The order is red, blue, green, each with its low byte first. Stored streams depend on this
    // order, so it must not be tidied into red, green, blue.
    EXPECT_EQ(bytes, (std::vector<uint8> { 0x22, 0x11, 0x66, 0x55, 0x44, 0x33 }));
    UColor read;
    EXPECT_TRUE(readFromBytes(read, bytes));
    // The stream carries no alpha, so reading sets it to the full 0xFFFF whatever was written.
    expectComponents(read, 0x1122, 0x3344, 0x5566, 0xFFFF);

    UColor red(kRed);
    UColor streamedRed;
    readFromBytes(streamedRed, streamBytes(red));
    // Only six digits are written when the alpha is 0xFFFF. The same red with the table's alpha of
    // 0xFF00 would end in FF, as in the hex test above.
    EXPECT_EQ(text(streamedRed), "#FF0000");
    // Three bytes end in the middle of the second component, and the read has to report that.
    EXPECT_FALSE(readFromBytes(read, { 1, 2, 3 }));
}

TEST(UColorTest, AttributeForm)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    UColor(0x1122, 0x3344, 0x5566, 0x7788).storeAttributes(*tree);
    EXPECT_EQ(tree->getInt64Value("Alpha"), 0x7788);
    UColor restored;
    restored.restoreAttributes(*tree);
    expectComponents(restored, 0x1122, 0x3344, 0x5566, 0x7788);

    OPtr<FAttributes> partial = adoptRef(new FAttributes);
    partial->setInt64("Green", 0x4000);
    UColor kept(1, 2, 3, 4);
    EXPECT_TRUE(kept.restoreAttributes(*partial));
    // A missing red or blue keeps the colour's own value, but a missing alpha becomes opaque
    // instead of staying 4.
    expectComponents(kept, 1, 0x4000, 3, 0xFFFF);
}

TEST(UColorTest, ByNameTakesTheSkinThenTheTextThenTheFallback)
{
    UColor fallback(kBlue);
    expectComponents(UColor("#102030", fallback), 0x1000, 0x2000, 0x3000, 0xFF00);
    EXPECT_TRUE(UColor("no such", fallback).equals(fallback));
    // The lookup answers for one name only. Returning false passes the name on to the text parser
    // and then to the fallback.
    UColor::setNamedColorLookup([](const char8* name, UColor& color) {
        if (std::string(name) != "accent")
            return false;
        color.set(1, 2, 3, 4);
        return true;
    });
    expectComponents(UColor("accent", fallback), 1, 2, 3, 4);
    EXPECT_TRUE(UColor("other", fallback).equals(fallback));
    // The lookup is shared by the whole process, so it is removed here to keep later tests from
    // seeing "accent".
    UColor::setNamedColorLookup(nullptr);
}
