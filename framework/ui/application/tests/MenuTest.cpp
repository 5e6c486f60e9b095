/*
 * Tests menus and menu items below the level of the bar: titles, mnemonics, lookups, clones, the
 * enabling pass, popups and the interfaces through which outside code uses them. Most tests build
 * a small menu tree, run one operation and compare the titles, tags or flags that result. Where a
 * platform menu takes part, a recording object must be alive first: it logs the platform calls,
 * and its script plays the user by answering which item a popup returns. Choices and enabling
 * questions end at a test target, which counts the first and answers the second as told. State
 * shared by the process, such as the language index and the command manager's entries, is put back
 * at the end of a test.
 */
#include "ui/application/menus/UMenu.h"

#include "base/core/object/ClassFactory.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/FLanguage.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/menus/IMenuEntryTarget.h"
#include "ui/application/menus/IMenuItemFilter.h"
#include "ui/application/menus/ModuleMenus.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/native/IPopupMenuObserver.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/graphics/types/UPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::MenuTest;

namespace {

// A target that answers "MenuCanSelect" as told and counts "MenuSelect" by tag.
class TestTarget : public CmObject {
public:
    // The configured answer is used for "MenuCanSelect" only. A choice is noted and answered with
    // 1, as is an unknown message.
    int32 handleMessage(FMessage& message) override
    {
        int32 tag = int32(message.getInt(UCommandMenuItem::kTagAttribute));
        if (message.name() == GCommand::kMenuCanSelect)
            return canSelectAnswer;
        if (message.name() == GCommand::kMenuSelect)
            selected.push_back(tag);
        return 1;
    }
    int32 canSelectAnswer = 1;
    std::vector<int32> selected;
};

// Leaves out hidden items and writes a separator as "-", so that an expected list shows the menu
// as a user would see it.
std::vector<std::string> visibleTitles(const UMenu& menu)
{
    std::vector<std::string> titles;
    for (CmObject* object : menu.getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        if (!item->isHidden())
            titles.push_back(item->isSeparator() ? "-" : item->getTitle().narrowText());
    }
    return titles;
}

// Unlike visibleTitles, this lists hidden items too, and covers only the menu's own level.
std::vector<std::string> titles(const UMenu& menu)
{
    std::vector<std::string> all;
    for (CmObject* object : menu.getItemList())
        all.push_back(static_cast<UMenuItem*>(object)->getTitle().narrowText());
    return all;
}

} // namespace

// A title of exactly 100 characters is kept. One more, and it is cut to 96 characters plus three
// dots, which gives the length of 99.
TEST(MenuItem, TitlesAreCutAfterAHundredCharactersAndNewItemsStartEnabledUnlessFixed)
{
    UCommandMenuItem item(u"x");
    String hundred;
    hundred.assign(char16(u'a'), 100);
    item.setTitle(hundred.wideText());
    EXPECT_EQ(item.getTitle().length(), 100);
    String longer;
    longer.assign(char16(u'b'), 101);
    item.setTitle(longer.wideText());
    ASSERT_EQ(item.getTitle().length(), 99);
    EXPECT_TRUE(item.getTitle().endsWith(ConstString(u"bbb...")));

    EXPECT_TRUE(UCommandMenuItem(u"plain", 0, nullptr, nullptr, 0).isEnabled());
    // With the state fixed, the flags are taken as given: kEnabled has to be passed along, or the
    // item starts disabled and no enabling pass will turn it on.
    EXPECT_FALSE(UCommandMenuItem(u"fixed", 0, nullptr, nullptr, UMenuItem::kStateFixed).isEnabled());
    EXPECT_TRUE(UCommandMenuItem(u"fixed", 0, nullptr, nullptr, UMenuItem::kStateFixed | UMenuItem::kEnabled).isEnabled());
    UCommandMenuItem other(u"other");
    EXPECT_NE(item.getId(), other.getId());
    // Ids below 100 are not given to items, so a small number can stand for no item in other
    // tests.
    EXPECT_GE(item.getId(), 100);
}

TEST(MenuItem, KeepEnabledRefusesToDisableUnlessTheBarIsDisabled)
{
    UCommandMenuItem item(u"Keep", 1, nullptr, nullptr, UMenuItem::kKeepEnabled);
    item.setEnabled(false);
    EXPECT_TRUE(item.isEnabled());
    // A disabled bar overrides the keep-enabled flag, so the same call that was ignored above now
    // takes effect.
    item.setFlags(UMenuItem::kBarDisabled, true);
    item.setEnabled(false);
    EXPECT_FALSE(item.isEnabled());
}

TEST(Menu, MnemonicsTakeTheFirstUnusedAlphanumericCharacter)
{
    // The rule for mnemonics depends on the language, which is global, so the test sets it and
    // does not rely on what ran before.
    FLanguage::setUILanguageIndex(0);
    OPtr<UMenu> menu = adoptRef(new UMenu(u"File"));
    menu->addCommandItem(u"Save", 1, nullptr);
    menu->addCommandItem(u"Select", 2, nullptr);
    menu->addCommandItem(u"...", 3, nullptr);
    // The S went to Save and the E, though in lower case, to Select. Letters are compared without
    // regard to case, so nothing is left for this entry.
    menu->addCommandItem(u"SE", 4, nullptr);
    UMenuItem* fixed = menu->addCommandItem(u"Zoom", 5, nullptr, nullptr, UMenuItem::kNoMnemonic);
    menu->assignMnemonics();
    EXPECT_EQ(menu->getItem(0)->getMnemonic(), u'S');
    EXPECT_EQ(menu->getItem(1)->getMnemonic(), u'e');
    EXPECT_EQ(menu->getItem(2)->getMnemonic(), 0);
    EXPECT_EQ(menu->getItem(3)->getMnemonic(), 0) << "S and E are both taken";
    EXPECT_EQ(fixed->getMnemonic(), 0);

    // In the double-byte languages the text is the untranslated title, else the name of a
    // target command, and the mnemonic is in upper case.
    FLanguage::setUILanguageIndex(3);
    // The title is translated but the command's name is not. The mnemonic must come from "select",
    // giving S, and not from the A of the shown title.
    OPtr<GCommand> command = adoptRef(new GCommand("Edit", "select", u"Auswahl", UKeyCode(), nullptr));
    OPtr<UMenu> translated = adoptRef(new UMenu(u"Edit"));
    UMenuItem* select = translated->addCommandItem(u"Auswahl", 1, command);
    // Without an untranslated title or a target command there is no text to choose from, so this
    // entry gets none.
    UMenuItem* plain = translated->addCommandItem(u"Andere", 2, nullptr);
    translated->assignMnemonics();
    EXPECT_EQ(select->getMnemonic(), u'S');
    EXPECT_EQ(plain->getMnemonic(), 0);
    FLanguage::setUILanguageIndex(0);
}

TEST(Menu, FlatteningLiftsSubMenuEntriesAndDropsSeparatorsAndDisabledItems)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    menu->addCommandItem(u"A", 1, nullptr);
    menu->addSeparator();
    auto* sub = new UMenu(u"Sub");
    UMenuItem* b = sub->addCommandItem(u"B", 2, nullptr);
    sub->addCommandItem(u"C", 3, nullptr);
    menu->addItem(sub);
    menu->addCommandItem(u"D", 4, nullptr)->setEnabled(false);
    // The id is kept as a number because flattening replaces the items, and the old pointer must
    // not be used afterwards.
    int32 oldB = b->getId();

    menu->flattenSubMenus(0);
    // D was dropped for being disabled, the separator for being one, and Sub itself gave way to
    // its two entries at its own place.
    EXPECT_EQ(titles(*menu), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(menu->getItem(1)->getTag(), 2);
    EXPECT_EQ(menu->getItem(2)->getTag(), 3);
    EXPECT_NE(menu->getItem(1)->getId(), oldB) << "a new item";
    EXPECT_EQ(menu->getItem(1)->getTarget(), nullptr);

    // Depth 1 keeps a sub-menu level but removes one that became empty.
    OPtr<UMenu> nested = adoptRef(new UMenu(u"Top"));
    auto* kept = new UMenu(u"Kept");
    kept->addCommandItem(u"E", 5, nullptr);
    nested->addItem(kept);
    auto* empty = new UMenu(u"Empty");
    // A sub-menu with nothing but a separator counts as empty: the separator is dropped first, and
    // then the menu that held it.
    empty->addSeparator();
    nested->addItem(empty);
    nested->flattenSubMenus(1);
    EXPECT_EQ(titles(*nested), (std::vector<std::string> { "Kept" }));
}

// Tidying hides items and does not delete them, so a later pass can show them again when the
// entries around them change.
TEST(Menu, TidyHidesRedundantSeparatorsAndEmptySubMenusAndBringsThemBack)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    menu->addSeparator();
    menu->addCommandItem(u"A", 1, nullptr);
    menu->addSeparator();
    menu->addSeparator();
    menu->addCommandItem(u"B", 2, nullptr);
    menu->addSeparator();
    auto* sub = new UMenu(u"Sub");
    UMenuItem* inner = sub->addCommandItem(u"Inner", 3, nullptr);
    menu->addItem(sub);
    // Its only entry is hidden, which makes the sub-menu empty for the user though it still holds
    // an item.
    inner->setHidden(true);

    menu->tidy();
    // The first separator has nothing above it, the second of the pair repeats the first, and the
    // last has nothing visible below it because Sub is hidden.
    EXPECT_EQ(visibleTitles(*menu), (std::vector<std::string> { "A", "-", "B" }));
    EXPECT_TRUE(sub->isHidden());

    inner->setHidden(false);
    menu->tidy();
    EXPECT_FALSE(sub->isHidden());
    // Now that Sub is shown again, the separator between B and it has a purpose and returns with
    // it.
    EXPECT_EQ(visibleTitles(*menu), (std::vector<std::string> { "A", "-", "B", "-", "Sub" }));

    UMenuItem* pinned = menu->insertItem(UCommandMenuItem::newSeparator(), 0);
    pinned->setFlags(UMenuItem::kNeverHidden, true);
    menu->tidy();
    EXPECT_FALSE(pinned->isHidden()) << "never-hidden items are left alone";
}

// Two entries share tag 7, one in the sub-menu and one further down in the menu itself, to fix
// which of them a lookup by tag finds.
TEST(Menu, LookupsByTagIdAndFlatPosition)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    auto* sub = new UMenu(u"Sub");
    UMenuItem* inner = sub->addCommandItem(u"Inner", 7, nullptr);
    sub->addCommandItem(u"Other", 8, nullptr);
    menu->addItem(sub);
    menu->addSeparator();
    UMenuItem* own = menu->addCommandItem(u"Own", 7, nullptr);
    menu->addCommandItem(u"Last", 9, nullptr);

    EXPECT_EQ(menu->findItemByTag(7), own) << "own entries before sub-menus";
    EXPECT_EQ(menu->findItemByTag(8)->getTitle(), "Other");
    EXPECT_EQ(menu->findItemByTag(0), nullptr) << "separators never match";
    EXPECT_EQ(menu->findItemById(inner->getId()), inner);
    EXPECT_EQ(menu->findItemByName(ConstString(u"nothing")), nullptr);
    EXPECT_EQ(menu->findItemByTitle(ConstString(u"Last"))->getTag(), 9);

    // Flat positions count the entries of sub-menus in place, but not the sub-menus: Inner 0,
    // Other 1, the separator 2, Own 3, Last 4.
    ASSERT_EQ(menu->countItemsFlat(), 5);
    for (int32 i = 0; i < menu->countItemsFlat(); ++i) {
        UMenuItem* item = menu->getItemFlat(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getSubMenu(), nullptr);
        // getItemFlat and getFlatIndex must undo each other at each position, or a popup would
        // report another entry than the one chosen.
        EXPECT_EQ(menu->getFlatIndex(item), i);
    }
    EXPECT_EQ(menu->getItemFlat(5), nullptr);
    EXPECT_EQ(menu->getFlatIndex(sub), -1);
    // Here the sub-menu counts as well, which gives 5 + 1.
    EXPECT_EQ(menu->countAllEntries(), 6);

    TArray<int32> path;
    // The path holds one index for each level: Sub is item 0 of the menu, and Other is item 1 of
    // Sub.
    ASSERT_TRUE(menu->findPathByTag(8, path));
    ASSERT_EQ(path.count(), 2);
    EXPECT_EQ(path.at(0), 0);
    EXPECT_EQ(path.at(1), 1);
}

TEST(Menu, ClonesHoldTheirOwnItemsIdsAndTargets)
{
    OPtr<TestTarget> target = adoptRef(new TestTarget);
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    auto* sub = new UMenu(u"Sub");
    sub->addCommandItem(u"Inner", 1, nullptr);
    menu->addItem(sub);
    UMenuItem* owning = menu->addCommandItem(u"Owning", 2, nullptr);
    // The second argument hands the target over to the item, so the item and not the test is in
    // charge of its life.
    owning->setTarget(target->clone(), true);

    OPtr<UMenu> copy = adoptRef(static_cast<UMenu*>(menu->clone()));
    ASSERT_EQ(copy->countAllEntries(), menu->countAllEntries());
    EXPECT_NE(copy->getId(), menu->getId());
    EXPECT_NE(copy->getItem(0), sub);
    // The parent must be the copy. A link to the original would dangle as soon as that menu is
    // released.
    EXPECT_EQ(copy->getItem(0)->getParentMenu(), copy.get());
    EXPECT_EQ(copy->findItemByTag(1)->getTitle(), "Inner");
    // Being attached to the platform is not copied; a clone starts without platform items.
    EXPECT_FALSE(copy->getItem(0)->isAttached());
    menu = nullptr; // the copy's entries and the target it shares live on
    EXPECT_TRUE(copy->findItemByTag(2)->select());
}

TEST(Menu, PathsNameEveryLevelFromTheTopMenu)
{
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    auto* edit = new UMenu(u"Edit");
    UMenuItem* copy = edit->addCommandItem(u"Copy", 1, nullptr);
    bar->addMenu(edit);
    String path;
    // The answer tells whether the path is complete up to a bar. Without one the call answers
    // false but still fills in the part it knows, as the popup below shows.
    EXPECT_TRUE(copy->getPath(path));
    EXPECT_EQ(path, "/MainMenu/Edit/Copy");
    EXPECT_EQ(edit->getName(), "Edit") << "the computed name is kept";

    OPtr<UMenu> popup = adoptRef(new UMenu(u"Edit"));
    UMenuItem* paste = popup->addCommandItem(u"Paste", 2, nullptr);
    EXPECT_FALSE(paste->getPath(path));
    EXPECT_EQ(path, "Edit/Paste");
}

// The answer of the target has three outcomes: 1 enables, 0 and -1 disable, and 100 leaves the
// entry as it was. That is why the case table gives 100 with both starting states.
TEST(Menu, TheEnablingPassAsksTheTargetsUnlessTheStateIsFixed)
{
    OPtr<TestTarget> target = adoptRef(new TestTarget);
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    UMenuItem* asked = menu->addCommandItem(u"Asked", 1, target);
    UMenuItem* noTarget = menu->addCommandItem(u"NoTarget", 2, nullptr);
    UMenuItem* fixed = menu->addCommandItem(u"Fixed", 3, target, nullptr, UMenuItem::kStateFixed);
    auto* sub = new UMenu(u"Sub");
    menu->addItem(sub);

    struct Case {
        int32 answer;
        bool wasEnabled;
        bool enabled;
    };
    const Case cases[] = { { 1, false, true }, { 0, true, false }, { -1, true, false }, { 100, true, true },
        { 100, false, false } };
    for (const Case& test : cases) {
        target->canSelectAnswer = test.answer;
        // The state is set before each pass; otherwise an answer of 100 would only carry over the
        // result of the previous case.
        asked->setEnabled(test.wasEnabled);
        // The call does more than answer: it runs the pass over the menu's entries, and the checks
        // that follow read the states it leaves.
        EXPECT_TRUE(menu->canSelect());
        EXPECT_EQ(asked->isEnabled(), test.enabled) << test.answer;
        EXPECT_FALSE(noTarget->isEnabled());
        EXPECT_FALSE(fixed->isEnabled()) << "state fixed: never asked";
    }
    EXPECT_FALSE(sub->isEnabled()) << "an empty sub-menu disables itself";

    menu->setFlags(UMenuItem::kBarDisabled, true);
    // The target would now say yes, so an entry that is still disabled afterwards shows that it
    // was not updated.
    target->canSelectAnswer = 1;
    asked->setEnabled(false);
    EXPECT_FALSE(menu->canSelect());
    EXPECT_FALSE(asked->isEnabled()) << "a menu of a disabled bar changes nothing";
}

// One menu goes through all ways a popup can end. The calls share one target, so the list of
// selected tags grows from step to step.
TEST(Menu, PopupAnswersTheFlatIndexAndSelectsTheChoice)
{
    Recording recording;
    OPtr<TestTarget> target = adoptRef(new TestTarget);
    OPtr<UMenu> empty = adoptRef(new UMenu(u"Empty"));
    EXPECT_EQ(empty->popup(UPoint(1, 2)), -1);
    EXPECT_EQ(recording.script().made, 0) << "an empty menu opens nothing";

    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    menu->addCommandItem(u"A", 1, target);
    auto* sub = new UMenu(u"Sub");
    sub->addCommandItem(u"B", 2, target);
    UMenuItem* c = sub->addCommandItem(u"C", 3, target);
    menu->addItem(sub);

    // Stands in for the user, who picks C out of the sub-menu.
    recording.script().popupAnswer = [c](UMenu&) { return c; };
    int32 tag = 0;
    // The result is a flat index: A is 0, B is 1, C is 2. The tag parameter receives the 3 of C,
    // and the last argument asks for the entry with tag 3 to be preselected.
    EXPECT_EQ(menu->popup(UPoint(1, 2), -1, &tag, 3), 2);
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(target->selected, (std::vector<int32> { 3 }));
    EXPECT_FALSE(menu->hasPlatformMenu()) << "attached for the popup only";
    EXPECT_EQ(recording.script().alive, 0);
    auto& log = recording.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "default C 1"), log.end());
    // To show a default inside a sub-menu, the way there is marked too: C is at 1 in Sub, and Sub
    // is at 1 in the menu.
    EXPECT_NE(std::find(log.begin(), log.end(), "default Sub 1"), log.end());

    // A preselected position is checked.
    EXPECT_EQ(menu->popup(UPoint(1, 2), 0), 2);
    EXPECT_TRUE(menu->getItem(0)->isChecked());

    // The item out-parameter takes the choice instead of selecting it.
    UMenuItem* chosen = nullptr;
    EXPECT_EQ(menu->popup(UPoint(1, 2), -1, nullptr, UMenu::kNoPreselectTag, &chosen), 2);
    EXPECT_EQ(chosen, c);
    // One 3 came from the first popup and one from the popup with the preselected position. The
    // call that hands the choice out must not add a third.
    EXPECT_EQ(target->selected.size(), 2U);

    // Dismissed: -1, the out-parameters untouched; no default entry without a preselect tag.
    recording.script().popupAnswer = nullptr;
    log.clear();
    tag = 77;
    EXPECT_EQ(menu->popup(UPoint(1, 2), -1, &tag), -1);
    EXPECT_EQ(tag, 77);
    // rfind with position 0 only matches at the start of the line, so this is a test for the
    // prefix "default".
    for (const std::string& line : log)
        EXPECT_NE(line.rfind("default", 0), 0U) << line;

    // A popup observer hears of the menu before and after it is tracked.
    struct Observer final : IPopupMenuObserver {
        void popupOpening(UMenu* menu) override { seen.push_back("opening " + std::string(menu->getTitle().narrowText())); }
        void popupClosed(UMenu* menu) override { seen.push_back("closed " + std::string(menu->getTitle().narrowText())); }
        std::vector<std::string> seen;
    } observer;
    // The registration is global and the observer is a local, so it has to be removed again before
    // this scope ends.
    IPopupMenuObserver::install(&observer);
    // The script has no answer, so this popup is dismissed; the observer must hear of the closing
    // all the same.
    menu->popup(UPoint(1, 2));
    IPopupMenuObserver::install(nullptr);
    EXPECT_EQ(observer.seen, (std::vector<std::string> { "opening Top", "closed Top" }));

    // The popup interface: 0 after a choice that already got "MenuSelect", 1 on dismissal.
    IMenuPopup* popup = nullptr;
    // The interface comes with a reference of its own, which the release at the end gives back.
    ASSERT_EQ(menu->queryInterface(IMenuPopup::iid, reinterpret_cast<void**>(&popup)), kResultOk);
    EXPECT_EQ(popup->popup(5, 5, -1, nullptr, UMenu::kNoPreselectTag), 1);
    recording.script().popupAnswer = [](UMenu& shown) { return shown.getItem(0); };
    EXPECT_EQ(popup->popup(5, 5, -1, nullptr, UMenu::kNoPreselectTag), 0);
    // The two entries with 3 are from before. The dismissed call adds nothing, and the last one
    // chose A, whose tag is 1.
    EXPECT_EQ(target->selected, (std::vector<int32> { 3, 3, 1 }));
    popup->release();
}

TEST(Menu, AttachedItemsPushTheirChangesToThePlatformMenu)
{
    Recording recording;
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    UMenuItem* a = menu->addCommandItem(u"A", 1, nullptr);
    UMenuItem* hidden = menu->addCommandItem(u"H", 2, nullptr, nullptr, UMenuItem::kHidden);
    UMenuItem* b = menu->addCommandItem(u"B", 3, nullptr);
    menu->attach();
    // Platform positions count only what is shown: H is skipped, so B, item 2 of the menu, goes in
    // at 1.
    EXPECT_EQ(recording.log(), (std::vector<std::string> { "insert A 0", "insert B 1", "filled" }));
    EXPECT_TRUE(a->isAttached());
    EXPECT_FALSE(hidden->isAttached());

    recording.log().clear();
    a->setTitle(u"A2");
    // Setting the same title again must not reach the platform; only one update line is expected
    // for both calls.
    a->setTitle(u"A2");
    b->setChecked(true);
    b->setEnabled(false);
    hidden->setHidden(false);
    b->setHidden(true);
    // The number in an update line tells what changed, not where: 0 the title, 1 the enabled
    // state, 2 the check mark, 5 the visibility. The platform is offered the hiding of B first,
    // does not take it, and so B is removed.
    EXPECT_EQ(recording.log(), (std::vector<std::string> { "update A2 0", "update B 2", "update B 1", "insert H 1", "update B 5", "remove B" }));
    EXPECT_FALSE(b->isAttached());

    recording.log().clear();
    // With a platform that can hide items itself, the offer is enough: no remove line follows, and
    // the item keeps its place.
    recording.script().takesVisibility = true;
    a->setHidden(true);
    EXPECT_EQ(recording.log(), (std::vector<std::string> { "update A2 5" }));
    EXPECT_TRUE(a->isAttached()) << "the platform took the change";

    menu->detach();
    EXPECT_FALSE(hidden->isAttached());
    EXPECT_EQ(recording.script().alive, 0);
}

// The flags change how empty sub-menus are treated in a copy and whether sub-menus are walked when
// titles are collected; the filter is asked on the lower levels as well.
TEST(Menu, CopiesAndTitleCollectionsFollowTheFilter)
{
    struct NoB final : IMenuItemFilter {
        bool accept(UMenuItem& item) override { return item.getTitle() != "B"; }
    } filter;
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    menu->addCommandItem(u"A", 1, nullptr, nullptr, UMenuItem::kStateFixed | UMenuItem::kEnabled)->setChecked(true);
    menu->addCommandItem(u"B", 2, nullptr);
    auto* sub = new UMenu(u"Sub");
    sub->addCommandItem(u"B", 3, nullptr);
    menu->addItem(sub);

    OPtr<UMenu> copy = menu->copyFiltered(0, UMenu::kDropEmptyOrWalkSubMenus, &filter);
    ASSERT_TRUE(copy);
    EXPECT_EQ(titles(*copy), (std::vector<std::string> { "A" })) << "the empty sub-menu copy is dropped";
    EXPECT_TRUE(copy->getItem(0)->isChecked());
    // B has no target and cannot be selected, so it is left out. The copy of Sub stays, empty as
    // it is, because the flag for dropping it was not given.
    OPtr<UMenu> selectable = menu->copyFiltered(0, UMenu::kOnlySelectable, nullptr);
    EXPECT_EQ(titles(*selectable), (std::vector<std::string> { "A", "Sub" }));

    CmArray list;
    // The collected strings are made for the list, which has to own them to free them at the end.
    list.setOwnership(CmContainer::kOwned);
    EXPECT_TRUE(menu->collectTitles(list, UMenu::kDropEmptyOrWalkSubMenus, nullptr));
    std::vector<std::string> collected;
    for (CmObject* object : list)
        collected.push_back(static_cast<CmString*>(object)->narrowText());
    // The entries of a sub-menu come before its own title: the second B is the one inside Sub.
    EXPECT_EQ(collected, (std::vector<std::string> { "A", "B", "B", "Sub" }));
}

namespace {

// An outside target: canSelect answers as told, onSelect counts.
class OutsideTarget : public FObject, public IMenuEntryTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The target interface is tried first and the rest is left to the base, so the object can be
    // asked for either side.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IMenuEntryTarget>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult onSelect(IMenuEntry* entry) override
    {
        selectedTags.push_back(entry->getTag());
        return kResultOk;
    }
    // The answer is a result code and not a bool: kResultOk enables, and kNotImplemented leaves
    // the entry's state alone.
    tresult canSelect(IMenuEntry*) override { return answer; }
    tresult answer = kResultOk;
    std::vector<int32> selectedTags;
};

} // namespace

TEST(MenuInterfaces, EntriesContainersAndOutsideTargets)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Top"));
    IMenuContainer* container = menu->asContainer();
    for (const char16* title : { u"A", u"B", u"C" })
        menu->addCommandItem(title, 0, nullptr);
    // A null entry is not an error when adding: it asks for a separator at the given position.
    // Removing null is refused.
    EXPECT_EQ(container->addItem(nullptr, 2), kResultOk);
    ASSERT_EQ(container->countItems(), 4);
    EXPECT_EQ(container->getItem(2)->getKind(), IMenuEntry::kSeparatorEntry);
    EXPECT_EQ(container->removeItem(nullptr), kInvalidArgument);

    IMenuEntry* entry = container->getItem(0);
    // The tag is set so that the copy of this entry can be found further down; all entries were
    // made with tag 0.
    entry->setTag(5);
    EXPECT_EQ(entry->setState(IMenuEntry::kStateEnabled | IMenuEntry::kStateChecked), kResultOk);
    EXPECT_EQ(entry->getState(), IMenuEntry::kStateEnabled | IMenuEntry::kStateChecked);
    EXPECT_EQ(entry->getParentMenu(), container);

    OPtr<OutsideTarget> outside = adoptRef(new OutsideTarget);
    // The item does not hold the outside object as its own target but something that stands
    // between them. The interface still answers the outside object itself.
    entry->setTarget(outside);
    EXPECT_EQ(entry->getTarget(), outside.get());
    UMenuItem* item = menu->getItem(0);
    struct Case {
        tresult answer;
        bool wasEnabled;
        bool enabled;
    };
    for (Case test : { Case { kResultOk, false, true }, Case { kNotImplemented, true, true },
             Case { kNotImplemented, false, false }, Case { kResultFalse, true, false } }) {
        outside->answer = test.answer;
        item->setEnabled(test.wasEnabled);
        // The item's answer is only a proposal, so it is written back here as the enabling pass of
        // a menu would do. With kNotImplemented it equals the current state.
        item->setEnabled(item->canSelect());
        EXPECT_EQ(item->isEnabled(), test.enabled) << test.answer;
    }
    EXPECT_TRUE(item->select());
    EXPECT_EQ(outside->selectedTags, (std::vector<int32> { 5 }));
    // A copy holds a target of its own, and an entry that already has a menu is refused.
    OPtr<UMenu> copy = menu->copyFiltered(0, 0, nullptr);
    UMenuItem* copied = copy->findItemByTag(5);
    ASSERT_NE(copied, nullptr);
    // The two items have different target objects, and the copy owns its one, so neither item
    // depends on the other's life. Both lead to the same outside target.
    EXPECT_NE(copied->getTarget(), item->getTarget());
    EXPECT_TRUE(copied->hasFlags(UMenuItem::kOwnsTarget));
    EXPECT_EQ(copied->asEntry()->getTarget(), outside.get());
    EXPECT_EQ(copy->asContainer()->addItem(entry, 0), kInvalidArgument);
    entry->setTarget(nullptr);
    EXPECT_EQ(entry->getTarget(), nullptr);
    EXPECT_FALSE(item->canSelect()) << "no target";

    EXPECT_EQ(container->getFlatIndex(entry), 0);
    EXPECT_EQ(container->removeItem(entry), kResultOk);
    EXPECT_EQ(container->countItems(), 3);
}

// The factory makes a fresh object for an entry or a menu, but a bar has to exist already: it is
// answered by a controller, and none is alive here.
TEST(MenuInterfaces, TheClassRegistryMakesEntriesMenusAndAnswersNoBarWithoutController)
{
    ClassFactory* factory = ClassFactory::instance();
    FUnknown* made = factory->createObject(IMenuEntry::iid);
    ASSERT_NE(made, nullptr);
    auto* entry = static_cast<IMenuEntry*>(made);
    EXPECT_EQ(entry->getState(), IMenuEntry::kStateEnabled);
    EXPECT_EQ(entry->getKind(), IMenuEntry::kPlainEntry);
    // The factory's object comes with a reference that belongs to the caller.
    entry->release();

    FUnknown* menu = factory->createObject(IMenuContainer::iid);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(static_cast<IMenuContainer*>(menu)->countItems(), 0);
    menu->release();

    EXPECT_EQ(factory->createObject(IMenuBarContainer::iid), nullptr);
}

// A menu entry made for a command copies its title and key, and sends to the command itself. The
// key was registered with a lower-case s and is shown as S; the modifier stays as it was.
TEST(Menu, CommandEntriesTakeTheCommandsTitleStateAndFirstKeyInUpperCase)
{
    // The module's manager when one is left from an earlier case, else one of our own.
    std::unique_ptr<GCommandManager> own;
    if (!GCommandManager::instance())
        own = std::make_unique<GCommandManager>();
    GCommandManager& manager = *GCommandManager::instance();
    manager.registerCommand("File", "Save", u"Save", UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    OPtr<UMenu> menu = adoptRef(new UMenu(u"File"));
    UCommandMenuItem* save = menu->addCommand("File", "Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->getTitle(), "Save");
    EXPECT_EQ(save->getTarget(), manager.findCommand("File", "Save"));
    UKeyCode key;
    ASSERT_TRUE(save->getKey(key));
    EXPECT_EQ(key.character, u'S');
    EXPECT_EQ(key.modifiers, UKeyCode::kCtrl);

    // An application command shows only while enabled; the built-in file commands are
    // never hidden.
    EXPECT_TRUE(save->hasFlags(UMenuItem::kNeverHidden));
    GCommand* disabled = manager.registerCommand("Tools", "Close", u"Close", UKeyCode(), nullptr);
    ASSERT_TRUE(disabled->isApplicationCommand());
    disabled->setEnabled(false);
    // The title passed in replaces the command's own, and the entry starts hidden because its
    // application command is disabled.
    EXPECT_TRUE(menu->addCommand("Tools", "Close", u"Shut")->isHidden());
    EXPECT_EQ(menu->findItemByTitle(ConstString(u"Shut"))->getKey(key), false);
    // A command that is not registered gives null and no entry, so callers have to check the
    // result before they use it.
    EXPECT_EQ(menu->addCommand("", "Nothing"), nullptr);
    // The menu goes first, since its entries have the commands as targets and those are removed
    // next.
    menu = nullptr;
    manager.removeCommand("File", "Save");
    manager.removeCommand("Tools", "Close");
}

TEST(ModuleMenus, ComponentMenusListTheCategoryAndModuleMenusTheRecords)
{
    FComponentRegistry registry;
    const FUID classId(1, 2, 3, 4);
    ASSERT_TRUE(registry.registerComponent("Tools", "beta", 1, nullptr, nullptr));
    // Registered after beta and with a class id, to show that the menu sorts by name without
    // regard to case and that the id ends up in the entry.
    ASSERT_TRUE(registry.registerComponent("Tools", "Alpha", 1, nullptr, &classId));
    ASSERT_TRUE(registry.registerComponent("Filters", "Zeta", 1, nullptr, nullptr));
    OPtr<TestTarget> target = adoptRef(new TestTarget);

    OPtr<UMenu> tools = buildComponentMenu(registry, "Tools", target);
    ASSERT_TRUE(tools);
    EXPECT_EQ(titles(*tools), (std::vector<std::string> { "Alpha", "beta" }));
    // The tag is the position in the sorted menu and not the order of registration: beta was
    // registered first but has tag 1.
    EXPECT_EQ(tools->getItem(1)->getTag(), 1);
    EXPECT_EQ(tools->getItem(0)->getTarget(), target.get());
    // Room for 32 characters and the terminating zero.
    char8 expected[33];
    classId.toString(expected);
    EXPECT_EQ(tools->getItem(0)->getName(), expected);
    // A category without components gives no menu at all, not an empty one, so the result has to
    // be checked.
    EXPECT_FALSE(buildComponentMenu(registry, "Nothing", target));

    OPtr<UMenu> modules = createModuleMenu(registry, target);
    ASSERT_TRUE(modules);
    // The menu has one entry for each module the registry counts, whatever the category, and its
    // title is left empty for the caller to set.
    EXPECT_EQ(modules->countItems(), registry.countModules());
    EXPECT_TRUE(modules->getTitle().isEmpty());
}
