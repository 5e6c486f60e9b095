/*
 * Checks UColorCell and UColorCellArray by the pixels they leave on an offscreen sheet, the
 * messages a CellTarget receives and the areas the fixture's window records as invalidated.
 * showCell points a cell's value at the CellTarget, so a click on the cell arrives in
 * handleMessage, while a changed value arrives in notify. The dialog back colour is static state
 * of UColorCell, so the fixture sets it for each test and resets it afterwards.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorCellArray.h"
#include "ui/controls/tests/SheetTestSupport.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/tests/InputTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Colour cells drawn in each style and compared with a golden picture, their clicks and
// what they send, and the palette of the 33 standard colours with its clicks per row.

namespace Quillmark::ControlTests {
namespace {

// Swatch and ring are two different opaque colours, so one pixel tells which of them was drawn
// there.
constexpr uint32 kSwatch = 0xFF2060C0;
constexpr uint32 kRing = 0xFF80C080;

// Keeps the messages a value's target is sent, with the attributes of "ColorCell Selected".
class CellTarget : public CmObject {
public:
    struct Click {
        std::string name;
        CmObject* cell;
        Point where;
        // Kept apart from the number, because a first click sends the attribute with 0 and that
        // has to differ from a message without it.
        bool hasDoubleClick;
        int64 doubleClick;
    };
    int32 handleMessage(FMessage& message) override
    {
        // The coordinates are copied, so a record does not depend on the message afterwards. (-1,
        // -1) marks a message that carried no point.
        auto* where = static_cast<UPoint*>(message.getObject(UColorCell::kWhereAttribute));
        clicks.push_back({ message.getName(), message.getObject(UColorCell::kCellAttribute),
            where ? Point(where->x, where->y) : Point(-1, -1), message.hasAttribute(UColorCell::kDoubleClickAttribute),
            message.getInt(UColorCell::kDoubleClickAttribute) });
        return 1;
    }
    void notify(CmObject* changed, int32 message) override
    {
        // The cast relies on this object being registered with values alone; other kinds of
        // message are ignored.
        if (message == UValue::kChanged)
            values.push_back(static_cast<UValue*>(changed)->getValue());
    }
    std::vector<Click> clicks;
    std::vector<int32> values;
};

struct ColorCells : ControlFixture {
    ColorCells()
    {
        UColorCell::dialogBackColor() = UColor(kRing);
        target = adoptRef(new CellTarget);
    }
    ~ColorCells() override { UColorCell::dialogBackColor() = UColor(); }

    UColorCell* showCell(uint32 style, const URect& frame = URect(10, 10, 40, 30))
    {
        UColorCell* cell = show(adoptRef(new UColorCell(frame, UColor(kSwatch), style, 0)));
        cell->getValueObject()->setTarget(target.get(), 5, false);
        return cell;
    }

    OPtr<CellTarget> target;
};

// One cell per style row, drawn 24 x 16 in cells of 28 x 20.
struct StyleCase {
    const char* name;
    uint32 style;
    int32 radius;
    bool selected;
    bool disabled;
    int32 swatchInset; // where the swatch colour starts from the left edge; -1: no swatch
};

// The order matters: the test below takes the rounded row by its index 7 and computes the sheet
// positions of rows 7 and 8. Insets do not simply add up, as selection and border need 2 each but
// 3 together.
const StyleCase kStyleCases[] = {
    { "plain", 0, 0, false, false, 0 },
    { "outline", UColorCell::kOutline, 0, false, false, 1 },
    { "selection", UColorCell::kSelection, 0, false, false, 2 },
    { "selection selected", UColorCell::kSelection, 0, true, false, 2 },
    { "selection border", UColorCell::kSelection | UColorCell::kBorder, 0, true, false, 3 },
    { "border", UColorCell::kBorder, 0, false, false, 2 },
    { "border outline", UColorCell::kBorder | UColorCell::kOutline, 0, false, false, 3 },
    { "radius 6", 0, 6, false, false, -1 },
    { "hide-inactive disabled", UColorCell::kHideInactive, 0, false, true, -1 },
    { "hide-inactive enabled", UColorCell::kHideInactive, 0, false, false, 0 },
};

TEST_F(ColorCells, EveryStyleDrawsItsRingsAndSwatchAndMatchesTheGoldenPicture)
{
    constexpr int32 kColumns = 5;
    // Five columns and two rows hold exactly the ten style cases, so another case needs a larger
    // sheet.
    Sheet sheet(kColumns, 2, 28, 20);
    for (const StyleCase& style : kStyleCases) {
        SCOPED_TRACE(style.name);
        URect frame = sheet.next();
        OPtr<UColorCell> cell = adoptRef(new UColorCell(frame, UColor(kSwatch), style.style, style.radius));
        cell->setSelected(style.selected);
        cell->getValueObject()->setEnabled(!style.disabled);
        sheet.draw(cell.get());
        // The middle of the 16 pixel height.
        int32 midY = frame.top + 8;
        if (style.swatchInset >= 0) {
            EXPECT_EQ(ViewTests::pixelAt(*sheet.bitmap, frame.left + style.swatchInset, midY), kSwatch);
            if (style.swatchInset > 0) {
                // The pixel just left of the swatch must differ, which pins the inset exactly: for
                // "border outline" pixel 3 is swatch and pixel 2 is not.
                EXPECT_NE(ViewTests::pixelAt(*sheet.bitmap, frame.left + style.swatchInset - 1, midY), kSwatch);
            }
        }
        if (style.style & UColorCell::kSelection) {
            // The outermost pixel belongs to the selection ring, which is black when selected and
            // has the dialog back colour otherwise.
            EXPECT_EQ(ViewTests::pixelAt(*sheet.bitmap, frame.left, midY), style.selected ? UColor::getStandardColor(kBlack) : kRing);
        }
    }
    const StyleCase& rounded = kStyleCases[7];
    // Stops the test if the table was reordered and index 7 is no longer the rounded case.
    ASSERT_EQ(rounded.radius, 6);
    // Index 7 in five columns is column 2 of the second row: left 2 + 2 * 28 = 58, top 2 + 20 =
    // 22, and right 82 for a width of 24.
    URect roundedFrame(2 + 2 * 28, 2 + 20, 2 + 3 * 28 - 4, 0);
    // The shift leaves the alpha byte; less than 0xFF means the corner pixel is not fully covered.
    EXPECT_LT(ViewTests::pixelAt(*sheet.bitmap, roundedFrame.left, roundedFrame.top) >> 24, 0xFFu) << "no ground under a rounded cell";
    EXPECT_EQ(ViewTests::pixelAt(*sheet.bitmap, roundedFrame.left + 12, roundedFrame.top + 8), kSwatch);
    // Index 8 is column 3 of the second row, at (86, 22). Only left and top are used, so the other
    // two stay 0.
    URect hiddenFrame(2 + 3 * 28, 2 + 20, 0, 0);
    EXPECT_EQ(ViewTests::pixelAt(*sheet.bitmap, hiddenFrame.left + 12, hiddenFrame.top + 8), 0u) << "no swatch while disabled";
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "color-cells", 2, 0);
}

TEST_F(ColorCells, AClickSendsTheCellAndItsBottomLeftCornerToTheValuesTarget)
{
    UColorCell* cell = showCell(0);
    EXPECT_TRUE(cell->wantsFocus());
    UPoint p(3, 3);
    EXPECT_TRUE(cell->onMouseDown(p));
    ASSERT_EQ(target->clicks.size(), 1u);
    EXPECT_EQ(target->clicks[0].name, UColorCell::kSelectedMessage);
    EXPECT_EQ(target->clicks[0].cell, cell);
    // The expected point comes from the cell's height and not from the click at (3, 3): the corner
    // is sent wherever the cell was hit.
    UPoint corner(0, cell->getHeight());
    cell->clientToScreen(corner);
    EXPECT_EQ(target->clicks[0].where, Point(corner.x, corner.y));
    EXPECT_FALSE(target->clicks[0].hasDoubleClick) << "only with \"dblclick\"";
}

TEST_F(ColorCells, DblClickCarriesWhetherTheClickWasTheSecondOfADoubleClick)
{
    ViewTests::TestEventController events;
    UColorCell* cell = showCell(UColorCell::kDoubleClick);
    UPoint p(3, 3);
    cell->onMouseDown(p);
    // The cell asks for the double click state during onMouseDown, so the first click reports 0
    // and this one makes the second report 1.
    events.doubleClick = true;
    cell->onMouseDown(p);
    ASSERT_EQ(target->clicks.size(), 2u);
    EXPECT_TRUE(target->clicks[0].hasDoubleClick);
    EXPECT_EQ(target->clicks[0].doubleClick, 0);
    EXPECT_EQ(target->clicks[1].doubleClick, 1);
}

TEST_F(ColorCells, ClickThroughSendsNothingAndTakesNoFocus)
{
    UColorCell* cell = showCell(UColorCell::kClickThrough);
    EXPECT_FALSE(cell->wantsFocus());
    UPoint p(3, 3);
    cell->onMouseDown(p);
    EXPECT_TRUE(target->clicks.empty());
}

TEST_F(ColorCells, WithoutATargetAClickIsTakenQuietly)
{
    UColorCell* cell = showCell(0);
    // Takes away the target that showCell has set.
    cell->getValueObject()->setTarget(nullptr, 0, false);
    UPoint p(3, 3);
    EXPECT_TRUE(cell->onMouseDown(p));
    EXPECT_TRUE(target->clicks.empty());
}

TEST_F(ColorCells, TheWheelIsTakenAndLeavesTheColour)
{
    UColorCell* cell = showCell(0);
    OPtr<FMessage> wheel = adoptRef(new FMessage("Wheel"));
    wheel->setInt("Delta", 3);
    // A nonzero answer takes the message. The colour is held as the integer value of the control,
    // so stepping it with the wheel would produce another colour.
    EXPECT_EQ(cell->handleMessage(*wheel), -1);
    EXPECT_EQ(cell->getColor().getArgb(), kSwatch);
}

TEST_F(ColorCells, SetColorTellsNoTargetAndCloneSharesTheValue)
{
    UColorCell* cell = showCell(UColorCell::kBorder);
    // A dependent is a separate route from the target: the colour change has to arrive through
    // this one and cause no "Selected" message.
    cell->getValueObject()->addDependent(target.get());
    cell->setColor(UColor(kRing));
    // Dependents are told later, so the pending updates are delivered before the checks.
    deliver();
    EXPECT_EQ(cell->getColor().getArgb(), kRing);
    EXPECT_TRUE(target->clicks.empty());
    // The value is a signed integer, so the ARGB colour with its top bit set is compared as the
    // negative int32 of the same bits.
    EXPECT_EQ(target->values, std::vector<int32>({ int32(kRing) })) << "dependents hear of the change";
    cell->getValueObject()->removeDependent(target.get());
    cell->setSelected(true);
    OPtr<UColorCell> copy = adoptRef(static_cast<UColorCell*>(cell->clone()));
    // With one value object for both, a colour set in one cell is also the colour of the other.
    EXPECT_EQ(copy->getValueObject(), cell->getValueObject());
    EXPECT_TRUE(copy->isSelected());
    EXPECT_EQ(copy->getStyle(), UColorCell::kBorder);
}

TEST_F(ColorCells, SelectingTwiceRedrawsOnce)
{
    UColorCell* cell = showCell(UColorCell::kSelection);
    // Showing the cell may already have invalidated areas, so the counts are compared with each
    // other and not with fixed numbers.
    size_t before = window().invalidated.size();
    cell->setSelected(true);
    size_t afterFirst = window().invalidated.size();
    cell->setSelected(true);
    EXPECT_GT(afterFirst, before);
    EXPECT_EQ(window().invalidated.size(), afterFirst);
    cell->setSelected(false);
    EXPECT_GT(window().invalidated.size(), afterFirst);
}

// The palette of 330 x 40: cells 19 wide, 20 high, the second row ends inside the client
// area, and a click is kept inside its row.
TEST_F(ColorCells, ThePaletteLaysOutBothRowsInsideAndAClickPicksTheIndexOfItsRow)
{
    OPtr<UIntValue> index = adoptRef(new UIntValue(0, kStandardColorCount - 1));
    index->setTarget(target.get(), 3, false);
    UColorCellArray* palette = show(adoptRef(new UColorCellArray(URect(0, 0, 330, 40), index.get())));
    EXPECT_EQ(palette->getCellWidth(), 19);
    ASSERT_EQ(palette->getSubviewCount(), int32(kStandardColorCount));
    for (int32 i = 0; i < kStandardColorCount; ++i) {
        UView* slot = palette->getSubviewAt(i);
        URect frame;
        slot->getFrameSize(frame);
        EXPECT_LE(frame.right, 330) << "slot " << i;
        // Each slot holds its cell as the first subview; the cell is 14 x 15 inside a slot of 19 x
        // 20.
        auto* cell = static_cast<UColorCell*>(slot->getSubviewAt(0));
        EXPECT_EQ(cell->getColor().getArgb(), UColor::getStandardColor(i));
        EXPECT_EQ(cell->getWidth(), 14);
        EXPECT_EQ(cell->getHeight(), 15);
    }
    struct Click {
        Point at;
        int32 index;
    };
    // The first row holds indices 0 to 15 and the second 16 to 32. (25, 30) is column 25 / 19 = 1
    // of the second row, so 16 + 1 = 17. At x = 325 the column would be 17, which is held to 15 in
    // the first row, and x = 329 is held to 16 in the second, giving 32. y = 20 still counts as
    // the first row.
    const Click kClicks[] = { { { 5, 5 }, 0 }, { { 25, 30 }, 17 }, { { 325, 5 }, 15 }, { { 0, 21 }, 16 },
        { { 329, 39 }, 32 }, { { 300, 20 }, 15 } };
    for (const Click& click : kClicks) {
        UPoint p(click.at.x, click.at.y);
        EXPECT_TRUE(palette->onMouseDown(p));
        EXPECT_EQ(index->getValue(), click.index) << click.at.x << ", " << click.at.y;
    }
    // The first click picks 0, which the index already had, and is sent all the same. The target
    // hears of these picks without a call to deliver.
    EXPECT_EQ(target->values, std::vector<int32>({ 0, 17, 15, 16, 32, 15 })) << "each click tells the target";
}

TEST_F(ColorCells, ThePaletteMatchesTheGoldenPicture)
{
    Sheet sheet(1, 1, 334, 44);
    // A palette without an index value still has to draw.
    OPtr<UColorCellArray> palette = adoptRef(new UColorCellArray(sheet.next(), nullptr));
    sheet.draw(palette.get());
    ViewTests::expectGoldenPicture(*sheet.bitmap, std::string(QM_CONTROLS_TEST_DIR) + "/golden", "color-palette", 2, 0);
}

} // namespace
} // namespace Quillmark::ControlTests
