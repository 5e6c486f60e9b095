/*
 * Drives a menu bar without a real window system: a recording platform menu writes down each
 * platform call as a line of text, and the tests compare those lines, the target's message counts
 * and the answers of the bar. The first fixture builds a bar with a File and an Edit menu whose
 * entries send to one counting target; the second works with the command manager, whose commands
 * and macros feed the menus. Commands, keys and menu openings enter through the bar itself, a
 * window or a controller, and end as messages at a target or at the focus view. Bars are
 * uninstalled, and taken from their window or controller, before those objects go out of scope.
 */
#include "ui/application/menus/UMenuBar.h"

#include "base/core/object/ClassFactory.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UWindowsMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;
using namespace Quillmark::MenuTest;

namespace {

// Counts "MenuSelect" by tag; answers "MenuCanSelect" with 1.
class SelectCounter : public CmObject {
public:
    // The tag is read from the message and not from the item, so the tests see what the sender put
    // into it.
    int32 handleMessage(FMessage& message) override
    {
        if (message.name() == GCommand::kMenuSelect)
            selected.push_back(int32(message.getInt(UCommandMenuItem::kTagAttribute)));
        if (message.name() == GCommand::kMenuCanSelect)
            ++asked;
        // The answer is 1 for unknown messages too. An enabling pass therefore turns on an entry
        // that has this target, which the tests on opening menus rely on.
        return 1;
    }
    std::vector<int32> selected;
    int32 asked = 0;
};

// A view that takes "MenuSelect" of the edit entries when told.
class FocusView : public UView {
public:
    // Messages other than "MenuSelect" are answered with 0, so only a choice can be taken here.
    int32 handleMessage(FMessage& message) override
    {
        if (!(message.name() == GCommand::kMenuSelect))
            return 0;
        // The tag is noted before the answer is given, so an offer that the view declines is
        // counted as well.
        tags.push_back(int32(message.getInt(UCommandMenuItem::kTagAttribute)));
        return takes ? 1 : 0;
    }
    bool takes = true;
    std::vector<int32> tags;
};

// The cast goes to the concrete type first because a void pointer keeps the bare address: the
// interface part of an object need not start where the object does, and the bar compares handles
// by address.
void* handleOf(IPlatformMenu* platform)
{
    return static_cast<RecordingPlatformMenu*>(platform);
}

// Members are destroyed in reverse order, so the recording outlives the target and the bar. The
// four raw pointers are borrowed: the menus belong to the bar and the items to their menus, and a
// test that removes a menu has to deal with its reference.
struct MenuBarFixture : ::testing::Test {
    Recording recording;
    OPtr<SelectCounter> target = adoptRef(new SelectCounter);
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    UMenu* file = nullptr;
    UMenu* edit = nullptr;
    UMenuItem* open = nullptr;
    UMenuItem* paste = nullptr;

    MenuBarFixture()
    {
        file = new UMenu(u"File");
        open = file->addCommandItem(u"Open", 1, target);
        open->setKey(UKeyCode(u'O', 0, UKeyCode::kCtrl));
        bar->addMenu(file);
        edit = new UMenu(u"Edit");
        paste = edit->addCommandItem(u"Paste", 12, target);
        // This entry stays findable by tag 20 and is still asked in an enabling pass, but it
        // cannot be chosen while hidden.
        edit->addCommandItem(u"Hidden", 20, target, nullptr, UMenuItem::kHidden);
        bar->addMenu(edit);
    }
};

using MenuBar = MenuBarFixture;

} // namespace

// Covers a whole life of the platform bar: built from the shown menus, changed while installed,
// and torn down, followed by a bar that is told to have no platform side.
TEST_F(MenuBar, InstallingBuildsThePlatformBarOfTheShownMenus)
{
    auto* help = new UMenu(u"Help", UMenuItem::kHidden);
    bar->addMenu(help);
    EXPECT_TRUE(bar->install(nullptr));
    EXPECT_TRUE(bar->isInstalled());
    ASSERT_NE(bar->getPlatformBar(), nullptr);
    EXPECT_TRUE(static_cast<RecordingPlatformMenu*>(bar->getPlatformBar())->isBar());
    EXPECT_TRUE(file->isAttached());
    EXPECT_FALSE(help->isAttached());
    auto& log = recording.log();
    // File is at 0, so Edit goes in at 1. Help is hidden and takes no platform position.
    EXPECT_NE(std::find(log.begin(), log.end(), "insert Edit 1"), log.end());
    EXPECT_EQ(log.back(), "redraw");

    // A menu shown later goes in at its place among the attached ones.
    log.clear();
    help->setHidden(false);
    // File and Edit hold 0 and 1, which leaves 2 for Help. The exact list also shows that the
    // other menus are not inserted again.
    EXPECT_EQ(log, (std::vector<std::string> { "filled", "insert Help 2", "redraw" }));

    log.clear();
    auto* view = new UMenu(u"View");
    bar->insertMenuBefore(view, edit);
    // View takes the place of Edit, index 1, both on the platform and in the bar's own list.
    EXPECT_EQ(log, (std::vector<std::string> { "filled", "insert View 1", "redraw" }));
    EXPECT_EQ(bar->getMenu(1), view);

    bar->uninstall();
    EXPECT_FALSE(bar->isInstalled());
    EXPECT_FALSE(file->isAttached());
    // Uninstalling has to free the platform menus of the bar and of its menus; a count above 0
    // would mean that one was left behind.
    EXPECT_EQ(recording.script().alive, 0);

    OPtr<UMenuBar> bare = adoptRef(new UMenuBar(UMenuBar::kNoPlatformBar));
    // Installing succeeds although no platform bar is made, so a true answer here does not promise
    // that getPlatformBar gives a pointer.
    EXPECT_TRUE(bare->install(nullptr));
    EXPECT_EQ(bare->getPlatformBar(), nullptr);
    EXPECT_TRUE(bare->handleKey(UKeyCode(0, UKeyCode::kAltKey, 0))) << "a bare Alt is swallowed";
}

// Of the five calls only the second reaches the target, which is why a single tag 1 is expected at
// the end.
TEST_F(MenuBar, CommandsRunOnlyForVisibleEntriesOfAnInstalledBar)
{
    EXPECT_FALSE(bar->performCommand(0, open->getId())) << "not installed";
    bar->install(nullptr);
    EXPECT_TRUE(bar->performCommand(0, open->getId()));
    EXPECT_FALSE(bar->performCommand(0, edit->findItemByTag(20)->getId())) << "hidden";
    EXPECT_FALSE(bar->performCommand(1, open->getId())) << "another menu's handle";
    // New items get ids from 100 up, as the menu item tests check, so 1 cannot belong to an entry.
    EXPECT_FALSE(bar->performCommand(0, 1)) << "no such id";
    EXPECT_EQ(target->selected, (std::vector<int32> { 1 }));
    bar->uninstall();
}

// Paste has tag 12, which is offered to the view with the key focus before its own target. The bar
// is not handed the controller here; it has to find the focus view by itself.
TEST_F(MenuBar, EditEntriesGoToTheFocusViewFirst)
{
    UController controller(UApplication::kPlugInMode);
    OPtr<FocusView> focus = adoptRef(new FocusView);
    controller.getDesktop()->setKeyFocusView(focus);
    UMenuItem* other = edit->addCommandItem(u"Other", 16, target);
    bar->install(nullptr);

    EXPECT_TRUE(bar->performCommand(0, paste->getId()));
    EXPECT_TRUE(target->selected.empty()) << "the focus view took Paste";
    focus->takes = false;
    // The view now answers 0, so the same choice is noted by the view and then goes on to the
    // target: the view has 12 twice, the target 12 once.
    EXPECT_TRUE(bar->performCommand(0, paste->getId()));
    EXPECT_TRUE(bar->performCommand(0, other->getId()));
    EXPECT_EQ(focus->tags, (std::vector<int32> { 12, 12 })) << "tag 16 is not offered";
    EXPECT_EQ(target->selected, (std::vector<int32> { 12, 16 }));
    // The view is declared after the controller and so is released before it; the desktop lets go
    // of the view first.
    controller.getDesktop()->setKeyFocusView(nullptr);
    bar->uninstall();
}

// The first half runs on a bar that is not installed, since keys need no platform menu. Opening a
// menu does need one, because menus are recognized by their platform handles.
TEST_F(MenuBar, KeysSelectEntriesWhateverTheirStateAndMenusRunTheEnablingPassWhenOpened)
{
    // Disabling the entry serves twice: the key must select it all the same, and the opening of
    // the menu must later turn it on again.
    open->setEnabled(false);
    // A lower-case o finds the entry whose key was set with an upper-case O, so letters match
    // without regard to case.
    EXPECT_TRUE(bar->handleKey(UKeyCode(u'o', 0, UKeyCode::kCtrl)));
    EXPECT_FALSE(bar->handleKey(UKeyCode(u'q', 0, UKeyCode::kCtrl)));
    EXPECT_EQ(target->selected, (std::vector<int32> { 1 }));
    EXPECT_TRUE(UController::offerKeyToMenuBar(bar, UKeyCode(u'O', 0, UKeyCode::kCtrl))) << "through the controller";

    EXPECT_FALSE(bar->onMenuOpen(nullptr, nullptr));
    bar->install(nullptr);
    void* barHandle = handleOf(bar->getPlatformBar());
    // The bar's own handle is not enough; the second handle must name one of its menus.
    EXPECT_FALSE(bar->onMenuOpen(barHandle, nullptr));
    EXPECT_TRUE(bar->onMenuOpen(barHandle, handleOf(file->getPlatformMenu())));
    EXPECT_TRUE(open->isEnabled());
    // File has a single entry, so one pass asks the target once. Edit was not opened and adds
    // nothing.
    EXPECT_EQ(target->asked, 1);
    bar->uninstall();
}

TEST_F(MenuBar, DisablingMarksTheMenusAndTidyingRunsOverEveryMenu)
{
    bar->install(nullptr);
    recording.log().clear();
    bar->setDisabled(true);
    // The repeated call must leave no line in the log; the list below has only one "bar off".
    bar->setDisabled(true);
    EXPECT_TRUE(file->getFlags() & UMenuItem::kBarDisabled);
    EXPECT_FALSE(file->canSelect());
    bar->setDisabled(false);
    EXPECT_FALSE(edit->getFlags() & UMenuItem::kBarDisabled);
    // Turning the bar on again refreshes File and Edit, one line each, before the single redraw.
    EXPECT_EQ(recording.log(),
        (std::vector<std::string> { "bar off", "redraw", "bar on", "refresh", "refresh", "redraw" }));

    // A separator at the top has nothing above it to separate, so tidying the bar must hide it
    // inside the Edit menu.
    edit->insertItem(UCommandMenuItem::newSeparator(), 0);
    bar->tidy();
    EXPECT_TRUE(edit->getItem(0)->isHidden());
    bar->uninstall();
}

TEST_F(MenuBar, InterfacesFindMenusByPathAndTakeOnlyFrameworkMenus)
{
    IMenuBarContainer* container = bar->asContainer();
    auto* recent = new UMenu(u"Recent");
    recent->setName(u"Recent");
    file->setName(u"File");
    file->addItem(recent);
    EXPECT_EQ(container->countMenus(), 2);
    // The path is matched without regard to case, and the leading "/MainMenu" may be left out, as
    // the next lookup does.
    EXPECT_EQ(container->findMenuByPath("/MainMenu/file/recent"), recent->asContainer());
    EXPECT_EQ(container->findMenuByPath("File"), file->asContainer());
    EXPECT_EQ(container->findMenuByPath("File/Open"), nullptr) << "not a menu";
    EXPECT_EQ(container->findMenuByPath("Nothing"), nullptr);

    // These calls answer a result code and not a bool: 1 is the refusal of a null menu, 0 below is
    // success.
    EXPECT_EQ(container->addMenu(nullptr), 1);
    EXPECT_EQ(container->removeMenu(edit->asContainer()), 0);
    EXPECT_EQ(container->countMenus(), 1);
    edit->release(); // the bar's reference came back to us
}

// Follows one bar through two hosts, first a document window and then the controller. A bar that
// is taken from its window must be uninstalled before the controller gets it.
TEST_F(MenuBar, RunsTheMenuPathsOfWindowsAndController)
{
    UController controller(UApplication::kPlugInMode);
    UController::getUpdateHandler(true); // as the application makes it, for the desktop's changes
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Doc"));
    window->setMenuBar(bar);
    bar->install(window);
    // The window procedure gets only the window and the id, so it has to reach the bar through the
    // window.
    EXPECT_TRUE(WindowMessageProcedure::menuCommand(window, open->getId(), 0));
    EXPECT_EQ(target->selected, (std::vector<int32> { 1 }));
    WindowMessageProcedure::menuSelected(window, handleOf(bar->getPlatformBar()), handleOf(edit->getPlatformMenu()));
    EXPECT_EQ(target->asked, 2) << "Paste was asked, and the hidden entry too";

    // A key that no view takes reaches the document window's bar.
    window->setWindowFlags(UWindow::kWindowShownOnce, true);
    controller.getDesktop()->addWindow(window);
    // No focus view is set, so the key falls through to the bar of the added window and selects
    // Open a second time.
    EXPECT_TRUE(controller.dispatchKeyDown(UKeyCode(u'O', 0, UKeyCode::kCtrl)));
    EXPECT_EQ(target->selected, (std::vector<int32> { 1, 1 }));
    controller.getDesktop()->removeWindow(window);
    window->setMenuBar(nullptr);
    EXPECT_FALSE(bar->isInstalled());

    controller.setMenuBar(bar);
    // Asking the class factory for this interface makes no new bar but answers the controller's
    // current one, with a reference that must be released.
    FUnknown* current = ClassFactory::instance()->createObject(IMenuBarContainer::iid);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, static_cast<FUnknown*>(bar->asContainer()));
    current->release();
    ASSERT_TRUE(bar->buildWindowsMenu());
    // Windows that the desktop owns are listed in the controller's bar.
    OPtr<TestWindow> other = adoptRef(new TestWindow(UWindow::kDocument, u"Other"));
    controller.getDesktop()->addOwnedWindow(other);
    // The entry is looked up by the new title only, so the list must follow a rename of a window
    // that is already in it.
    other->setName(u"Renamed");
    UMenuItem* entry = bar->getWindowsMenu()->findItemByTitle(ConstString(u"Renamed"));
    ASSERT_NE(entry, nullptr);
    controller.getDesktop()->windowActivated(other, true);
    // The check mark is expected only once the pending updates are delivered; the activation alone
    // is not relied on.
    controller.deliverPending();
    EXPECT_TRUE(entry->isChecked()) << "the active window is checked";
    controller.getDesktop()->removeOwnedWindow(other);
    EXPECT_EQ(bar->getWindowsMenu()->findItemByTitle(ConstString(u"Renamed")), nullptr);
    // The bar is a fixture member and outlives this controller, so the two are parted here.
    controller.setMenuBar(nullptr);
}

// Eleven windows are added to a list that shows ten. The eleventh is kept aside and must move up
// when a place becomes free.
TEST_F(MenuBar, TheWindowsMenuListsTenWindowsAndKeepsTheRestWaiting)
{
    ASSERT_TRUE(bar->buildWindowsMenu());
    // A bar has one windows menu at most, so the second request is refused.
    EXPECT_FALSE(bar->buildWindowsMenu());
    UMenu* windows = bar->getWindowsMenu();
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(bar->countMenus(), 3);
    // The count of the entries the menu starts with; the checks below are relative to it and hold
    // if that set changes.
    int32 fixed = windows->countItems();
    EXPECT_NE(windows->findItemByTag(UMenuBar::kWindowsBrowserTag), nullptr);

    std::vector<OPtr<TestWindow>> opened;
    for (int i = 0; i < 11; ++i) {
        // The titles run from Wa for i = 0 to Wk for i = 10, so Wk is the window that waits.
        std::u16string title = u"W" + std::u16string(1, char16(u'a' + i));
        opened.push_back(adoptRef(new TestWindow(UWindow::kDocument, title.c_str())));
        bar->addWindowEntry(opened.back());
    }
    OPtr<TestWindow> popup = adoptRef(new TestWindow(UWindow::kPopup, u"Popup"));
    bar->addWindowEntry(popup);
    EXPECT_EQ(windows->countItems(), fixed + 1 + 10) << "a separator and ten entries";
    EXPECT_EQ(windows->findItemByTitle(ConstString(u"Wk")), nullptr);
    // Index fixed is the separator, so the first window entry is at fixed + 1.
    EXPECT_TRUE(windows->getItem(fixed + 1)->isEnabled());

    // This takes out Wd. The list stays at ten because Wk fills the gap.
    bar->removeWindowEntry(opened[3]);
    EXPECT_NE(windows->findItemByTitle(ConstString(u"Wk")), nullptr) << "the eleventh comes in";
    CmArray listed;
    bar->collectListedWindows(listed);
    EXPECT_EQ(listed.count(), 10);

    // The fourth window was removed before; removing it again must do no harm.
    for (auto& window : opened)
        bar->removeWindowEntry(window);
    EXPECT_EQ(windows->countItems(), fixed) << "the separator before the list goes too";
}

// The owned window is added last, after Other, yet must be listed right below its owner with two
// spaces before its title.
TEST_F(MenuBar, OwnedWindowsFollowTheirOwnerIndented)
{
    ASSERT_TRUE(bar->buildWindowsMenu());
    UMenu* windows = bar->getWindowsMenu();
    OPtr<TestWindow> owner = adoptRef(new TestWindow(UWindow::kDocument, u"Owner"));
    OPtr<TestWindow> other = adoptRef(new TestWindow(UWindow::kDocument, u"Other"));
    OPtr<TestWindow> owned = adoptRef(new TestWindow(UWindow::kFloating, u"Owned"));
    owner->addOwnedWindow(owned);
    bar->addWindowEntry(owner);
    bar->addWindowEntry(other);
    bar->addWindowEntry(owned);
    std::vector<std::string> listed;
    for (CmObject* object : windows->getItemList()) {
        auto* item = static_cast<UMenuItem*>(object);
        // The tag leaves out the separator and the entries the menu started with, so only windows
        // are compared.
        if (item->getTag() == UMenuBar::kWindowEntryTag)
            listed.push_back(item->getTitle().narrowText());
    }
    EXPECT_EQ(listed, (std::vector<std::string> { "Owner", "  Owned", "Other" }));
    for (TestWindow* window : { owned.get(), other.get(), owner.get() })
        bar->removeWindowEntry(window);
    owner->removeOwnedWindow(owned);
}

TEST_F(MenuBar, ChoosingAWindowsEntryActivatesThatWindowAlone)
{
    ASSERT_TRUE(bar->buildWindowsMenu());
    OPtr<TestWindow> first = adoptRef(new TestWindow(UWindow::kDocument, u"First"));
    OPtr<TestWindow> second = adoptRef(new TestWindow(UWindow::kDocument, u"Second"));
    bar->addWindowEntry(first);
    bar->addWindowEntry(second);
    UMenuItem* entry = static_cast<UWindowsMenu*>(bar->getWindowsMenu())->findWindowEntry(second);
    ASSERT_NE(entry, nullptr);

    EXPECT_TRUE(entry->select());
    EXPECT_EQ(second->activations, 1);
    EXPECT_EQ(first->activations, 0);

    // This local hides the fixture's member of the same name. Its target is the first window, but
    // its tag 1 is not that of a window entry.
    OPtr<UCommandMenuItem> open = adoptRef(new UCommandMenuItem(u"Open", 1, first));
    for (UMenuItem* item : { entry, static_cast<UMenuItem*>(open.get()) }) {
        // The message carries the item and no tag, so the window has to judge by the item itself.
        // It must answer -1 both for the entry of the second window and for an item of another
        // kind.
        FMessage select(GCommand::kMenuSelect);
        select.setObject(GCommand::kMenuItemAttribute, item, false);
        EXPECT_EQ(first->handleMessage(select), -1) << "another window's entry, or an entry of its own tag";
    }
    EXPECT_EQ(first->activations, 0);
    bar->removeWindowEntry(first);
    bar->removeWindowEntry(second);
}

TEST_F(MenuBar, TheWindowsMenuActsOnTheListedWindows)
{
    UController controller(UApplication::kPlugInMode);
    ASSERT_TRUE(bar->buildWindowsMenu());
    OPtr<TestWindow> first = adoptRef(new TestWindow(UWindow::kDocument, u"First"));
    OPtr<TestWindow> second = adoptRef(new TestWindow(UWindow::kDocument, u"Second"));
    // One window refuses to close, yet closing all must ask both windows once and still answer 1.
    second->refuses = true;
    bar->addWindowEntry(first);
    bar->addWindowEntry(second);

    OPtr<FMessage> canSelect = adoptRef(new FMessage(GCommand::kMenuCanSelect));
    canSelect->setInt(UCommandMenuItem::kTagAttribute, UMenuBar::kWindowsBrowserTag);
    EXPECT_EQ(bar->handleMessage(*canSelect), 1);
    canSelect->setInt(UCommandMenuItem::kTagAttribute, UMenuBar::kMinimizeTag);
    // The two windows are entries of the bar's menu but were not added to the desktop, and
    // minimizing depends on the desktop's list.
    EXPECT_EQ(bar->handleMessage(*canSelect), 0) << "the desktop lists no window";

    OPtr<GAction> action = adoptRef(new GAction("Windows", "Minimize"));
    OPtr<FMessage> interpret = adoptRef(new FMessage("CanInterpret"));
    interpret->setObject(GCommand::kActionAttribute, action, false);
    // The answers differ in meaning: -1 says the action is the bar's own but cannot run now, 0
    // that it is none of the bar's business. The same action name under the category "Edit" gets
    // 0.
    EXPECT_EQ(bar->handleMessage(*interpret), -1) << "no active window";
    OPtr<GAction> foreign = adoptRef(new GAction("Edit", "Minimize"));
    interpret->setObject(GCommand::kActionAttribute, foreign, false);
    EXPECT_EQ(bar->handleMessage(*interpret), 0);
    OPtr<FMessage> unknown = adoptRef(new FMessage("Unknown"));
    EXPECT_EQ(bar->handleMessage(*unknown), 0);

    OPtr<FMessage> closeAll = adoptRef(new FMessage(GCommand::kMenuSelect));
    closeAll->setInt(UCommandMenuItem::kTagAttribute, UMenuBar::kCloseAllTag);
    EXPECT_EQ(bar->handleMessage(*closeAll), 1);
    EXPECT_EQ(first->closeRequests, 1);
    EXPECT_EQ(second->closeRequests, 1);
    bar->removeWindowEntry(first);
    bar->removeWindowEntry(second);
}

namespace {

// The manager of the module, made for the case when there is none.
struct CommandMenus : ::testing::Test {
    std::unique_ptr<GCommandManager> own = GCommandManager::instance() ? nullptr : std::make_unique<GCommandManager>();
    // Members are initialized in the order they are declared. This one must stay below the owned
    // manager, or instance() could still be null when it is dereferenced.
    GCommandManager& manager = *GCommandManager::instance();
};

// The character of the key an item shows; 0 for none.
char16 shownKey(UMenuItem* item)
{
    UKeyCode key;
    // Both checks are needed: an item may have no key to give, or give one that is not bound.
    return item->getKey(key) && key.isBound() ? key.character : char16(0);
}

std::vector<std::string> titlesOf(const UMenu& menu)
{
    std::vector<std::string> titles;
    for (int32 i = 0; i < menu.countItems(); ++i)
        titles.push_back(String(menu.getItem(i)->getTitle()).narrowText());
    return titles;
}

} // namespace

// Runs the same checks after each change on four items: one in the controller's bar, one in its
// sub-menu, one in a window's bar, and one that belongs to no command.
TEST_F(CommandMenus, ItemsShowTheirCommandsLastKeyAndFollowAChangedOne)
{
    UController controller(UApplication::kPlugInMode);
    manager.registerCommand("File", "Save", u"Save", UKeyCode(u's', 0, UKeyCode::kCtrl), nullptr);
    manager.registerCommand("Edit", "Find", u"Find", UKeyCode(), nullptr);
    OPtr<SelectCounter> target = adoptRef(new SelectCounter);

    // The controller's bar, with a sub-menu, and a window's bar.
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    auto* file = new UMenu(u"File");
    UCommandMenuItem* save = file->addCommand("File", "Save");
    auto* more = new UMenu(u"More");
    UCommandMenuItem* find = more->addCommand("Edit", "Find");
    file->addItem(more);
    bar->addMenu(file);
    controller.setMenuBar(bar);
    OPtr<UMenuBar> windowBar = adoptRef(new UMenuBar);
    auto* edit = new UMenu(u"Edit");
    UCommandMenuItem* saveAgain = edit->addCommand("File", "Save");
    UCommandMenuItem* plain = edit->addCommandItem(u"Plain", 3, target);
    plain->setKey(UKeyCode(u'P', 0, UKeyCode::kCtrl));
    windowBar->addMenu(edit);
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument, u"Doc"));
    window->setMenuBar(windowBar);
    // The manager is not told of the window's bar; adding the window to the desktop is what makes
    // the bar reachable for key updates.
    controller.getDesktop()->addWindow(window);
    GCommand* findCommand = manager.findCommand("Edit", "Find");

    struct Step {
        const char* what;
        std::function<void()> change;
        char16 save, find;
    };
    // The steps build on each other and must keep their order. For example, Find still shows F in
    // the "no keys" step because the step before assigned it.
    const Step steps[] = {
        { "as made", [] {}, u'S', 0 },
        { "a second key and a new one",
            [&] {
                // Save now has two keys, Ctrl+S and Ctrl+W, and its items show the later one, W.
                // Assigning lower-case w gives an upper-case letter in the menu.
                manager.assignKey("File", "Save", UKeyCode(u'w', 0, UKeyCode::kCtrl));
                manager.assignKey("Edit", "Find", UKeyCode(u'F', 0, UKeyCode::kCtrl));
                manager.updateMenuKeys();
            },
            u'W', u'F' },
        { "no keys",
            [&] {
                // Both keys of Save go at once, so its items fall back to no key and not to S.
                manager.unassignKeys("File", "Save");
                manager.updateMenuKeys();
            },
            0, u'F' },
        { "one command's key", [&] { manager.updateMenuKey(findCommand, UKeyCode(u'g', 0, UKeyCode::kCtrl)); }, 0,
            u'G' },
        { "a renamed command shows its last key",
            [&] {
                // No updateMenuKeys follows here. The items must show K by the time the rename is
                // done, and stay tied to the command under its new name.
                manager.assignKey("File", "Save", UKeyCode(u'k', 0, UKeyCode::kCtrl));
                manager.renameCommand("File", "Save", u"Store");
            },
            u'K', u'G' },
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(shownKey(save), step.save) << step.what;
        EXPECT_EQ(shownKey(saveAgain), step.save) << step.what << ", the window's bar";
        EXPECT_EQ(shownKey(find), step.find) << step.what << ", the sub-menu";
        EXPECT_EQ(shownKey(plain), u'P') << step.what << ", an item of no command";
    }

    controller.getDesktop()->removeWindow(window);
    window->setMenuBar(nullptr);
    controller.setMenuBar(nullptr);
    // The manager may outlive this test, so the commands are removed again, Save under the name
    // Store that the last step gave it.
    manager.removeCommand("File", "Store");
    manager.removeCommand("Edit", "Find");
}

TEST_F(CommandMenus, AMacroMenuIsMadeFilledUpdatedAndRemoved)
{
    // The setting belongs to a manager that other tests may share; it is kept here and put back at
    // the end.
    bool enabled = manager.areMacrosEnabled();
    manager.setMacrosEnabled(false);
    EXPECT_EQ(manager.createMacroMenu(), nullptr) << "macros disabled";
    manager.setMacrosEnabled(true);
    ASSERT_TRUE(manager.addMacro("First", u"First"));

    OPtr<UMenu> menu = manager.createMacroMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getTitle(), "Macros");
    EXPECT_TRUE(menu->hasFlags(UMenuItem::kColumnBreak | UMenuItem::kNoMnemonic));
    EXPECT_EQ(titlesOf(*menu), (std::vector<std::string> { "First" }));
    EXPECT_EQ(menu->getItem(0)->getTag(), GCommandManager::kMacroItemTag);
    // An item sends to the command of its macro, so choosing it needs no lookup by title.
    EXPECT_EQ(menu->getItem(0)->getTarget(), manager.findCommand("Macro", "First"));
    EXPECT_EQ(shownKey(menu->getItem(0)), 0);

    // Keys, new macros and removed ones reach the menu.
    manager.assignKey("Macro", "First", UKeyCode(u'm', 0, UKeyCode::kCtrl));
    // The menu is not refilled by hand: adding the macro is enough for it to list the second one
    // and show the new key of the first.
    ASSERT_TRUE(manager.addMacro("Second", u"Second"));
    EXPECT_EQ(titlesOf(*menu), (std::vector<std::string> { "First", "Second" }));
    EXPECT_EQ(shownKey(menu->getItem(0)), u'M');
    manager.removeCommand("Macro", "First");
    EXPECT_EQ(titlesOf(*menu), (std::vector<std::string> { "Second" }));

    // A removed menu is left alone.
    EXPECT_TRUE(manager.removeMacroMenu(menu));
    EXPECT_FALSE(manager.removeMacroMenu(menu));
    ASSERT_TRUE(manager.addMacro("Third", u"Third"));
    EXPECT_EQ(titlesOf(*menu), (std::vector<std::string> { "Second" }));
    // Filling by hand still works on such a menu, and it replaces the content: Second is listed
    // once and not twice.
    manager.fillMacroMenu(*menu);
    EXPECT_EQ(titlesOf(*menu), (std::vector<std::string> { "Second", "Third" }));
    manager.setMacrosEnabled(false);
    // With macros disabled the fill only clears, so the two old entries go and none come back.
    manager.fillMacroMenu(*menu);
    EXPECT_EQ(menu->countItems(), 0) << "macros disabled";

    manager.setMacrosEnabled(true);
    manager.removeCategory("Macro");
    manager.setMacrosEnabled(enabled);
}
