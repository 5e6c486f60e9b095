/*
 * Checks the native form of menus with a scripted tracker that is installed for the whole run. The
 * tests build UMenu trees, attach them and read the NativeMenu entries that result, or they set
 * the tracker's answerId and look at what popup() gives back. The tracker and the UI language
 * index are shared by the tests, so a test sets the language or the answer it depends on and
 * compares the redraw counter by difference.
 */
#include "ui/application/native/UPlatformMenu.h"

#include "base/objects/text/FLanguage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/graphics/types/UPoint.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::MenuTest;

namespace {

// Every case of the program sees the scripted tracker, so that the rows per column,
// asked once per process, are 20.
ScriptedMenuTracker& tracker()
{
    // Built on the first call and kept to the end of the program, so the pointer given to
    // install() stays valid for the whole run.
    static ScriptedMenuTracker scripted;
    return scripted;
}

// SetUp() runs before the first test and TearDown() after the last one, so no test here has to
// install the tracker itself.
class TrackerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { INativeMenuTracker::install(&tracker()); }
    void TearDown() override { INativeMenuTracker::install(nullptr); }
};

// The initializer registers the environment before main() runs the tests. GoogleTest takes
// ownership of it, so nothing here deletes it.
const ::testing::Environment* const trackerEnvironment = ::testing::AddGlobalTestEnvironment(new TrackerEnvironment);

// The cast is unchecked and the platform menu is used at once, so the menu must already have one.
// The tests call attach() on the menu, or on the one above it, first.
NativeMenu& nativeOf(UMenu& menu)
{
    return static_cast<UPlatformMenu*>(menu.getPlatformMenu())->getNativeMenu();
}

std::string narrow(const String& text)
{
    return text.narrowText();
}

} // namespace

TEST(PlatformMenu, EntryTextsMarkMnemonicsDoubleAmpersandsAndShowKeys)
{
    String ctrlS;
    // The expected key text comes from the key code itself, so the last case checks the tab and
    // the position of the key, not its spelling.
    UKeyCode(u'S', 0, UKeyCode::kCtrl).toString(ctrlS, true);
    struct Case {
        const char16* title;
        char16 mnemonic;
        int32 language;
        bool noMnemonics;
        bool key;
        std::string expected;
    };
    // An ampersand in the title is doubled, so the two in A&&B become four. Languages 3 and 9
    // append the mnemonic in brackets, even a Z that the title lacks, while language 0 marks the
    // letter in place or, for Z, marks nothing.
    const Case cases[] = {
        { u"Save & Quit", u'Q', 0, false, false, "Save && &Quit" },
        { u"Save & Quit", u'Q', 3, false, false, "Save && Quit(&Q)" },
        { u"Save & Quit", u'Z', 0, false, false, "Save && Quit" },
        { u"Save & Quit", u'Z', 9, false, false, "Save && Quit(&Z)" },
        { u"Save & Quit", u'Q', 0, true, false, "Save && Quit" },
        { u"A&&B", 0, 0, false, false, "A&&&&B" },
        { u"Save", u'S', 0, false, true, std::string("&Save\t") + ctrlS.narrowText() },
    };
    for (const Case& test : cases) {
        FLanguage::setUILanguageIndex(test.language);
        // The flag goes to the menu and not to the item, so the fifth case shows that an item
        // follows the menu it is in.
        OPtr<UMenu> menu = adoptRef(new UMenu(u"Menu", test.noMnemonics ? uint32(UMenuItem::kNoMnemonic) : 0u));
        UMenuItem* item = menu->addCommandItem(test.title, 1, nullptr);
        // Adding an item can already choose a mnemonic, as "&Bold" in the next test shows. Setting
        // it here makes the case independent of that choice, and 0 leaves none.
        item->setMnemonic(test.mnemonic);
        if (test.key)
            item->setKey(UKeyCode(u'S', 0, UKeyCode::kCtrl));
        EXPECT_EQ(narrow(UPlatformMenu::entryText(*item)), test.expected) << test.expected;
    }
    // The index outlives the test, and another value would change the entry texts that later tests
    // expect.
    FLanguage::setUILanguageIndex(0);
}

TEST(PlatformMenu, InsertedEntriesCarryStateColumnsAndSubMenus)
{
    FLanguage::setUILanguageIndex(0);
    OPtr<CmObject> icon = adoptRef(new CmObject);
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Menu"));
    UMenuItem* bold = menu->addCommandItem(u"Bold", 1, nullptr, icon);
    // Checked before attach(), so this state goes through the insertion of the entry, where the
    // item with an icon comes out bold and not checked.
    bold->setChecked(true);
    menu->addCommandItem(u"Gray", 2, nullptr)->setEnabled(false);
    menu->addSeparator();
    auto* sub = new UMenu(u"Sub", 0, icon);
    sub->addCommandItem(u"Inner", 3, nullptr);
    menu->addItem(sub);
    menu->addCommandItem(u"Break", 4, nullptr, nullptr, UMenuItem::kColumnBreak);
    menu->attach();

    // A reference and not a copy: the changes made to the item further down are read through it
    // without another attach().
    const auto& entries = nativeOf(*menu).entries();
    ASSERT_EQ(entries.size(), 5U);
    EXPECT_TRUE(entries[0].bold);
    EXPECT_FALSE(entries[0].checked);
    EXPECT_EQ(entries[0].icon, icon.get());
    EXPECT_EQ(entries[0].text, "&Bold");
    EXPECT_TRUE(entries[1].grayed);
    EXPECT_TRUE(entries[2].separator);
    EXPECT_EQ(entries[3].subMenu, &nativeOf(*sub));
    EXPECT_EQ(entries[3].icon, nullptr) << "a sub-menu never shows its icon";
    EXPECT_TRUE(entries[4].columnBreak);
    EXPECT_FALSE(nativeOf(*menu).isBar());

    // A later state update shows the check mark instead of bold.
    bold->setEnabled(false);
    EXPECT_TRUE(entries[0].checked);
    EXPECT_FALSE(entries[0].bold);
    EXPECT_TRUE(entries[0].grayed);
    // B was chosen from "Bold" and is kept, so the mark moves to the first B of the new title and
    // not to its first letter.
    bold->setTitle(u"A Big One");
    EXPECT_EQ(entries[0].text, "A &Big One") << "the mnemonic B stays";

    // On a menu the flag breaks the entries into columns of 20 rows. With 45 items, entries 20 and
    // 40 start a new column and entry 0 carries no break.
    OPtr<UMenu> columns = adoptRef(new UMenu(u"Columns", UMenuItem::kColumnBreak));
    for (int32 i = 0; i < 45; ++i)
        columns->addCommandItem(u"x", i, nullptr);
    columns->attach();
    const auto& rows = nativeOf(*columns).entries();
    for (int32 i = 0; i < 45; ++i)
        EXPECT_EQ(rows[size_t(i)].columnBreak, i == 20 || i == 40) << i;
}

TEST(PlatformMenu, PopupsAnswerTheChosenItemEvenAmongEqualTags)
{
    // The three command items share one tag, so only the item's id can tell them apart.
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Windows"));
    menu->addCommandItem(u"First", -996, nullptr);
    auto* sub = new UMenu(u"Sub");
    UMenuItem* second = sub->addCommandItem(u"Second", -996, nullptr);
    menu->addItem(sub);
    UMenuItem* third = menu->addCommandItem(u"Third", -996, nullptr);

    // The tracker answers the next popups with this id, which belongs to an item in the sub-menu
    // and not in the menu that is popped up.
    tracker().answerId = second->getId();
    UMenuItem* chosen = nullptr;
    EXPECT_EQ(menu->popup(UPoint(3, 4), -1, nullptr, UMenu::kNoPreselectTag, &chosen), 1);
    EXPECT_EQ(chosen, second);
    EXPECT_NE(tracker().tracked, nullptr);

    // With the right button alone held the popup takes the right button too; the
    // controller is tracking a menu meanwhile.
    {
        // The controller lives only in this block, so the popup after it runs without one.
        UController controller(UApplication::kPlugInMode);
        controller.setMouseState(UPoint(3, 4), 4);
        EXPECT_EQ(menu->popup(UPoint(3, 4), -1, nullptr, UMenu::kNoPreselectTag, &chosen), 1);
        EXPECT_TRUE(tracker().lastRightButton);
        EXPECT_TRUE(tracker().trackingFlagSeen);
        EXPECT_FALSE(controller.isMenuTracking());
    }

    // An id of 0 means that nothing was chosen. The pointer still holds the item of the popup
    // before, so it is cleared first.
    tracker().answerId = 0;
    chosen = nullptr;
    EXPECT_EQ(menu->popup(UPoint(3, 4), -1, nullptr, UMenu::kNoPreselectTag, &chosen), -1);
    EXPECT_EQ(chosen, nullptr);

    // Removing an entry removes that one, not the first with the same tag.
    menu->attach();
    menu->removeItem(third);
    ASSERT_EQ(nativeOf(*menu).entries().size(), 2U);
    EXPECT_EQ(nativeOf(*menu).entries()[0].text, "&First");
    EXPECT_EQ(nativeOf(*menu).entries()[1].subMenu, &nativeOf(*sub));
    menu->detach();
}

TEST(PlatformMenu, BarsHangOnTheirWindowThroughTheTracker)
{
    UPlatformMenu bar(true);
    // Other tests may have raised the counter, so only the difference counts.
    int32 redraws = tracker().redraws;
    EXPECT_TRUE(bar.attachToWindow(nullptr));
    EXPECT_EQ(tracker().bar, &bar.getNativeMenu());
    bar.redraw(nullptr);
    EXPECT_EQ(tracker().redraws, redraws + 1);
    EXPECT_TRUE(bar.detachFromWindow(nullptr));
    EXPECT_EQ(tracker().bar, nullptr);
    EXPECT_TRUE(bar.isNativeHandle(&bar.getNativeMenu()));
    EXPECT_EQ(bar.nativeMenuId(), 0);
    EXPECT_TRUE(bar.getNativeMenu().isBar());
    EXPECT_EQ(UPlatformMenu::rowsPerColumn(), 20);

    // Inside a plug-in the host owns the windows' bars: attaching answers true and does
    // nothing.
    AppTest::ApplicationFixture plugIn(UApplication::kPlugInMode);
    // Taken again because the redraw above raised the counter. The bar was detached before, so a
    // tracker bar that is still null shows that attaching did nothing.
    redraws = tracker().redraws;
    EXPECT_TRUE(bar.attachToWindow(nullptr));
    bar.redraw(nullptr);
    EXPECT_EQ(tracker().bar, nullptr);
    EXPECT_EQ(tracker().redraws, redraws);
}
