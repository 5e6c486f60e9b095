/*
 * Checks where windows end up and how large they become, on a test platform with a single monitor
 * of 1920 by 1080. Size limits, the fit to the monitor and centring can all change the frame that
 * was asked for. Some requests wait for the platform window or for the end of a collector, so the
 * order of show, center and setPosition matters.
 */
#include "base/core/object/OPtr.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

TEST(WindowGeometry, ClientSizeKeepsToTheLimitsThroughThePlatformWindow)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, URect(10, 20, 310, 220)));
    // The rectangle holds minimum width, minimum height, maximum width and maximum height. Asking
    // for 20 x 10 thus gives 100 x 50, and 1000 x 1000 gives 400 x 300, with the corner fixed at
    // 10, 20.
    window->setSizeLimits(URect(100, 50, 400, 300));
    ASSERT_TRUE(window->show());

    struct Case {
        UPoint asked;
        URect frame;
    };
    const Case cases[] = {
        { UPoint(250, 150), URect(10, 20, 260, 170) },
        { UPoint(20, 10), URect(10, 20, 110, 70) },
        { UPoint(1000, 1000), URect(10, 20, 410, 320) },
    };
    for (const Case& c : cases) {
        window->setClientSize(c.asked);
        EXPECT_EQ(window->getFrame(), c.frame) << c.asked.x << "x" << c.asked.y;
        EXPECT_EQ(window->getClientRect(), URect(0, 0, c.frame.right - 10, c.frame.bottom - 20));
    }

    window->setSizeLimits(URect(0, 0, 200, 0));
    EXPECT_EQ(window->getFrame(), URect(10, 20, 210, 320)) << "a lower maximum cuts the size at once";

    // Zeros leave the earlier limits in force, so the maximum width is still 200, now below the
    // minimum of 300. For a width of 250, checkSize therefore ends at 200 and setClientSize at
    // 300.
    window->setSizeLimits(URect(300, 0, 0, 0));
    URect proposed(0, 0, 250, 100);
    EXPECT_FALSE(window->checkSize(proposed));
    EXPECT_EQ(proposed, URect(0, 0, 200, 100)) << "checkSize lets the maximum win";
    window->setClientSize(UPoint(250, 100));
    EXPECT_EQ(window->getWidth(), 300) << "setClientSize lets the minimum win";
}

TEST(WindowGeometry, PositionsAreKeptOnTheMonitor)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 200, 100)));
    struct Case {
        UPoint position;
        bool changed;
        UPoint fitted;
    };
    // At least 50 pixels of the width must stay visible: x 1900 becomes 1920 - 50 = 1870, and -190
    // becomes 50 - 200 = -150. The height is fitted whole, so y 1050 becomes 1080 - 100 = 980. A
    // window wholly off the monitor is brought in completely, at x 1920 - 200 = 1720.
    const Case cases[] = {
        { UPoint(100, 100), false, UPoint(100, 100) }, // wholly inside
        { UPoint(1800, 500), false, UPoint(1800, 500) }, // partly visible, 50 pixels left
        { UPoint(1900, 500), true, UPoint(1870, 500) },
        { UPoint(-190, 1050), true, UPoint(-150, 980) },
        { UPoint(3000, -500), true, UPoint(1720, 0) }, // off every monitor
    };
    for (const Case& c : cases) {
        UPoint position = c.position;
        EXPECT_EQ(window->fitToMonitors(position), c.changed) << c.position.x << "," << c.position.y;
        EXPECT_EQ(position, c.fitted) << c.position.x << "," << c.position.y;
    }

    OPtr<TestWindow> full = adoptRef(new TestWindow(UWindow::kFull, URect(0, 0, 1920, 1080)));
    UPoint inside(100, 100);
    EXPECT_TRUE(full->fitToMonitors(inside));
    EXPECT_EQ(inside, UPoint(0, 0)) << "full screen takes the monitor's corner";
    EXPECT_FALSE(full->fitToMonitors(inside));

    window->setPosition(UPoint(1900, 500));
    EXPECT_EQ(window->getFrame(), URect(1870, 500, 2070, 600));
    ASSERT_TRUE(window->show());
    // The frame runs from 1870 to 2070, so its centre is at 1970, past the monitor's 1920,
    // although 50 pixels are visible.
    EXPECT_EQ(window->getMonitorIndex(), -1) << "the client centre lies beyond the monitor";
    window->setPosition(UPoint(10, 10));
    EXPECT_EQ(window->getMonitorIndex(), 0);
    EXPECT_TRUE(window->moveToMonitor(0));
    EXPECT_FALSE(window->moveToMonitor(1));
}

TEST(WindowGeometry, CentringWaitsForThePlatformWindow)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 200, 100)));
    // There is no platform window yet, so center only leaves a request in the attributes for the
    // first show.
    window->center();
    int64 request = 0;
    EXPECT_TRUE(window->attributes().getInt("centerOnCreate", request));
    EXPECT_EQ(request, 1);
    window->setPosition(UPoint(5, 5));
    EXPECT_FALSE(window->attributes().getInt("centerOnCreate", request)) << "a position drops the request";

    ASSERT_TRUE(window->show());
    window->center();
    // (1920 - 200) / 2 = 860 and (1080 - 100) / 2 = 490.
    EXPECT_EQ(window->getFrame(), URect(860, 490, 1060, 590));

    OPtr<TestWindow> later = adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 100, 100)));
    later->center();
    ASSERT_TRUE(later->show());
    EXPECT_EQ(later->getFrame(), URect(910, 490, 1010, 590)) << "the first show centres";
    EXPECT_FALSE(later->attributes().getInt("centerOnCreate", request));
}

TEST(WindowGeometry, CollectedChangesReachThePlatformWindowAtTheEnd)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating, URect(10, 10, 210, 110)));
    ASSERT_TRUE(window->show());
    auto* platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()));
    {
        // Collectors nest: the end of the inner one passes nothing on while the outer is open. The
        // window's own frame changes at once, and the platform gets the final one when the outer
        // goes out of scope.
        UWindowUpdateCollector outer(window);
        {
            UWindowUpdateCollector inner(window);
            window->setPosition(UPoint(50, 60));
        }
        window->setClientSize(UPoint(300, 200));
        EXPECT_EQ(window->getFrame(), URect(50, 60, 350, 260));
        EXPECT_EQ(platform->getFrame(), Rect(10, 10, 210, 110)) << "nothing reaches the platform meanwhile";
    }
    EXPECT_EQ(platform->getFrame(), Rect(50, 60, 350, 260));
    EXPECT_FALSE(window->isCollectingUpdates());

    window->setSize(URect(100, 100, 250, 180), true);
    EXPECT_EQ(platform->getFrame(), Rect(100, 100, 250, 180));
    EXPECT_EQ(window->getClientRect(), URect(0, 0, 150, 80));
}
