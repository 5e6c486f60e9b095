/*
 * Checks bitmaps filled with one colour, and their skin variant, mainly by counting pixels of an
 * expected value. Colour and opacity are kept apart: the pixels carry the plain colour, and the
 * opacity takes effect when the fill is drawn. Drawing over a rectangle is checked twice, as
 * logged rectangles and as real pixels on an offscreen. The skin fill finds its colour by name
 * through a lookup that SkinColors installs for the length of a test.
 */
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/bitmaps/UBitmapFill.h"
#include "ui/graphics/bitmaps/USkinBitmapFill.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/BitmapDrawLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// Every pixel of the bitmap as 0xAARRGGBB, premultiplied.
std::multiset<uint32> fillPixels(UBitmap& bitmap)
{
    // A multiset keeps duplicates, so count gives the number of pixels with a value and size the
    // number of all pixels.
    std::multiset<uint32> pixels;
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    // Pixels lie 4 bytes apart within a row.
    for (int32 y = 0; y < access.height(); ++y)
        for (int32 x = 0; x < access.width(); ++x)
            pixels.insert(access.argb(access.row(y) + x * 4));
    return pixels;
}

TEST(BitmapFill, EveryPixelCarriesTheColourAndTheOpacityIsHeldWithinOne)
{
    OPtr<UBitmapFill> red = adoptRef(new UBitmapFill(10, 10, UColor(0xFFFF0000u), 1.0f));
    std::multiset<uint32> pixels = fillPixels(*red);
    EXPECT_EQ(pixels.size(), 100u);
    EXPECT_EQ(pixels.count(0xFFFF0000u), 100u);
    EXPECT_TRUE(red->isTypeOf("UBitmap", true));
    EXPECT_STREQ(red->getClassName(), "UBitmapFill");

    // The middle case expects 0.4f widened to double, not 0.4, because the opacity is given as a
    // float and the two differ beyond float precision.
    struct Case {
        float given;
        double kept;
    } cases[] = { { -0.5f, 0.0 }, { 0.4f, 0.4f }, { 1.5f, 1.0 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(UBitmapFill(2, 2, UColor(kBlack), c.given).getOpacity(), c.kept) << c.given;
}

TEST(BitmapFill, DrawnOverARectangleItCoversItInTilesOfItsSize)
{
    OPtr<UBitmapFill> fill = adoptRef(new UBitmapFill(10, 10, UColor(kBlack), 0.4f));
    DrawLog log;
    LoggingDevice device(log);
    // The 25 by 12 area needs columns of 10, 10 and 5 and rows of 10 and 2, drawn row by row. At
    // the right and bottom edges the source is cut to the same size as the destination, so nothing
    // is stretched.
    fill->drawOver(device, Rect(0, 0, 25, 12));
    EXPECT_EQ(log,
        (DrawLog { "device 0,0,10,10 -> 0,0,10,10", "device 0,0,10,10 -> 10,0,20,10", "device 0,0,5,10 -> 20,0,25,10",
            "device 0,0,10,2 -> 0,10,10,12", "device 0,0,10,2 -> 10,10,20,12", "device 0,0,5,2 -> 20,10,25,12" }));

    // Drawn for real: a translucent black over the rectangle, nothing beside it.
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(30, 14), 0));
    OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(picture.get()));
    fill->drawOver(*offscreen, Rect(0, 0, 25, 12));
    std::multiset<uint32> pixels = fillPixels(*picture);
    // Black at opacity 0.4 has alpha 0.4 * 255 = 102, which is 0x66, and colour parts of 0. It
    // covers 300 of the 420 pixels; the other 120 stay 0.
    EXPECT_EQ(pixels.count(0x66000000u), 25u * 12u);
    EXPECT_EQ(pixels.count(0u), 30u * 14u - 25u * 12u);

    // Opacity 0 draws nothing.
    OPtr<UBitmapFill> clear = adoptRef(new UBitmapFill(10, 10, UColor(kBlack), -0.5f));
    OPtr<UBitmap> untouched = adoptRef(new UBitmap(Point(10, 10), 0));
    OPtr<UOffscreen> second = adoptRef(new UOffscreen(untouched.get()));
    clear->drawOver(*second, Rect(0, 0, 10, 10));
    // The given opacity of -0.5 was held at 0, so all 100 pixels are as before.
    EXPECT_EQ(fillPixels(*untouched).count(0u), 100u);
}

TEST(BitmapFill, ACloneKeepsColourOpacitySizeAndPlainPixels)
{
    OPtr<UBitmapFill> fill = adoptRef(new UBitmapFill(6, 4, UColor(0xFF0000FFu), 0.4f));
    OPtr<UBitmapFill> copy = adoptRef(static_cast<UBitmapFill*>(fill->clone()));
    EXPECT_EQ(copy->getFillColor(), fill->getFillColor());
    EXPECT_DOUBLE_EQ(copy->getOpacity(), fill->getOpacity());
    EXPECT_EQ(Point(copy->getWidth(), copy->getHeight()), Point(6, 4));
    // If the opacity were painted in, alpha would read 0x66 here and the copy would fade twice
    // when drawn.
    EXPECT_EQ(fillPixels(*copy).count(0xFF0000FFu), 24u) << "the opacity is not baked into the copy's pixels";
}

TEST(BitmapFill, ANewColourRepaintsAndTheOpacityIsHeldWithinOne)
{
    OPtr<UBitmapFill> fill = adoptRef(new UBitmapFill(3, 3, UColor(0xFFFF0000u), 1.0f));
    fill->setColor(UColor(0xFF00FF00u));
    EXPECT_EQ(fillPixels(*fill).count(0xFF00FF00u), 9u);
    for (auto [given, kept] : { std::pair(1.5f, 1.0), std::pair(-0.2f, 0.0), std::pair(0.25f, 0.25) }) {
        fill->setOpacity(given);
        EXPECT_DOUBLE_EQ(fill->getOpacity(), kept) << given;
    }
}

// The skin's named colours while a test runs: "accent" once the skin defines it.
bool skinDefinesAccent = false;

// The lookup is static state of UColor, so the destructor removes it before it can affect another
// test. The lambda captures nothing, which is why the flag it reads stands at namespace scope; the
// constructor resets that flag.
struct SkinColors {
    SkinColors()
    {
        skinDefinesAccent = false;
        UColor::setNamedColorLookup([](const char8* name, UColor& color) {
            // False reports the name as unknown and leaves the colour untouched.
            if (!skinDefinesAccent || std::string(name) != "accent")
                return false;
            color.setArgb(0xFF123456u);
            return true;
        });
    }
    ~SkinColors() { UColor::setNamedColorLookup(nullptr); }
};

TEST(BitmapFill, ASkinFillTakesTheFallbackUntilAReloadDefinesItsColour)
{
    // Declared before the fills, so it is destroyed after them and the lookup stays installed
    // while they exist.
    SkinColors skin;
    OPtr<USkinBitmapFill> fill = adoptRef(new USkinBitmapFill(4, 4, "accent", UColor(0xFF0000FFu), 0.5f));
    EXPECT_TRUE(fill->isTypeOf("UBitmap", true));
    EXPECT_STREQ(fill->getClassName(), "USkinBitmapFill");
    EXPECT_EQ(fillPixels(*fill).count(0xFF0000FFu), 16u);

    skinDefinesAccent = true;
    // The fill looks its name up again on this notification and repaints its pixels.
    USkinReloadListener::notifySkinReloaded();
    EXPECT_EQ(fillPixels(*fill).count(0xFF123456u), 16u);
    EXPECT_EQ(fill->getFillColor().getArgb(), 0xFF123456u);

    // A clone keeps what it shows now and stays so after the next reload.
    OPtr<UBitmapFill> copy = adoptRef(static_cast<UBitmapFill*>(fill->clone()));
    EXPECT_DOUBLE_EQ(copy->getOpacity(), 0.5);
    skinDefinesAccent = false;
    USkinReloadListener::notifySkinReloaded();
    // When the name is gone the fill returns to its fallback colour; it does not hold on to the
    // last colour found.
    EXPECT_EQ(fillPixels(*fill).count(0xFF0000FFu), 16u);
    EXPECT_EQ(fillPixels(*copy).count(0xFF123456u), 16u);
}

} // namespace
