/*
 * Drives a GTreeViewer over a small tree and checks its rows, keys, clicks, selection, title
 * editing, drag and drop and drawing. One fixture builds the tree, an informer over it and, on
 * request, a viewer in a window; a derived fixture adds comparison with stored pictures. Input
 * goes straight into the viewer's onKeyDown, onMouseDown and notify, and the results are read from
 * entry flags, the selection, the calls the informer recorded or the pixels of a bitmap set as the
 * window's device. Tree and informer belong to one test, while the drag image record, the image
 * window opener and the default action processor are global, so a test that sets the latter two
 * clears them again.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/tests/DragTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Registering in a static initializer runs before main, hence before the tests start. googletest
// takes ownership of the environment and deletes it, so this pointer must not be deleted; it
// exists only to make the registration happen.
const testing::Environment* const treeViewerFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Sets up a "Name" and a "Size" column when asked to, draws the size cells and records
// the cells and editors it is asked for.
class ColumnInformer : public GTreeInformer {
public:
    explicit ColumnInformer(GTree* tree)
        : GTreeInformer(tree, 0)
    {
    }
    // Returning false leaves the viewer without informer columns. The tests that need the two
    // columns set the flag before they make the viewer.
    bool setupColumns(CmObject*, UColumnList* list, bool) override
    {
        if (!columns)
            return false;
        list->addColumn(140, String(u"Name"), 20);
        list->addColumn(60, String(u"Size"));
        return true;
    }
    // Records the call before drawing, so the order of cells is the order in which the viewer
    // asked. The row number is stored just as the viewer passed it, which is how the numbering
    // under a hidden root gets checked.
    bool drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32 row) override
    {
        cells.push_back({ entry, column, row });
        port.drawString(u"12 kB", cell, 1, 3);
        return true;
    }
    // Notes the request and refuses it. The refusal is what sends the viewer on to its fallbacks,
    // its own title editor or toggling the entry, so returning true here would take those paths
    // out of the tests.
    bool beginEdit(GTreeEntry* entry, const URect&, int32 column, GViewer*, int32 mode) override
    {
        edits.push_back({ entry, column, mode });
        return false;
    }
    // Compares identity only: children of dropParent are refused too, and while it is null no
    // actual entry takes a drop.
    bool canInsert(CmObject*, CmObject* target) override { return target == dropParent; }
    // Shared by both lists: number is the row in cells and the edit mode in edits. The defaulted
    // comparison lets a whole list be checked against literal calls in one EXPECT_EQ.
    struct Call {
        GTreeEntry* entry;
        int32 column;
        int32 number;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> cells;
    // The tests expect mode 0 for a press on an already selected title, 1 for a double click and 4
    // for Return.
    std::vector<Call> edits;
    bool columns = false;
    // The one entry that takes dropped entries.
    CmObject* dropParent = nullptr;
};

// The size of the last drag image opened and the alpha in the middle of its left part.
struct DragImage {
    Point size;
    int32 titleAlpha = 0;
};
// Keeps its values between tests, so it says something about a drag only after that drag has
// opened its image.
DragImage s_dragImage;

// Swallows the moves of the drag image, so that a drag can run without showing anything on the
// screen.
struct SilentImageWindow : OleDropTarget::IImageWindow {
    void moveTo(const Point&) override { }
};

// Installed as the opener of drag images. It copies the size and one alpha value out of the bitmap
// during the call and keeps no pointer to it.
std::unique_ptr<OleDropTarget::IImageWindow> recordDragImage(UBitmap* bitmap, const Point&)
{
    s_dragImage.size = Point(bitmap->getWidth(), bitmap->getHeight());
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
    // Four bytes make a pixel, so the byte offset is x times 4, and the top 8 bits of the ARGB
    // value are alpha. For a bitmap 90 by 16 this reads the pixel at x 30, y 8; an alpha of 0
    // would mean that no label was drawn there.
    s_dragImage.titleAlpha = int32(access.argb(access.row(bitmap->getHeight() / 2) + (bitmap->getWidth() / 3) * 4) >> 24);
    return std::make_unique<SilentImageWindow>();
}

// Session > Drums (Kick, Snare), Keys (Piano, collapsed), Notes; shown in a window.
struct TreeViewer : ControlTests::ControlFixture {
    // The members below are initialized before this body runs, so tree and informer already exist
    // here. An index of -1 appends, which gives the order Drums, Keys, Notes that the row numbers
    // in the tests rely on.
    TreeViewer()
    {
        GTreeEntry* root = tree->getRoot();
        drums = tree->addChild(root, u"Drums", -1);
        kick = tree->addChild(drums, u"Kick", -1);
        snare = tree->addChild(drums, u"Snare", -1);
        keys = tree->addChild(root, u"Keys", -1);
        piano = tree->addChild(keys, u"Piano", -1);
        notes = tree->addChild(root, u"Notes", -1);
        for (GTreeEntry* leaf : { kick, snare, piano, notes })
            leaf->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
        // Only Drums is expanded, so with a visible root there are six rows: Session 0, Drums 1,
        // Kick 2, Snare 3, Keys 4 and Notes 5.
        tree->setExpanded(drums, true);
        // Fixed colours keep the pixel checks and the golden pictures independent of the scheme's
        // own values for the selection and the focus.
        application.scheme->setColor(UScheme::kListSelect, UColor(0xFF3875D7), 0);
        application.scheme->setColor(UScheme::kListSelectText, UColor(kWhite), 0);
        application.scheme->setColor(UScheme::kFocus, UColor(0xFF102040), 0);
        informer->reset();
    }
    // The default height of 130 leaves free space below the six rows, which end at 6 + 6 * 16 =
    // 102, so that a click can land beneath them.
    GTreeViewer* make(uint32 flags, const URect& frame = URect(0, 0, 200, 130))
    {
        return show(adoptRef(new GTreeViewer(frame, informer, flags)));
    }
    // Returns the entries in the order the selection holds them, which is the order of selecting
    // and not that of the rows: Notes followed by Kick stays { notes, kick }. Expected lists must
    // be written that way.
    std::vector<GTreeEntry*> selection(GTreeViewer& viewer)
    {
        std::vector<GTreeEntry*> entries;
        for (auto items = viewer.getSelection()->newEntryIterator(); !items->done(); items->next())
            entries.push_back(static_cast<GTreeEntry*>(items->current()));
        return entries;
    }
    // Walks the rows with the viewer's iterator instead of asking by row number, so the result can
    // serve as a check on getRowCount, getRowOf and locateRow.
    std::vector<GTreeEntry*> rows(GTreeViewer& viewer)
    {
        std::vector<GTreeEntry*> entries;
        for (auto all = viewer.newRowIterator(); !all->done(); all->next())
            entries.push_back(all->current());
        return entries;
    }
    // Sends a virtual key without a character or modifiers. Keys such as + and - are characters
    // and go through onKeyDown directly.
    static bool press(GTreeViewer& viewer, uint8 key) { return viewer.onKeyDown(UKeyCode(0, key, 0)); }
    // A single or double click in viewer coordinates with the modifiers held.
    bool click(GTreeViewer& viewer, int32 x, int32 y, int32 modifiers = 0, bool twice = false)
    {
        controller.setModifierState(modifiers);
        controller.setMouseState(UPoint(x, y), IViewEventController::kPrimaryButton);
        platform.doubleClick = twice;
        mouse(x, y, 0);
        UPoint point(x, y);
        return viewer.onMouseDown(point);
    }
    // Rows are 16 high, so 8 below the top is the middle: row 4 starts at 6 + 64 = 70 and gives
    // 78.
    static int32 rowMiddle(GTreeViewer& viewer, int32 row) { return viewer.getRowTop(row) + 8; }
    // Gives null when no editor is open, when the open one is a cell editor and when the control
    // is of another class. The type check comes before the cast, which would not check anything
    // itself.
    static UTextEdit* titleEditor(GTreeViewer& viewer)
    {
        UView* control = viewer.getEditControl();
        bool title = control && viewer.getEditKind() == GTreeViewerBase::kTitleEditor;
        return title && control->isTypeOf("UTextEdit", true) ? static_cast<UTextEdit*>(control) : nullptr;
    }

    UpdateHandler* updates = UpdateHandler::instance(true);
    // Declared before the informer, whose initializer takes the tree; members are initialized in
    // the order of declaration.
    OPtr<GTree> tree = adoptRef(new GTree(u"Session"));
    OPtr<ColumnInformer> informer = adoptRef(new ColumnInformer(tree));
    GTreeEntry* drums = nullptr;
    GTreeEntry* kick = nullptr;
    GTreeEntry* snare = nullptr;
    GTreeEntry* keys = nullptr;
    GTreeEntry* piano = nullptr;
    GTreeEntry* notes = nullptr;
};

TEST_F(TreeViewer, CreationFlagsGiveTheOptionsAndMargins)
{
    struct Case {
        uint32 flags;
        uint32 options;
        int32 margin;
    };
    // Parsed from option names, so the second case covers the text form too: hideRoot and
    // multiSelect together give 0x12.
    uint32 parsed = 0;
    GTreeViewerBase::parseTreeViewerOptions(u"hideRoot|multiSelect", parsed);
    // Without flags the options come out as 0x1, and the first case's bit is carried into the
    // second: 0x12 becomes 0x13. With kShowLeaves that bit is gone, and the extra 0x4 does not get
    // through. The line flags also take the margin from 6 to 0.
    const Case cases[] = {
        { 0, 0x1, 6 },
        { parsed, 0x13, 6 },
        { GTreeViewerBase::kShowLeaves | 0x4, 0, 6 },
        { GTreeViewerBase::kColumnLines | GTreeViewerBase::kRowLines, 0xC1, 0 },
        { GTreeViewerBase::kNoFocusFrame | GTreeViewerBase::kFixedColumnWidths, 0x400001, 6 },
    };
    for (const Case& c : cases) {
        GTreeViewer viewer(URect(0, 0, 100, 100), informer, c.flags);
        EXPECT_EQ(viewer.getTreeOptions(), c.options) << c.flags;
        int32 left = -1;
        int32 top = -1;
        viewer.getMargins(left, top);
        EXPECT_EQ(left, c.margin);
        EXPECT_EQ(top, c.margin);
    }
    EXPECT_EQ(parsed, 0x12u);
    EXPECT_TRUE(tree->getRoot()->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryExpanded));
    GTreeViewer typing(URect(0, 0, 100, 100), informer, GTreeViewerBase::kTypeSelect);
    EXPECT_NE(typing.getKeySelector(), nullptr);
    // This has to come last, because the constructor expands entries in the shared tree and the
    // check above needs Keys collapsed.
    GTreeViewer expanded(URect(0, 0, 100, 100), informer, GTreeViewerBase::kAlwaysExpanded);
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded));
}

TEST_F(TreeViewer, RowsStartBelowTheHiddenRootAndTheCellsCountIt)
{
    informer->columns = true;
    GTreeViewer* viewer = make(GTreeViewerBase::kHideRoot);
    EXPECT_EQ(rows(*viewer), (std::vector<GTreeEntry*> { drums, kick, snare, keys, notes }));
    EXPECT_EQ(viewer->getRowCount(), 5);
    // With a margin of 6 and rows of 16, the row is (y - 6) / 16 in integer division. For y = 6 -
    // 15 = -9 that is -15 / 16, which is 0 and not -1; y = 22 gives 16 / 16 = 1.
    EXPECT_EQ(viewer->getRowAt(6), 0);
    EXPECT_EQ(viewer->getRowAt(6 - 15), 0) << "rounded toward zero";
    EXPECT_EQ(viewer->getRowAt(6 + 16), 1);
    EXPECT_EQ(viewer->getRowTop(2), 6 + 32);

    URect size;
    viewer->getContentSize(size, true);
    // Two margins of 6 and five rows of 16 make 92. Counting the hidden root as a row would give
    // 108.
    EXPECT_EQ(size.bottom, 12 + 16 * 5) << "the root is walked but is no row";
    // The Size column keeps its 60, so the rest of the content width belongs to the title column.
    EXPECT_EQ(viewer->getColumns()->getColumn(0)->getWidth(), size.right - 60) << "the title column fits the widest";

    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(200, 130), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    // The window draws into the bitmap only while this device is set. It is taken off again
    // straight after drawing, before the local device and bitmap go away.
    shown.window->setDrawDevice(device.get());
    viewer->draw(URect(0, 0, 200, 130));
    shown.window->setDrawDevice(nullptr);
    using Call = ColumnInformer::Call;
    // Column 0 is absent because the viewer draws titles itself in this mode. The rows run from 1
    // to 5 although getRowCount is 5 and its rows start at 0, since the drawing walk counts the
    // hidden root as 0.
    EXPECT_EQ(informer->cells, (std::vector<Call> { { drums, 1, 1 }, { kick, 1, 2 }, { snare, 1, 3 }, { keys, 1, 4 }, { notes, 1, 5 } }));
}

TEST_F(TreeViewer, ArrowsExpandCollapseAndClimb)
{
    GTreeViewer* viewer = make(GTreeViewerBase::kHideRoot);
    // The last argument selects the entry as well as making it current.
    viewer->setCurrentEntry(keys, false, false, true);
    EXPECT_TRUE(press(*viewer, UKeyCode::kRightKey));
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded)) << "a collapsed folder opens";
    press(*viewer, UKeyCode::kRightKey);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { piano })) << "an expanded one moves down a row";
    press(*viewer, UKeyCode::kRightKey);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { notes })) << "so does a leaf";
    viewer->setCurrentEntry(piano, false, false, true);
    press(*viewer, UKeyCode::kLeftKey);
    EXPECT_EQ(viewer->getCurrentEntry(), keys) << "a leaf climbs to its parent";
    press(*viewer, UKeyCode::kLeftKey);
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryExpanded)) << "an expanded one collapses";
    // Keys is now a collapsed child of the root. Climbing would make the root current, but it has
    // no row here, so the selection must stay where it is.
    press(*viewer, UKeyCode::kLeftKey);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { keys })) << "the hidden root is no row";
    viewer->onKeyDown(UKeyCode(u'+', 0, 0));
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded));
    viewer->onKeyDown(UKeyCode(u'-', 0, 0));
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryExpanded));

    // A second viewer over the same tree, this time with the root as a row, so that the root can
    // be the current entry.
    GTreeViewer* rooted = make(0);
    rooted->setCurrentEntry(tree->getRoot(), false, false, true);
    EXPECT_FALSE(rooted->toggleCurrent()) << "the root stays expanded";
    EXPECT_TRUE(tree->getRoot()->hasFlag(GTreeEntry::kEntryExpanded));
}

TEST_F(TreeViewer, TheCurrentEntryOpensItselfOrItsParentAndExpandsItsPath)
{
    GTreeViewer* viewer = make(0);
    // Kick has no row after this, so making it current has to expand Drums first. As a leaf it
    // makes its parent the open entry.
    tree->setExpanded(drums, false);
    viewer->setCurrentEntry(kick, false, false, true);
    EXPECT_TRUE(drums->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(viewer->getOpenEntry(), drums);
    EXPECT_TRUE(drums->hasFlag(GTreeEntry::kEntryOpen));

    // Marks Keys as a folder, which is why it becomes the open entry itself and not the root above
    // it.
    keys->setFlag(GTreeEntry::kEntryMayHaveChildren, true);
    // Here the second argument is true and the last one false, the reverse of the calls elsewhere
    // in these tests: the path to the old entry collapses, and the selection keeps Kick although
    // Keys is now current.
    viewer->setCurrentEntry(keys, true, false, false);
    EXPECT_EQ(viewer->getOpenEntry(), keys);
    EXPECT_FALSE(drums->hasFlag(GTreeEntry::kEntryOpen)) << "the flag moved";
    EXPECT_FALSE(drums->hasFlag(GTreeEntry::kEntryExpanded)) << "the old path collapsed";
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { kick })) << "without select the selection stays";

    // The expansion box of Drums collapses around the current Kick.
    viewer->setCurrentEntry(kick, false, false, true);
    GTreeRowLocation location;
    // Only the entry is filled in; locateRow finds its row and depth, which the position of the
    // expansion box is computed from.
    location.entry = drums;
    ASSERT_TRUE(viewer->locateRow(location));
    URect box;
    viewer->getExpanderRect(UPoint(viewer->getIndentX(location.depth), viewer->getRowTop(location.row)), box);
    EXPECT_TRUE(click(*viewer, (box.left + box.right) / 2, (box.top + box.bottom) / 2));
    EXPECT_FALSE(drums->hasFlag(GTreeEntry::kEntryExpanded));
    // Kick loses its row through the collapse, so the collapsed entry inherits all three roles at
    // once: current, selected and open.
    EXPECT_EQ(viewer->getCurrentEntry(), drums);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { drums }));
    EXPECT_EQ(viewer->getOpenEntry(), drums);
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryOpen)) << "one open entry";
}

TEST_F(TreeViewer, ACollapseElsewhereHandsTheSelectionToTheVisibleAncestor)
{
    GTreeViewer* viewer = make(0);
    tree->setExpanded(keys, true);
    viewer->setCurrentEntry(piano, false, false, true);
    // Collapsed through the tree and not through the viewer, so the viewer has to learn of it from
    // a notification.
    tree->setExpanded(keys, false);
    tree->changed(1);
    // Delivers the tree's deferred change now; otherwise the checks below could run before the
    // viewer had been told.
    updates->triggerDeferedUpdates(tree.get());
    EXPECT_EQ(viewer->getCurrentEntry(), keys);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { keys }));
}

TEST_F(TreeViewer, ClicksSelectReplaceAcrossParentsAndClearBelowTheRows)
{
    GTreeViewer* viewer = make(GTreeViewerBase::kMultiSelect);
    auto rowOf = [&](GTreeEntry* entry) { return rowMiddle(*viewer, viewer->getRowOf(entry)); };
    EXPECT_TRUE(click(*viewer, 50, rowOf(kick)));
    // Kick and Snare are both children of Drums, so Ctrl may add the second to the first.
    EXPECT_TRUE(click(*viewer, 50, rowOf(snare), UKeyCode::kCtrl));
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { kick, snare }));

    GTreeRowLocation location;
    location.entry = notes;
    ASSERT_TRUE(viewer->locateRow(location));
    viewer->selectRowEntry(location, URect(), false);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { notes })) << "another parent replaces the selection";
    informer->setFlags(GTreeInformer::kMixedParents);
    // Starts from an empty location, so that the row and depth found for Notes do not linger in
    // the lookup of Kick.
    location = GTreeRowLocation();
    location.entry = kick;
    ASSERT_TRUE(viewer->locateRow(location));
    viewer->selectRowEntry(location, URect(), false);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { notes, kick }));

    viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kKeepsSelectionBelowRows);
    // The six rows end at y 102 and the viewer at 130, so y 125 hits the viewer but no row.
    EXPECT_FALSE(click(*viewer, 50, 125));
    EXPECT_EQ(selection(*viewer).size(), 2u) << "kept below the rows";
    viewer->setTreeOptions(viewer->getTreeOptions() & ~GTreeViewerBase::kKeepsSelectionBelowRows);
    EXPECT_FALSE(click(*viewer, 50, 125));
    EXPECT_TRUE(selection(*viewer).empty());
    EXPECT_EQ(viewer->getCurrentEntry(), nullptr);
}

TEST_F(TreeViewer, DoubleClicksEditTheCellOrToggleTheCurrentEntry)
{
    GTreeViewer* viewer = make(0);
    // Stays valid throughout the test: toggling Keys adds or removes rows below it and leaves its
    // own row at 4.
    int32 keysRow = rowMiddle(*viewer, viewer->getRowOf(keys));
    click(*viewer, 40, keysRow);
    EXPECT_EQ(viewer->getCurrentEntry(), keys);
    EXPECT_TRUE(informer->edits.empty()) << "a single click on a title edits only with informer flag 0x1";
    EXPECT_TRUE(click(*viewer, 40, keysRow, 0, true));
    using Call = ColumnInformer::Call;
    EXPECT_EQ(informer->edits, (std::vector<Call> { { keys, 0, 1 } }));
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded)) << "the editor refused, the entry toggled";

    informer->setFlags(GTreeInformer::kNoEditing);
    EXPECT_TRUE(click(*viewer, 40, keysRow, 0, true));
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryExpanded));
    // Still one call: with kNoEditing the informer is not even asked, and the double click goes
    // straight to toggling.
    EXPECT_EQ(informer->edits.size(), 1u);

    informer->setFlags(0);
    EXPECT_TRUE(press(*viewer, UKeyCode::kReturnKey));
    EXPECT_EQ(informer->edits.back(), (Call { keys, 0, 4 })) << "Return offers the title cell";
    ASSERT_NE(titleEditor(*viewer), nullptr) << "the informer refused: the title editor opened";
    EXPECT_EQ(viewer->getEditedEntry(), keys);
    EXPECT_FALSE(keys->hasFlag(GTreeEntry::kEntryExpanded));
    // Closes the editor first, so that the next Return starts without one and the null check
    // afterwards means that none was opened.
    viewer->setEditControl(nullptr);
    // With this flag titles are the informer's business, so after its refusal the viewer does not
    // fall back on its own title editor.
    informer->setFlags(GTreeInformer::kEditsTitles);
    EXPECT_TRUE(press(*viewer, UKeyCode::kReturnKey));
    EXPECT_EQ(viewer->getEditControl(), nullptr);
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded)) << "nothing opened: toggled";
}

TEST_F(TreeViewer, ATitleCutOffByItsColumnShowsAsToolTip)
{
    informer->columns = true;
    GTreeViewer* viewer = make(GTreeViewerBase::kFixedColumnWidths);
    EXPECT_TRUE(viewer->hasTooltip());
    // The right edge of an entry's label in viewer coordinates. It includes the indentation, which
    // is why it can be compared with the column's width.
    auto labelRight = [&](GTreeEntry* entry) {
        GTreeRowLocation location;
        location.entry = entry;
        URect label;
        EXPECT_TRUE(viewer->locateLabel(location, label));
        return label.right;
    };
    int32 rootRight = labelRight(tree->getRoot());
    int32 snareRight = labelRight(snare);
    ASSERT_LT(rootRight, snareRight);
    // Halfway between the two right edges, so one title fits and the other is cut off whatever
    // font is used. With edges at 60 and 80, for instance, the column becomes 70 wide. The
    // assertion above guarantees that such a width exists.
    int32 titleWidth = (rootRight + snareRight) / 2;
    viewer->getColumns()->setColumnWidth(0, titleWidth);
    String tip;
    mouse(30, rowMiddle(*viewer, viewer->getRowOf(snare)), 0);
    EXPECT_EQ(std::u16string(viewer->getTooltip(tip).wideText()), u"Snare");
    mouse(30, rowMiddle(*viewer, 0), 0);
    EXPECT_TRUE(viewer->getTooltip(tip).isEmpty()) << "the root's title fits";
    mouse(titleWidth + 10, rowMiddle(*viewer, viewer->getRowOf(snare)), 0);
    EXPECT_TRUE(viewer->getTooltip(tip).isEmpty()) << "no tip outside the title column";

    // Without kFixedColumnWidths the title column grows to fit its titles, as the test of the
    // hidden root shows, so there is nothing for a tip to add.
    GTreeViewer fitted(URect(0, 0, 200, 100), informer, 0);
    EXPECT_FALSE(fitted.hasTooltip());
}

TEST_F(TreeViewer, SelectAllTakesOneLevelUnlessParentsMayMix)
{
    GTreeViewer* viewer = make(GTreeViewerBase::kMultiSelect);
    tree->setExpanded(drums, false);
    viewer->setCurrentEntry(drums, false, false, true);
    // Drums is collapsed, so its children have no rows yet; selecting them expands it and makes
    // the first child current.
    viewer->selectAll(true);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { kick, snare })) << "the children of a folder";
    EXPECT_TRUE(drums->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(viewer->getCurrentEntry(), kick);
    viewer->setCurrentEntry(notes, false, false, true);
    viewer->selectAll(true);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { notes })) << "a leaf without data has no level";
    informer->setFlags(GTreeInformer::kMixedParents);
    viewer->selectAll(true);
    // Six because the root is a row here and Drums is expanded while Keys is not.
    EXPECT_EQ(selection(*viewer).size(), 6u) << "every row";
}

TEST_F(TreeViewer, ARebuildCarriesTheOpenEntryAcrossAndShowEntryRevealsOne)
{
    GTreeViewer* viewer = make(0);
    viewer->setCurrentEntry(kick, false, false, true);
    ASSERT_EQ(viewer->getOpenEntry(), drums);
    // The flag must be set before the notification, since it is what marks the structure change as
    // the start of a rebuild. The open entry Drums lies below the root, so the viewer lets go of
    // its entries here.
    tree->getRoot()->setFlag(GTreeEntry::kEntryRebuilding, true);
    viewer->notify(tree->getRoot(), GTreeInformer::kStructure);
    EXPECT_EQ(viewer->getCurrentEntry(), nullptr);
    EXPECT_TRUE(selection(*viewer).empty());
    tree->getRoot()->setFlag(GTreeEntry::kEntryRebuilding, false);
    // The first notification after the flag is cleared ends the rebuild. The root, as the rebuilt
    // entry, becomes current, open and selected in place of Kick and Drums.
    viewer->notify(tree->getRoot(), GTreeInformer::kRedraw);
    EXPECT_EQ(viewer->getCurrentEntry(), tree->getRoot()) << "the rebuilt entry takes over";
    EXPECT_EQ(viewer->getOpenEntry(), tree->getRoot());
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { tree->getRoot() }));

    tree->setExpanded(keys, false);
    // Unlike setCurrentEntry, which opens the parent of a leaf, showEntry makes the leaf itself
    // the open entry.
    viewer->showEntry(piano, false);
    EXPECT_TRUE(keys->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(viewer->getOpenEntry(), piano);
    EXPECT_TRUE(piano->hasFlag(GTreeEntry::kEntryOpen));
    EXPECT_FALSE(tree->getRoot()->hasFlag(GTreeEntry::kEntryOpen));
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { piano }));
}

// The row table answers as a fresh walk of the rows right after each change, before any
// notification; a title is measured again when it changed.
TEST_F(TreeViewer, TheRowTableAndTitleWidthsFollowTheTreeAtOnce)
{
    GTreeViewer* viewer = make(0);
    GTreeEntry* organ = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other, so their order matters: "move" needs the entry that "add"
    // stored in organ, which works because the lambdas capture by reference. The visible rows go
    // from 6 to 4 on the collapse, to 5 when Keys opens and to 6 with Organ.
    const Change changes[] = {
        { "collapse", [&] { tree->setExpanded(drums, false); } },
        { "expand", [&] { tree->setExpanded(keys, true); } },
        { "add", [&] { organ = tree->addChild(keys, u"Organ", 0); } },
        { "move", [&] { tree->moveEntry(organ, drums); } },
        { "remove", [&] { tree->removeEntry(notes); } },
        { "sort", [&] { tree->getRoot()->reverseOrder(); } },
        { "hide root", [&] { viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kHideRoot); } },
    };
    for (const Change& change : changes) {
        // Called for its side effect: it brings the row table up to date before the change, so
        // that a table not rebuilt afterwards would give itself away.
        viewer->getRowCount();
        change.apply();
        std::vector<GTreeEntry*> walked = rows(*viewer);
        ASSERT_EQ(viewer->getRowCount(), int32(walked.size())) << change.what;
        for (int32 row = 0; row < int32(walked.size()); ++row) {
            // A fresh location for each row, with just the row number set; this is the reverse of
            // the lookup by entry used elsewhere.
            GTreeRowLocation location;
            location.row = row;
            ASSERT_TRUE(viewer->locateRow(location)) << change.what;
            EXPECT_EQ(location.entry, walked[size_t(row)]) << change.what << " row " << row;
            EXPECT_EQ(viewer->getRowOf(walked[size_t(row)]), row) << change.what;
        }
    }

    GTreeRowLocation location;
    location.entry = keys;
    URect before;
    ASSERT_TRUE(viewer->locateLabel(location, before));
    // No notification follows, so a wider label can only come from the viewer noticing the new
    // name by itself.
    keys->setName(u"Keys and synthesizers");
    URect after;
    ASSERT_TRUE(viewer->locateLabel(location, after));
    EXPECT_GT(width(after), width(before)) << "the new title is measured";
}

TEST_F(TreeViewer, ShiftRangesAndControlMovesWorkOnSiblings)
{
    GTreeEntry* bass = tree->addChild(tree->getRoot(), u"Bass", -1);
    GTreeEntry* vox = tree->addChild(tree->getRoot(), u"Vox", -1);
    // Keys is collapsed already. With Drums collapsed as well, the rows below the root are exactly
    // its five children, and each arrow step lands on a sibling.
    tree->setExpanded(drums, false);
    GTreeViewer* viewer = make(GTreeViewerBase::kMultiSelect);
    viewer->setCurrentEntry(drums, false, false, true);
    for (int32 i = 0; i < 3; ++i)
        viewer->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, UKeyCode::kShift));
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { drums, keys, notes, bass }));
    // Stepping back shrinks the range from its far end: Bass drops out while Drums, where the
    // range began, stays.
    viewer->onKeyDown(UKeyCode(0, UKeyCode::kUpKey, UKeyCode::kShift));
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { drums, keys, notes }));
    EXPECT_EQ(viewer->getCurrentEntry(), notes);
    // Two steps go from Notes over Bass to Vox, neither of which joins the selection.
    viewer->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, UKeyCode::kCtrl));
    viewer->onKeyDown(UKeyCode(0, UKeyCode::kDownKey, UKeyCode::kCtrl));
    EXPECT_EQ(viewer->getCurrentEntry(), vox);
    EXPECT_EQ(selection(*viewer), (std::vector<GTreeEntry*> { drums, keys, notes })) << "Control moves only the current entry";
}

TEST_F(TreeViewer, AFlatRowAsksTheInformerForEveryColumnsCell)
{
    informer->columns = true;
    GTreeViewer* viewer = make(0);
    viewer->setOptions(GTreeViewerBase::kFlatSelectionBackground);
    viewer->setCurrentEntry(kick, false, false, true);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(200, 16), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    shown.window->setDrawDevice(device.get());
    {
        UDrawPort port(viewer);
        viewer->drawFlatRow(port, kick, 0, 200, false);
    }
    shown.window->setDrawDevice(nullptr);
    int32 row = viewer->getRowOf(kick);
    using Call = ColumnInformer::Call;
    // Column 0 appears here, unlike in ordinary drawing, where the viewer keeps the titles to
    // itself. The row number is the one getRowOf gives.
    EXPECT_EQ(informer->cells, (std::vector<Call> { { kick, 0, row }, { kick, 1, row } }));
    BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
    // Two pixels from the right edge of the 200 pixel wide row, so a fill that covered only the
    // title would miss it.
    EXPECT_EQ(access.argb(access.row(14) + 198 * 4), informer->getColor(GTreeInformerColors::kSelection).getArgb())
        << "the selected flat row is filled across";
}

TEST_F(TreeViewer, APressOnTheSelectedTitleRenamesAndPressesArrowsAndRebuildsCloseTheEditor)
{
    GTreeViewer* viewer = make(0);
    int32 notesRow = rowMiddle(*viewer, viewer->getRowOf(notes));
    click(*viewer, 60, notesRow);
    ASSERT_EQ(viewer->getCurrentEntry(), notes);
    EXPECT_EQ(viewer->getEditControl(), nullptr) << "the first press selects";
    // The same press again, now on an entry that is already selected, opens the title editor.
    EXPECT_TRUE(click(*viewer, 60, notesRow));
    UTextEdit* editor = titleEditor(*viewer);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(viewer->getEditedEntry(), notes);
    EXPECT_GE(width(editor->getFrame()), GTreeViewerBase::kMinTitleEditorWidth);
    // Setting the text of the editor's value renames the entry at once, without the editor being
    // closed first.
    editor->getValueObject()->setText(u"Memo");
    EXPECT_STREQ(String(notes->getName()).narrowText(), "Memo");
    click(*viewer, 60, rowMiddle(*viewer, viewer->getRowOf(kick)));
    EXPECT_EQ(viewer->getEditControl(), nullptr) << "a press elsewhere closes it";

    // The editor's own end of editing reaches the base through the tree viewer's notify.
    ASSERT_TRUE(viewer->renameEntry(kick));
    titleEditor(*viewer)->closeEditField(false, false);
    // Closing reaches the viewer by way of messages, so they are delivered, in two rounds, before
    // the check.
    deliver();
    deliver();
    EXPECT_EQ(viewer->getEditControl(), nullptr);

    viewer->setCurrentEntry(drums, false, false, true);
    const UKeyCode keysThatClose[] = { UKeyCode(0, UKeyCode::kLeftKey, 0), UKeyCode(0, UKeyCode::kRightKey, 0),
        UKeyCode(u'+', 0, 0), UKeyCode(u'-', 0, 0) };
    for (const UKeyCode& key : keysThatClose) {
        // Made current again in each round, so that the key acts on the entry being renamed.
        viewer->setCurrentEntry(drums, false, false, true);
        ASSERT_TRUE(viewer->renameEntry(drums));
        viewer->onKeyDown(key);
        EXPECT_EQ(viewer->getEditControl(), nullptr) << key.virtualKey << " " << int32(key.character);
    }
    // The last key, minus, left Drums collapsed. Expanding it gives Kick a row to edit and also
    // puts Notes back at notesRow, which is used again below.
    tree->setExpanded(drums, true);
    ASSERT_TRUE(viewer->renameEntry(kick));
    drums->setFlag(GTreeEntry::kEntryRebuilding, true);
    // Kick is being edited while its parent is rebuilt. The editor must not outlast this, because
    // a rebuild may replace the entry it belongs to.
    viewer->notify(drums, GTreeInformer::kStructure);
    drums->setFlag(GTreeEntry::kEntryRebuilding, false);
    EXPECT_EQ(viewer->getEditControl(), nullptr) << "a rebuild of an ancestor closes it";

    informer->setFlags(GTreeInformer::kEditsTitles);
    click(*viewer, 60, notesRow);
    // Forgets what the first press may have recorded, so that the list shows the second press
    // alone.
    informer->edits.clear();
    click(*viewer, 60, notesRow);
    EXPECT_EQ(viewer->getEditControl(), nullptr);
    using Call = ColumnInformer::Call;
    EXPECT_EQ(informer->edits, (std::vector<Call> { { notes, 0, 0 } })) << "the informer edits titles itself";
}

TEST_F(TreeViewer, AFlatRowMovesTheEditorIntoItsCellAndFramesOnlyTheEditedColumn)
{
    informer->columns = true;
    GTreeViewer* viewer = make(0);
    viewer->setCurrentEntry(kick, false, false, true);
    int32 row = viewer->getRowOf(kick);
    // The top pixel of the title cell, where its focus frame runs, after drawing the row.
    auto drawRow = [&] {
        OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(200, 16), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        shown.window->setDrawDevice(device.get());
        {
            UDrawPort port(viewer);
            viewer->drawFlatRow(port, kick, 0, 200, false);
        }
        shown.window->setDrawDevice(nullptr);
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        return access.argb(access.row(0) + 70 * 4);
    };
    uint32 focus = informer->getColor(GTreeInformerColors::kFocus).getArgb();
    // The focus frame depends on the keyboard focus here, so without it the first comparison below
    // could not succeed.
    viewer->takeFocus();
    ASSERT_TRUE(viewer->hasFocus());
    // Sets the edited cell without opening a control, which lets the frame be tested with nothing
    // covering the cell.
    viewer->setEditTarget(kick, 0, GTreeViewerBase::kCellEditor);
    EXPECT_EQ(drawRow(), focus) << "the edited column is the title column";
    viewer->setEditTarget(kick, 1, GTreeViewerBase::kCellEditor);
    EXPECT_NE(drawRow(), focus) << "no frame while another column is edited";

    ASSERT_TRUE(viewer->renameEntry(kick));
    // Tells the viewer which row holds the editor; drawing that row then moves the control into
    // the cell. The row is drawn at the top of the bitmap, so the frame starts at y 0 and not at
    // the row's place in the tree.
    viewer->setEditedRow(row);
    drawRow();
    URect frame = viewer->getEditControl()->getFrame();
    EXPECT_EQ(frame, URect(0, 0, viewer->getColumns()->getColumn(0)->getWidth(), 16)) << "the title column's cell";
}

// Kick dragged by the mouse from its row to below the last row of a viewer in a window that
// takes drops; only the root takes entries.
TEST_F(TreeViewer, ADragBelowTheLastRowMovesTheEntryUnderTheRootWithItsLabelAsImage)
{
    OPtr<ViewTests::TestWindow> window = ViewTests::openDropWindow(URect(300, 0, 500, 200));
    auto* viewer = new GTreeViewer(URect(0, 0, 200, 200), informer, 0);
    window->addSubview(viewer);
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
    GActionProcessorBase::setDefault(processor);
    // With another parent here the drop below the rows would be refused, since the informer
    // accepts this one entry only.
    informer->dropParent = tree->getRoot();
    OleDropTarget::setImageWindowOpener(recordDragImage);
    viewer->setCurrentEntry(kick, false, false, true);
    URect selected;
    // Measured before the drag, because Kick's row changes with the move; the size of the drag
    // image is compared with it afterwards.
    viewer->getSelectionRect(viewer->getSelection(), selected);
    int32 kickRow = rowMiddle(*viewer, viewer->getRowOf(kick));
    constexpr uint16 kPrimary = IViewEventController::kPrimaryButton;
    controller.setMouseState(UPoint(70, kickRow), kPrimary);
    platform.buttons = kPrimary;
    // Reports the mouse 40 pixels away from the press with the button still down, which makes it a
    // drag and not a click.
    platform.mouse = UPoint(70, kickRow + 40);
    {
        // The drag loop follows the mouse through an event controller of its own.
        ViewTests::TestEventController loop;
        // The window starts at x 300 on the screen, so x 70 in the viewer is 370 here.
        loop.mousePosition = UPoint(370, kickRow);
        loop.mouseState = kPrimary;
        int32 step = 0;
        // The first event moves the mouse over the window, and those after it release the button,
        // which ends the loop that onMouseDown runs. The point at y 150 is below the last row,
        // which ends at 102, but still inside the 200 high viewer.
        loop.onPendingEvent = [&] {
            UPoint below(30, 150);
            if (step++ == 0)
                WindowMessageProcedure::mouseMoved(window, below, kPrimary, 0);
            else
                WindowMessageProcedure::buttonReleased(window, below, kPrimary, 0);
        };
        UPoint press(70, kickRow);
        EXPECT_TRUE(viewer->onMouseDown(press));
    }
    // Puts the fixture's controller back after the loop's own has gone. This and the resets below
    // come before the checks, because a failing ASSERT leaves the test at once and would skip
    // them.
    setViewEventController(&controller);
    platform.buttons = 0;
    OleDropTarget::setImageWindowOpener(nullptr);
    GActionProcessorBase::setDefault(nullptr);

    EXPECT_EQ(kick->getParentEntry(), tree->getRoot());
    EXPECT_EQ(tree->getRoot()->getLastChild(), kick);
    EXPECT_EQ(informer->getDropTarget(), nullptr);
    ASSERT_EQ(s_dragImage.size, Point(width(selected), height(selected)));
    EXPECT_GT(s_dragImage.titleAlpha, 0) << "the label is drawn into the image";
    // The move was recorded as an action in this processor, and the local reference still holds it
    // although it is no longer the default.
    ASSERT_TRUE(processor->undo());
    EXPECT_EQ(kick->getParentEntry(), drums);
}

// Drawn into a bitmap through the window's device.
struct TreeViewerPicture : TreeViewer {
    // Draws the top left 200 by 110 pixels and compares them with the stored picture of that name.
    // The height is enough for six rows with their margin, which end at 102.
    void expectGolden(GTreeViewer* viewer, const char* name)
    {
        constexpr int32 kWidth = 200;
        constexpr int32 kHeight = 110;
        OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        shown.window->setDrawDevice(device.get());
        viewer->draw(URect(0, 0, kWidth, kHeight));
        shown.window->setDrawDevice(nullptr);
        // At most 0.5 % of the pixels may differ by more than 2 in a channel.
        int32 allowed = kWidth * kHeight / 200;
        ViewTests::expectGoldenPicture(*bitmap, std::string(QM_TREE_TEST_DIR) + "/golden", name, 2, allowed);
    }
};

// What a label draws, probed at its pixels: no icon with kNoIcons, the drop target's fill,
// nothing highlighted when asked, and the focus frame only with kFocusFrameAlways here
// (the viewer has no keyboard focus).
TEST_F(TreeViewerPicture, LabelsFollowTheirOptions)
{
    GTreeViewer* viewer = make(GTreeViewerBase::kMultiSelect);
    viewer->setCurrentEntry(keys, false, false, true);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(200, 20), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    shown.window->setDrawDevice(device.get());
    auto pixel = [&](int32 x, int32 y) {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        return access.argb(access.row(y) + x * 4);
    };
    // Draws one label on a cleared bitmap and returns its width. The selected-drawing state is
    // static in the informer's class, so it is switched off after each label to keep it from
    // colouring the next one.
    auto draw = [&](GTreeEntry* entry, bool never, bool frame) {
        UOffscreen(bitmap.get()).clearRect(Rect(0, 0, 200, 20));
        UDrawPort port(viewer);
        int32 width = viewer->drawEntryLabel(port, URect(0, 0, 150, 16), entry, never, frame);
        GTreeInformer::setSelectedDrawing(false);
        return width;
    };
    uint32 folder = UColor(kYellow).getArgb();
    uint32 focus = informer->getColor(GTreeInformerColors::kFocus).getArgb();
    // Wider than the icon cell alone, so the title was counted too.
    EXPECT_GT(draw(keys, false, true), GTreeViewerBase::kIconWidth);
    EXPECT_EQ(pixel(10, 8), folder) << "a painted folder";
    // The title starts at kIconWidth, so its frame would pass through this top left pixel.
    EXPECT_NE(pixel(GTreeViewerBase::kIconWidth, 0), focus) << "no focus frame without the focus";
    viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kFocusFrameAlways);
    draw(keys, false, true);
    EXPECT_EQ(pixel(GTreeViewerBase::kIconWidth, 0), focus);
    draw(keys, false, false);
    EXPECT_NE(pixel(GTreeViewerBase::kIconWidth, 0), focus) << "the frame only when asked";

    informer->setDropTarget(notes);
    draw(notes, false, false);
    // Notes is a leaf without an icon, so its highlight already covers the pixel that would belong
    // to the icon of a folder.
    EXPECT_EQ(pixel(1, 1), informer->getColor(GTreeInformerColors::kDropTarget).getArgb()) << "no icon cell";
    draw(notes, true, false);
    // The bitmap was cleared, so an alpha of 0 means that nothing was painted here, even though
    // Notes is still the drop target.
    EXPECT_EQ(pixel(1, 1) >> 24, 0u) << "never highlighted";
    informer->setDropTarget(nullptr);

    viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kNoIcons);
    // This part bypasses the draw helper and has to clear the bitmap itself; otherwise paint from
    // an earlier label could pass for an icon.
    UOffscreen(bitmap.get()).clearRect(Rect(0, 0, 200, 20));
    UDrawPort port(viewer);
    EXPECT_TRUE(viewer->drawEntryIcon(port, UPoint(0, 0), keys));
    EXPECT_EQ(pixel(10, 8) >> 24, 0u) << "nothing drawn, the title at the indent";
    shown.window->setDrawDevice(nullptr);
}

// The style's expansion images, when it has both, stand in for the scheme's box: fitted
// into the indentation left of the row's indent x.
TEST_F(TreeViewerPicture, ExpansionImagesReplaceTheSchemesBox)
{
    GTreeViewer* viewer = make(0);
    // A plain 8 by 8 image in one colour, so that a single pixel tells which of the two was drawn.
    auto square = [](uint32 argb) {
        OPtr<UBitmap> image = adoptRef(new UBitmap(Point(8, 8), 0));
        UOffscreen device(image.get());
        device.setBrush(UBrush(UColor(argb)));
        device.fillRect(Rect(0, 0, 8, 8));
        return image;
    };
    OPtr<UBitmap> collapsed = square(0xFFFF0000);
    OPtr<UBitmap> expanded = square(0xFF0000FF);
    informer->setExpanderImages(collapsed, expanded);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(60, 16), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    shown.window->setDrawDevice(device.get());
    auto centre = [&] {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        // The 20 pixels left of x 46 run from 26 to 45, so x 36 and y 8 of the 16 high row hit the
        // middle of a centred image.
        return access.argb(access.row(8) + 36 * 4);
    };
    {
        UDrawPort port(viewer);
        viewer->drawExpander(port, UPoint(46, 0), false);
    }
    EXPECT_EQ(centre(), 0xFFFF0000u) << "centred in the 20 pixels before x 46";
    {
        UDrawPort port(viewer);
        viewer->drawExpander(port, UPoint(46, 0), true);
    }
    EXPECT_EQ(centre(), 0xFF0000FFu);
    shown.window->setDrawDevice(nullptr);
    // The informer belongs to the fixture and outlives the two local bitmaps, so it gives them up
    // before they go.
    informer->setExpanderImages(nullptr, nullptr);
}

// Icons (painted folders open and closed, a leaf without one), dotted connecting lines,
// expansion boxes, two selected rows, the focus frame and the drop target.
TEST_F(TreeViewerPicture, TreeRowsMatchTheirGoldenPicture)
{
    // The viewer is drawn without the keyboard focus, so the frame needs kFocusFrameAlways to
    // appear in the picture.
    GTreeViewer* viewer = make(GTreeViewerBase::kMultiSelect | GTreeViewerBase::kFocusFrameAlways);
    viewer->setCurrentEntry(snare, false, false, true);
    // Added to the selection directly, so two rows are selected while Snare remains the current
    // entry.
    viewer->getSelection()->add(kick);
    informer->setDropTarget(keys);
    expectGolden(viewer, "tree-viewer-rows");
    informer->setDropTarget(nullptr);
}

// Column separators, row lines, full-row selection bands and the informer's size column
// under a hidden root.
TEST_F(TreeViewerPicture, GridRowsMatchTheirGoldenPicture)
{
    informer->columns = true;
    // The line flags remove the margin, so the five rows start at the top edge and take up 80 of
    // the 110 pixels.
    GTreeViewer* viewer = make(GTreeViewerBase::kHideRoot | GTreeViewerBase::kColumnLines | GTreeViewerBase::kRowLines
        | GTreeViewerBase::kFullRowSelection);
    viewer->setCurrentEntry(kick, false, false, true);
    expectGolden(viewer, "tree-viewer-grid");
}

} // namespace
} // namespace Quillmark
