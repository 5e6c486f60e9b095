/*
 * Draws the colour-set popup control into small sheets and reads pixels back, then opens its popup
 * and answers it with synthetic keys. The fixture holds a four-colour set and one integer value,
 * which the controls and the test bodies share. An opening call does not return until its popup is
 * done, so run installs a script on the controller first; from inside that call the script finds
 * the popup's view and passes it to choose, cancel or a test's own lambda. Afterwards the tests
 * read the shared value or the answer.
 */
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/controls/colors/UColorSetPopup.h"
#include "ui/controls/colors/UColorSetPopupView.h"
#include "ui/controls/popups/UPopupSelector.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <functional>

// The colour-set popup control: what it draws, when it takes clicks and the wheel, and its
// popup of swatches run on the test's controller, answered by keys.

namespace Quillmark::ControlTests {
namespace {

// The names are drawn with the pinned faces.
const testing::Environment* const popupFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

constexpr uint32 kDark = 0xFF101010;
constexpr uint32 kLight = 0xFFF0F0F0;

// Reads one pixel as premultiplied ARGB, four bytes per pixel along the row. A fully transparent
// pixel reads as 0, which is how a test sees that nothing was drawn.
uint32 popupPixel(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    return access.argb(access.row(y) + x * 4);
}

// Searches depth first: a child is tested before its own subviews, and those before the next
// sibling. The root itself is not tested, and nullptr means no such view was found.
UColorSetPopupView* findPopupView(UView& root)
{
    for (int32 index = 0; index < root.getSubviewCount(); ++index) {
        UView* view = root.getSubviewAt(index);
        if (auto* found = dynamic_cast<UColorSetPopupView*>(view))
            return found;
        if (UColorSetPopupView* inside = findPopupView(*view))
            return inside;
    }
    return nullptr;
}

struct ColorSetPopups : ControlFixture {
    ColorSetPopups()
    {
        set = adoptRef(new UColorSet(u"Markers"));
        for (uint32 color : { 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u })
            set->insertColor(u"Colour", UColor(color), -1);
        // The value counts colours from 0 while the popup counts entries, with the default as
        // entry 0. A colour's entry is therefore its value plus one: value 2 is entry 3, and
        // picking entry 2 writes 1.
        value = adoptRef(new UIntValue(UColorSetPopup::kDefaultEntry, 3));
        value->setValue(UColorSetPopup::kDefaultEntry);
    }
    // Runs open with act playing the user in the open popup (its window and view) once.
    bool run(const std::function<bool()>& open, const std::function<void(UWindow&, UColorSetPopupView&)>& act)
    {
        bool acted = false;
        script = [&](int32 event) {
            UWindow* popup = controller.getDesktop()->findWindowOfType(UWindow::kPopup);
            // A popup that is already closing is passed over, so act gets only a live view.
            UColorSetPopupView* view = popup && !popup->isClosing() ? findPopupView(*popup) : nullptr;
            if (view && !acted) {
                // Set before act runs, because act may cause further events that enter this script
                // again, and the user must act just once.
                acted = true;
                act(*popup, *view);
            }
            platform.tick();
            // Past event 5000 a popup that is still there is closed, so one that the keys did not
            // end cannot keep open() waiting for good.
            if (event > 5000 && popup)
                popup->closeNow();
        };
        bool answer = open();
        // The script refers to acted and act on this stack frame, so it has to be cleared before
        // run returns.
        script = nullptr;
        EXPECT_TRUE(acted) << "the popup opened";
        return answer;
    }
    static void choose(UWindow& window, UColorSetPopupView& view, int32 entry)
    {
        // The highlight comes first because Return accepts the highlighted entry.
        view.setHighlight(-1, entry, true);
        window.onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0));
    }
    static void cancel(UWindow& window, UColorSetPopupView&) { window.onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)); }

    OPtr<UColorSet> set;
    OPtr<UIntValue> value;
};

TEST_F(ColorSetPopups, TheDefaultValueDrawsTheOwnDefaultColourWhileThePopupOffersTheSetsColour)
{
    Sheet sheet(2, 1, 24, 24);
    OPtr<UColorSetPopup> popup = adoptRef(new UColorSetPopup(set, sheet.next(), 0, value));
    // Index 3 is the fourth colour inserted, yellow. It changes what getDefaultColor answers,
    // while the control itself still paints its own default, the grey checked below.
    popup->setDefaultIndex(3);
    EXPECT_EQ(popup->getDefaultColor().getArgb(), 0xFFFFFF00u) << "the popup's first entry";
    sheet.draw(popup.get());
    EXPECT_EQ(popupPixel(*sheet.bitmap, 10, 10), UColor::getStandardColor(kGray50));
    value->setValue(7);
    OPtr<UColorSetPopup> outside = adoptRef(new UColorSetPopup(set, sheet.next(), UColorSetPopup::kHideDisabled, value));
    // The value now names a real colour, so an empty pixel comes from the disabled state together
    // with kHideDisabled.
    value->setValue(3);
    value->setEnabled(false);
    sheet.draw(outside.get());
    // The second cell starts at x = 24, so 34 lies 10 pixels into it, the same spot as 10 in the
    // first cell.
    EXPECT_EQ(popupPixel(*sheet.bitmap, 34, 10), 0u) << "nothing while disabled";
}

TEST_F(ColorSetPopups, TheMarkerIsWhiteOnDarkAndBlackOnLightSwatches)
{
    for (uint32 swatch : { kDark, kLight }) {
        Sheet sheet(1, 1, 24, 24);
        OPtr<UColorSetPopup> popup = adoptRef(new UColorSetPopup(set, sheet.next(), UColorSetPopup::kMarker, value));
        // The fixture leaves the value at the default entry, so the control paints this default
        // colour and no colour of the set.
        popup->setDefaultColor(UColor(swatch));
        sheet.draw(popup.get());
        // The marker's middle: the control is 20 x 20 at 2, 2.
        uint32 expected = UColor::getStandardColor(swatch == kDark ? kWhite : kBlack);
        EXPECT_EQ(popupPixel(*sheet.bitmap, 2 + 8 + 1, 2 + 6 + 4), expected) << std::hex << swatch;
        EXPECT_EQ(popupPixel(*sheet.bitmap, 4, 4), swatch);
    }
}

TEST_F(ColorSetPopups, TheRowHasACellPerEntryAndAPointPicksByTheViewsWidth)
{
    OPtr<UColorSetPopupView> view = adoptRef(new UColorSetPopupView(22, 20, set, UColor(kGray50), nullptr, false));
    // Four colours and the default make five cells: 5 x 22 = 110. The view's width adds 4 to that.
    EXPECT_EQ(view->getSwatchRow().right - view->getSwatchRow().left, 110);
    EXPECT_EQ(view->getWidth(), 114);
    int32 first = -1;
    int32 entry = -1;
    // A fifth of the width 114 is 22.8, and 50 / 22.8 is about 2.2, hence entry 2. Further down, x
    // = 114 is the first point beyond the right edge.
    EXPECT_TRUE(view->cellAt(UPoint(50, 5), first, entry));
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(first, -1);
    EXPECT_FALSE(view->cellAt(UPoint(114, 5), first, entry));
    view->setHighlight(-1, 4, false);
    view->getSelection(first, entry);
    EXPECT_EQ(entry, -1) << "an un-highlight does nothing";
    // Cell heights are bounded at both ends: 80 comes down to 60 and 12 goes up to 20.
    EXPECT_EQ(UColorSetPopup::popupCellHeight(80), 60);
    EXPECT_EQ(UColorSetPopup::popupCellHeight(12), 20);
    OPtr<UColorSetPopupView> named = adoptRef(new UColorSetPopupView(22, 20, set, UColor(kGray50), nullptr, true));
    EXPECT_GT(named->getHeight(), view->getHeight()) << "the names go below the row";
}

TEST_F(ColorSetPopups, ThePopupViewMatchesTheGoldenPicture)
{
    set->setColorName(2, u"Blue");
    OPtr<UColorSetPopupView> view = adoptRef(new UColorSetPopupView(22, 20, set, UColor(kGray50), nullptr, true));
    // Entry 3 is the colour at index 2, so the highlighted swatch is the one just renamed.
    view->setHighlight(-1, 3, true);
    Sheet sheet(1, 1, view->getWidth() + 4, view->getHeight() + 4);
    sheet.draw(view.get());
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "color-set-popup", 8, 40);
}

TEST_F(ColorSetPopups, ChoosingTheFirstEntrySetsTheDefaultAndCancellingKeepsTheValue)
{
    UColorSetPopup* popup = show(adoptRef(new UColorSetPopup(set, URect(10, 10, 30, 30), 0, value)));
    value->setValue(2);
    UPoint p(3, 3);
    EXPECT_TRUE(run([&] { return popup->onMouseDown(p); }, [](UWindow& window, UColorSetPopupView& view) {
        int32 first = -1;
        int32 entry = -1;
        view.getSelection(first, entry);
        // Value 2 plus one for the default entry.
        EXPECT_EQ(entry, 3) << "the value's entry is highlighted";
        choose(window, view, 0); }));
    EXPECT_EQ(value->getValue(), UColorSetPopup::kDefaultEntry);
    // A cancelled popup still answers true from onMouseDown: the click was used even though the
    // value stays.
    EXPECT_TRUE(run([&] { return popup->onMouseDown(p); }, cancel));
    EXPECT_EQ(value->getValue(), UColorSetPopup::kDefaultEntry);
}

TEST_F(ColorSetPopups, WithClickModifierOnlyAModifiedClickOpens)
{
    UColorSetPopup* popup = show(adoptRef(new UColorSetPopup(set, URect(10, 10, 30, 30), UColorSetPopup::kClickModifier, value)));
    UPoint p(3, 3);
    // Called without run, as no popup is expected and so none needs answering.
    EXPECT_FALSE(popup->onMouseDown(p));
    EXPECT_FALSE(UPopupSelector::isPopupOpen());
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_TRUE(run([&] { return popup->onMouseDown(p); }, [](UWindow& window, UColorSetPopupView& view) { choose(window, view, 2); }));
    EXPECT_EQ(value->getValue(), 1);
    controller.setModifierState(0);
}

TEST_F(ColorSetPopups, PopupAtAnswersTheChoiceOrTheGivenEntryAndOnlyOnePopupOpens)
{
    UColorSetPopup* owner = show(adoptRef(new UColorSetPopup(set, URect(10, 10, 30, 30), 0, value)));
    // The set has no entry 5, so getting 5 back can only mean that the given entry was returned on
    // cancel. The comparison sits inside the lambda because run carries a bool.
    EXPECT_EQ(run([&] { return UColorSetPopup::popupAt(set, UColor(kGray50), UPoint(100, 100), owner, 5, 22, 20) == 5; }, cancel),
        true);
    bool secondAnswer = true;
    int32 chosen = run([&] { return UColorSetPopup::popupAt(set, UColor(kGray50), UPoint(100, 100), owner, 5, 22, 20) == 2; },
        [&](UWindow& window, UColorSetPopupView& view) {
            int32 entry = 1;
            // Runs while the first popup is still open and comes back false at once; choose then
            // ends the first popup with entry 3, which popupAt answers as colour index 2.
            secondAnswer = UColorSetPopup::runPopup(set, entry, UPoint(0, 0), UColor(kGray50), owner, 22, 20);
            choose(window, view, 3);
        });
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(secondAnswer) << "one popup at a time";
}

} // namespace
} // namespace Quillmark::ControlTests
