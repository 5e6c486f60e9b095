// The Workspaces menu of an enabled window manager in an editor application: its entries
// carry the key commands. Enabling lasts for the process, so this runs as a program apart.
#include "ui/application/layouts/UWindowManager.h"

#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/editing/tests/EditorFixture.h"
#include "ui/views/input/UKeyCode.h"

using namespace Quillmark;
using namespace Quillmark::EditorTest;

namespace {

struct WorkspacesKeyTest : EditorFixture {
    void TearDown() override
    {
        UWindowManager::destroyInstance();
        EditorFixture::TearDown();
    }
};

} // namespace

TEST_F(WorkspacesKeyTest, AWorkspaceWithId7IsBoundToAltPad7AndOneWithoutIdToNoKey)
{
    UWindowManager::enable();
    UWindowManager* manager = UWindowManager::instance();
    manager->setCommandsEnabled(true);
    manager->resetWorkspaces(nullptr);
    for (int32 id : { -1, 7 }) {
        OPtr<UWindowLayout> workspace = adoptRef(new UWindowLayout(String(u"W")));
        workspace->setId(id);
        workspace->setFlags(UWindowLayout::kWorkspace, true);
        manager->getWorkspaces().push_back(workspace);
    }
    manager->setUseLayoutIDs(true);
    OPtr<UMenu> menu = adoptRef(manager->createWorkspacesMenu());
    ASSERT_EQ(menu->countItems(), 3 + 1 + 3);

    UKeyCode key;
    ASSERT_TRUE(menu->getItem(6)->getKey(key));
    EXPECT_EQ(key.virtualKey, UKeyCode::kFirstPadKey + 7);
    EXPECT_EQ(key.modifiers, UKeyCode::kAlt);
    EXPECT_FALSE(menu->getItem(5)->getKey(key) && key.virtualKey != UKeyCode::kNoKey);
    ASSERT_TRUE(menu->getItem(1)->getKey(key));
    EXPECT_EQ(key.virtualKey, UKeyCode::kFirstPadKey);
    EXPECT_EQ(key.modifiers, UKeyCode::kCtrl);

    // A Window menu built now holds the Workspaces menu.
    OPtr<UMenuBar> again = application->createMenuBar();
    again->buildWindowsMenu();
    UMenu* windows = again->getWindowsMenu();
    ASSERT_NE(windows, nullptr);
    bool found = false;
    for (int32 i = 0; i < windows->countItems(); ++i)
        found = found || windows->getItem(i)->getTitle() == String(u"Workspaces");
    EXPECT_TRUE(found);
}
