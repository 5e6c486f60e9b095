/*
 * Checks which rectangles the desktop reports as its frame and window areas, and where it centres
 * a window in them. Without a frame window the areas are the whole headless screen; once one is
 * set, the application area follows its rectangle and the maximum window area keeps only its size.
 * The second test sets its folders and platform before it builds the application, and takes the
 * desktop from UDesktop::instance() afterwards.
 */
#include "ui/application/desktop/UDesktop.h"

#include "ui/application/application/UApplication.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/views/window/HeadlessScreen.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::AppTest;

TEST(DesktopScreen, AModuleWithoutApplicationLivesOnTheWholeScreen)
{
    OPtr<UDesktop> desktop = adoptRef(new UDesktop);
    EXPECT_EQ(static_cast<const Rect&>(desktop->getFrame()), kHeadlessScreen) << "the frame is the screen";
    EXPECT_EQ(static_cast<const Rect&>(desktop->getClientRect()), Rect(0, 0, 1920, 1080));
    EXPECT_TRUE(desktop->updateScreenRect());
    EXPECT_EQ(static_cast<const Rect&>(desktop->getApplicationArea()), kHeadlessScreen);
    EXPECT_EQ(static_cast<const Rect&>(desktop->getMaximumWindowArea()), kHeadlessScreen);

    // One monitor: centred in the application area, whatever lies under the mouse.
    URect window(0, 0, 101, 100);
    // The odd width leaves half a pixel, which is dropped: (1920 - 101) / 2 gives 909 and (1080 -
    // 100) / 2 gives 490.
    desktop->centerOnCurrentMonitor(window);
    EXPECT_EQ(static_cast<const Rect&>(window), Rect(909, 490, 1010, 590));
}

TEST(DesktopScreen, AStandAloneApplicationLivesInItsFrameWindow)
{
    TestSupport::TemporaryFolder home { "qm-desktop-screen" };
    // The test's own until it ends: the controllers of later tests make their folders in
    // theirs.
    TestSupport::ScopedVariable configuration { "XDG_CONFIG_HOME", home.path() };
    TestSupport::ScopedVariable data { "XDG_DATA_HOME", home.path() };
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    UApplication application(UApplication::kStandAlone, nullptr);
    UDesktop* desktop = UDesktop::instance();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(static_cast<const Rect&>(desktop->getApplicationArea()), kHeadlessScreen) << "no frame window yet";
    EXPECT_EQ(static_cast<const Rect&>(desktop->getMaximumWindowArea()), kHeadlessScreen);

    URect frameRect(100, 50, 900, 650);
    IPtr<TestWindow> frame = adoptRef(new TestWindow(UWindow::kDocument, u"Frame"));
    frame->setSize(frameRect, false);
    desktop->setFrameWindow(frame);
    EXPECT_EQ(static_cast<const Rect&>(desktop->getApplicationArea()), Rect(100, 50, 900, 650));
    EXPECT_EQ(static_cast<const Rect&>(desktop->getMaximumWindowArea()), Rect(0, 0, 800, 600)) << "at the origin";

    URect window(0, 0, 201, 100);
    // The frame's corner is added to the centring: 100 + (800 - 201) / 2 gives 399, and 50 + (600
    // - 100) / 2 gives 300.
    desktop->centerOnCurrentMonitor(window);
    EXPECT_EQ(static_cast<const Rect&>(window), Rect(399, 300, 600, 400)) << "in the frame window";
    // Locals are destroyed in reverse order, so frame would drop its reference before application
    // ends; the link is cleared ahead of both.
    desktop->setFrameWindow(nullptr);
}
