/*
 * Runs the tree, folder and explorer views and the popup selector against one small tree that a
 * shared fixture rebuilds for each test. The first three tests show real views and check styles,
 * frames and the links between viewers. The last two build a tree view without showing it
 * themselves and hand it to a selector, which translates between row numbers and the viewer's
 * current entry and selection. Row numbers depend on whether Drums is expanded, so each test's
 * order of steps matters.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/application/lists/UColumnView.h"
#include "ui/controls/popups/UPopupSelectorWindow.h"
#include "ui/controls/popups/UTreePopupSelector.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/viewer/GFolderTitleView.h"
#include "ui/tree/viewer/GFolderViewer.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/views/GExplorerView.h"
#include "ui/tree/views/GFolderView.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"

#include <gtest/gtest.h>

namespace Quillmark {
namespace {

// Session > Drums (Kick), Keys.
struct TreeViews : ControlTests::ControlFixture {
    TreeViews()
    {
        drums = tree->addChild(tree->getRoot(), u"Drums", -1);
        kick = tree->addChild(drums, u"Kick", -1);
        // Makes Kick the tree's one entry marked as unable to have children; Drums and Keys keep
        // what addChild gave them.
        kick->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
        keys = tree->addChild(tree->getRoot(), u"Keys", -1);
    }
    UpdateHandler* updates = UpdateHandler::instance(true);
    // Members are initialised in declaration order, so the tree has to stay above the informer
    // built from it. The entry pointers below are plain and filled in by the constructor body.
    OPtr<GTree> tree = adoptRef(new GTree(u"Session"));
    OPtr<GTreeInformer> informer = adoptRef(new GTreeInformer(tree, 0));
    GTreeEntry* drums = nullptr;
    GTreeEntry* kick = nullptr;
    GTreeEntry* keys = nullptr;
};

TEST_F(TreeViews, TreeViewShowsItsViewerWithOrWithoutHeader)
{
    auto* plain = show(adoptRef(new GTreeView(URect(0, 0, 120, 80), informer, 0, UScrollView::kVScroll)));
    ASSERT_TRUE(plain->getViewer() && plain->getViewer()->isTypeOf("GTreeViewer", true));
    EXPECT_EQ(plain->getTitleView(), nullptr);
    EXPECT_TRUE(plain->getStyle() & UScrollView::kTransparent);
    EXPECT_EQ(plain->getOpenEntry(), nullptr);

    auto* headed = show(adoptRef(
        new GTreeView(URect(0, 0, 120, 80), informer, GTreeView::kColumnHeader | GTreeViewerBase::kTransparent, 0)));
    GTreeViewerBase* viewer = headed->getViewer();
    ASSERT_NE(viewer->getColumns(), nullptr) << "a column list is made for the header";
    auto* header = dynamic_cast<UColumnView*>(headed->getTitleView());
    ASSERT_NE(header, nullptr);
    // Comparing the masked style with the full mask demands all three bits; a plain truth test
    // would pass with just one of them.
    EXPECT_EQ(headed->getStyle() & (UScrollView::kTitle | UScrollView::kMoveTitle | UScrollView::kNoScreenCopy),
        UScrollView::kTitle | UScrollView::kMoveTitle | UScrollView::kNoScreenCopy);

    UColumnList* before = viewer->getColumns();
    headed->setColumnList(before);
    EXPECT_EQ(viewer->getColumns(), before) << "the list the viewer has changes nothing";
    // The column is added before the list is handed over, because the check on column 0 looks at
    // what setColumnList did to a column already there.
    OPtr<UColumnList> list = adoptRef(new UColumnList());
    list->addColumn(80, String(u"Name"));
    headed->setColumnList(list);
    EXPECT_EQ(viewer->getColumns(), list.get());
    EXPECT_FALSE(list->getColumn(0)->hasFlags(UColumn::kMovable)) << "a tree viewer's first column stays first";
}

TEST_F(TreeViews, FolderViewFollowsTheTreeViewsOpenEntry)
{
    auto* treeView = show(adoptRef(new GTreeView(URect(0, 0, 120, 80), informer, 0, 0)));
    auto* folderView = show(adoptRef(new GFolderView(URect(120, 0, 240, 80), treeView, UScrollView::kTitle)));
    auto* viewer = static_cast<GFolderViewer*>(folderView->getViewer());
    ASSERT_TRUE(viewer->isTypeOf("GFolderViewer", true));
    EXPECT_EQ(viewer->getCompanion(), treeView->getViewer());
    EXPECT_NE(dynamic_cast<UColumnView*>(folderView->getTitleView()), nullptr);
    // Just the tree's viewer is told to open Drums; the folder viewer has to learn of it through
    // its companion. One row then stands for Kick, the single child of Drums, whereas the root has
    // two children.
    static_cast<GTreeViewer*>(treeView->getViewer())->showEntry(drums, true);
    EXPECT_EQ(treeView->getOpenEntry(), drums);
    EXPECT_EQ(viewer->getFolder(), drums);
    EXPECT_EQ(viewer->getRowCount(), 1);
}

TEST_F(TreeViews, ExplorerViewLayout)
{
    // A leftWidth of 0 asks for the default, half the explorer's width: 301 / 2 = 150 in whole
    // pixels. Any other value is expected as the tree's width itself, as with 100 and 120.
    struct Case {
        const char16* name;
        int32 leftWidth;
        bool withTitle;
        int32 treeWidth;
        int32 folderTop;
        uint64 folderFlags;
    };
    const Case cases[] = {
        { nullptr, 0, false, 150, 0, 0x11 },
        { u"Folders", 100, false, 100, 0, 0x15 },
        { u"Folders", 0, true, 150, 20, 0x18807 },
        { nullptr, 120, true, 120, 20, 0x18803 },
    };
    for (const Case& c : cases) {
        auto* explorer = show(adoptRef(new GExplorerView(URect(0, 0, 301, 100), c.name, informer, c.leftWidth, c.withTitle)));
        GTreeView* treeView = explorer->getTreeView();
        ASSERT_NE(explorer->getSeparator(), nullptr);
        // The separator has a thickness, so the expected width needs to fall within its frame, not
        // on an edge. The tree ends at the frame's left side and the folder's container starts at
        // its right, leaving neither gap nor overlap.
        const URect& gap = explorer->getSeparator()->getFrame();
        EXPECT_TRUE(gap.left <= c.treeWidth && c.treeWidth <= gap.right) << "the separator lies at the left width";
        EXPECT_EQ(treeView->getFrame().right, gap.left);
        // The two flags masked out are left unchecked; the other bits must match exactly. The
        // title option plays no part in the tree's expected style, and the name accounts for the
        // one differing bit, 0x4.
        EXPECT_EQ(treeView->getStyle() & ~(UScrollView::kTransparent | UScrollView::kMoveTitle), c.name ? 0x18807u : 0x18803u)
            << "a name adds the header's title area";
        EXPECT_EQ(treeView->getTitleView() != nullptr, c.name != nullptr) << "no name, no header";
        EXPECT_TRUE(treeView->getViewer()->hasTreeOption(GTreeViewerBase::kShowLeaves) == false);
        if (c.name) {
            UColumn* column = treeView->getViewer()->getColumns()->getColumn(0);
            EXPECT_EQ(column->getNumber(), -1);
            EXPECT_EQ(column->getWidth(), 50);
        }
        GFolderView* folderView = explorer->getFolderView();
        EXPECT_EQ(folderView->getFrame().top, c.folderTop);
        // The folder view sits in a container of its own, so its top of 0 or 20 is measured inside
        // that container, while left and right are checked on the container.
        EXPECT_EQ(folderView->getParent()->getFrame().left, gap.right);
        EXPECT_EQ(folderView->getParent()->getFrame().right, 301);
        EXPECT_EQ(folderView->getStyle() & ~UScrollView::kTransparent & ~UScrollView::kMoveTitle, c.folderFlags);
        EXPECT_EQ(explorer->getTitleView() != nullptr, c.withTitle);
        EXPECT_EQ(explorer->getLastSubview(), explorer->getSeparator());
    }
}

// Keeps the popup window of "Before Open".
class PopupListener : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        // Messages whose object is no popup window leave the last window found in place. The
        // pointer doesn't own the window.
        if (auto* shown = dynamic_cast<UPopupSelectorWindow*>(static_cast<UView*>(message.getObject("Window"))))
            window = shown;
        return 1;
    }
    UPopupSelectorWindow* window = nullptr;
};

TEST_F(TreeViews, TreePopupSelectorFollowsTheTreeViewsRows)
{
    OPtr<GTreeView> treeView = adoptRef(new GTreeView(URect(0, 0, 120, 100), informer, 0, 0));
    OPtr<UView> owner = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    auto* viewer = static_cast<GTreeViewer*>(treeView->getViewer());
    // Kick has a row just while Drums is expanded; collapsed, row 2 would be Keys.
    tree->setExpanded(drums, true);
    UTreePopupSelector selector(treeView, treeView.get(), owner, nullptr);
    // Starting from -7 shows that the -1 expected below was written by the selector, even though
    // it answered false.
    int32 first = -7;
    int32 second = -7;
    EXPECT_FALSE(selector.getSelection(first, second)) << "no current row";
    EXPECT_EQ(first, -1);

    // Rows: Session 0, Drums 1, Kick 2, Keys 3.
    ASSERT_TRUE(selector.cellAt(UPoint(30, viewer->getRowTop(2) + 8), first, second));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, -1);
    // Row 4 is one past the last, as the four rows are numbered 0 to 3.
    EXPECT_FALSE(selector.cellAt(UPoint(30, viewer->getRowTop(4) + 8), first, second)) << "below the last row";
    EXPECT_FALSE(selector.cellAt(UPoint(-5, 10), first, second));

    selector.setHighlight(2, -1, true);
    EXPECT_EQ(viewer->getCurrentEntry(), kick);
    EXPECT_TRUE(viewer->getSelection()->contains(kick));
    ASSERT_TRUE(selector.getSelection(first, second));
    EXPECT_EQ(first, 2);
    // Switching the highlight off takes the row out of the selection; the current entry isn't
    // checked here.
    selector.setHighlight(2, -1, false);
    EXPECT_FALSE(viewer->getSelection()->contains(kick));

    URect box;
    // Drums is at level 1 and row 1, which gives the point for finding its box. The click goes to
    // the box's centre and collapses Drums, so the steps that rely on Kick's row have to come
    // earlier.
    viewer->getExpanderRect(UPoint(viewer->getIndentX(1), viewer->getRowTop(1)), box);
    UPoint onBox((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_TRUE(selector.handleClick(onBox)) << "the expansion box is the tree's";
    EXPECT_FALSE(drums->hasFlag(GTreeEntry::kEntryExpanded));
    UPoint onTitle(60, viewer->getRowTop(3) + 8);
    EXPECT_FALSE(selector.handleClick(onTitle));
}

TEST_F(TreeViews, APickInTheTreePopupAnswersTheRowAndCloses)
{
    OPtr<GTreeView> treeView = adoptRef(new GTreeView(URect(0, 0, 120, 100), informer, 0, 0));
    OPtr<UView> owner = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    auto* viewer = static_cast<GTreeViewer*>(treeView->getViewer());
    // Drums stays collapsed, so the rows are Session 0, Drums 1, Keys 2, and Up from Keys lands on
    // row 1. With Drums expanded it would meet Kick first.
    viewer->showEntry(keys, true);
    PopupListener listener;
    UTreePopupSelector selector(treeView, treeView.get(), owner, &listener);
    // Runs while popup() is still waiting, so it must be set before that call. Event 1 sends Up
    // and then Return, the key that ends the popup with an answer. The limit of 5000 events closes
    // a window that is still known by then, so a failed pick ends in a failed check and not an
    // endless wait.
    script = [&](int32 event) {
        if (listener.window && !listener.window->isClosing() && event == 1) {
            EXPECT_TRUE(listener.window->onKeyDown(UKeyCode(0, UKeyCode::kUpKey, 0))) << "keys reach the viewer";
            listener.window->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0));
        }
        platform.tick();
        if (event > 5000 && listener.window)
            listener.window->closeNow();
    };
    int32 first = -7;
    int32 second = -7;
    bool answer = selector.popup(UPoint(20, 30), first, second, 0);
    // The script captures this test's locals by reference and is held outside the test body, so
    // it's cleared before they go.
    script = nullptr;
    PlatformScreen::setHeadlessMonitors({});
    EXPECT_TRUE(answer);
    EXPECT_EQ(first, 1) << "Up moved from Keys to Drums";
    EXPECT_EQ(viewer->getCurrentEntry(), drums);
    EXPECT_FALSE(UPopupSelector::isPopupOpen());
}

} // namespace
} // namespace Quillmark
