/*
 * Checks the screen queries against the one fixed monitor of the headless platform, whose edges
 * lie at 1920 and 1080. Points are looked up, rectangles are fitted or centred, and a screenshot
 * of a shown window is read back pixel by pixel. Input that is out of range, such as a wrong
 * index, a point beside the monitor or an empty area, must be refused.
 */
#include "ui/views/window/PlatformScreen.h"

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/HeadlessScreen.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

TEST(PlatformScreen, OneFixedMonitorAnswersTheMonitorQueries)
{
    EXPECT_EQ(PlatformScreen::getMonitorCount(), 1);
    EXPECT_EQ(PlatformScreen::getPrimaryMonitor(), 0);
    Rect rect;
    EXPECT_TRUE(PlatformScreen::getMonitorRect(0, rect, true));
    EXPECT_EQ(rect, kHeadlessScreen);
    EXPECT_FALSE(PlatformScreen::getMonitorRect(-1, rect, false));
    EXPECT_FALSE(PlatformScreen::getMonitorRect(1, rect, false));
    EXPECT_EQ(PlatformScreen::getScreenRect(), kHeadlessScreen);

    struct Case {
        Point point;
        int32 monitor;
    };
    // The left and top edges belong to the monitor, the right and bottom ones do not: 1919 is the
    // last column and 1920 is already outside.
    const Case cases[] = {
        { Point(0, 0), 0 },
        { Point(1919, 1079), 0 },
        { Point(1920, 500), -1 }, // the right edge belongs to no monitor
        { Point(500, 1080), -1 },
        { Point(-1, 0), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformScreen::findMonitor(c.point), c.monitor) << c.point.x << "," << c.point.y;
}

TEST(PlatformScreen, FitsAndCentresRectanglesOnTheMonitor)
{
    Rect menu(1850, 1000, 1950, 1100);
    // With a margin of 10 the menu may reach to 1910 and 1070. It ends at 1950 and 1100, so it
    // moves by -40 and -30.
    ASSERT_TRUE(PlatformScreen::fitRectToMonitorAt(Point(1900, 1050), menu, 10));
    EXPECT_EQ(menu, Rect(1810, 970, 1910, 1070)) << "moved inside the margin, not resized";

    Rect outside(5, 5, 10, 10);
    // No monitor lies at the point, so the call fails and must leave the rectangle as it was.
    EXPECT_FALSE(PlatformScreen::fitRectToMonitorAt(Point(3000, 10), outside, 0));
    EXPECT_EQ(outside, Rect(5, 5, 10, 10));

    Rect wide(0, 0, 101, 20);
    Point mouse(1500, 900);
    PlatformScreen::centerOnCurrentMonitor(wide, Rect(0, 0, 200, 100), &mouse);
    // Half of 200 - 101 is 49.5 and is rounded down to 49; the height gives (100 - 20) / 2 = 40.
    EXPECT_EQ(wide, Rect(49, 40, 150, 60)) << "one monitor: the area, not the monitor under the mouse";
}

TEST(PlatformScreen, AScreenshotShowsTheShownWindows)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(100, 50, 140, 70)));
    window->setBackground(UBrush(UColor(0xFF00FF00)));
    ASSERT_TRUE(window->show());
    window->redrawNow();

    // The picture starts 10 pixels left of and above the window, which therefore covers 10 to 50
    // and 10 to 30 in it. The point 20, 15 lies inside, 5, 5 outside.
    Rect area(90, 40, 150, 80);
    OPtr<UBitmap> picture = adoptRef(PlatformScreen::createScreenshot(&area));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getWidth(), 60);
    EXPECT_EQ(picture->getHeight(), 40);
    BitmapPixelAccess access(picture->getImage(), 0);
    EXPECT_EQ(access.argb(access.row(15) + 20 * 4), 0xFF00FF00u) << "inside the window";
    EXPECT_EQ(access.argb(access.row(5) + 5 * 4), 0xFF000000u) << "the bare screen";

    OPtr<UBitmap> whole = adoptRef(PlatformScreen::createScreenshot(nullptr));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getWidth(), kHeadlessScreen.right);
    // Has a height of 4 but no width, which is enough to count as empty.
    Rect empty(5, 5, 5, 9);
    EXPECT_EQ(PlatformScreen::createScreenshot(&empty), nullptr);
}
