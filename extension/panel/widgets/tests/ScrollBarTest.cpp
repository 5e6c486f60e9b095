#include "extension/panel/widgets/ScrollBar.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

constexpr uint32 kTopColour = 0xFFD04020;
constexpr uint32 kMidColour = 0xFF20A040;
constexpr uint32 kBottomColour = 0xFF2040D0;
constexpr int32 kCapHeight = 3;
constexpr int32 kGripHeight = 4;

// The strip of the tests: 4 px wide and 100 px high, 10 px below the canvas's top.
const URect kStrip(2, 10, 6, 110);

OPtr<UBitmap> flatPicture(int32 width, int32 height, uint32 argb)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(width, height), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    device->setBrush(UBrush(UColor(argb)));
    device->fillRect(Rect(0, 0, width, height));
    return picture;
}

// A skin whose caps are 3 px and whose grip is 4 px high, each in a colour of its own, and
// a canvas of 10 x 120 pixels to draw into.
class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        holder.loadDescriptionFromText("<skin><resources>"
                                       "<bitmap name=\"scroll_top\" path=\"top.png\"/>"
                                       "<bitmap name=\"scroll_mid\" path=\"mid.png\"/>"
                                       "<bitmap name=\"scroll_bottom\" path=\"bottom.png\"/>"
                                       "</resources></skin>",
            -1);
        const struct {
            const char8* name;
            int32 height;
            uint32 colour;
        } pieces[] = { { "scroll_top", kCapHeight, kTopColour }, { "scroll_mid", kGripHeight, kMidColour },
            { "scroll_bottom", kCapHeight, kBottomColour } };
        for (const auto& piece : pieces) {
            OPtr<UBitmap> picture = flatPicture(4, piece.height, piece.colour);
            static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement(piece.name))
                ->setImage(picture.get());
        }
        clear();
    }
    void TearDown() override
    {
        device = nullptr;
        canvas = nullptr;
        UIWizard::releaseInstance();
    }

    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(canvas->getImage(), Graphics::kLockPremultiplied);
        return access.argb(access.row(y) + x * 4);
    }
    bool blank() const
    {
        for (int32 y = 0; y < canvas->getHeight(); ++y)
            for (int32 x = 0; x < canvas->getWidth(); ++x)
                if (pixel(x, y) != 0)
                    return false;
        return true;
    }
    // The first and the last row of the thumb in the strip's middle column, or -1, -1.
    std::pair<int32, int32> thumbRows() const
    {
        int32 first = -1, last = -1;
        for (int32 y = 0; y < canvas->getHeight(); ++y) {
            if (pixel(3, y) == 0)
                continue;
            first = first < 0 ? y : first;
            last = y;
        }
        return { first, last };
    }
    // A fresh transparent canvas of 10 x 120 pixels.
    void clear()
    {
        device = nullptr;
        canvas = adoptRef(new UBitmap(Point(10, 120), 0));
        device = adoptRef(new UOffscreen(canvas.get()));
    }

    OPtr<UBitmap> canvas;
    OPtr<UOffscreen> device;
};

} // namespace

TEST_F(ScrollBars, TheThumbHasAGreyBodyBetweenItsCapsAndTheGripInItsMiddle)
{
    ScrollBar bar(kStrip);
    // Ten items, four shown: a thumb of 40 px from the strip's top at position 0.
    bar.drawInt(*device, 0, 10, 4, false);
    EXPECT_EQ(thumbRows(), std::make_pair(10, 49));
    for (int32 y : { 10, 12 })
        EXPECT_EQ(pixel(2, y), kTopColour) << y;
    const int32 gripTop = 10 + (40 - kGripHeight) / 2;
    for (int32 y : { gripTop, gripTop + kGripHeight - 1 })
        EXPECT_EQ(pixel(4, y), kMidColour) << y;
    EXPECT_NE(pixel(4, gripTop - 1), kMidColour);
    EXPECT_NE(pixel(4, gripTop + kGripHeight), kMidColour);
    for (int32 y : { 47, 49 })
        EXPECT_EQ(pixel(5, y), kBottomColour) << y;
    // The body's columns, one row below the top cap and one above the bottom cap.
    for (int32 y : { 10 + kCapHeight, 49 - kCapHeight }) {
        EXPECT_EQ(pixel(2, y), 0xFFCCCCCC) << y;
        EXPECT_EQ(pixel(3, y), 0xFF999999) << y;
        EXPECT_EQ(pixel(4, y), 0xFF999999) << y;
        EXPECT_EQ(pixel(5, y), 0xFF666666) << y;
    }
    EXPECT_EQ(pixel(1, 20), 0u);
    EXPECT_EQ(pixel(6, 20), 0u);
}

TEST_F(ScrollBars, ThePositionPlacesTheThumbFromTopToBottom)
{
    ScrollBar bar(kStrip);
    struct Case {
        double position;
        int32 count;
        std::pair<int32, int32> rows;
    };
    // A thumb of 40 px runs over 60 px in six steps; a very long list keeps the height of
    // the caps and the grip; a position past the end is cut by the strip.
    for (Case c : { Case { 0, 10, { 10, 49 } }, Case { 6, 10, { 70, 109 } }, Case { 2, 10, { 30, 69 } },
             Case { 2.5, 10, { 35, 74 } }, Case { 3, 10, { 40, 79 } }, Case { 0, 10000, { 10, 19 } },
             Case { 9996, 10000, { 100, 109 } }, Case { 8, 10, { 90, 109 } } }) {
        clear();
        bar.drawFraction(*device, c.position, c.count, 4, false);
        EXPECT_EQ(thumbRows(), c.rows) << c.position << " of " << c.count;
    }
    clear();
    bar.drawInt(*device, 3, 10, 4, false);
    EXPECT_EQ(thumbRows(), std::make_pair(40, 79)) << "the integer form places as the fraction does";
}

TEST_F(ScrollBars, AListThatFitsDrawsNothingAndTheClipComesBack)
{
    ScrollBar bar(kStrip);
    const Rect portClip(0, 0, 10, 40);
    device->setClipRect(portClip);
    for (int32 count : { 0, 3, 4 })
        bar.drawInt(*device, 0, count, 4, false);
    EXPECT_TRUE(blank());
    ScrollBar empty;
    empty.drawInt(*device, 0, 10, 4, false);
    EXPECT_TRUE(blank()) << "an empty strip draws nothing";

    bar.drawInt(*device, 0, 10, 4, false);
    Rect clip;
    device->getClipRect(clip);
    EXPECT_EQ(clip, portClip);
    EXPECT_EQ(pixel(3, 45), 0xFF999999u) << "without the flag the strip is the only clip";
}

TEST_F(ScrollBars, BarsShareTheCachedBitmapsAndGiveThemBack)
{
    {
        ScrollBar first(kStrip);
        ScrollBar second;
        for (const char8* name : { "scroll_top", "scroll_mid", "scroll_bottom" })
            EXPECT_EQ(panelBitmapUseCount(name), 2) << name;
    }
    for (const char8* name : { "scroll_top", "scroll_mid", "scroll_bottom" })
        EXPECT_EQ(panelBitmapUseCount(name), 0) << name;
}

TEST_F(ScrollBars, WithTheFlagTheThumbShowsOnlyWhereStripAndClipOverlap)
{
    ScrollBar bar(kStrip);
    for (const Rect& portClip : { Rect(0, 0, 10, 40), Rect(4, 0, 10, 120), Rect(0, 115, 10, 120) }) {
        clear();
        device->setClipRect(portClip);
        bar.drawInt(*device, 0, 10, 4, true);
        for (int32 y = 0; y < 120; ++y)
            for (int32 x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 10 && y < 50 && portClip.pointInside(Point(x, y));
                ASSERT_EQ(pixel(x, y) != 0, inside) << x << ", " << y;
            }
        Rect clip;
        device->getClipRect(clip);
        EXPECT_EQ(clip, portClip);
    }
}

TEST_F(ScrollBars, TheThumbsMatchTheirGoldenPicture)
{
    // Three strips side by side: the top, the middle and the end of a list.
    canvas = adoptRef(new UBitmap(Point(30, 120), 0));
    device = adoptRef(new UOffscreen(canvas.get()));
    for (int32 strip = 0; strip < 3; ++strip) {
        ScrollBar bar(URect(2 + 10 * strip, 10, 6 + 10 * strip, 110));
        bar.drawFraction(*device, strip * 3.0, 10, 4, false);
    }
    ViewTests::expectGoldenPicture(*canvas, std::string(QM_PANEL_WIDGETS_TEST_DIR) + "/golden", "scroll-bar", 2,
        30 * 120 / 1000);
}
