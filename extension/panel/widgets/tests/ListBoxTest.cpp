#include "extension/panel/widgets/IListBoxOwner.h"
#include "extension/panel/widgets/ListBoxNarrow.h"
#include "extension/panel/widgets/ListBoxWide.h"
#include "ui/application/timers/UTimer.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/InputTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr uint32 kOddColour = 0xFF101010;
constexpr uint32 kEvenColour = 0xFF404040;
constexpr uint32 kSelectedColour = 0xFFE0E0E0;
constexpr uint32 kFrameColour = 0xFFFF0000;
constexpr uint32 kButtonColour = 0xFF0000FF;
constexpr uint32 kIndicatorColour = 0xFF00FF00;
// The list of the tests: narrow, eight rows from (10, 10); the buttons sit on its bottom.
const URect kListRect(10, 10, 190, 320);
constexpr int32 kRows = 8;

OPtr<UBitmap> flatListBitmap(int32 width, int32 height, uint32 argb)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(width, height), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    device->setBrush(UBrush(UColor(argb)));
    device->fillRect(Rect(0, 0, width, height));
    return picture;
}

// The popup of the tests: open, collecting redraws, with the touch the script moves.
class Owner : public IListBoxOwner {
public:
    bool isListOpen() const override { return open; }
    void invalidateListRect(const URect& rect) override { redraws.push_back(rect); }
    int32 modifierKeys() const override { return modifiers; }
    UPoint touchPosition() override { return touch; }
    bool isTouchHeld() override { return held; }
    void listItemChosen(ListBox*, int32 index) override { chosen.push_back(index); }

    bool open = true;
    int32 modifiers = 0;
    UPoint touch;
    bool held = true;
    std::vector<URect> redraws;
    std::vector<int32> chosen;
};

std::vector<String> listItems(int32 count)
{
    std::vector<String> texts;
    for (int32 i = 0; i < count; ++i)
        texts.emplace_back(std::u16string(u"Item ").append(1, char16(u'0' + i % 10)).c_str());
    return texts;
}

// Row bitmaps in flat colours (169 x 32), buttons of 40 x 40 (two states of 20 px) and a
// scroll indicator, and an event controller whose flushes advance the clock by 10 ms and
// run the script of the touch.
class ListBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        std::string skin = "<skin><resources>";
        const struct {
            const char8* name;
            int32 width;
            int32 height;
            uint32 colour;
        } pieces[] = { { "list_textbox_black", 169, 32, kOddColour }, { "list_textbox_gray", 169, 32, kEvenColour },
            { "list_textbox_select", 169, 32, kSelectedColour }, { "list_textbox_select_frame", 169, 32, kFrameColour },
            { "list_btn_scroll_up", 40, 40, kButtonColour }, { "list_btn_scroll_down", 40, 40, kButtonColour },
            { "scroll_arrow", 88, 214, kIndicatorColour } };
        for (const auto& piece : pieces)
            skin += std::string("<bitmap name=\"") + piece.name + "\" path=\"" + piece.name + ".png\"/>";
        holder.loadDescriptionFromText((skin + "</resources></skin>").c_str(), -1);
        for (const auto& piece : pieces) {
            OPtr<UBitmap> picture = flatListBitmap(piece.width, piece.height, piece.colour);
            static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement(piece.name))
                ->setImage(picture.get());
        }
        controller.onFlush = [this] {
            controller.tick += 10;
            if (script)
                script(controller.tick);
        };
        list = adoptRef(new ListBoxNarrow(&owner, kListRect, kRows));
    }
    void TearDown() override
    {
        list = nullptr;
        UIWizard::releaseInstance();
    }

    uint32 pixel(UBitmap& canvas, int32 x, int32 y) const
    {
        BitmapPixelAccess access(canvas.getImage(), Graphics::kLockPremultiplied);
        return access.argb(access.row(y) + x * 4);
    }
    OPtr<UBitmap> drawn()
    {
        OPtr<UBitmap> canvas = adoptRef(new UBitmap(Point(200, 330), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(canvas.get()));
        list->draw(*device);
        return canvas;
    }
    // Fifty items, shown at top row 10.
    void fiftyAtTen()
    {
        list->hide();
        list->setItems(listItems(50), {});
        list->select(17);
        list->show();
        ASSERT_EQ(list->topRow(), 10);
        list->deselect();
    }

    ViewTests::TestEventController controller;
    Owner owner;
    std::function<void(uint32)> script;
    OPtr<ListBox> list;
};

} // namespace

TEST_F(ListBoxes, AnEmptyListDrawsAlternatingRowsAndDisabledArrowsAndTakesNoTap)
{
    list->show();
    OPtr<UBitmap> canvas = drawn();
    // Item 0 is even (gray), item 1 odd (black), and so on, past the last item too.
    EXPECT_EQ(pixel(*canvas, 100, 10 + 5), kEvenColour);
    EXPECT_EQ(pixel(*canvas, 100, 10 + 34 + 5), kOddColour);
    EXPECT_EQ(pixel(*canvas, 100, 10 + 7 * 34 + 5), kOddColour);
    // The arrows are the half-transparent grey forms of the blue buttons.
    const uint32 up = pixel(*canvas, 20, 315);
    EXPECT_NE(up, kButtonColour);
    EXPECT_NE(up, 0u);
    // No scroll indicator even with Ctrl held, and a tap reaches nobody.
    owner.modifiers = IListBoxOwner::kCtrlKey;
    EXPECT_EQ(pixel(*drawn(), 100, 10 + 34 * 4), kEvenColour);
    owner.held = false;
    owner.touch = UPoint(50, 20);
    list->onMouseDown(Point(50, 20));
    EXPECT_EQ(list->selectedItem(), -1);
    EXPECT_TRUE(owner.chosen.empty());
}

TEST_F(ListBoxes, SelectionShowsAsFrameOrHighlightAndNotWhileMoving)
{
    list->setItems(listItems(3), {});
    list->show();
    list->select(1);
    EXPECT_EQ(pixel(*drawn(), 20, 10 + 34 + 1), kFrameColour);
    list->setHighlightSelectedRow(true);
    EXPECT_EQ(pixel(*drawn(), 20, 10 + 34 + 1), kSelectedColour);
    list->setHighlightSelectedRow(false);
    // While a drag runs (here: the touch script draws mid-drag), the frame is not drawn.
    list->setItems(listItems(20), {});
    list->select(1);
    owner.modifiers = IListBoxOwner::kCtrlKey;
    owner.touch = UPoint(50, 100);
    uint32 midDrag = 0, indicator = 0;
    script = [&](uint32) {
        OPtr<UBitmap> canvas = drawn();
        midDrag = pixel(*canvas, 20, 10 + 34 + 1);
        indicator = pixel(*canvas, 100, 10 + 34 * 4);
        owner.held = false;
    };
    list->onMouseDown(Point(50, 100));
    EXPECT_EQ(midDrag, kOddColour);
    EXPECT_EQ(indicator, kIndicatorColour);
}

TEST_F(ListBoxes, SelectScrollsTheItemIntoViewFromEitherSide)
{
    list->setItems(listItems(50), {});
    const struct {
        int32 item;
        int32 top;
    } cases[] = { { 20, 13 }, { 15, 13 }, { 5, 5 }, { 12, 5 }, { 50, 5 }, { -1, 5 } };
    for (const auto& c : cases) {
        list->select(c.item);
        EXPECT_EQ(list->topRow(), c.top) << c.item;
    }
    // Shown, the list animates from where it was toward the new top row.
    list->show();
    list->select(30);
    EXPECT_EQ(list->topRow(), 23);
    EXPECT_TRUE(list->isAnimating());
    EXPECT_EQ(list->scrollPosition(), 5.0);
}

TEST_F(ListBoxes, HoldingTheDownArrowStepsAtOnceAfter650MsThenEvery50Ms)
{
    list->setItems(listItems(50), {});
    list->show();
    std::vector<std::pair<uint32, int32>> steps;
    int32 last = -1;
    script = [&](uint32 now) {
        if (list->topRow() != last)
            steps.emplace_back(now, last = list->topRow());
        owner.held = now < 800;
    };
    list->onMouseDown(Point(kListRect.right - 5, kListRect.bottom - 5));
    // Steps at 0, 660, 720 and 780 ms, each seen at the next pass's flush.
    const std::vector<std::pair<uint32, int32>> expected
        = { { 10, 1 }, { 670, 2 }, { 730, 3 }, { 790, 4 } };
    EXPECT_EQ(steps, expected);
    // The pressed state is drawn only while held.
    EXPECT_EQ(pixel(*drawn(), kListRect.right - 5, kListRect.bottom - 5), kButtonColour);
}

TEST_F(ListBoxes, TapSelectsTheRowUnderTheTouchAndChoosesItOnRelease)
{
    fiftyAtTen();
    // Onto row 2, off every row (the gap between rows), back onto row 3, release.
    const std::vector<UPoint> path = { UPoint(50, 10 + 2 * 34 + 5), UPoint(50, 10 + 2 * 34 + 33),
        UPoint(50, 10 + 3 * 34 + 5) };
    size_t step = 0;
    std::vector<int32> seen;
    owner.touch = path[0];
    script = [&](uint32) {
        seen.push_back(list->selectedItem());
        if (++step < path.size())
            owner.touch = path[step];
        else
            owner.held = false;
    };
    list->onMouseDown(Point(path[0].x, path[0].y));
    EXPECT_EQ(seen, (std::vector<int32> { 12, -1, 13 }));
    EXPECT_EQ(owner.chosen, std::vector<int32> { 13 });

    // Sliding off all rows before release: no selection and no notice.
    owner.chosen.clear();
    owner.held = true;
    owner.touch = UPoint(50, 15);
    int32 passes = 0;
    script = [&](uint32) {
        owner.touch = UPoint(195, 15);
        owner.held = ++passes < 3;
    };
    list->onMouseDown(Point(50, 15));
    EXPECT_EQ(list->selectedItem(), -1);
    EXPECT_TRUE(owner.chosen.empty());
}

TEST_F(ListBoxes, ATapDuringTheAnimationIsIgnored)
{
    list->setItems(listItems(50), {});
    list->show();
    list->select(30);
    ASSERT_TRUE(list->isAnimating());
    owner.held = false;
    owner.touch = UPoint(50, 15);
    list->onMouseDown(Point(50, 15));
    EXPECT_EQ(list->selectedItem(), 30);
    EXPECT_TRUE(owner.chosen.empty());
}

TEST_F(ListBoxes, ACtrlDragFlicksFromTheTopRowBeforeTheDrag)
{
    owner.modifiers = IListBoxOwner::kCtrlKey;
    // The touch moves perStep pixels every 10 ms for steps passes, then stays still for
    // stillMs and lifts. The flick measures the last 300 ms.
    const struct {
        const char* what;
        int32 perStep;
        int32 steps;
        uint32 stillMs;
        int32 top;
        double lowest;
    } cases[] = {
        { "up 60 px: a page from the top row before the drag", -10, 6, 0, 18, 10.0 },
        { "up 20 px: too short, the nearest row", -5, 4, 0, 11, 10.0 },
        { "up 200 px: a quarter row per pixel, up to the last page", -40, 5, 0, 42, 10.0 },
        { "up 60 px long ago: the nearest row", -10, 6, 400, 12, 10.0 },
        { "down 400 px: a quarter row past the start, then 0", 50, 8, 0, 0, -0.25 },
    };
    for (const auto& c : cases) {
        fiftyAtTen();
        owner.held = true;
        owner.touch = UPoint(50, 200);
        int32 step = 0;
        uint32 stillUntil = 0;
        double lowest = 100.0;
        script = [&](uint32 now) {
            lowest = std::min(lowest, list->scrollPosition());
            if (step < c.steps) {
                ++step;
                owner.touch = UPoint(50, owner.touch.y + c.perStep);
                stillUntil = now + c.stillMs;
            } else if (now >= stillUntil) {
                owner.held = false;
            }
        };
        list->onMouseDown(Point(50, 200));
        EXPECT_FALSE(list->isDragging()) << c.what;
        EXPECT_EQ(list->topRow(), c.top) << c.what;
        EXPECT_EQ(lowest, c.lowest) << c.what;
        EXPECT_TRUE(owner.chosen.empty()) << c.what;
    }
}

TEST_F(ListBoxes, TheAnimationMovesAQuarterOfTheWayPerTickAndADragTakesOverWhereItStands)
{
    list->setItems(listItems(50), {});
    list->show();
    list->select(20); // top row 13, from 0
    ASSERT_TRUE(list->isAnimating());
    FMessage tick("Timer");
    tick.setObject("Timer", &list->scrollTimer(), false);
    owner.redraws.clear();
    list->handleMessage(tick);
    EXPECT_DOUBLE_EQ(list->scrollPosition(), 13 * 0.25);
    // 13 x 0.75^n falls to 0.01 after 25 ticks, which end the animation.
    for (int32 n = 2; n <= 25; ++n)
        list->handleMessage(tick);
    EXPECT_FALSE(list->isAnimating());
    EXPECT_FALSE(list->scrollTimer().isRunning());
    EXPECT_EQ(owner.redraws.size(), 25u);
    list->handleMessage(tick);
    EXPECT_EQ(owner.redraws.size(), 25u);

    // A Ctrl drag that does not move, begun mid-animation, settles on the row nearest to
    // where the animation stood.
    list->select(40); // top row 33, from 13
    list->handleMessage(tick);
    ASSERT_DOUBLE_EQ(list->scrollPosition(), 18.0);
    owner.modifiers = IListBoxOwner::kCtrlKey;
    owner.touch = UPoint(50, 100);
    script = [&](uint32) { owner.held = false; };
    list->onMouseDown(Point(50, 100));
    EXPECT_EQ(list->topRow(), 18);
}

TEST_F(ListBoxes, TheWideListHasItsOwnBitmapsAndAScrollBarBesideItsRows)
{
    OPtr<ListBox> wide = adoptRef(new ListBoxWide(&owner, URect(0, 0, 400, 300)));
    EXPECT_EQ(wide->visibleRows(), 8);
    const auto& names = wide->names();
    EXPECT_EQ(names.count(), 7);
    EXPECT_TRUE(names.contains(String(u"list_textbox_black_l")));
    EXPECT_TRUE(names.contains(String(u"scroll_arrow")));
}
