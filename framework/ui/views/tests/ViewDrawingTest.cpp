/*
 * Paints small trees of coloured views into bitmaps or into the back buffer of a recording
 * platform window, and compares pixels, draw rectangles and invalidations with values worked out
 * by hand. Some tests build their views on the spot; WindowFixture puts a panel and a button into
 * a shown window, and ScreenFixture adds a back buffer and a red square to that. Rectangles are
 * given as left, top, right, bottom, with the right and bottom edges excluded. What the views and
 * the platform window record adds up during a test, so a list is cleared before a step that is
 * checked on its own.
 */
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/views/drawing/PermanentDrawDevice.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark::ViewTests {
namespace {

// Takes over the reference of a view made with new and keeps a pointer to it.
template<class T>
T* added(UView& parent, T* view)
{
    parent.addSubview(view);
    return view;
}

TEST(ViewDrawing, ATreePaintsBottomToTopSkippingHiddenAndOutsideViews)
{
    OPtr<ColourView> root = adoptRef(new ColourView(URect(0, 0, 12, 6), kBlue));
    ColourView* below = added(*root, new ColourView(URect(1, 1, 6, 5), kRed));
    ColourView* above = added(*root, new ColourView(URect(4, 2, 9, 4), kGreen));
    // This view is as large as the root and added after the red and green ones, so if it were
    // painted the whole table would read R.
    ColourView* hidden = added(*root, new ColourView(URect(0, 0, 12, 6), kRed));
    hidden->setFlags(UView::kVisible, false);
    ColourView* outside = added(*root, new ColourView(URect(20, 20, 30, 30), kRed));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(12, 6), 0));
    {
        // The offscreen lives only in this block, so it is gone before the pixels are read.
        UOffscreen offscreen(bitmap.get(), root.get());
        root->paint(URect(0, 0, 12, 6));
    }
    keepForViewing(*bitmap, "tree");
    EXPECT_EQ(pixelTable(*bitmap),
        "BBBBBBBBBBBB\n"
        "BRRRRRBBBBBB\n"
        "BRRRGGGGGBBB\n"
        "BRRRGGGGGBBB\n"
        "BRRRRRBBBBBB\n"
        "BBBBBBBBBBBB\n");
    EXPECT_TRUE(hidden->draws.empty());
    EXPECT_TRUE(outside->draws.empty());
    ASSERT_EQ(above->draws.size(), 1U);
    // In this view's coordinates the update is (0 - 4, 0 - 2, 12 - 4, 6 - 2) = (-4, -2, 8, 4),
    // which its 5 by 2 frame cuts to (0, 0, 5, 2).
    EXPECT_EQ(above->draws[0], Rect(0, 0, 5, 2)) << "frame-local update, cut to the frame";

    below->draws.clear();
    above->draws.clear();
    UOffscreen offscreen(bitmap.get(), root.get());
    // The update ends at x 3: it meets the red view, which begins at (1, 1), and misses the green
    // one, which begins at x 4.
    root->paint(URect(0, 0, 3, 3));
    EXPECT_EQ(below->draws.size(), 1U);
    EXPECT_TRUE(above->draws.empty()) << "a subview outside the update is not painted";
}

TEST(ViewDrawing, ABorderedViewGetsTheBackgroundWholeAndDrawCutToItsClient)
{
    // The last argument is the border width. The update (0, 0, 10, 20) meets the client in (3, 3,
    // 10, 17), and less the client's origin that is (0, 0, 7, 14). The background gets the update
    // in frame coordinates, border included.
    OPtr<ColourView> view = adoptRef(new ColourView(URect(0, 0, 20, 20), kRed, 3));
    view->paint(URect(0, 0, 10, 20));
    ASSERT_EQ(view->backgrounds.size(), 1U);
    EXPECT_EQ(view->backgrounds[0], Rect(0, 0, 10, 20));
    ASSERT_EQ(view->draws.size(), 1U);
    EXPECT_EQ(view->draws[0], Rect(0, 0, 7, 14)) << "cut to the client (3, 3, 17, 17), in client coordinates";
}

// The panel begins at (10, 20) in the window and the button at (5, 5) in the panel, so the button
// covers (15, 25, 35, 35) in window coordinates. The expected rectangles of the tests below follow
// from these two offsets.
struct WindowFixture : testing::Test {
    WindowFixture()
    {
        panel = added(*shown.window, new UView(URect(10, 20, 110, 80), nullptr));
        button = added(*panel, new UView(URect(5, 5, 25, 15), nullptr));
        // Adding the subviews may have invalidated something, so the tests start from an empty
        // list.
        shown.platform->invalidated.clear();
    }

    ShownWindow shown;
    UView* panel;
    UView* button;
};

TEST_F(WindowFixture, InvalidationsReachThePlatformWindowInWindowCoordinates)
{
    // Moved by the button's (15, 25), this becomes (16, 27, 19, 31).
    EXPECT_TRUE(button->invalidate(URect(1, 2, 4, 6)));
    EXPECT_FALSE(button->invalidate(URect(50, 50, 60, 60))) << "outside the visible rectangle: empty, dropped";
    // The panel is 100 by 60, so the rectangle is cut to (90, 50, 100, 60) and then moved by (10,
    // 20).
    EXPECT_TRUE(panel->invalidate(URect(90, 50, 200, 200)));
    ASSERT_EQ(shown.platform->invalidated.size(), 2U);
    EXPECT_EQ(shown.platform->invalidated[0], Rect(16, 27, 19, 31));
    EXPECT_EQ(shown.platform->invalidated[1], Rect(100, 70, 110, 80)) << "cut to the panel's client";

    // The button is hidden before the list is cleared, so only the calls after it count.
    button->hide();
    shown.platform->invalidated.clear();
    EXPECT_FALSE(button->invalidate());
    OPtr<UView> detached = adoptRef(new UView(URect(0, 0, 5, 5), nullptr));
    EXPECT_FALSE(detached->invalidate());
    EXPECT_TRUE(shown.platform->invalidated.empty());
}

TEST_F(WindowFixture, StateMarksInvalidateOnlyWhenTheyChange)
{
    // Both calls return true but only the first invalidates, so the result gives the state and
    // does not tell whether it changed.
    EXPECT_TRUE(button->setPressed(true));
    EXPECT_TRUE(button->setPressed(true));
    ASSERT_EQ(shown.platform->invalidated.size(), 1U);
    EXPECT_EQ(shown.platform->invalidated[0], Rect(15, 25, 35, 35));

    shown.platform->invalidated.clear();
    // Three calls make two changes, on and off again, and so two invalidations.
    button->setMouseOver(true);
    button->setMouseOver(true);
    EXPECT_FALSE(button->setMouseOver(false));
    EXPECT_EQ(shown.platform->invalidated.size(), 2U) << "the parent invalidates the frame on each change";
}

TEST_F(WindowFixture, RedrawForcesThePaintUnlessTheWindowCollectsUpdates)
{
    button->redraw();
    EXPECT_EQ(shown.platform->invalidated.size(), 1U);
    EXPECT_EQ(shown.platform->updates, 1);

    // The counts run on from the first redraw: the second one adds a rectangle but no forced
    // update.
    shown.window->setWindowFlags(UWindow::kWindowCollecting, true);
    button->redraw(URect(0, 0, 2, 2));
    EXPECT_EQ(shown.platform->invalidated.size(), 2U);
    EXPECT_EQ(shown.platform->updates, 1) << "collecting: only invalidated";
}

TEST(ViewSnapshot, ADetachedViewRendersThroughARenderWindowAndIsLeftAsItWas)
{
    OPtr<ColourView> view = adoptRef(new ColourView(URect(0, 0, 4, 3), kRed));
    // The child reaches to x 6 in a view 4 wide, so only columns 2 and 3 of row 1 turn green.
    added(*view, new ColourView(URect(2, 1, 6, 2), kGreen));
    // Taken before the snapshot, to show afterwards that the temporary window has kept no
    // reference to the view.
    uint32 references = refCount(view.get());

    OPtr<UBitmap> snapshot = view->createSnapshot(false);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(pixelTable(*snapshot),
        "RRRR\n"
        "RRGG\n"
        "RRRR\n");
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(refCount(view.get()), references);

    UView* child = view->getFirstSubview();
    EXPECT_EQ(child->createSnapshot(false), nullptr) << "a view with a parent but no window";
}

TEST_F(WindowFixture, ASnapshotOfALiveViewShowsWhatTheWindowShowsThere)
{
    auto* target = added(*shown.window, new ColourView(URect(10, 20, 40, 60), kRed));
    // Added later, this view lies over the target from (30, 50) in the window, which is (20, 30)
    // in the snapshot; (19, 29) is the last red pixel before that corner.
    added(*shown.window, new ColourView(URect(30, 50, 60, 70), kBlue));
    OPtr<UBitmap> snapshot = target->createSnapshot(false);
    ASSERT_TRUE(snapshot);
    keepForViewing(*snapshot, "snapshot");
    EXPECT_EQ(snapshot->getWidth(), 30);
    EXPECT_EQ(snapshot->getHeight(), 40);
    ASSERT_EQ(target->offscreenSizes.size(), 1U);
    EXPECT_EQ(target->offscreenSizes[0], Point(40, 60)) << "the work bitmap reaches from the window origin";
    EXPECT_EQ(pixelAt(*snapshot, 0, 0), kRed);
    EXPECT_EQ(pixelAt(*snapshot, 19, 29), kRed);
    EXPECT_EQ(pixelAt(*snapshot, 20, 30), kBlue) << "what lies over the view is in the snapshot";
}

// The square lies at the panel's origin and so covers (10, 20, 14, 24) in the window's buffer.
struct ScreenFixture : WindowFixture {
    ScreenFixture()
    {
        shown.platform->makeBackBuffer(400, 300);
        square = added(*panel, new ColourView(URect(0, 0, 4, 4), kRed));
    }

    // One paint of the window as the platform asks for it.
    void paint(const URect& update)
    {
        // The screen has to outlive the paint call, as it is the drawing target that the window
        // paints to; it ends with this function.
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, &update));
        devices.push_back(screen->getBackEnd());
        shown.window->paint(update);
    }

    ColourView* square;
    // Holds plain pointers without a reference. A device may be gone by the time they are looked
    // at, so they are only compared and not called.
    std::vector<Graphics::IDrawDevice*> devices;
};

TEST_F(ScreenFixture, PaintsIntoTheWindowsBufferThroughTheDeviceItKeeps)
{
    // Passing false asks for a device without making one, so before the first paint there is none.
    EXPECT_EQ(getPermanentDrawDevice(shown.window.get(), false), nullptr);
    EXPECT_EQ(shown.window->attributes().find(kPermanentDrawDeviceAttribute), nullptr) << "nothing made";

    paint(URect(0, 0, 400, 300));
    keepForViewing(*shown.platform->backBuffer, "window");
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 10, 20), kRed);
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 13, 23), kRed);
    // The first pixel past the square's corner still has the buffer's initial 0, as the panel
    // draws nothing there.
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 14, 24), 0U);
    ASSERT_EQ(shown.platform->erased.size(), 1U);

    paint(URect(0, 0, 10, 10));
    ASSERT_EQ(devices.size(), 2U);
    ASSERT_NE(devices[0], nullptr);
    EXPECT_EQ(devices[1], devices[0]) << "the second paint reuses the kept device";
    EXPECT_EQ(getPermanentDrawDevice(shown.window.get(), false), devices[0]);
    EXPECT_EQ(square->draws.size(), 1U) << "the update (0, 0, 10, 10) misses the panel";
}

TEST_F(ScreenFixture, ALostDeviceIsReplacedAtTheNextPaint)
{
    paint(URect(0, 0, 400, 300));
    // A second buffer takes the place of the one the kept device was made for, which is how the
    // loss is staged.
    shown.platform->makeBackBuffer(400, 300);
    paint(URect(0, 0, 400, 300));
    // One paint is needed to notice the loss: it still draws through the old device, which is
    // dropped by its end, and the next paint gets a new one that reaches the new buffer.
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 10, 20), 0U) << "the paint went to the lost buffer";
    EXPECT_EQ(getPermanentDrawDevice(shown.window.get(), false), nullptr) << "the lost device was dropped";

    paint(URect(0, 0, 400, 300));
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 10, 20), kRed);
    ASSERT_EQ(devices.size(), 3U);
    EXPECT_EQ(devices[1], devices[0]) << "the paint after the loss still used the kept device";
}

// The child has a platform window of its own while getWindow() answers the parent, so the device
// must be looked up and dropped on the child itself.
TEST(ScreenDevice, AChildWindowDropsTheLostDeviceItKeepsItself)
{
    ShownWindow parent;
    OPtr<TestWindow> child = adoptRef(new TestWindow(UWindow::kChild));
    auto* platform = new RecordingPlatformWindow;
    child->setPlatformWindow(platform);
    platform->makeBackBuffer(10, 10);
    // addSubview takes over one reference, so a second one is added for the child pointer held
    // here.
    child->addRef();
    parent.window->addSubview(child);
    ASSERT_EQ(child->getWindow(), parent.window.get());

    // Making a screen and letting it go at once is enough to make the device or to notice its
    // loss; nothing has to be drawn.
    auto paintOnce = [&] { OPtr<UScreen> screen = adoptRef(new UScreen(child.get(), nullptr, nullptr)); };
    paintOnce();
    ASSERT_NE(getPermanentDrawDevice(child.get(), false), nullptr);
    platform->makeBackBuffer(10, 10);
    paintOnce();
    EXPECT_EQ(getPermanentDrawDevice(child.get(), false), nullptr);
}

TEST_F(ScreenFixture, APortOntoTheWindowDrawsOnlyInItsRectangle)
{
    {
        // The port covers (17, 27, 21, 29) in the window, the button's (15, 25) plus (2, 2, 6, 4).
        // The fill is larger than that on purpose, and the pixels checked are the port's first and
        // last and their neighbours outside.
        UDrawPort port(button, URect(2, 2, 6, 4));
        port.setBrush(UBrush(UColor(kBlue)));
        port.fillRect(Rect(0, 0, 20, 10));
    }
    UBitmap& buffer = *shown.platform->backBuffer;
    EXPECT_EQ(pixelAt(buffer, 17, 27), kBlue);
    EXPECT_EQ(pixelAt(buffer, 20, 28), kBlue);
    EXPECT_EQ(pixelAt(buffer, 16, 27), 0U);
    EXPECT_EQ(pixelAt(buffer, 21, 27), 0U);
    EXPECT_EQ(pixelAt(buffer, 17, 29), 0U);
}

} // namespace
} // namespace Quillmark::ViewTests
