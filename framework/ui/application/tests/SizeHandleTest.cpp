/*
 * Drives the resize handle through whole mouse drags against a scripted platform and compares the
 * frames that result. A drag converts the press point to screen pixels, loads a script into the
 * platform, and calls the handle's mouse-down, which runs the drag to its end before it returns.
 * Each platform flush in that call plays one step, and an empty script releases the button. One
 * group of tests sizes a window, the other sizes the handle's parent view along the axes it is
 * attached on.
 */
#include "ui/application/handles/USizeHandle.h"

#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <deque>

namespace Quillmark {
namespace {

// The mouse and keys the platform shows at each pass of a drag.
struct DragStep {
    // Counted from the mouse-down point and not from the step before, so two equal steps in a row
    // leave the mouse in one place.
    Point offset; // from the mouse-down point, in screen pixels
    int32 buttons;
    bool escape;
};

struct SizeHandleFixture : ::testing::Test {
    // Plays steps, one per pass in which the handle lets events through, from start on.
    void script(const UPoint& start, std::deque<DragStep> steps)
    {
        app.platform.mouse = start;
        app.platform.buttons = 1;
        app.platform.escape = false;
        // The lambda is mutable because it uses up its own copy of the steps, one per flush.
        app.platform.onFlush = [this, start, steps]() mutable {
            if (steps.empty()) {
                // With no steps left the button goes up while the mouse stays at the last
                // position. This is what ends a drag that Escape did not end, since the handle
                // keeps polling as long as the button is down.
                app.platform.buttons = 0;
                return;
            }
            DragStep step = steps.front();
            steps.pop_front();
            app.platform.mouse = UPoint(start.x + step.offset.x, start.y + step.offset.y);
            app.platform.buttons = step.buttons;
            app.platform.escape = step.escape;
        };
    }
    // Presses the handle at p (its client coordinates) and drags by the steps.
    bool drag(USizeHandle& handle, UPoint p, std::deque<DragStep> steps)
    {
        // clientToScreen changes the point it is given, so a copy is converted and p stays in
        // client coordinates for onMouseDown.
        UPoint screen = p;
        handle.clientToScreen(screen);
        script(screen, std::move(steps));
        bool handled = handle.onMouseDown(p);
        // The hook holds this fixture and a used-up script, so it must be gone before anything
        // else flushes the platform.
        app.platform.onFlush = nullptr;
        return handled;
    }

    AppTest::ApplicationFixture app;
};

using SizeGrip = SizeHandleFixture;
using ParentHandle = SizeHandleFixture;

// A 300 x 200 window at (100, 100) with a 20 x 20 handle in its bottom right corner. The
// directions say which edges follow the mouse: 1 the right or bottom one, -1 the left or top one,
// 0 none on that axis.
struct GripWindow {
    GripWindow(int32 hDir, int32 vDir)
        : window(adoptRef(new AppTest::TestWindow))
        , grip(new USizeHandle(URect(280, 180, 300, 200), hDir, vDir, false))
    {
        window->setSize(URect(100, 100, 400, 300), false);
        window->addSubview(grip);
    }
    // Takes the grip out of the view tree before the window pointer is released. The plain grip
    // pointer must not be used after this.
    ~GripWindow() { window->removeAll(); }
    Rect frame() const { return window->getFrame(); }

    OPtr<AppTest::TestWindow> window;
    USizeHandle* grip;
};

TEST_F(SizeGrip, DragsTheWindowEdgesWithinItsMinimumSize)
{
    GripWindow grip(1, 1);
    ASSERT_EQ(grip.frame(), Rect(100, 100, 400, 300));
    // The same offset comes twice, and the right edge must end at 400 + 50 = 450. Adding up the
    // steps would give 500.
    EXPECT_TRUE(drag(*grip.grip, UPoint(5, 5), { { Point(50, 30), 1, false }, { Point(50, 30), 1, false } }));
    EXPECT_EQ(grip.frame(), Rect(100, 100, 450, 330));
    EXPECT_FALSE(grip.window->getWindowFlags() & UWindow::kWindowUserSizing) << "sizing ended";

    GripWindow small(1, 1);
    // The frame stops at 100 + 80 = 180 and 100 + 20 = 120, with the left and top edges unmoved.
    EXPECT_TRUE(drag(*small.grip, UPoint(5, 5), { { Point(-1000, -1000), 1, false } }));
    EXPECT_EQ(small.frame(), Rect(100, 100, 180, 120)) << "stops at 80 x 20";

    GripWindow topRight(1, -1);
    EXPECT_TRUE(drag(*topRight.grip, UPoint(5, 5), { { Point(10, -20), 1, false } }));
    EXPECT_EQ(topRight.frame(), Rect(100, 80, 410, 300)) << "the right and the top edge";
    GripWindow leftOnly(-1, 0);
    // The left edge would go to 100 + 250 = 350 and leave a width of 50, so it stops at 400 - 80 =
    // 320. The 40 pixels down have no effect because the vertical direction is 0.
    EXPECT_TRUE(drag(*leftOnly.grip, UPoint(5, 5), { { Point(250, 40), 1, false } }));
    EXPECT_EQ(leftOnly.frame(), Rect(320, 100, 400, 300)) << "the left edge stops at the minimum width";
}

TEST_F(SizeGrip, EscapeRestoresTheFrameOfTheMouseDown)
{
    GripWindow grip(1, 1);
    // The third step lies after Escape with the button still down. It would show up in the frame
    // if the handle went on with the drag.
    EXPECT_TRUE(drag(*grip.grip, UPoint(5, 5),
        { { Point(60, 40), 1, false }, { Point(60, 40), 1, true }, { Point(90, 90), 1, false } }));
    EXPECT_EQ(grip.frame(), Rect(100, 100, 400, 300));
}

TEST_F(SizeGrip, ResizesNothingWithoutDirectionsOrWindow)
{
    GripWindow still(0, 0);
    UPoint p(5, 5);
    EXPECT_FALSE(still.grip->onMouseEnter(p));
    EXPECT_FALSE(still.grip->onMouseDown(p));
    // This handle has directions but sits in no window, so a press is refused although the
    // mouse-enter is still accepted.
    OPtr<USizeHandle> loose = adoptRef(new USizeHandle(URect(0, 0, 10, 10), 1, 1, false));
    EXPECT_FALSE(loose->onMouseDown(p));
    EXPECT_TRUE(loose->onMouseEnter(p)) << "the cursor shows";
    EXPECT_STREQ(loose->getClassName(), "UView");

    GripWindow maximized(1, 1);
    maximized.window->maximize(true);
    ASSERT_TRUE(maximized.window->isMaximized());
    EXPECT_FALSE(maximized.grip->onMouseEnter(p)) << "no resize cursor on a maximized window";
    EXPECT_FALSE(maximized.grip->onMouseDown(p));
    auto* inParent = new USizeHandle(URect(0, 0, 10, 10), 1, 1, true);
    maximized.window->addSubview(inParent);
    EXPECT_TRUE(inParent->onMouseEnter(p)) << "parent mode ignores the window state";
}

TEST_F(ParentHandle, StretchesTheParentAlongItsAttachedAxes)
{
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 500, 500), nullptr));
    auto* parent = new UView(URect(10, 10, 110, 60), nullptr);
    root->addSubview(parent);
    auto* handle = new USizeHandle(URect(90, 40, 100, 50), 1, 1, true);
    parent->addSubview(handle);

    parent->setAttach(UView::kAttachMask);
    // All sides are attached, so both axes stretch: 110 + 20 = 130 and 60 + 15 = 75.
    EXPECT_TRUE(drag(*handle, UPoint(2, 2), { { Point(20, 15), 1, false } }));
    EXPECT_EQ(Rect(parent->getFrame()), Rect(10, 10, 130, 75));

    // Puts the parent back to 100 x 50, since the next expected frame is counted from there.
    parent->setSize(URect(10, 10, 110, 60), false);
    parent->setAttach(UView::kAttachTop | UView::kAttachLeft | UView::kAttachRight);
    EXPECT_TRUE(drag(*handle, UPoint(2, 2), { { Point(20, 15), 1, false } }));
    EXPECT_EQ(Rect(parent->getFrame()), Rect(10, 10, 130, 60)) << "attached at the top only: the height stays";

    parent->setSize(URect(10, 10, 110, 60), false);
    // The attachment from the drag before still holds, so the first step widens the parent and
    // Escape has a change to undo.
    EXPECT_TRUE(drag(*handle, UPoint(2, 2), { { Point(20, 15), 1, false }, { Point(20, 15), 1, true } }));
    EXPECT_EQ(Rect(parent->getFrame()), Rect(10, 10, 110, 60)) << "Escape puts it back";

    // In parent mode a press is reported as handled even without a parent, unlike the window mode,
    // where a missing window gives false.
    OPtr<USizeHandle> orphan = adoptRef(new USizeHandle(URect(0, 0, 10, 10), 1, 1, true));
    UPoint p(1, 1);
    EXPECT_TRUE(orphan->onMouseDown(p)) << "without a parent nothing happens";
}

} // namespace
} // namespace Quillmark
