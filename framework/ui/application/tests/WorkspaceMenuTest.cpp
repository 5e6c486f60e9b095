/*
 * Drives the workspace and layout commands of an enabled window manager through menu tags and
 * action messages, and checks the menus and the active items that result. The fixture enables the
 * manager, switches its commands on and replaces the number prompt with a function that answers
 * from a global variable. Tests fill the workspace list directly and then rebuild the menus. The
 * last test saves the layouts with the preferences and reads them into a new manager.
 */
#include "ui/application/layouts/UWindowManager.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/LayoutTestSupport.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/window/PlatformScreen.h"

#include "base/preferences/FDefaultPool.h"
#include "platform/files/StandardFolders.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// Stands in for the number a user would type. Zero or less makes the prompt report that nothing
// was entered.
int32 g_typedNumber = 0;
bool typeNumber(const String&, int32& number)
{
    number = g_typedNumber;
    return g_typedNumber > 0;
}

std::u16string titleOf(UMenu& menu, int32 index)
{
    return menu.getItem(index)->getTitle().wideText();
}

// An enabled manager with commands on and the given number of empty workspaces, the
// first active.
struct WorkspaceMenuTest : ::testing::Test {
    WorkspaceMenuTest()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080) });
        UDesktop::instance()->updateScreenRect();
        UWindowManager::enable();
        UWindowManager::enable();
        manager = UWindowManager::instance();
        manager->setCommandsEnabled(true);
        UWindowManager::setNumberAsker(typeNumber);
    }
    // The prompt function is reset first, since it is set on the class and not on one manager. The
    // manager is destroyed before the tick, while application still exists.
    ~WorkspaceMenuTest() override
    {
        UWindowManager::setNumberAsker(nullptr);
        UWindowManager::destroyInstance();
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }
    void makeWorkspaces(int32 count)
    {
        manager->resetWorkspaces(nullptr);
        // The reset leaves a first workspace named Main, so the loop starts numbering at 2: a
        // count of 3 gives Main, Workspace 2 and Workspace 3.
        while (manager->getWorkspaceCount() < count) {
            String name;
            name.printf("Workspace %d", manager->getWorkspaceCount() + 1);
            OPtr<UWindowLayout> workspace = adoptRef(new UWindowLayout(name));
            workspace->setFlags(UWindowLayout::kWorkspace, true);
            manager->getWorkspaces().push_back(workspace);
        }
        // The list was changed directly, so the menus have to be rebuilt by hand.
        manager->rebuildMenus();
    }
    // Sends a command as an action object and returns the manager's answer. The tests expect 1 for
    // a command carried out, -1 for a prompt without a number, and 0 for a foreign category or
    // disabled commands.
    int32 send(const char8* category, const char8* name)
    {
        FMessage message("Interpret");
        OPtr<GAction> action = adoptRef(new GAction(category, name));
        message.setObject(GCommand::kActionAttribute, action, false);
        return manager->handleMessage(message);
    }
    // Sends a menu choice by its tag. With commands disabled the answer is -1 here, where send
    // gives 0.
    int32 select(int32 tag)
    {
        FMessage message(GCommand::kMenuSelect);
        message.setInt(UCommandMenuItem::kTagAttribute, tag);
        return manager->handleMessage(message);
    }

    ApplicationFixture application;
    // Borrowed from the class and invalid after destroyInstance, so a test that destroys the
    // manager must fetch it again.
    UWindowManager* manager = nullptr;
};

} // namespace

TEST_F(WorkspaceMenuTest, TheMenuListsNineWorkspacesAndMore)
{
    makeWorkspaces(12);
    OPtr<UMenu> menu = adoptRef(manager->createWorkspacesMenu());
    // Four items come first, then nine workspaces at indices 4 to 12, then the last item at 13.
    // Workspaces 10 to 12 are reachable only through that one.
    ASSERT_EQ(menu->countItems(), 3 + 1 + 9 + 1);
    auto* more = static_cast<UCommandMenuItem*>(menu->getItem(13));
    EXPECT_EQ(std::u16string(more->getTitle().wideText()), u"More...");
    EXPECT_EQ(more->getTag(), UWindowManager::kOrganizeTag);
    EXPECT_EQ(titleOf(*menu, 4), u"(1) - Main");
    // Workspace tags run on from 1026 at item 4, so the ninth has 1026 + 8 = 1034.
    EXPECT_EQ(static_cast<UCommandMenuItem*>(menu->getItem(12))->getTag(), 1034);

    // The commands were registered once although enable ran twice.
    EXPECT_NE(GCommandManager::instance()->findCommand("Workspaces", "Workspace X"), nullptr);
    EXPECT_NE(GCommandManager::instance()->findCommand("Workspaces", "Organize"), nullptr);
}

TEST_F(WorkspaceMenuTest, ALockedActiveWorkspaceNumbersTheWindowMenuWithADot)
{
    makeWorkspaces(3);
    // The menu is created only once. The later checks read the same object, so a change of lock or
    // workspace has to update it in place.
    OPtr<UMenu> menu = adoptRef(manager->createWorkspacesMenu());
    EXPECT_EQ(titleOf(*menu, 0), u"Lock Active Workspace");
    ASSERT_TRUE(manager->activateWorkspace(1));
    ASSERT_TRUE(manager->toggleWorkspaceLock(1));
    // Index 1 is shown as number 2, and the dot after it marks the lock. Its menu item is at 4 + 1
    // = 5.
    EXPECT_EQ(std::u16string(manager->getWindowMenuTitle().wideText()), u"Window (2.)");
    EXPECT_EQ(titleOf(*menu, 0), u"Unlock Active Workspace");
    EXPECT_EQ(titleOf(*menu, 5), u"(2.) - Workspace 2");
    EXPECT_TRUE(menu->getItem(5)->isChecked());
    EXPECT_FALSE(menu->getItem(4)->isChecked());

    // Without an active workspace there is nothing to lock: the item falls back to its first title
    // and is disabled, and the window menu loses its number.
    manager->setActiveWorkspace(nullptr);
    manager->rebuildMenus();
    EXPECT_EQ(titleOf(*menu, 0), u"Lock Active Workspace");
    EXPECT_FALSE(menu->getItem(0)->isEnabled());
    EXPECT_EQ(std::u16string(manager->getWindowMenuTitle().wideText()), u"Window");
}

TEST_F(WorkspaceMenuTest, MenuTagsAndActionsReachTheOperations)
{
    makeWorkspaces(6);
    // Tag 1030 is 1030 - 1026 = 4, the index of the fifth workspace.
    EXPECT_EQ(select(1030), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 4);
    EXPECT_EQ(select(1003), 1);
    EXPECT_EQ(manager->getCurrentLayout(), nullptr);

    // Command numbers start at 1, so 4 leads to index 3, yet 0 is accepted too and leads to the
    // first workspace.
    EXPECT_EQ(send("Workspaces", "Workspace 0"), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 0);
    EXPECT_EQ(send("Workspaces", "Workspace 4"), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 3);
    g_typedNumber = 3;
    EXPECT_EQ(send("Workspaces", "Workspace X"), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 2);
    g_typedNumber = 0;
    EXPECT_EQ(send("Workspaces", "Workspace X"), -1);
    EXPECT_EQ(send("Other", "Workspace 1"), 0);

    // With ids, numbers address the item of that id.
    manager->setUseLayoutIDs(true);
    // The workspace at index 5 gets id 7. By position there would be no seventh among six, so
    // reaching index 5 proves that the id was used.
    manager->setWorkspaceId(5, 7);
    EXPECT_EQ(send("Workspaces", "Workspace 7"), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 5);
    manager->setUseLayoutIDs(false);

    EXPECT_EQ(manager->newLayout(false), 0);
    EXPECT_EQ(manager->newLayout(false), 1);
    // Clearing the current layout first makes sure that the next check sees the effect of the
    // command and not of newLayout.
    manager->setCurrentLayout(nullptr);
    EXPECT_EQ(send("Window Layout", "Layout 2"), 1);
    EXPECT_EQ(manager->getCurrentLayoutIndex(), 1);
    EXPECT_EQ(select(UWindowManager::kFirstLayoutTag), 1);
    EXPECT_EQ(manager->getCurrentLayoutIndex(), 0);

    manager->setCommandsEnabled(false);
    EXPECT_EQ(select(1026), -1);
    EXPECT_EQ(send("Workspaces", "Workspace 2"), 0);
    // The active workspace is still the one chosen by id, so neither of the two refused calls had
    // an effect.
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 5);
}

TEST_F(WorkspaceMenuTest, TheLayoutFileIsWrittenWithThePreferencesAndReadAfterThem)
{
    TestSupport::TemporaryFolder folder("qm-layouts-on");
    std::string previousFolder = platform::applicationDataFolder();
    platform::setApplicationDataFolder(folder.path());
    // The ampersand and the quotes have to be escaped in the XML file and must come back
    // unchanged.
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(String(u"Mix & \"Edit\"")));
    layout->addState(stateOf("docs", u"one", UPoint(10, 20)).take());
    layout->setZOrder({ 0 });
    layout->setId(3);
    manager->getLayouts().push_back(layout);
    manager->setUseLayoutIDs(true);
    {
        FDefaultPool pool;
        pool.applyLoaded();
        ASSERT_TRUE(pool.save(true));
    }
    std::string file = folder.path() + "/Window Layouts.xml";
    ASSERT_TRUE(std::filesystem::exists(file));
    // xmllint has to be installed for this check; it returns 0 only if the file is well-formed
    // XML.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);

    // A new manager starts without the layout added above, so what is found below can only come
    // from the file.
    UWindowManager::destroyInstance();
    manager = UWindowManager::instance();
    {
        FDefaultPool pool;
        // Loading the pool and then applying it is what brings the layouts back; no layout call is
        // made here.
        pool.load();
        pool.applyLoaded();
    }
    ASSERT_EQ(manager->getLayoutCount(), 1);
    UWindowLayout* read = manager->getLayout(0);
    EXPECT_EQ(std::u16string(read->getName().wideText()), u"Mix & \"Edit\"");
    EXPECT_EQ(read->getId(), 3);
    EXPECT_EQ(read->countStates(), 1);
    EXPECT_TRUE(manager->getFlags() & UWindowManager::kUseLayoutIds);
    // Reading the file must not count as a change.
    EXPECT_FALSE(manager->isModified());
    platform::setApplicationDataFolder(previousFolder);
}
