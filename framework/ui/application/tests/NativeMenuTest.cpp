/*
 * Follows a native menu from its entry text to its picture: parsing the marks in a label, stacking
 * rows into columns, painting a popup and asking the tracker to show one without a display. The
 * painter takes its look from a scheme, and the layout measures with the painter's fonts, so a
 * test builds scheme, painter, menu and layout in that order. The painter then gets the same menu
 * and layout, whose row indices follow the order of insertion.
 */
#include "ui/application/native/MenuLabel.h"
#include "ui/application/native/MenuLayout.h"
#include "ui/application/native/MenuPainter.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/application/native/XMenuTracker.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// Fixed colours and the sans face, so that the picture does not follow the machine's.
class MenuScheme : public UScheme {
public:
    MenuScheme()
        : m_font(kSansFont, 12)
    {
        setColor(kMenuBack, UColor(0xFFF0F0F0), 0);
        setColor(kFrame, UColor(0xFF808080), 0);
        setColor(kText, UColor(0xFF000000), 0);
        setColor(kLabelColorInactive, UColor(0xFFA0A0A0), 0);
        setColor(kListSelect, UColor(0xFF3060C0), 0);
        setColor(kListSelectText, UColor(0xFFFFFFFF), 0);
    }
    // Ignores the requested index, so the scheme offers a single face and size.
    const UFont& getFont(int32) override { return m_font; }

private:
    UFont m_font;
};

// Sets only the id and the text; tests switch on flags such as columnBreak or grayed on the
// returned copy before they insert it.
NativeMenuEntry entry(int32 id, const char16* text)
{
    NativeMenuEntry made;
    made.id = id;
    made.text = String(text);
    return made;
}

NativeMenuEntry separator()
{
    NativeMenuEntry made;
    made.separator = true;
    return made;
}

} // namespace

TEST(MenuLabel, MarksResolveToTheShownTextItsMnemonicAndKeyText)
{
    struct Case {
        const char16* entry;
        const char16* text;
        const char16* keyText;
        int32 mnemonicIndex;
        char16 mnemonic;
    };
    // The mnemonic index counts in the shown text, after the marks are gone: "Save && &close"
    // becomes "Save & close", where the c stands at 7. The mnemonic itself is reported in upper
    // case. With two marked letters the first wins, yet both marks vanish, and a single mark at
    // the very end stays as text. An index of -1 with character 0 means no mnemonic.
    const Case cases[] = {
        { u"&Open\tCtrl+O", u"Open", u"Ctrl+O", 0, u'O' },
        { u"Save && &close", u"Save & close", u"", 7, u'C' },
        { u"Rock&&Roll", u"Rock&Roll", u"", -1, 0 },
        { u"Pl&ay &Stop", u"Play Stop", u"", 2, u'A' },
        { u"Trailing&", u"Trailing&", u"", -1, 0 },
        { u"Paste\t", u"Paste", u"", -1, 0 },
        { u"", u"", u"", -1, 0 },
    };
    for (const Case& c : cases) {
        MenuLabel label = MenuLabel::parse(c.entry);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.keyText, c.keyText);
        EXPECT_EQ(label.mnemonicIndex, c.mnemonicIndex);
        EXPECT_EQ(label.mnemonic(), c.mnemonic);
    }
    // A null entry is accepted and parses like an empty one.
    EXPECT_EQ(MenuLabel::parse(nullptr).text, u"");
}

TEST(MenuLayout, RowsStackInColumnsThatStartAtABreak)
{
    MenuScheme scheme;
    MenuPainter painter(scheme);
    NativeMenu menu(false);
    // Rows 0 to 2 form the first column and rows 3 and 4 the second. Only the first holds a
    // separator, so it is the taller one, and the long text in row 2 makes it the wider one.
    menu.insert(0, entry(1, u"One"));
    menu.insert(1, separator());
    menu.insert(2, entry(2, u"A much longer second row\tCtrl+Shift+F12"));
    NativeMenuEntry broken = entry(3, u"Three");
    broken.columnBreak = true;
    menu.insert(3, broken);
    menu.insert(4, entry(4, u"Four"));
    MenuLayout layout(menu, painter.font(), painter.boldFont());

    const std::vector<MenuLayout::Row>& rows = layout.rows();
    ASSERT_EQ(rows.size(), 5u);
    int32 height = MenuLayout::rowHeight(painter.font());
    EXPECT_EQ(rows[0].rect.top, MenuLayout::kBorder);
    EXPECT_EQ(rows[1].rect.bottom - rows[1].rect.top, MenuLayout::kSeparatorHeight);
    EXPECT_EQ(rows[2].rect.top, MenuLayout::kBorder + height + MenuLayout::kSeparatorHeight);
    EXPECT_EQ(rows[3].rect.top, MenuLayout::kBorder) << "a break starts a new column at the top";
    // One pixel lies between neighbouring columns.
    EXPECT_EQ(rows[3].rect.left, rows[0].rect.right + 1);
    EXPECT_EQ(rows[4].rect.top, MenuLayout::kBorder + height);
    EXPECT_EQ(rows[0].rect.right, rows[2].rect.right) << "a column is as wide as its widest row";
    EXPECT_GT(rows[2].rect.right - rows[2].rect.left, rows[3].rect.right - rows[3].rect.left);
    // The width comes from the last column and the height from the tallest one, here the first,
    // each with the closing border added.
    EXPECT_EQ(layout.size(), Point(rows[4].rect.right + MenuLayout::kBorder, rows[2].rect.bottom + MenuLayout::kBorder));

    EXPECT_EQ(layout.rowAt(Point(rows[2].rect.left + 1, rows[2].rect.top)), 2);
    // The bottom edge is exclusive: bottom - 1 still belongs to the row.
    EXPECT_EQ(layout.rowAt(Point(rows[4].rect.left, rows[4].rect.bottom - 1)), 4);
    EXPECT_EQ(layout.rowAt(Point(0, 0)), -1) << "the frame is no row";
    // The second column ends higher than the first by the height of a separator, so this point
    // lies in the second column's width but under its last row.
    EXPECT_EQ(layout.rowAt(Point(rows[3].rect.left, rows[2].rect.bottom - 1)), -1) << "below a short column";
}

TEST(MenuLayout, AnEmptyMenuIsItsFrameAndAFirstBreakStartsNoColumn)
{
    MenuScheme scheme;
    MenuPainter painter(scheme);
    NativeMenu empty(false);
    MenuLayout nothing(empty, painter.font(), painter.boldFont());
    EXPECT_TRUE(nothing.rows().empty());
    // With no rows, just the top and bottom borders are left.
    EXPECT_EQ(nothing.size().y, 2 * MenuLayout::kBorder);

    NativeMenu menu(false);
    NativeMenuEntry first = entry(1, u"First");
    // Honouring a break on the first row would leave an empty column to its left.
    first.columnBreak = true;
    menu.insert(0, first);
    MenuLayout layout(menu, painter.font(), painter.boldFont());
    EXPECT_EQ(layout.rows()[0].rect.left, MenuLayout::kBorder);
}

TEST(MenuPainter, APopupWithEveryKindOfRowMatchesItsGoldenPicture)
{
    MenuScheme scheme;
    MenuPainter painter(scheme);
    // The entry below keeps the address of this menu, so it is declared before the outer menu and
    // outlives it.
    NativeMenu sub(false);
    sub.insert(0, entry(20, u"Inner"));
    NativeMenu menu(false);
    menu.insert(0, entry(1, u"&Open...\tCtrl+O"));
    NativeMenuEntry checked = entry(2, u"&Wrap lines");
    checked.checked = true;
    menu.insert(1, checked);
    NativeMenuEntry grayed = entry(3, u"&Paste\tCtrl+V");
    grayed.grayed = true;
    menu.insert(2, grayed);
    menu.insert(3, separator());
    NativeMenuEntry recent = entry(4, u"&Recent files");
    recent.subMenu = &sub;
    menu.insert(4, recent);
    NativeMenuEntry bold = entry(5, u"Save && c&lose");
    bold.bold = true;
    menu.insert(5, bold);
    NativeMenuEntry broken = entry(6, u"&Help");
    broken.columnBreak = true;
    menu.insert(6, broken);
    // An icon: a red square with a white centre, shown greyed on a grayed row.
    OPtr<UBitmap> icon = adoptRef(new UBitmap(Point(16, 16), 0));
    {
        UOffscreen device(icon.get());
        device.setBrush(UBrush(UColor(0xFFD02020)));
        device.fillRect(Rect(0, 0, 16, 16));
        device.setBrush(UBrush(UColor(0xFFFFFFFF)));
        // Leaves a red margin of 5 pixels on each side of a 6 by 6 centre, since right and bottom
        // are exclusive.
        device.fillRect(Rect(5, 5, 11, 11));
    }
    NativeMenuEntry withIcon = entry(7, u"&Icon");
    withIcon.icon = icon.get();
    menu.insert(7, withIcon);
    NativeMenuEntry grayedIcon = entry(8, u"Icon, grayed");
    grayedIcon.icon = icon.get();
    grayedIcon.grayed = true;
    menu.insert(8, grayedIcon);
    MenuLayout layout(menu, painter.font(), painter.boldFont());

    // Sized from the layout, so that the picture takes in the whole popup with its borders.
    OPtr<UBitmap> buffer = adoptRef(new UBitmap(layout.size(), 0));
    {
        UOffscreen device(buffer.get());
        // The 4 is the index of "Recent files", the row with the sub menu.
        painter.paint(device, menu, layout, 4);
    }
    ViewTests::expectGoldenPicture(*buffer, std::string(QM_APPLICATION_TEST_DIR) + "/golden", "menu-popup", 60, 40);
}

TEST(XMenuTracker, WithoutADisplayTheHeadlessTrackerStays)
{
    XMenuTracker::install();
    INativeMenuTracker& installed = INativeMenuTracker::installed();
    // Installing must not put an X tracker in place when there is no display; the cast tells by
    // the tracker's real type.
    EXPECT_EQ(dynamic_cast<XMenuTracker*>(&installed), nullptr);
    NativeMenu menu(false);
    menu.insert(0, entry(1, u"One"));
    // The result is 0 and not the entry's id 1: nothing was chosen.
    EXPECT_EQ(installed.trackPopup(menu, Point(10, 10), false), 0);
    XMenuTracker::uninstall();
}
