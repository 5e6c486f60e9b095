/*
 * Checks the rubber band, which follows the pointer and draws itself into the layer of an overlay
 * window. The fixture provides a red window, so any pixel that is not red there belongs to a band;
 * other tests read the overlay's layer directly. Tracking a point updates the band's rectangle and
 * draws it, and hiding it removes its pixels. Bands over one window share an overlay, counted
 * through the static connections, while a band without a view has its own. Two stored pictures fix
 * the look.
 */
#include "ui/views/drawing/URubberBand.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/UOverlayWindow.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

namespace {

// Opaque red as the background: a pixel equal to this has no band over it.
constexpr uint32 kBandWindowRed = 0xFFFF0000;

// A red window at 10, 20 (client 300 x 200) on a headless platform window, with a view
// at 0, 0 that fills it.
struct BandFixture {
    BandFixture()
        : window(adoptRef(new TestWindow(UWindow::kDocument, URect(10, 20, 310, 220))))
    {
        UpdateHandler::instance();
        window->setBackground(UBrush(UColor(kBandWindowRed)));
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        // The pointer is read before take() below empties made. It is a plain pointer and good
        // while the window keeps its platform window.
        platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(made));
        window->setPlatformWindow(made.take());
        view = new UView(URect(0, 0, 300, 200), u"banded");
        window->addSubview(view);
        window->show();
        // Paints the window into the back buffer, so that the pixels are red before a band is
        // made.
        platform->update();
    }
    // Reads the composed picture, the window with the overlay over it, in client coordinates of
    // the window.
    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(platform->getBackBufferBitmap()->getImage(), 0);
        return access.argb(access.row(y) + x * 4);
    }

    OPtr<TestWindow> window;
    OffscreenWindow* platform;
    UView* view;
};

// Counts the drawings.
class CountingBand : public URubberBand {
public:
    using URubberBand::URubberBand;
    void show() override
    {
        // Counted before the base class decides what to draw, so the number is that of the calls.
        ++shows;
        URubberBand::show();
    }
    int shows = 0;
};

// Reads the overlay's own layer without the window below. The top byte is the alpha value: 0 there
// means that nothing is drawn at this place.
uint32 layerPixel(UOverlayWindow* overlay, int32 x, int32 y)
{
    auto* layer = static_cast<UBitmap*>(overlay->getPlatformWindow()->getLayeredDC());
    BitmapPixelAccess access(layer->getImage(), 0);
    return access.argb(access.row(y) + x * 4);
}

} // namespace

TEST(RubberBand, EdgesFollowThePointerAndCrossOnlyWhenAllowed)
{
    BandFixture fixture;
    // Each band starts empty at 100, 100. In the first case the pointer goes left past the fixed
    // edge, so 40 becomes the left side and 100 the right. In the second case crossing is not
    // allowed: the right edge stops at 100 and the width is 0. The mode afterwards depends on
    // where the pointer went, and stays the same where no crossing is allowed.
    struct Case {
        uint16 mode;
        UPoint to;
        URect band;
        uint16 modeAfter;
    } cases[] = {
        { URubberBand::kMarquee, UPoint(40, 150), URect(40, 100, 100, 150), 0x8024 },
        { 0x0028, UPoint(40, 150), URect(100, 100, 100, 150), 0x0028 },
        { URubberBand::kMarquee, UPoint(160, 90), URect(100, 90, 160, 100), 0x8018 },
    };
    for (const Case& c : cases) {
        URubberBand band(fixture.view, URect(100, 100, 100, 100), UPoint(100, 100), c.mode);
        band.track(c.to);
        URect result;
        band.getRect(result);
        EXPECT_EQ(result, c.band) << c.mode;
        EXPECT_EQ(band.getMode(), c.modeAfter) << c.mode;
    }
}

TEST(RubberBand, MoveModeKeepsTheBandInsideItsLimitsAndLineModeIgnoresThem)
{
    BandFixture fixture;
    URubberBand moved(fixture.view, URect(0, 0, 50, 30), UPoint(10, 10), URubberBand::kMove);
    moved.setLimits(URect(0, 0, 200, 200));
    moved.track(UPoint(300, 5));
    URect result;
    moved.getRect(result);
    // The band was grabbed at 10, 10, so the pointer at 300, 5 would put its corner at 290, -5.
    // The limits push it back to 150, 0, and it keeps its size of 50 x 30.
    EXPECT_EQ(result, URect(150, 0, 200, 30));

    URubberBand line(fixture.view, URect(10, 10, 10, 10), UPoint(10, 10), URubberBand::kLine);
    line.setLimits(URect(0, 0, 50, 50));
    line.track(UPoint(120, 90));
    line.getRect(result);
    EXPECT_EQ(result, URect(10, 10, 120, 90)) << "no limits in line mode";
}

TEST(RubberBand, TheSamePointTwiceDrawsOnceAndHidingRemovesThePixels)
{
    BandFixture fixture;
    CountingBand band(fixture.view, URect(50, 50, 50, 50), UPoint(50, 50), URubberBand::kMarquee);
    band.track(UPoint(100, 90));
    // The count is taken after the first track, so only what the repeated point adds is compared.
    int shows = band.shows;
    band.track(UPoint(100, 90));
    EXPECT_EQ(band.shows, shows) << "nothing new to draw";
    // The band covers 50 to 100 and 50 to 90: 50, 50 is its corner, 70, 70 its inside, and 120, 70
    // lies to the right of it.
    EXPECT_NE(fixture.pixel(50, 50), kBandWindowRed) << "the outline";
    EXPECT_NE(fixture.pixel(70, 70), kBandWindowRed) << "the fill";
    EXPECT_EQ(fixture.pixel(120, 70), kBandWindowRed);
    band.hide();
    EXPECT_FALSE(band.isShown());
    EXPECT_EQ(fixture.pixel(50, 50), kBandWindowRed) << "the band's pixels are gone";
    EXPECT_EQ(fixture.pixel(70, 70), kBandWindowRed);
}

TEST(RubberBand, ALineIsDrawnOnlyDownAndRightOfItsStart)
{
    BandFixture fixture;
    URubberBand line(fixture.view, URect(100, 100, 100, 100), UPoint(100, 100), URubberBand::kLine);
    line.track(UPoint(150, 150));
    EXPECT_NE(fixture.pixel(125, 125), kBandWindowRed);
    // The new line would pass through 75, 125, halfway to 50, 150. The old one went through 125,
    // 125 and must go even though nothing new is drawn.
    line.track(UPoint(50, 150));
    EXPECT_EQ(fixture.pixel(125, 125), kBandWindowRed) << "the old line is erased";
    EXPECT_EQ(fixture.pixel(75, 125), kBandWindowRed) << "left of the start: nothing drawn";
}

TEST(RubberBand, BandsOverOneWindowShareAnOverlayThatTheLastOneCloses)
{
    BandFixture fixture;
    auto* second = new UView(URect(0, 0, 10, 10), u"second");
    fixture.view->addSubview(second);
    // The connections are static and shared by all bands, so the checks compare with the count
    // found here and not with fixed numbers.
    int32 before = URubberBand::connections().count();
    auto first = std::make_unique<URubberBand>(fixture.view, URect(0, 0, 0, 0), UPoint(), URubberBand::kMarquee);
    // Made on a child view, yet it finds the same overlay, because both views are in one window.
    auto other = std::make_unique<URubberBand>(second, URect(0, 0, 0, 0), UPoint(), URubberBand::kMarquee);
    // Holds a reference of its own, so the overlay can still be asked after the first band is
    // gone.
    IPtr<UOverlayWindow> overlay(first->getOverlay());
    EXPECT_EQ(other->getOverlay(), overlay.get());
    EXPECT_EQ(URubberBand::connections().count(), before + 1);
    first->track(UPoint(20, 20));
    first.reset();
    EXPECT_TRUE(overlay->isWindowOpen());
    EXPECT_EQ(URubberBand::connections().count(), before + 1);
    // Given back before the last band goes; otherwise this reference would keep the overlay object
    // alive past the close.
    overlay = nullptr;
    other.reset();
    EXPECT_EQ(URubberBand::connections().count(), before) << "the last band closes it (ASan sees it go)";
}

TEST(RubberBand, AfterAScrollTheNextDrawingClearsTheWholeOverlayOnce)
{
    BandFixture fixture;
    URubberBand band(fixture.view, URect(10, 10, 10, 10), UPoint(10, 10), URubberBand::kMarquee);
    band.track(UPoint(40, 40));
    auto stain = [&] {
        // Paints a green patch straight into the layer, far from the band. Whether it is still
        // there shows how much the next drawing has cleared.
        UOffscreen device(static_cast<UBitmap*>(band.getOverlay()->getPlatformWindow()->getLayeredDC()));
        device.setBrush(UBrush(UColor(0xFF00FF00)));
        device.fillRect(Rect(200, 150, 210, 160));
    };
    stain();
    band.track(UPoint(50, 50));
    EXPECT_EQ(layerPixel(band.getOverlay(), 205, 155), 0xFF00FF00U) << "only the band's area is cleared";
    // Stands in for the scroll: after this notice the old band's place is no longer certain, and
    // clearing the band's area alone would not do.
    band.notify(nullptr, 1);
    band.track(UPoint(60, 60));
    EXPECT_EQ(layerPixel(band.getOverlay(), 205, 155) >> 24, 0U) << "the whole overlay is cleared";
}

TEST(RubberBand, AMarqueeAndALineLookAsDrawnBefore)
{
    struct Case {
        const char* golden;
        uint32 mode;
        UPoint from;
        UPoint to;
    };
    for (Case c : { Case { "rubber-band-marquee", URubberBand::kMarquee, UPoint(40, 30), UPoint(160, 120) },
             Case { "rubber-band-line", URubberBand::kLine, UPoint(180, 40), UPoint(280, 170) } }) {
        // A new window for each case, so that nothing of the marquee can be left in the picture of
        // the line.
        BandFixture fixture;
        URubberBand band(fixture.view, URect(c.from.x, c.from.y, c.from.x, c.from.y), c.from, c.mode);
        band.track(c.to);
        expectGoldenPicture(*fixture.platform->getBackBufferBitmap(), std::string(QM_VIEWS_TEST_DIR) + "/golden",
            c.golden, 8, 20);
    }
}

// A band without a view lies in an overlay of its own over the screen, takes screen
// coordinates, keeps a grab offset only when it moves, and closes its overlay when it goes.
TEST(RubberBand, ABandWithoutAViewHasAnOverlayOfItsOwnOverTheScreen)
{
    UpdateHandler::instance();
    const Rect screen = PlatformScreen::getScreenRect();
    int32 before = URubberBand::connections().count();
    UPoint start(screen.left + 50, screen.top + 20);
    // The pointer starts 3, 4 away from the band's corner. A marquee must ignore this distance,
    // while the moving band below keeps its 4, 5.
    auto band = std::make_unique<URubberBand>(URect(start.x, start.y, start.x, start.y), UPoint(start.x + 3, start.y + 4),
        URubberBand::kMarquee);
    IPtr<UOverlayWindow> overlay(band->getOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(static_cast<const Rect&>(overlay->getFrame()), screen);
    EXPECT_EQ(URubberBand::connections().count(), before) << "shared with no other band";
    EXPECT_EQ(band->grabOffset(), UPoint(0, 0));
    URubberBand moving(URect(0, 0, 10, 10), UPoint(4, 5), URubberBand::kMove);
    EXPECT_EQ(moving.grabOffset(), UPoint(4, 5));

    band->track(UPoint(start.x + 60, start.y + 40));
    URect got;
    band->getRect(got);
    EXPECT_EQ(got, URect(start.x, start.y, start.x + 60, start.y + 40));
    // The overlay covers the whole screen, so its layer counts from the screen's corner. The band
    // lies there from 50, 20 to 110, 60; 80, 40 is inside it and 200, 100 outside.
    EXPECT_NE(layerPixel(overlay, 80, 40) >> 24, 0U) << "the band at its place on the screen";
    EXPECT_EQ(layerPixel(overlay, 200, 100) >> 24, 0U);
    OPtr<CmObject> copyObject = adoptRef(band->clone());
    auto* copy = static_cast<URubberBand*>(copyObject.get());
    IPtr<UOverlayWindow> copyOverlay(copy->getOverlay());
    EXPECT_NE(copyOverlay.get(), overlay.get()) << "a copy has an overlay of its own too";
    band.reset();
    // The IPtr keeps the object alive, which is why a closed overlay can still be asked.
    EXPECT_FALSE(overlay->isWindowOpen()) << "its own overlay goes with it";
    copy->track(UPoint(start.x + 30, start.y + 20));
    EXPECT_TRUE(copyOverlay->isWindowOpen()) << "the copy still draws";
    // The copy starts from the same corner and now reaches from 50, 20 to 80, 40, so 70, 30 is
    // inside. It draws although the original and its overlay are gone.
    EXPECT_NE(layerPixel(copyOverlay, 70, 30) >> 24, 0U);
    // Drops the copy's reference, and with the copy its overlay has to close as well.
    copyObject = nullptr;
    EXPECT_FALSE(copyOverlay->isWindowOpen());
}
