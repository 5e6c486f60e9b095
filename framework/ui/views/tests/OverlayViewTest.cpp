/*
 * Checks an overlay view, which has a platform window of its own while it sits in a shown window.
 * The fixture opens a window with one container in it; the tests put an overlay view into that
 * container, read the frame of its layer and compare it with positions worked out by hand. The
 * last test follows pixels instead: a filled child is drawn in the overlay view, and its colour
 * must turn up in the back buffer of the window below.
 */
#include "ui/views/window/UOverlayView.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformWindows.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

namespace {

// The interface is turned back into its object and then cast without a check, so the caller must
// know that the platform window is an offscreen one.
OffscreenWindow* offscreenOf(IPlatformWindow* platformWindow)
{
    return static_cast<OffscreenWindow*>(CmObject::fromInterface(platformWindow));
}

// A shown window at 10, 20 on a headless platform window with a plain container at
// 5, 5 (100 x 80) in it.
struct OverlayViewFixture {
    OverlayViewFixture()
        : window(adoptRef(new TestWindow(UWindow::kDocument, URect(10, 20, 210, 170))))
    {
        UpdateHandler::instance();
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        // take() gives the reference away, so made is empty from here on.
        window->setPlatformWindow(made.take());
        window->show();
        container = new UView(URect(5, 5, 105, 85), u"container");
        // The window takes over the reference from new. The container member is a plain pointer,
        // good as long as the window keeps the view.
        window->addSubview(container);
    }

    OPtr<TestWindow> window;
    UView* container;
};

} // namespace

TEST(OverlayView, NeverAttachedItHasNoPlatformWindowAndIsNoWindowByClass)
{
    OPtr<UOverlayView> view = adoptRef(new UOverlayView(URect(0, 0, 40, 30)));
    EXPECT_EQ(view->getPlatformWindow(), nullptr);
    EXPECT_TRUE(view->show());
    EXPECT_TRUE(view->hide());
    EXPECT_EQ(view->getPlatformWindow(), nullptr) << "show and hide change nothing";
    EXPECT_FALSE(view->invalidate(URect(0, 0, 10, 10)));
    EXPECT_TRUE(view->isTypeOf("UOverlayView", true));
    EXPECT_TRUE(view->isTypeOf("UView", true));
    EXPECT_TRUE(view->isTypeOf("FObject", true));
    EXPECT_FALSE(view->isTypeOf("UWindow", true));
    EXPECT_EQ(view->getWindowType(), UWindow::kOverlay);
    EXPECT_TRUE(view->hasFlags(UOverlayView::kOverlayViewFlags));
    EXPECT_EQ(view->getVisibleWindowRect(), URect(0, 0, 0, 0));
}

TEST(OverlayView, ItsLayerLiesOverItsVisiblePartAndFollowsMovesAndSizes)
{
    OverlayViewFixture fixture;
    auto* view = new UOverlayView(URect(10, 10, 50, 40));
    fixture.container->addSubview(view);
    OffscreenWindow* layer = offscreenOf(view->getPlatformWindow());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(view->getFrame(), URect(10, 10, 50, 40)) << "the view keeps its place in the parent";
    // Across, 10 for the window, 5 for the container and 10 for the view make 25; down, 20 + 5 +
    // 10 = 35. The far edges add the view's 40 x 30.
    EXPECT_EQ(layer->getFrame(), Rect(25, 35, 65, 65)) << "the window's client origin plus 15, 15";

    fixture.container->setSize(URect(20, 5, 120, 85), true);
    EXPECT_EQ(layer->getFrame(), Rect(40, 35, 80, 65)) << "the parent moved";
    view->setSize(URect(10, 10, 70, 40), true);
    EXPECT_EQ(layer->getFrame(), Rect(40, 35, 100, 65)) << "resized";

    // The container starts at 10 + 20 = 30 on the screen and the view 30 pixels left of that, at
    // 0. Of its span 0 to 60 the part from 30 to 60 lies inside the container; the clip offset of
    // -30 is what was lost on the left.
    view->setSize(URect(-30, 10, 30, 40), true);
    EXPECT_EQ(layer->getFrame(), Rect(30, 35, 60, 65)) << "half cut off: half the layer";
    EXPECT_EQ(view->getClipOffset(), UPoint(-30, 0));
    UPoint offset;
    view->addWindowOffset(offset);
    EXPECT_EQ(offset, UPoint(-30, 0));

    fixture.container->removeSubview(view);
    EXPECT_EQ(view->getPlatformWindow(), nullptr) << "removed, the platform window goes";
    // Removal leaves a reference with the caller, and this gives it back.
    view->release();
}

namespace {

// A view that fills its client area with one colour.
class FilledView : public UView {
public:
    FilledView(const URect& frame, uint32 argb)
        : UView(frame, u"filled")
        , m_argb(argb)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(m_argb)));
        port.fillRect(Rect(0, 0, getWidth(), getHeight()));
        return UView::draw(update);
    }

private:
    uint32 m_argb;
};

// Takes client coordinates of the window, not screen ones. A pixel is four bytes wide, hence x *
// 4.
uint32 pixelOf(OffscreenWindow* platform, int32 x, int32 y)
{
    BitmapPixelAccess access(platform->getBackBufferBitmap()->getImage(), 0);
    return access.argb(access.row(y) + x * 4);
}

} // namespace

TEST(OverlayView, ItsContentIsCompositedOverTheWindowBelow)
{
    OverlayViewFixture fixture;
    OffscreenWindow* below = offscreenOf(fixture.window->getPlatformWindow());
    below->update();
    // Read before the overlay view exists, so that the pixel outside it can be compared with the
    // untouched window.
    uint32 before = pixelOf(below, 20, 20);
    auto* view = new UOverlayView(URect(10, 10, 50, 40));
    view->addSubview(new FilledView(URect(0, 0, 40, 30), 0xFF0000FF));
    fixture.container->addSubview(view);
    EXPECT_TRUE(view->invalidate(URect(0, 0, 40, 30)));
    // The view covers 15 to 55 across and 15 to 45 down in the client area, so 20, 20 is well
    // inside it and 14, 14 is one pixel off its corner.
    EXPECT_EQ(pixelOf(below, 20, 20), 0xFF0000FFU) << "the window's 15, 15 is the view's 0, 0";
    EXPECT_EQ(pixelOf(below, 14, 14), before) << "outside the view";
}
