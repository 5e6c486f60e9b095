/*
 * Checks temporary drawing over a view in two modes: straight into the window, where erasing
 * invalidates the view, and into a separate overlay window, where erasing restores the picture
 * without the view painting. A fixture supplies a red window with a view that counts its drawings.
 * Tests obtain a port for that view, draw through it, record the dirty rectangle and then read the
 * window's back buffer. The dirty rectangle is in view coordinates in the first mode and in window
 * coordinates in the second.
 */
#include "ui/views/drawing/UOverlayDrawing.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/UOverlayWindow.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

namespace {

constexpr uint32 kWindowRed = 0xFFFF0000;
constexpr uint32 kOverlayBlue = 0xFF0000FF;

// A view that counts its drawings.
class CountingView : public UView {
public:
    explicit CountingView(const URect& frame)
        : UView(frame, u"counted")
    {
    }
    // Counts before passing the call on, so the view still draws normally.
    bool draw(const URect& update) override
    {
        ++draws;
        return UView::draw(update);
    }
    int draws = 0;
};

// A red window at 10, 20 (client 100 x 60) on a headless platform window, with a counting
// view at 20, 10 (40 x 30).
struct OverlayFixture {
    OverlayFixture()
        : window(adoptRef(new TestWindow(UWindow::kDocument, URect(10, 20, 110, 80))))
    {
        // The overlay hears its owner's moves and sizes through the update handler.
        UpdateHandler::instance();
        window->setBackground(UBrush(UColor(kWindowRed)));
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(made));
        window->setPlatformWindow(made.take());
        view = new CountingView(URect(20, 10, 60, 40));
        window->addSubview(view);
        window->show();
        // Paints everything pending from the first show, after which the counter is cleared. A
        // test therefore counts only the drawings it causes itself.
        platform->update();
        view->draws = 0;
    }
    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(platform->getBackBufferBitmap()->getImage(), 0);
        return access.argb(access.row(y) + x * 4);
    }
    void fill(UOverlayDrawing& drawing, const URect& rect)
    {
        OPtr<UDrawPort> port = drawing.createDrawPort(view);
        // This assertion returns from the helper only, not from the calling test, which goes on
        // with nothing drawn.
        ASSERT_NE(port, nullptr);
        port->setBrush(UBrush(UColor(kOverlayBlue)));
        port->fillRect(rect);
        // Filling through the port does not note the area by itself. Erasing relies on the
        // rectangle recorded here, given in the coordinates of the port.
        drawing.addDirtyRect(*port, rect);
    }

    OPtr<TestWindow> window;
    OffscreenWindow* platform;
    CountingView* view;
};

} // namespace

TEST(OverlayDrawing, ByDefaultDrawsIntoTheViewAndErasesByInvalidating)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    EXPECT_EQ(drawing.getMode(), UOverlayDrawing::kInvalidate);
    fixture.fill(drawing, URect(0, 0, 10, 10));
    EXPECT_EQ(drawing.getOverlayWindow(), nullptr) << "no overlay window in mode 1";
    // The view starts at 20, 10, so window pixel 25, 15 is the view's 5, 5, inside the square just
    // filled.
    EXPECT_EQ(fixture.pixel(25, 15), kOverlayBlue) << "drawn into the window";
    EXPECT_EQ(drawing.getDirtyRect(), URect(0, 0, 10, 10)) << "view coordinates";

    drawing.erase(fixture.view, false);
    EXPECT_EQ(fixture.view->draws, 0) << "only invalidated";
    // The view's 0, 0, 10, 10 moved by 20, 10. The view repaints only with the update below, which
    // brings the red back.
    EXPECT_EQ(fixture.platform->getPendingUpdates(), std::vector<Rect> { Rect(20, 10, 30, 20) });
    EXPECT_TRUE(drawing.getDirtyRect().isEmpty());
    fixture.platform->update();
    EXPECT_EQ(fixture.pixel(25, 15), kWindowRed);
}

TEST(OverlayDrawing, IntoAnOverlayCompositesAtEightyPercentAndErasesWithoutTheView)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    drawing.setMode(UOverlayDrawing::kIntoOverlay);
    fixture.fill(drawing, URect(0, 0, 10, 10));
    UOverlayWindow* overlay = drawing.getOverlayWindow();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getWindowType(), UWindow::kOverlay);
    EXPECT_FLOAT_EQ(overlay->getOpacity(), UOverlayDrawing::kOverlayOpacity);
    EXPECT_EQ(overlay->getFrame(), URect(10, 20, 110, 80)) << "over the window's client area";
    EXPECT_EQ(drawing.getDirtyRect(), URect(20, 10, 30, 20)) << "window coordinates";
    uint32 blended = fixture.pixel(25, 15);
    EXPECT_NE(blended, kWindowRed);
    EXPECT_NE(blended, kOverlayBlue);
    // At an opacity of 0.8 blue gives 0.8 x 255 = 204, and the red below keeps 0.2 x 255 = 51. The
    // margin of 2 allows for rounding.
    EXPECT_NEAR(int((blended & 0xFF)), 204, 2) << "blue at 80 %";
    EXPECT_NEAR(int((blended >> 16) & 0xFF), 51, 2);
    EXPECT_EQ(fixture.pixel(19, 15), kWindowRed) << "clipped to the view";

    drawing.erase(fixture.view, false);
    // Red is back without an update in between, so erasing takes effect at once in this mode.
    EXPECT_EQ(fixture.pixel(25, 15), kWindowRed) << "the clean pixels are back";
    EXPECT_EQ(fixture.view->draws, 0) << "the view never repainted";
    EXPECT_TRUE(drawing.getDirtyRect().isEmpty());
    drawing.erase(fixture.view, false);
    EXPECT_EQ(fixture.view->draws, 0) << "a second erase does nothing";
}

TEST(OverlayDrawing, TheOverlayFollowsItsOwnersMovesAndSizes)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    drawing.setMode(UOverlayDrawing::kIntoOverlay);
    fixture.fill(drawing, URect(0, 0, 10, 10));
    UOverlayWindow* overlay = drawing.getOverlayWindow();
    ASSERT_NE(overlay, nullptr);
    fixture.window->setPosition(UPoint(50, 60));
    EXPECT_EQ(overlay->getFrame(), URect(50, 60, 150, 120));
    fixture.window->setClientSize(UPoint(80, 40));
    // The new client size of 80 x 40 is added to the position kept from the move: 50 + 80 = 130
    // and 60 + 40 = 100.
    EXPECT_EQ(overlay->getFrame(), URect(50, 60, 130, 100));
}

TEST(OverlayDrawing, TheDirtyRectangleIsTheUnionInWindowCoordinates)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    drawing.setMode(UOverlayDrawing::kIntoOverlay);
    OPtr<UDrawPort> port = drawing.createDrawPort(fixture.view);
    ASSERT_NE(port, nullptr);
    drawing.addDirtyRect(*port, URect(1, 2, 3, 4));
    // The first rectangle replaces the empty one instead of being joined with it, which would have
    // pulled in the corner at 0, 0.
    EXPECT_EQ(drawing.getDirtyRect(), URect(21, 12, 23, 14)) << "taken as it is";
    drawing.addDirtyRect(*port, URect(5, 0, 6, 3));
    // The second rectangle becomes 25, 10, 26, 13 in the window. Joined with the first, it raises
    // the top to 10 and widens the right edge to 26.
    EXPECT_EQ(drawing.getDirtyRect(), URect(21, 10, 26, 14)) << "the union";

    UOverlayDrawing scaled;
    scaled.setMode(UOverlayDrawing::kIntoOverlay);
    // Changes the port for good, so this comes after the unscaled checks. A second drawing is used
    // because the first one already holds a union.
    port->getTransform().scale(Point(2, 2));
    scaled.addDirtyRect(*port, URect(1, 2, 3, 4));
    // The left edge is 1 x 2 + 20 = 22 and the top 2 x 2 + 10 = 14. Adding the offset before
    // scaling would give 42 and 24.
    EXPECT_EQ(scaled.getDirtyRect(), URect(22, 14, 26, 18)) << "scaled, then offset";
}

TEST(OverlayDrawing, ALabelIsItsTextBoxBelowRightOfTheAnchor)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    OPtr<UDrawPort> port = drawing.createDrawPort(fixture.view);
    ASSERT_NE(port, nullptr);
    drawing.drawLabel(*port, u"12.5 dB", UPoint(100, 50));
    Rect extent;
    port->getStringExtent(u"12.5 dB", extent);
    int32 width = extent.right - extent.left + 10;
    int32 height = extent.bottom - extent.top + 4;
    // The box starts 5 right of the anchor and, vertically, 3 above it plus one box height. A text
    // 12 high makes a box 16 high, from 63 to 79. The negative inset then grows it on each side by
    // the margin.
    URect box(105, 47 + height, 105 + width, 47 + 2 * height);
    box.inset(-UOverlayDrawing::kLabelDirtyMargin);
    EXPECT_EQ(drawing.getDirtyRect(), box);
}

TEST(OverlayDrawing, AnOverlayWindowClosedElsewhereIsForgottenAndMadeAnew)
{
    OverlayFixture fixture;
    UOverlayDrawing drawing;
    drawing.setMode(UOverlayDrawing::kIntoOverlay);
    fixture.fill(drawing, URect(0, 0, 10, 10));
    {
        IPtr<UOverlayWindow> kept(drawing.getOverlayWindow());
        OPtr<UOverlayDrawing> copy = adoptRef(static_cast<UOverlayDrawing*>(drawing.clone()));
        EXPECT_EQ(copy->getOverlayWindow(), kept.get()) << "the copy shares the window";
        // Gives up this drawing's hold only. The copy and the local pointer keep the window open
        // until the block ends, and the next fill has to make a new one.
        drawing.setOverlayWindow(nullptr);
        EXPECT_TRUE(kept->isWindowOpen()) << "others still hold it";
    }
    fixture.fill(drawing, URect(0, 0, 10, 10));
    EXPECT_NE(drawing.getOverlayWindow(), nullptr);
}

TEST(OverlayDrawing, ALabelAndAMarkerInAnOverlayLookAsDrawnBefore)
{
    OverlayFixture fixture;
    // The view is enlarged to the whole client area, since drawing is clipped to the view and the
    // label would otherwise be cut.
    fixture.view->setSize(URect(0, 0, 100, 60), false);
    UOverlayDrawing drawing;
    drawing.setMode(UOverlayDrawing::kIntoOverlay);
    OPtr<UDrawPort> port = drawing.createDrawPort(fixture.view);
    ASSERT_NE(port, nullptr);
    drawing.drawMarker(*port, URect(8, 8, 40, 30));
    drawing.drawLabel(*port, u"-6 dB", UPoint(30, 10));
    // The port is released before the buffer is compared, just as the fixture's fill lets its port
    // go before any pixel is read.
    port = nullptr;
    expectGoldenPicture(*fixture.platform->getBackBufferBitmap(), std::string(QM_VIEWS_TEST_DIR) + "/golden",
        "overlay-label-marker", 40, 30);
}
