/*
 * Moves, shows and hides a cross-hair cursor and checks two results: the rectangles a recording
 * window is asked to invalidate, and the pixels painted into an off-screen sheet. The invalidation
 * tests start from shownCursor(), which empties the window's record, and each look at the record
 * empties it again, so an expectation sees its own step alone. The settings are shared by all
 * cursors, so the fixture restores the factory state before and after each test. A changed setting
 * reaches a cursor through applySettings().
 */
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/controls/crosshair/UCrossHairView.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <vector>

// The cross-hair cursor on a view of a recording window: what each move, show and hide
// invalidates and repaints, and the bands it paints.

namespace Quillmark::ControlTests {
namespace {

// Rows are addressed in bytes, four to a pixel, hence x * 4. The pixels are premultiplied, which
// leaves the alpha bytes and the opaque colour compared below unchanged.
uint32 hairPixel(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    return access.argb(access.row(y) + x * 4);
}

struct CrossHairs : ControlFixture {
    CrossHairs() { UCrossHairSettings::restoreFactorySettings(); }
    ~CrossHairs() override { UCrossHairSettings::restoreFactorySettings(); }

    // A 200 x 100 cross-hair view at the window's origin, its cursor shown at (50, 40).
    UCrossHairCursor& shownCursor()
    {
        view = show(adoptRef(new UCrossHairView(URect(0, 0, 200, 100))));
        UCrossHairCursor& cursor = *view->getCursor();
        cursor.applySettings();
        cursor.moveTo(UPoint(50, 40));
        cursor.show();
        // Whatever the set-up itself invalidated is dropped here, so that the tests count from a
        // cursor already at rest.
        window().invalidated.clear();
        window().updates = 0;
        return cursor;
    }
    std::vector<Rect> invalidated() { return std::exchange(window().invalidated, {}); }

    UCrossHairView* view = nullptr;
};

TEST_F(CrossHairs, AMoveInvalidatesOnlyTheBandsThatChange)
{
    UCrossHairSettings::setHorizontalShown(true);
    UCrossHairCursor& cursor = shownCursor();
    cursor.moveTo(UPoint(50, 40));
    EXPECT_TRUE(invalidated().empty()) << "the same point does nothing";
    cursor.moveTo(UPoint(60, 40));
    // A band is six pixels wide and starts two before the cursor: x 50 gives 48 to 54, x 60 gives
    // 58 to 64.
    EXPECT_EQ(invalidated(), (std::vector<Rect> { Rect(48, 0, 54, 100), Rect(58, 0, 64, 100) }))
        << "an x-only move: the old and the new vertical band";
    EXPECT_EQ(window().updates, 2) << "each repainted at once";
    // With x unchanged the vertical band stays out of it; y 40 gives 38 to 44 and y 70 gives 68 to
    // 74, over the full width of 200.
    cursor.moveTo(UPoint(60, 70));
    EXPECT_EQ(invalidated(), (std::vector<Rect> { Rect(0, 38, 200, 44), Rect(0, 68, 200, 74) }));
    cursor.moveTo(UPoint(10, 10));
    EXPECT_EQ(invalidated().size(), 4u) << "both bands, old and new";
}

TEST_F(CrossHairs, LinesSwitchedOffAreNeverInvalidated)
{
    UCrossHairCursor& cursor = shownCursor();
    UCrossHairCursor::Bands bands;
    cursor.getBands(bands);
    EXPECT_TRUE(bands.horizontal.isEmpty()) << "the horizontal line is off at start";
    cursor.moveTo(UPoint(50, 80));
    EXPECT_TRUE(invalidated().empty());
    UCrossHairSettings::setVerticalShown(false);
    cursor.applySettings();
    cursor.moveTo(UPoint(90, 80));
    EXPECT_TRUE(invalidated().empty()) << "the vertical band is computed but left alone";
    cursor.getBands(bands);
    EXPECT_EQ(bands.vertical, URect(88, 0, 94, 100));
}

TEST_F(CrossHairs, HideOnlyInvalidatesAndAViewWithoutAWindowOnlyInvalidates)
{
    UCrossHairCursor& cursor = shownCursor();
    cursor.hide();
    EXPECT_EQ(invalidated(), (std::vector<Rect> { Rect(48, 0, 54, 100) }));
    EXPECT_EQ(window().updates, 0) << "no repaint at once";
    cursor.hide();
    EXPECT_TRUE(invalidated().empty());

    // This view is in no window, so the mouse events are handed to it directly; the cursor must
    // still follow them and keep its state.
    OPtr<UCrossHairView> alone = adoptRef(new UCrossHairView(URect(0, 0, 50, 50)));
    alone->getCursor()->applySettings();
    UPoint p(10, 10);
    alone->onMouseEnter(p);
    EXPECT_TRUE(alone->getCursor()->isVisible());
    UPoint q(20, 10);
    alone->onMouseMove(q);
    EXPECT_EQ(alone->getCursor()->getPosition().x, 20);
    alone->onMouseLeave(q);
    EXPECT_FALSE(alone->getCursor()->isVisible());
    EXPECT_EQ(window().updates, 0);
}

// Mask width 1 paints one pixel under the line, width 3 five; the band is drawn at alpha
// 0xCCCC whatever the mask colour's alpha.
TEST_F(CrossHairs, TheMaskIsTwoWidthsLessOneWideAtItsOwnAlpha)
{
    // The mask colour's alpha, 0x10, differs from the one expected in the picture, so a mask drawn
    // with its own alpha would fail below.
    UCrossHairSettings::setMaskColor(0x10FF0000);
    UCrossHairSettings::setLineColor(0xFF0000FF);
    for (int32 width : { 1, 3 }) {
        SCOPED_TRACE(width);
        UCrossHairSettings::setMaskWidth(width);
        Sheet sheet(1, 1, 44, 24);
        OPtr<UCrossHairView> hair = adoptRef(new UCrossHairView(sheet.next()));
        UCrossHairCursor& cursor = *hair->getCursor();
        cursor.applySettings();
        EXPECT_EQ(cursor.getBrush().getColor().getAlpha(), UCrossHairCursor::kMaskAlpha);
        cursor.moveTo(UPoint(20, 10));
        cursor.show();
        sheet.draw(hair.get());
        // The view sits at 2, 2 of the sheet.
        int32 line = 2 + 20;
        int32 painted = 0;
        // The scanned row lies five pixels above the cursor's y, and the horizontal line is off,
        // so the count covers the vertical band alone.
        for (int32 x = 0; x < 44; ++x)
            painted += (hairPixel(*sheet.bitmap, x, 2 + 5) >> 24) != 0;
        EXPECT_EQ(painted, 2 * width - 1);
        EXPECT_EQ(hairPixel(*sheet.bitmap, line, 2 + 5), 0xFF0000FFu) << "the line over its mask";
        // Two pixels left of the line is the outer edge of the five-pixel mask, where the line
        // does not cover it; at width 1 nothing is painted there.
        if (width == 3) {
            EXPECT_EQ(hairPixel(*sheet.bitmap, line - 2, 2 + 5) >> 24, 0xCCu);
        }
    }
}

TEST_F(CrossHairs, BothLinesOnTheirMasksMatchTheGoldenPicture)
{
    // The picture covers what the pixel checks leave out: the horizontal line, the dotted style
    // and the crossing at (20, 15).
    UCrossHairSettings::setHorizontalShown(true);
    UCrossHairSettings::setLineStyle(UPen::kDotted);
    Sheet sheet(1, 1, 64, 44);
    OPtr<UCrossHairView> hair = adoptRef(new UCrossHairView(sheet.next()));
    UCrossHairCursor& cursor = *hair->getCursor();
    cursor.applySettings();
    cursor.moveTo(UPoint(20, 15));
    cursor.show();
    sheet.draw(hair.get());
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "cross-hair", 2, 0);
}

} // namespace
} // namespace Quillmark::ControlTests
