#include "ui/application/layouts/UWindowManager.h"

#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/LayoutTestSupport.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

std::u16string nameOf(UWindowLayout* layout) { return layout->getName().wideText(); }

bool g_acceptNaming = true;
bool namingAnswer(UWindowLayout& layout, const String&)
{
    if (g_acceptNaming)
        layout.setName(String(u"Typed"));
    return g_acceptNaming;
}

// One open factory window and a manager with workspaces A (active) and B, where B holds
// a second window.
struct WorkspaceTest : ::testing::Test {
    WorkspaceTest()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080) });
        UDesktop::instance()->updateScreenRect();
        factory = adoptRef(new TestFactory("docs"));
        manager = UWindowManager::instance();
        UWindowManager::setNamingDialog(namingAnswer);
        OPtr<UWindowLayout> first = adoptRef(new UWindowLayout);
        first->addState(stateOf("docs", u"one", UPoint(10, 10)).take());
        first->setFlags(UWindowLayout::kHasContent, true);
        first->apply(0);

        OPtr<UWindowLayout> a = adoptRef(new UWindowLayout(String(u"A")));
        a->setId(4);
        a->setFlags(UWindowLayout::kWorkspace, true);
        OPtr<UWindowLayout> b = adoptRef(new UWindowLayout(String(u"B")));
        b->addState(stateOf("docs", u"two", UPoint(30, 30)).take());
        b->setFlags(UWindowLayout::kWorkspace | UWindowLayout::kHasContent, true);
        UWindowManager::LayoutList list { a, b };
        manager->resetWorkspaces(&list);
    }
    ~WorkspaceTest() override
    {
        UWindowManager::setNamingDialog(nullptr);
        UWindowManager::destroyInstance();
        for (const OPtr<UWindow>& window : factory->windows)
            window->closeNow();
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }
    int32 windowCount() { return UDesktop::instance()->countWindows(); }

    ApplicationFixture application;
    OPtr<TestFactory> factory;
    UWindowManager* manager = nullptr;
};

} // namespace

TEST_F(WorkspaceTest, SwitchingSavesTheUnlockedOutgoingWorkspaceAndAppliesTheOther)
{
    UWindowLayout* oldA = manager->getWorkspace(0);
    ASSERT_EQ(manager->getActiveWorkspace(), oldA);
    EXPECT_FALSE(manager->activateWorkspace(0));

    ASSERT_TRUE(manager->activateWorkspace(1));
    UWindowLayout* newA = manager->getWorkspace(0);
    EXPECT_NE(newA, oldA);
    EXPECT_EQ(nameOf(newA), u"A");
    EXPECT_EQ(newA->getId(), 4);
    EXPECT_EQ(newA->getScreenWidth(), 1920);
    EXPECT_EQ(newA->countStates(), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 1);
    EXPECT_FALSE(manager->isRecordingScreenSize());
    // B's window replaced the one of A.
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(std::u16string(static_cast<UWindow*>(UDesktop::instance()->getWindows().at(0))->getName().wideText()),
        u"two");
    // Back to A: its stored window returns.
    ASSERT_TRUE(manager->activateWorkspace(0));
    EXPECT_EQ(std::u16string(static_cast<UWindow*>(UDesktop::instance()->getWindows().at(0))->getName().wideText()),
        u"one");
}

TEST_F(WorkspaceTest, ALockedWorkspaceIsNeverOverwrittenAndReappliesWhenActive)
{
    // Locking the active one captures the screen into it.
    ASSERT_TRUE(manager->toggleWorkspaceLock(0));
    UWindowLayout* lockedA = manager->getWorkspace(0);
    EXPECT_TRUE(lockedA->isLocked());
    EXPECT_EQ(lockedA->countStates(), 1);
    ASSERT_TRUE(manager->activateWorkspace(1));
    EXPECT_EQ(manager->getWorkspace(0), lockedA);
    ASSERT_TRUE(manager->activateWorkspace(0));
    EXPECT_TRUE(manager->activateWorkspace(0));
    // Unlocking never captures.
    ASSERT_TRUE(manager->toggleWorkspaceLock(0));
    EXPECT_EQ(manager->getWorkspace(0), lockedA);
    EXPECT_FALSE(lockedA->isLocked());
}

TEST_F(WorkspaceTest, ANewWorkspaceIsNumberedAndActiveWithoutChangingTheScreen)
{
    g_acceptNaming = false;
    EXPECT_EQ(manager->newWorkspace(true), -1);
    EXPECT_EQ(manager->getWorkspaceCount(), 2);
    g_acceptNaming = true;

    EXPECT_EQ(manager->newWorkspace(false), 2);
    EXPECT_EQ(nameOf(manager->getWorkspace(2)), u"Workspace 3");
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 2);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_FALSE(manager->removeWorkspace(2));
    EXPECT_TRUE(manager->removeWorkspace(1));
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 1);
}

TEST_F(WorkspaceTest, ApplyingALayoutReplacesTheActiveUnlockedWorkspace)
{
    EXPECT_EQ(manager->newLayout(false), 0);
    EXPECT_EQ(nameOf(manager->getLayout(0)), u"Layout 1");
    EXPECT_EQ(manager->getCurrentLayoutIndex(), 0);
    EXPECT_EQ(manager->newLayout(true), 1);
    EXPECT_EQ(nameOf(manager->getLayout(1)), u"Typed");

    ASSERT_TRUE(manager->applyLayout(0));
    UWindowLayout* workspace = manager->getActiveWorkspace();
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 0);
    EXPECT_EQ(nameOf(workspace), u"A");
    EXPECT_EQ(workspace->getId(), -1);
    EXPECT_TRUE(workspace->isWorkspace());
    EXPECT_EQ(workspace->countStates(), 1);

    manager->setUseProjectLayouts(true);
    EXPECT_EQ(manager->getCurrentLayout(), nullptr);
    // The project's list was taken before these layouts were made.
    EXPECT_EQ(manager->getLayoutCount(), 0);
    manager->setUseProjectLayouts(false);
    EXPECT_EQ(manager->getLayoutCount(), 2);
}

TEST_F(WorkspaceTest, ConvertingBetweenWorkspacesAndLayouts)
{
    // The active, unlocked workspace converts by capturing the screen; another by copying.
    ASSERT_TRUE(manager->workspaceToLayout(0));
    ASSERT_TRUE(manager->workspaceToLayout(1));
    ASSERT_EQ(manager->getLayoutCount(), 2);
    EXPECT_EQ(manager->getLayout(0)->countStates(), 1);
    EXPECT_EQ(manager->getLayout(0)->getId(), 4);
    EXPECT_FALSE(manager->getLayout(1)->isWorkspace());
    EXPECT_EQ(manager->getCurrentLayout(), nullptr);

    ASSERT_TRUE(manager->layoutToWorkspace(1));
    EXPECT_EQ(manager->getWorkspaceCount(), 3);
    EXPECT_TRUE(manager->getWorkspace(2)->isWorkspace());
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 0);
    EXPECT_FALSE(manager->layoutToWorkspace(5));
}

TEST_F(WorkspaceTest, TheProjectDataKeepsWorkspacesAndTheActiveOne)
{
    ASSERT_TRUE(manager->activateWorkspace(1));
    FAttributes project;
    ASSERT_TRUE(manager->storeProjectState(project));
    manager->resetWorkspaces(nullptr);
    EXPECT_EQ(manager->getWorkspaceCount(), 1);
    EXPECT_EQ(nameOf(manager->getWorkspace(0)), u"Main");

    FAttributes none;
    EXPECT_FALSE(manager->restoreProjectState(none));
    ASSERT_TRUE(manager->restoreProjectState(project));
    ASSERT_EQ(manager->getWorkspaceCount(), 2);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 1);
    EXPECT_EQ(nameOf(manager->getWorkspace(0)), u"A");
    EXPECT_EQ(manager->getWorkspace(0)->countStates(), 1);
}
