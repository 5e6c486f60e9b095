/*
 * Checks a folder viewer that lists, as flat rows, the children of the entry open in a companion
 * tree viewer. The fixture builds a small tree, one informer shared by both viewers, and the two
 * viewers, then opens a folder in the tree so that the folder viewer follows. The informer decides
 * which cells can be edited and records those it is offered, which lets the keyboard tests trace
 * the path of the editor. Other tests cover painting, selection, rebuilding, double clicks and the
 * title view that shows the folder's path.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GFolderTitleView.h"
#include "ui/tree/viewer/GFolderViewer.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/tests/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// "Name" and "Size" columns; beginEdit records each cell it is offered and opens a text
// editor on the cells listed in editable.
class CellInformer : public GTreeInformer {
public:
    explicit CellInformer(GTree* tree)
        : GTreeInformer(tree, kEditsTitles)
    {
    }
    bool setupColumns(CmObject*, UColumnList* list, bool) override
    {
        // Columns go only into an empty list, so a repeated call for the same list does not add
        // the two of them again.
        if (list->getColumnCount() == 0) {
            list->addColumn(100, String(u"Name"));
            list->addColumn(60, String(u"Size"));
        }
        return true;
    }
    bool beginEdit(GTreeEntry* entry, const URect& cell, int32 column, GViewer* viewer, int32 mode) override
    {
        // Recorded before the cell is checked, so refused cells appear in the list too.
        offered.push_back({ entry, column, mode });
        for (const Cell& open : editable) {
            if (open.entry == entry && open.column == column) {
                OPtr<UTextEdit> edit = adoptRef(new UTextEdit(cell, 0, u"", nullptr, 0));
                // The cast needs a viewer derived from GTreeViewerBase, as both viewers in these
                // tests are. Returning true tells the caller that an editor is open; false lets it
                // try another cell.
                static_cast<GTreeViewerBase*>(viewer)->openEditControl(edit, cell, GTreeViewerBase::kCellEditor);
                return true;
            }
        }
        return false;
    }
    struct Cell {
        GTreeEntry* entry;
        int32 column;
        int32 mode = 0;
        // Leaves out the mode, so that expected cells can be written as entry and column alone. A
        // test that cares about the mode compares it separately.
        bool operator==(const Cell& other) const { return entry == other.entry && column == other.column; }
    };
    std::vector<Cell> offered;
    std::vector<Cell> editable;
};

// Session > Drums (Kick, Snare, Hat), Keys (empty folder); a tree viewer and a folder
// viewer following it, both shown.
struct FolderViewer : ControlTests::ControlFixture {
    // The member initialisers further down run before this body, so tree and informer are ready.
    // The tree viewer is made first because the folder viewer is given it as companion, and
    // showEntry comes last so that the folder viewer is there to follow it.
    FolderViewer()
    {
        GTreeEntry* root = tree->getRoot();
        drums = tree->addChild(root, u"Drums", -1);
        kick = tree->addChild(drums, u"Kick", -1);
        snare = tree->addChild(drums, u"Snare", -1);
        hat = tree->addChild(drums, u"Hat", -1);
        keys = tree->addChild(root, u"Keys", -1);
        // Clearing the flag makes these three leaves. Keys keeps it and so counts as a folder,
        // although it is empty.
        for (GTreeEntry* leaf : { kick, snare, hat })
            leaf->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
        treeViewer = show(adoptRef(new GTreeViewer(URect(0, 0, 100, 100), informer, 0)));
        viewer = show(adoptRef(new GFolderViewer(URect(100, 0, 260, 100), treeViewer)));
        treeViewer->showEntry(drums, true);
    }
    // Closes an editor a test left open while the viewer and the informer are still there; members
    // are released only after this body.
    ~FolderViewer() override { viewer->setEditControl(nullptr); }
    bool key(uint8 code, uint8 modifiers = 0) { return viewer->onKeyDown(UKeyCode(0, code, modifiers)); }
    // Opens an editor on the cell through Return.
    void editAt(GTreeEntry* entry, int32 column)
    {
        // Selects the row, points the viewer at the column and then activates it. A failed ASSERT
        // here returns from this helper only, and the calling test carries on.
        GTreeRowLocation location;
        location.entry = entry;
        viewer->selectRow(location, false, true);
        viewer->setEditTarget(entry, column, GTreeViewerBase::kCellEditor);
        // Replaces the whole list, so a test that wants other cells to be editable must set them
        // after this call.
        informer->editable = { { entry, column } };
        ASSERT_TRUE(viewer->activateCurrent());
        ASSERT_NE(viewer->getEditControl(), nullptr);
    }
    std::vector<GTreeEntry*> rows()
    {
        std::vector<GTreeEntry*> entries;
        // A viewer without a folder returns no iterator, and the result is then empty. A new
        // iterator already stands on the first row, so current is read before next.
        if (auto all = viewer->newRowIterator())
            for (; !all->done(); all->next())
                entries.push_back(all->current());
        return entries;
    }
    int32 command(const char8* name, bool perform)
    {
        OPtr<GAction> action = adoptRef(new GAction("Edit", name));
        // "CanInterpret" asks whether the command is available, while "Interpret" carries it out.
        FMessage message(perform ? "Interpret" : "CanInterpret");
        message.setObject("Action", action.get(), false);
        return viewer->handleMessage(message);
    }

    UpdateHandler* updates = UpdateHandler::instance(true);
    // Members are initialised in the order of declaration and the informer is given the tree, so
    // the tree must stay above it.
    OPtr<GTree> tree = adoptRef(new GTree(u"Session"));
    OPtr<CellInformer> informer = adoptRef(new CellInformer(tree));
    GTreeEntry* drums = nullptr;
    GTreeEntry* kick = nullptr;
    GTreeEntry* snare = nullptr;
    GTreeEntry* hat = nullptr;
    GTreeEntry* keys = nullptr;
    GTreeViewer* treeViewer = nullptr;
    GFolderViewer* viewer = nullptr;
};

// Both viewers paint the cross-hair over their rows in their own repaint, and a new
// cross-hair repaints only its band at the point where it is shown.
TEST_F(FolderViewer, BothViewersPaintTheirCrossHairOverTheirRows)
{
    // The expected colour is the factory one, so changes made to the shared settings by other
    // tests must be undone first.
    UCrossHairSettings::restoreFactorySettings();
    // At 260 by 100 the buffer covers both viewers, which lie side by side from 0 to 100 and from
    // 100 to 260.
    window().makeBackBuffer(260, 100);
    const uint32 line = UCrossHairSettings::getFactoryLineColor();
    for (GTreeViewerBase* shown : { static_cast<GTreeViewerBase*>(treeViewer), static_cast<GTreeViewerBase*>(viewer) }) {
        SCOPED_TRACE(shown == treeViewer ? "tree viewer" : "folder viewer");
        window().invalidated.clear();
        shown->showCrossHair(UPoint(30, 50), nullptr, true, true, false);
        UPoint at;
        ASSERT_TRUE(shown->getCrossHairPosition(at));
        // The band begins one mask width left of the line. The position is read back from the
        // viewer and converted, because the invalidated rectangles are in window coordinates.
        UPoint band(at.x - UCrossHairSettings::getMaskWidth(), 0);
        shown->clientToWindow(band);
        EXPECT_EQ(window().invalidated.size(), 1U) << "only the band at the point";
        // EXPECT does not stop the test, so front is guarded against an empty list.
        EXPECT_EQ(window().invalidated.empty() ? 0 : window().invalidated.front().left, band.x);

        shown->draw(URect(0, 0, shown->getWidth(), shown->getHeight()));
        // Height 95 is well away from the horizontal line at 50, so the pixel tested belongs to
        // the vertical one.
        UPoint onLine(at.x, 95);
        shown->clientToWindow(onLine);
        EXPECT_EQ(ViewTests::pixelAt(*window().backBuffer, onLine.x, onLine.y), line);
        shown->hideCrossHair(true);
    }
}

TEST_F(FolderViewer, FollowsTheCompanionsOpenEntryWithFlatRows)
{
    EXPECT_EQ(viewer->getFolder(), drums);
    EXPECT_EQ(rows(), (std::vector<GTreeEntry*> { kick, snare, hat }));
    EXPECT_EQ(viewer->getRowCount(), 3);
    // Rows are 16 high: row 2 begins at 32, and 31 is the last pixel of row 1.
    EXPECT_EQ(viewer->getRowTop(2), 32);
    EXPECT_EQ(viewer->getRowAt(31), 1);
    EXPECT_EQ(viewer->getCurrentEntry(), kick);
    EXPECT_EQ(viewer->getEditedColumn(), 0);
    EXPECT_TRUE(viewer->hasTreeOption(GTreeViewerBase::kMultiSelect));

    treeViewer->showEntry(keys, true);
    EXPECT_EQ(viewer->getFolder(), keys);
    EXPECT_EQ(viewer->getRowCount(), 0) << "an empty folder";
    EXPECT_EQ(viewer->getCurrentEntry(), nullptr);
    URect size;
    viewer->getContentSize(size, true);
    int32 left = 0;
    int32 top = 0;
    viewer->getMargins(left, top);
    // With no rows, the content is just the margin above and the same margin below.
    EXPECT_EQ(height(size), 2 * top);
    // Starts out non-empty, so the check proves that an empty selection overwrites the rectangle
    // and still reports success.
    URect selected(1, 1, 2, 2);
    EXPECT_TRUE(viewer->getSelectionRect(viewer->getSelection(), selected));
    EXPECT_TRUE(selected.isEmpty());

    // Given an informer in place of a companion viewer, it has no folder to follow and stays
    // empty, with -1 as its edited column, until setFolder is called.
    GFolderViewer alone(URect(0, 0, 100, 100), informer.get());
    EXPECT_EQ(alone.getFolder(), nullptr);
    EXPECT_EQ(alone.getRowCount(), 0);
    EXPECT_EQ(alone.newRowIterator(), nullptr);
    EXPECT_FALSE(alone.activateCurrent());
    EXPECT_EQ(alone.getEditedColumn(), -1);
    alone.setFolder(drums);
    EXPECT_EQ(alone.getRowCount(), 3);
    EXPECT_EQ(alone.getDropTarget(), drums);
}

TEST_F(FolderViewer, TabAndArrowsMoveTheEditorAcrossCellsAndWrap)
{
    struct Case {
        const char* name;
        GTreeEntry* from;
        int32 fromColumn;
        uint8 key;
        uint8 modifiers;
        GTreeEntry* to;
        int32 toColumn;
    };
    // Kick and Hat are the first and last rows, and columns 0 and 1 the first and last columns.
    // Tab from (Hat, 1) therefore wraps to (Kick, 0), while Up from (Kick, 1) keeps its column and
    // wraps to (Hat, 1).
    const Case cases[] = {
        { "Tab in the last cell", hat, 1, UKeyCode::kTabKey, 0, kick, 0 },
        { "Shift+Tab in the first cell", kick, 0, UKeyCode::kTabKey, UKeyCode::kShift, hat, 1 },
        { "Tab to the next column", snare, 0, UKeyCode::kTabKey, 0, snare, 1 },
        { "Up in the first row", kick, 1, UKeyCode::kUpKey, 0, hat, 1 },
        { "Down", kick, 1, UKeyCode::kDownKey, 0, snare, 1 },
    };
    for (const Case& c : cases) {
        editAt(c.from, c.fromColumn);
        // Only the target can now open an editor, and the offer made by editAt is cleared. Exactly
        // one recorded offer then shows that the key went straight to the target.
        informer->editable = { { c.to, c.toColumn } };
        informer->offered.clear();
        EXPECT_TRUE(key(c.key, c.modifiers)) << c.name;
        EXPECT_NE(viewer->getEditControl(), nullptr) << c.name;
        EXPECT_EQ(viewer->getCurrentEntry(), c.to) << c.name;
        EXPECT_EQ(viewer->getEditedColumn(), c.toColumn) << c.name;
        ASSERT_EQ(informer->offered.size(), 1u) << c.name;
        EXPECT_EQ(informer->offered[0].mode, 2) << c.name;
        // Closes the editor, so the next case starts without one and the final Tab after the loop
        // finds none.
        viewer->setEditControl(nullptr);
    }
    EXPECT_FALSE(key(UKeyCode::kTabKey)) << "Tab without an editor";
}

TEST_F(FolderViewer, EditNextCellVisitsEveryCellOnceWhenNoneEdits)
{
    editAt(snare, 1);
    informer->editable.clear();
    informer->offered.clear();
    key(UKeyCode::kTabKey);
    // Three rows by two columns make six cells. Starting after (Snare, 1), the search offers the
    // other five in reading order, wrapping from Hat to Kick, and stops before it reaches the
    // starting cell again.
    std::vector<CellInformer::Cell> expected
        = { { hat, 0 }, { hat, 1 }, { kick, 0 }, { kick, 1 }, { snare, 0 } };
    EXPECT_EQ(informer->offered, expected);
    EXPECT_EQ(viewer->getEditedColumn(), 1) << "the current column is restored";
    EXPECT_EQ(viewer->getEditControl(), nullptr);
}

TEST_F(FolderViewer, LeftInTheFirstColumnMovesUpToTheLastColumn)
{
    GTreeRowLocation location;
    location.entry = snare;
    viewer->selectRow(location, false, true);
    viewer->setEditTarget(snare, 0, GTreeViewerBase::kCellEditor);
    // True stands for left. From (Snare, 0) there is no column further left, so the move ends at
    // (Kick, 1), and the opposite arrow leads back.
    viewer->horizontalArrow(true);
    EXPECT_EQ(viewer->getCurrentEntry(), kick);
    EXPECT_EQ(viewer->getEditedColumn(), 1);
    viewer->horizontalArrow(false);
    EXPECT_EQ(viewer->getCurrentEntry(), snare) << "past the last column to the first of the next row";
    EXPECT_EQ(viewer->getEditedColumn(), 0);
}

TEST_F(FolderViewer, SelectAllIsPerformedButNotOffered)
{
    // The query answers 0 although performing the same command succeeds and selects all three
    // rows.
    EXPECT_EQ(command("Select All", false), 0);
    EXPECT_EQ(command("Select All", true), 1);
    EXPECT_EQ(viewer->getSelection()->count(), 3);
}

TEST_F(FolderViewer, ARebuildOfTheFolderKeepsTheFocusRow)
{
    GTreeRowLocation location;
    location.entry = snare;
    viewer->selectRow(location, false, true);
    ASSERT_EQ(viewer->getCurrentEntry(), snare);
    // The flag together with the notification announces the rebuild. It comes before the entries
    // are removed, so the viewer has already let go of its selection and focus by the time they
    // disappear.
    drums->setFlag(GTreeEntry::kEntryRebuilding, true);
    viewer->notify(drums, 0);
    EXPECT_TRUE(viewer->getSelection()->isEmpty());
    EXPECT_EQ(viewer->getCurrentEntry(), nullptr) << "the rebuilt folder held the focus";
    drums->setFlag(GTreeEntry::kEntryRebuilding, false);
    for (GTreeEntry* old : { kick, snare, hat })
        tree->removeEntry(old);
    GTreeEntry* rebuilt[3] = {};
    for (int32 index = 0; index < 3; ++index) {
        // All three share one title, so the name cannot tell which row had the focus. What is left
        // is the index: Snare was row 1, hence the entry at index 1.
        rebuilt[index] = tree->addChild(drums, u"Pad", -1);
        rebuilt[index]->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    }
    // Sent after the flag is cleared and the new entries are in place, because this is when the
    // viewer restores the focus and the selection.
    viewer->notify(drums, GTreeInformer::kRedraw);
    EXPECT_EQ(viewer->getRowCount(), 3);
    EXPECT_EQ(viewer->getCurrentEntry(), rebuilt[1]) << "no focus token: the row index is kept";
    EXPECT_TRUE(viewer->getSelection()->contains(rebuilt[1]));
    EXPECT_EQ(viewer->getSelection()->count(), 1);
}

TEST_F(FolderViewer, ADoubleClickOnASubFolderOpensItInTheTree)
{
    // Added at the end, so it becomes row 3 after Hat. Its flag is not cleared as it is for the
    // leaves.
    GTreeEntry* toms = tree->addChild(drums, u"Toms", -1);
    ASSERT_EQ(viewer->getRowOf(toms), 3);
    auto click = [&](int32 row, bool twice) {
        // Adding 8 aims at the middle of a row of 16; row 3 starts at 48 and is hit at 56. The
        // viewer begins at x 100 in the window, so 130 there is 30 in its own coordinates.
        int32 y = viewer->getRowTop(row) + 8;
        controller.setModifierState(0);
        controller.setMouseState(UPoint(130, y), IViewEventController::kPrimaryButton);
        platform.doubleClick = twice;
        mouse(130, y, 0);
        UPoint point(30, y);
        return viewer->onMouseDown(point);
    };
    EXPECT_TRUE(click(1, false));
    EXPECT_EQ(viewer->getCurrentEntry(), snare);
    EXPECT_EQ(viewer->getFolder(), drums) << "a leaf opens nothing";
    EXPECT_TRUE(click(3, false));
    EXPECT_TRUE(click(3, true));
    // The sub-folder is opened in the tree viewer, and the folder viewer arrives there by
    // following it.
    EXPECT_EQ(treeViewer->getOpenEntry(), toms);
    EXPECT_EQ(viewer->getFolder(), toms);
    EXPECT_EQ(viewer->getRowCount(), 0);
}

TEST_F(FolderViewer, TitleViewReadsTheFolderPathWithBackslashes)
{
    GTreeEntry* toms = tree->addChild(drums, u"Toms", -1);
    auto* title = show(adoptRef(new GFolderTitleView(URect(100, 100, 260, 120), viewer)));
    EXPECT_EQ(std::u16string(title->getName().wideText()), u"Session\\Drums");
    // The path starts at the root's title, and the doubled backslash in the literal stands for a
    // single one.
    treeViewer->showEntry(toms, true);
    EXPECT_EQ(std::u16string(title->getName().wideText()), u"Session\\Drums\\Toms");
    // The view is 160 by 20. An inset of 2 at the left, top and bottom and of 1 at the right gives
    // 2, 2, 159, 18.
    EXPECT_EQ(title->getClientRect(), URect(2, 2, 159, 18));
}

} // namespace
} // namespace Quillmark
