/*
 * Tests the string list, its translated variant and the window component that wraps a list. Rows
 * go in through the list's own calls, and the tests read back rows, selection, column width,
 * clipboard text and drawn pixels. Context menu and copy commands reach the list as messages, and
 * their return codes are part of what is checked. The component test also counts references,
 * because whether the window outlives its component depends on whether it is shown.
 */
#include "ui/application/lists/UStringList.h"
#include "ui/application/lists/UStringListWithTranslation.h"

#include "ui/application/lists/ColumnViewMaker.h"
#include "ui/application/lists/StringListWindow.h"
#include "ui/application/windows/UDocWindow.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

TEST(StringList, ANewListHasNoRowsNoHeaderAndNoSelection)
{
    ViewTests::SchemeApplication application;
    OPtr<UStringList> list = adoptRef(new UStringList(URect(0, 0, 200, 100), 0, 0));
    EXPECT_EQ(list->getCount(), 0);
    EXPECT_EQ(list->getTitleView(), nullptr);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    // An index past the end gives an empty string, so callers may ask without checking the count
    // first.
    EXPECT_TRUE(list->getStringAt(3).isEmpty());
}

TEST(StringList, TheListAndItsHeaderAndClientAreMadeByClassName)
{
    ViewTests::SchemeApplication application;
    OPtr<CmObject> made = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject("UStringList")));
    ASSERT_NE(made, nullptr);
    // The static_cast below checks nothing at run time, so a wrong class has to stop the test
    // here. With true as second argument base classes count as well.
    ASSERT_TRUE(made->isTypeOf("UMatrixView", true));
    auto& list = static_cast<UStringList&>(*made);
    // The range is already 0 to 1 while the list has no rows.
    EXPECT_EQ(list.getSelectionValue().getMin(), 0);
    EXPECT_EQ(list.getSelectionValue().getMax(), 1);
    list.addString(u"a");
    list.addString(u"b");
    EXPECT_EQ(list.getRowCount(), 2);
    // Each row ends with a line break, the last one too.
    EXPECT_EQ(list.getAllText(), u"a\nb\n");
    list.select(1);
    EXPECT_EQ(list.getSelectedIndex(), 1);

    for (const char8* name : { "UColumnView", "UMatrixClient" }) {
        OPtr<CmObject> view = adoptRef(CmObject::takeOver(ClassFactory::instance()->createObject(name)));
        ASSERT_NE(view, nullptr) << name;
        EXPECT_TRUE(view->isTypeOf(name, false));
        EXPECT_TRUE(view->isTypeOf("UView", true));
    }
}

// Counts the changes its senders tell it of.
class StringListSelectionWatcher : public CmObject {
public:
    // Only message 1 counts, so other notifications do not disturb the expected number.
    void notify(CmObject*, int32 message) override { changes += message == 1 ? 1 : 0; }
    int32 changes = 0;
};

TEST(StringList, TheSelectionValueFollowsSelectAndRemoval)
{
    ViewTests::SchemeApplication application;
    OPtr<UStringList> list = adoptRef(new UStringList(URect(0, 0, 200, 100), UMatrixView::kSelect, 0));
    OPtr<StringListSelectionWatcher> watcher = adoptRef(new StringListSelectionWatcher);
    list->setSelectionTarget(watcher.get());
    for (const char16* text : { u"a", u"b", u"c" })
        list->addString(text);
    // The rows are now first, a, b, c, which makes index 2 the row b.
    list->insertString(0, u"first");
    EXPECT_EQ(std::u16string(list->getStringAt(0).wideText()), u"first");
    EXPECT_EQ(list->getRowCount(), 4);
    list->select(2);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    // The value is already 2 from select. The two calls together must reach the watcher exactly
    // once.
    list->getSelectionValue().setValueNotify(2, true);
    EXPECT_EQ(watcher->changes, 1);
    // Row 3 lies below the selected row, so the selection keeps its index.
    list->removeString(3);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    // This is the selected row itself. The selection is cleared and does not pass to a neighbour,
    // and the rows first and a remain.
    list->removeString(2);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getCount(), 2);
    // Selects again so that removeAll has a selection to clear.
    list->select(1);
    list->removeAll();
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getRowCount(), 0);
    // The watcher is declared after the list and so is let go before it. Without this the list
    // would still have it as target at that moment.
    list->setSelectionTarget(nullptr);
}

TEST(StringList, AddedTextsWidenTheColumnWithAHorizontalBar)
{
    ViewTests::SchemeApplication application;
    ColumnViewMaker maker;
    // The header maker is a global setting and maker is a local, so it is set only while the list
    // is built and taken back at once.
    setColumnHeaderMaker(&maker);
    OPtr<UStringList> list = adoptRef(new UStringList(URect(0, 0, 200, 100), UScrollView::kHScroll, 0, u"Name"));
    setColumnHeaderMaker(nullptr);
    ASSERT_NE(list->getTitleView(), nullptr);
    UColumnList* columns = list->getColumnList();
    // The starting width is the yardstick: a text that fits must leave it alone, and only one that
    // is too wide may raise it.
    int32 before = columns->getTotalWidth();
    list->addString(u"i");
    EXPECT_EQ(columns->getTotalWidth(), before);
    list->addString(u"a text far wider than the hundred pixels of the column");
    EXPECT_GT(columns->getTotalWidth(), before);
}

TEST(StringList, CopyToClipboardTakesEveryRowAndTheSeparatorAsText)
{
    ViewTests::SchemeApplication application;
    OPtr<UStringList> list
        = adoptRef(new UStringList(URect(0, 0, 200, 100), 0, UStringList::kCopyToClipboard));
    OPtr<UMenu> menu = adoptRef(new UMenu);
    FMessage build("ContextMenu");
    build.setObject("Menu", menu.get(), false);
    // The list is still empty here, so the copy item does not depend on there being rows. The code
    // 2 answers the menu request, while a carried out command answers 1.
    EXPECT_EQ(list->handleMessage(build), 2);
    ASSERT_EQ(menu->countItems(), 1);
    EXPECT_EQ(menu->getItem(0)->getTag(), UStringList::kCopyTag);

    list->addString(u"a");
    list->addString(u"b");
    FMessage copy("MenuSelect");
    copy.setInt("Tag", UStringList::kCopyTag);
    EXPECT_EQ(list->handleMessage(copy), 1);
    EXPECT_EQ(TextClipboard::getText(), u"a\nb\n");
    // This text is drawn as a line and not as letters, but the clipboard gets it as written.
    list->addString(u"~-~");
    EXPECT_EQ(list->handleMessage(copy), 1);
    EXPECT_EQ(TextClipboard::getText(), u"a\nb\n~-~\n");
}

TEST(StringList, TheSeparatorTextDrawsALine)
{
    ViewTests::SchemeApplication application;
    OPtr<UStringList> list = adoptRef(new UStringList(URect(0, 0, 100, 100), 0, 0));
    list->addString(u"~-~");
    // Both colours that could be used for the line are red and the background is white, so the
    // pixel checks need not know which of the two draws it.
    list->getDefinition()->setColor(UMatrixDef::kForeColor, UColor(0xFFFF, 0, 0, 0xFFFF));
    list->getDefinition()->setColor(UMatrixDef::kSortedTextColor, UColor(0xFFFF, 0, 0, 0xFFFF));
    list->getDefinition()->setColor(UMatrixDef::kBackColor, UColor(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF));
    UMatrixClient* client = list->getMatrixClient();
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(client->getWidth(), client->getHeight()), 0));
    {
        // The block ends the offscreen before the pixels are read below, so drawing is over by the
        // time the bitmap is locked.
        UOffscreen offscreen(bitmap.get(), client);
        client->draw(URect(0, 0, client->getWidth(), client->getHeight()));
    }
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
    int32 middle = list->getRowHeight() / 2;
    // The byte offset is 70 * 4, as each pixel takes four bytes. The mask drops alpha, so full red
    // reads as 0xFF0000.
    EXPECT_EQ(access.argb(access.row(middle) + 70 * 4) & 0xFFFFFF, 0xFF0000u);
    // Three pixel rows lower there must be no red, which tells a thin line from a filled row.
    EXPECT_NE(access.argb(access.row(middle + 3) + 70 * 4) & 0xFFFFFF, 0xFF0000u);
}

// A missing string becomes a visible text, so a null row fails a comparison with readable output
// and is never dereferenced.
std::u16string stringListText(const String* text)
{
    return text ? std::u16string(text->wideText()) : u"<none>";
}

TEST(StringList, TranslatedRowsSortByTheirTranslationAndKeepTheirKeys)
{
    ViewTests::SchemeApplication application;
    TranslationTable local;
    // The list is handed no table, so the entries go into the one that instance() returns.
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    table->setEnabled(true);
    table->setBuiltInOnly(false);
    table->addLanguage("de", u"Deutsch");
    table->setLanguageCode("de");
    // The two translations reverse the order: Apple comes before Banana, but Zitrone comes after
    // Ananas. A list sorted by its keys would fail.
    table->addTranslation(u"Apple", "de", u"Zitrone");
    table->addTranslation(u"Banana", "de", u"Ananas");

    OPtr<UStringListWithTranslation> list
        = adoptRef(new UStringListWithTranslation(URect(0, 0, 200, 100), 0, u"Name"));
    // With true the text is its own key and its translation is shown. With false, as for Middle,
    // the text is shown as it is and the last argument is the key.
    list->addTranslatedString(u"Apple", true, nullptr);
    list->addTranslatedString(u"Banana", true, nullptr);
    list->addTranslatedString(u"Middle", false, u"key");
    EXPECT_EQ(list->getRowCount(), 3);
    struct Row {
        const char16* shown;
        const char16* key;
    };
    auto expectRows = [](UStringListWithTranslation& rows, std::initializer_list<Row> expected) {
        int32 row = 0;
        for (const Row& want : expected) {
            EXPECT_EQ(stringListText(rows.getStringOf(row, true)), want.shown) << row;
            EXPECT_EQ(stringListText(rows.getStringOf(row, false)), want.key) << row;
            ++row;
        }
        // The row after the last expected one must have neither text nor key, so surplus rows fail
        // as well.
        EXPECT_EQ(rows.getStringOf(row, true), nullptr);
        EXPECT_EQ(rows.getStringOf(row, false), nullptr);
    };
    expectRows(*list, { { u"Ananas", u"Banana" }, { u"Middle", u"key" }, { u"Zitrone", u"Apple" } });

    // A row added after a removal still finds its own key.
    list->removeString(0);
    // Cherry sorts before Middle and takes row 0, the place Ananas had. A key still tied to that
    // place would come back as Banana.
    list->addTranslatedString(u"Cherry", false, u"other");
    expectRows(*list, { { u"Cherry", u"other" }, { u"Middle", u"key" }, { u"Zitrone", u"Apple" } });

    OPtr<UStringListWithTranslation> copy = adoptRef(static_cast<UStringListWithTranslation*>(list->clone()));
    expectRows(*copy, { { u"Cherry", u"other" }, { u"Middle", u"key" }, { u"Zitrone", u"Apple" } });

    list->select(1);
    // Clears the keys along with the rows: the row added next must bring its own key and not one
    // left at index 0.
    list->removeAll();
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getRowCount(), 0);
    list->addTranslatedString(u"Banana", true, nullptr);
    expectRows(*list, { { u"Ananas", u"Banana" } });
}

TEST(StringList, TheWindowComponentAnswersUnexpectedUntilOpened)
{
    ViewTests::SchemeApplication application;
    // The object has two references from here on, one in made and one from queryInterface, which
    // adds its own. Both must be dropped before the component goes away.
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(IStringListWindow::iid));
    ASSERT_NE(made, nullptr);
    IStringListWindow* face = nullptr;
    ASSERT_EQ(made->queryInterface(IStringListWindow::iid, reinterpret_cast<void**>(&face)), kResultOk);
    OPtr<IStringListWindow> component = adoptRef(face);
    auto* object = static_cast<StringListWindow*>(face);
    EXPECT_EQ(component->show(true), kResultUnexpected);
    EXPECT_EQ(component->addString(u"a"), kResultUnexpected);
    EXPECT_EQ(component->clear(), kResultUnexpected);
    EXPECT_EQ(component->getCount(), 0);

    EXPECT_EQ(component->open(u"Texts"), kResultOk);
    IPtr<UDocWindow> window = object->getWindow();
    UStringList* list = object->getList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(list->getParent(), window.get());
    EXPECT_EQ(std::u16string(window->getName().wideText()), u"Texts");
    // A second open is refused without an error code and keeps the window and list of the first.
    EXPECT_EQ(component->open(u"Again"), kResultFalse);
    EXPECT_EQ(object->getWindow(), window.get());
    EXPECT_EQ(object->getList(), list);

    EXPECT_EQ(component->addString(u"a"), kResultOk);
    EXPECT_EQ(component->addString(u"b"), kResultOk);
    EXPECT_EQ(component->getCount(), 2);
    EXPECT_EQ(component->clear(), kResultOk);
    EXPECT_EQ(component->getCount(), 0);
    EXPECT_EQ(component->show(false), kResultOk);
    EXPECT_FALSE(window->isShown());
    made = nullptr;
    component = nullptr;
    // release returns the count that is left, so this pair reads it without changing it. One means
    // that only the test's own pointer still holds the window.
    window->addRef();
    EXPECT_EQ(window->release(), 1u) << "a hidden window is closed with the component";

    // This one is opened and never hidden, so one reference besides the test's must survive the
    // component.
    OPtr<StringListWindow> shown = adoptRef(new StringListWindow);
    shown->open(u"Shown");
    window = shown->getWindow();
    shown = nullptr;
    window->addRef();
    EXPECT_EQ(window->release(), 2u) << "a shown window stays open";
    // The component is gone, so the test has to close the window itself.
    window->closeNow();
}

} // namespace
} // namespace Quillmark
