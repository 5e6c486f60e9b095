/*
 * Exercises the base tree viewer through a small concrete subclass, RowViewer, over a real tree
 * and an informer whose answers a test can set. A tree change, key press, mouse point or direct
 * call goes into the viewer. The checks then read the current entry, the selection, the scroll
 * position, the sort key or what the two helpers recorded. Rows are numbered from 0 in tree order
 * and are 16 pixels high below a top margin of 6, so most coordinates are written as 6 + 16 * row.
 * The later tests run the mouse tracking loop in a shown window, fed one pointer move per pass.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/view/UScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Quillmark {
namespace {

// Answers the icon question with a fixed answer, sets up one column of 100 pixels when
// asked to, and hands out a substitute for one data object.
class FixtureInformer : public GTreeInformer {
public:
    // The informer starts with no flags set, which lets InformerFlagHelpersWriteTheirBits compare
    // the whole flag word and not single bits.
    explicit FixtureInformer(GTree* tree)
        : GTreeInformer(tree, 0)
    {
    }
    const char16* getTitle(CmObject*) override { return u"data"; }
    // The bitmap reference is left untouched, even when the answer is kIconGiven, so the widths
    // checked with it follow from the answer alone.
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return iconAnswer; }
    bool setupColumns(CmObject*, UColumnList* columns, bool setup) override
    {
        // The column covers x from 0 to 100. The hover test relies on that width: x = 10 lies in
        // column 0 and x = 150 in none. With setup false nothing is added and the answer is false.
        if (setup)
            columns->addColumn(100, String(u"Name"));
        return setup;
    }
    bool expansionClicked(GTreeEntry*) override { return takesExpansionClicks; }
    void entryHovered(GTreeEntry* entry, int32 row, int32 column) override { hovers.push_back({ entry, row, column }); }
    // Objects other than substituted come back unchanged. With both pointers at their null
    // defaults the function is an identity, for a null object too.
    CmObject* getSelectionObject(CmObject* object) override
    {
        return object == substituted ? substitute : object;
    }
    // The defaulted comparison lets a test compare the whole hover log with one EXPECT_EQ, which
    // checks the order and the number of reports as well as their contents.
    struct Hover {
        GTreeEntry* entry;
        int32 row;
        int32 column;
        bool operator==(const Hover&) const = default;
    };
    // The log belongs to the informer and not to a viewer, so viewers sharing one informer add to
    // the same list.
    std::vector<Hover> hovers;
    bool takesExpansionClicks = false;
    int32 iconAnswer = kAskEntryIcon;
    CmObject* substituted = nullptr;
    CmObject* substitute = nullptr;
};

// Rows from the root with or without leaves, 16 pixels each below the top margin; it
// records the rows it is asked to select.
class RowViewer : public GTreeViewerBase {
public:
    // The options are set in the body, after the base constructor has run, so columns are
    // requested before the viewer knows its options. The frame is 200 by 100 pixels.
    RowViewer(GTreeInformer* informer, uint32 options, bool columns = false)
        : GTreeViewerBase(URect(0, 0, 200, 100), informer, columns)
    {
        setTreeOptions(options);
    }
    // Copying also copies the recorded selections, arrows and activations, so a clone starts with
    // the log of its source.
    RowViewer(const RowViewer&) = default;
    [[nodiscard]] CmObject* clone() const override { return new RowViewer(*this); }

    // The root is the first entry the iterator yields, so one step at the start is enough to hide
    // it. A tree that holds nothing but the root is then done at once and has no rows. The
    // iterator is new on each call and reads the options at that moment, so a change of options
    // shows in the next walk.
    std::unique_ptr<GTreeIterator> newRowIterator() override
    {
        auto rows = std::make_unique<GTreeIterator>(*getTree(), hasTreeOption(kShowLeaves) ? kRowsWithLeaves : kFolderRows);
        if (hasTreeOption(kHideRoot))
            rows->next();
        return rows;
    }
    bool getLabelRect(GTreeRowLocation& location, URect& out) override { return computeLabelRect(location, out); }
    // Walks the rows on each call and keeps no count, so expanding, collapsing or removing entries
    // needs no invalidation here. The cost grows with the number of rows.
    int32 getRowCount() override
    {
        int32 count = 0;
        for (auto rows = newRowIterator(); !rows->done(); rows->next())
            ++count;
        return count;
    }
    int32 getRowTop(int32 row) override { return m_topMargin + row * getRowHeight(); }
    // The inverse of getRowTop: y = 72 gives (72 - 6) / 16 = 4. The result is not limited to
    // existing rows, so with six rows y = 102 gives 6 and the caller has to find out that there is
    // no such row. Division truncates toward zero, so a y inside the top margin gives row 0.
    int32 getRowAt(int32 y) override { return (y - m_topMargin) / getRowHeight(); }
    // The margin counts twice, above and below the rows: six rows need 6 * 16 + 2 * 6 = 108
    // pixels. The width is a fixed 50, whatever the titles are.
    void getContentSize(URect& out, bool) override { out = URect(0, 0, 50, getRowCount() * getRowHeight() + 2 * m_topMargin); }
    void redrawRow(GTreeRowLocation&) override { }
    GTreeEntry* getDropTarget() override { return getInformer()->getDropTarget(); }
    bool selectParent() override { return true; }
    // Records the entry before handing on to the base class, so the log shows the request itself,
    // whatever the base class makes of it.
    void selectRow(GTreeRowLocation& location, bool scroll, bool exclusive) override
    {
        selected.push_back(location.entry);
        GTreeViewerBase::selectRow(location, scroll, exclusive);
    }
    // An exclusive selection empties the old one first; clearing after the add would drop the new
    // entry as well. The current entry moves only in the exclusive case, so adding an entry to a
    // multiple selection leaves the current entry to the caller.
    void selectRowEntry(GTreeRowLocation& location, const URect&, bool exclusive) override
    {
        if (exclusive) {
            getSelection()->removeAll();
            setCurrentEntryLink(location.entry);
        }
        getSelection()->add(location.entry);
    }
    void deselectRowEntry(GTreeRowLocation& location, const URect&) override { getSelection()->remove(location.entry); }
    bool activateCurrent() override
    {
        ++activations;
        return true;
    }
    // Stores the direction, true for left. The tests use an empty list as proof that an arrow key
    // was handled without reaching this method.
    void horizontalArrow(bool left) override { arrows.push_back(left); }
    // Moves the current entry without going through selectRow, so nothing is recorded in selected
    // and the test's own setup does not show up in the log.
    void setCurrent(GTreeEntry* entry) { setCurrentEntryLink(entry); }

    std::vector<GTreeEntry*> selected;
    std::vector<bool> arrows;
    int32 activations = 0;
};

// root > a (folder: a1, a2), b, gamma
struct TreeViewerBase : ::testing::Test {
    // The member initialisers have already built the tree and the informer when this body runs.
    // Expanding comes last, once the entries exist, so that a1 and a2 count as rows from the
    // start. With the root shown the rows are root 0, alpha 1, a1 2, a2 3, beta 4 and gamma 5.
    TreeViewerBase()
    {
        root = tree->getRoot();
        a = tree->addChild(root, u"alpha", -1);
        a1 = tree->addChild(a, u"a1", -1);
        a2 = tree->addChild(a, u"a2", -1);
        b = tree->addChild(root, u"beta", -1);
        g = tree->addChild(root, u"gamma", -1);
        tree->expandAll(true);
    }
    // Returns entries and not their data objects, in the order the selection holds them. Tests
    // compare the vectors directly, so the order in which entries were added matters to them.
    static std::vector<GTreeEntry*> selectionOf(RowViewer& viewer)
    {
        std::vector<GTreeEntry*> entries;
        auto items = viewer.getSelection()->newEntryIterator();
        for (; !items->done(); items->next())
            entries.push_back(static_cast<GTreeEntry*>(items->current()));
        return entries;
    }
    // The character is 0, so the viewer sees a virtual key alone. Typed letters go the other way
    // round, with a character and kNoKey.
    static bool press(RowViewer& viewer, uint8 key, uint8 modifiers = 0)
    {
        return viewer.onKeyDown(UKeyCode(0, key, modifiers));
    }
    // Sets just the row of a new location each time, so lookup goes by index and nothing found for
    // the previous row can influence it. The loop has no upper bound of its own: it ends because
    // locateRow answers false for the first index past the last row.
    std::vector<GTreeEntry*> rowsOf(RowViewer& viewer)
    {
        std::vector<GTreeEntry*> rows;
        for (int32 row = 0;; ++row) {
            GTreeRowLocation location;
            location.row = row;
            if (!viewer.locateRow(location))
                return rows;
            rows.push_back(location.entry);
        }
    }

    // The tree reaches its viewers through the update handler.
    UpdateHandler* updates = UpdateHandler::instance(true);
    // The tree must be declared before the informer, because members are initialised in
    // declaration order and the informer's initialiser uses the tree.
    OPtr<GTree> tree = adoptRef(new GTree(u"root"));
    OPtr<FixtureInformer> informer = adoptRef(new FixtureInformer(tree));
    // Plain pointers to entries the tree holds. A test that removes an entry and goes on using it
    // takes a reference of its own first.
    GTreeEntry* root = nullptr;
    GTreeEntry* a = nullptr;
    GTreeEntry* a1 = nullptr;
    GTreeEntry* a2 = nullptr;
    GTreeEntry* b = nullptr;
    GTreeEntry* g = nullptr;
};

TEST_F(TreeViewerBase, OptionWordsSetCreationFlags)
{
    // The words may be separated by a bar or by a space, and the flags of several words are
    // combined. Unknown words add nothing and a null text leaves the flags at 0.
    struct Case {
        const char16* text;
        uint32 flags;
    };
    const Case cases[] = {
        { u"hideRoot|multiSelect", 0x12 },
        { u"transparent hideLeaves rubberSelect", 0x4201 },
        { u"none of them", 0 },
        { nullptr, 0 },
    };
    for (const Case& c : cases) {
        uint32 flags = 0;
        GTreeViewerBase::parseTreeViewerOptions(c.text, flags);
        EXPECT_EQ(flags, c.flags);
    }
}

// A viewer counts with its informer from construction to destruction: two viewers give 2, the
// clone makes it 3, and the inner and outer scopes bring it back to 2 and then 0. The clone shares
// the column list but gets a selection of its own, since a selection names one viewer as its
// owner.
TEST_F(TreeViewerBase, RegistersWithInformerTreeAndColumnsAndCopiesTakeTheirOwnReferences)
{
    {
        RowViewer plain(informer, 0);
        EXPECT_EQ(plain.getColumns(), nullptr);
        EXPECT_TRUE(plain.getSelection()->isTypeOf("GTreeSelection", true));
        EXPECT_EQ(plain.getSelection()->getOwner(), &plain);
        RowViewer viewer(informer, GTreeViewerBase::kShowLeaves, true);
        ASSERT_NE(viewer.getColumns(), nullptr);
        EXPECT_EQ(informer->countViewers(), 2);
        {
            OPtr<RowViewer> copy = adoptRef(static_cast<RowViewer*>(viewer.clone()));
            EXPECT_EQ(copy->getColumns(), viewer.getColumns());
            EXPECT_EQ(copy->getTreeOptions(), viewer.getTreeOptions());
            EXPECT_EQ(informer->countViewers(), 3);
            EXPECT_NE(copy->getSelection(), viewer.getSelection());
        }
        EXPECT_EQ(informer->countViewers(), 2);
        // The column list still follows: the original sizes from its width.
        viewer.notify(viewer.getColumns(), 1);
    }
    EXPECT_EQ(informer->countViewers(), 0);
}

// Lookup works in both directions, from an entry to its row and from a point to its entry. At y =
// 6 + 64 + 2 = 72 the row is 4, which is beta. At y = 102 the row would be 6, one past gamma, and
// the miss also resets the entry variable that still held beta.
TEST_F(TreeViewerBase, RowsResolveByEntryOrIndexAndMissWithoutFailing)
{
    RowViewer leaves(informer, GTreeViewerBase::kShowLeaves);
    EXPECT_EQ(rowsOf(leaves), (std::vector<GTreeEntry*> { root, a, a1, a2, b, g }));
    EXPECT_EQ(leaves.getRowOf(a2), 3);
    GTreeRowLocation location;
    // With the entry set, locateRow fills in the row and the depth. Depth counts from the root as
    // 0, so a1 below alpha has depth 2.
    location.entry = a1;
    ASSERT_TRUE(leaves.locateRow(location));
    EXPECT_EQ(location.row, 2);
    EXPECT_EQ(location.depth, 2);
    GTreeEntry* entry = nullptr;
    int32 row = -1;
    EXPECT_TRUE(leaves.entryAt(UPoint(3, 6 + 16 * 4 + 2), entry, row));
    EXPECT_EQ(entry, b);
    EXPECT_FALSE(leaves.entryAt(UPoint(3, 6 + 16 * 6), entry, row));
    EXPECT_EQ(entry, nullptr);

    // Without leaves only folders are rows; with the root hidden the root is none.
    a->setFlag(GTreeEntry::kEntryMayHaveChildren, true);
    // Whether an entry is a folder depends on this flag and not on its having children at the
    // moment, so each entry is marked explicitly before the rows are read. Beta, no longer a
    // folder, then has row -1, the same answer as for the hidden root.
    for (GTreeEntry* leaf : { a1, a2, b, g })
        leaf->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    root->setFlag(GTreeEntry::kEntryMayHaveChildren, true);
    RowViewer folders(informer, GTreeViewerBase::kHideRoot);
    EXPECT_EQ(rowsOf(folders), (std::vector<GTreeEntry*> { a }));
    EXPECT_EQ(folders.getRowOf(b), -1);
    EXPECT_EQ(folders.getRowOf(root), -1);
}

// The point at y = 6 is the first pixel of row 0 and would hit a row if there were one. The empty
// case has to give -1 or false everywhere, including the question for the current item.
TEST_F(TreeViewerBase, RootOnlyTreeWithHiddenRootHasNoRows)
{
    OPtr<GTree> bare = adoptRef(new GTree(u"root"));
    OPtr<FixtureInformer> bareInformer = adoptRef(new FixtureInformer(bare));
    RowViewer viewer(bareInformer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kHideRoot);
    EXPECT_EQ(viewer.getRowCount(), 0);
    EXPECT_EQ(viewer.getRowOf(bare->getRoot()), -1);
    GTreeEntry* entry = nullptr;
    int32 row = 0;
    EXPECT_FALSE(viewer.entryAt(UPoint(0, 6), entry, row));
    int32 index = 0;
    void* context = nullptr;
    String text;
    EXPECT_FALSE(viewer.getCurrentItem(index, context, text));
}

// Each step removes one entry and then announces the change with changed(1). The selection is
// cleared as a whole even though beta, also selected, is still in the tree, while the current
// entry is judged by itself and goes only when it is the one removed.
TEST_F(TreeViewerBase, ATreeChangeClearsTheWholeSelectionWhenASelectedEntryLeft)
{
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kMultiSelect);
    GSelection* selection = viewer.getSelection();
    selection->add(a1);
    selection->add(b);
    viewer.setCurrent(b);

    // An unselected entry leaves: selection and current entry stay.
    IPtr<GTreeEntry> keepG(g);
    ASSERT_TRUE(tree->removeEntry(g));
    tree->changed(1);
    EXPECT_EQ(selection->count(), 2);
    EXPECT_EQ(viewer.getCurrentEntry(), b);

    // One selected entry leaves: the whole selection goes, the current entry stays.
    IPtr<GTreeEntry> keepA1(a1);
    ASSERT_TRUE(tree->removeEntry(a1));
    tree->changed(1);
    EXPECT_EQ(selection->count(), 0);
    EXPECT_EQ(viewer.getCurrentEntry(), b);

    // The current entry leaves: there is none.
    IPtr<GTreeEntry> keepB(b);
    ASSERT_TRUE(tree->removeEntry(b));
    tree->changed(1);
    EXPECT_EQ(viewer.getCurrentEntry(), nullptr);
}

// A folder gets the 20 pixel icon cell even though the informer's default answer refers the
// question to the entry. A leaf gets the cell only if the informer says an icon is given, and
// kNoIcons removes it in any case.
TEST_F(TreeViewerBase, IconCellFollowsOptionInformerAndFolders)
{
    OPtr<CmObject> data = adoptRef(new CmObject);
    GTreeEntry* withData = tree->addChild(b, data, nullptr, -1);
    b->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    g->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves);
    RowViewer noIcons(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kNoIcons);
    EXPECT_EQ(viewer.getIconWidth(a), 20) << "a folder";
    EXPECT_EQ(viewer.getIconWidth(g), 0) << "a leaf without data and icon";
    EXPECT_EQ(noIcons.getIconWidth(a), 0);
    const std::pair<int32, int32> answers[] = { { GTreeInformer::kIconGiven, 20 },
        { GTreeInformer::kNoIcon, 0 }, { GTreeInformer::kAskEntryIcon, 0 } };
    // The answer changes between calls on one viewer, so the width must be worked out from the
    // informer each time and not remembered.
    for (auto [answer, width] : answers) {
        informer->iconAnswer = answer;
        EXPECT_EQ(viewer.getIconWidth(withData), width) << answer;
    }
    // A label starts at the indent of its depth and holds the icon cell and the title.
    GTreeRowLocation location;
    // Alpha has depth 1 and row 1: the left edge is 1 * 20 + 6 = 26 and the top is 6 + 16 = 22.
    // The label has to be wider than 24 pixels, so the title adds to the icon cell.
    location.entry = a;
    URect label;
    ASSERT_TRUE(viewer.locateLabel(location, label));
    EXPECT_EQ(label.left, 20 + 6);
    EXPECT_EQ(label.top, 6 + 16);
    EXPECT_GT(label.right - label.left, 20 + 4);
}

// The key is the column index plus one, and its sign carries the direction: column 2 gives -3
// descending and 3 ascending. With a plain index, column 0 could not show a direction, as 0 has no
// sign. The test calls notify directly, so no deferred update has to run before the key is read.
TEST_F(TreeViewerBase, SortRequestOfTheColumnsStoresTheSortKeyOnTheRoot)
{
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves, true);
    UColumnList* columns = viewer.getColumns();
    columns->setSortingColumn(2);
    columns->setFlags(UColumnList::kSortingColumnChanged | UColumnList::kDescending, true);
    viewer.notify(columns, 1);
    EXPECT_EQ(root->getSortKey(), -3);
    columns->setFlags(UColumnList::kDescending, false);
    viewer.notify(columns, 1);
    EXPECT_EQ(root->getSortKey(), 3);
}

// The substitute appears only where objects are handed out. Membership is still asked with the
// original data object, and the entry iterator still yields the entry. An entry without data, such
// as gamma, stands for itself.
TEST_F(TreeViewerBase, SelectionHandsOutTheInformersSubstitute)
{
    OPtr<CmObject> data = adoptRef(new CmObject);
    OPtr<CmObject> substitute = adoptRef(new CmObject);
    GTreeEntry* entry = tree->addChild(b, data, nullptr, -1);
    informer->substituted = data;
    informer->substitute = substitute;
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves);
    GSelection* selection = viewer.getSelection();
    selection->add(entry);
    selection->add(g);
    std::vector<CmObject*> handed;
    // Here next() returns the object and moves on, so the loop header has no step of its own. The
    // entry iterator is used differently, with current() for reading and next() for moving.
    for (auto it = selection->newIterator(); !it->done();)
        handed.push_back(it->next());
    EXPECT_EQ(handed, (std::vector<CmObject*> { substitute.get(), g }));
    EXPECT_TRUE(selection->contains(data));
    EXPECT_EQ(selection->newEntryIterator()->current(), entry);
}

// The search starts after the current row: from beta it passes gamma and wraps to alpha, which
// matches the letter. The names a1 and a2 begin with it too, but alpha comes first after the wrap.
// The log holds exactly one entry, so rows passed on the way are not selected.
TEST_F(TreeViewerBase, TypedLettersSelectTheNextMatchingRowWrappingAround)
{
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kHideRoot);
    // The key selector and the kTypeSelect option come and go together; callers must expect a null
    // selector while type selection is off.
    viewer.setTypeSelect(true);
    ASSERT_NE(viewer.getKeySelector(), nullptr);
    EXPECT_TRUE(viewer.hasTreeOption(GTreeViewerBase::kTypeSelect));
    viewer.setCurrent(b);
    EXPECT_TRUE(viewer.getKeySelector()->handleKey(UKeyCode(u'a', UKeyCode::kNoKey, 0)));
    EXPECT_EQ(viewer.selected, (std::vector<GTreeEntry*> { a })) << "past the end, from the first row";
    viewer.setTypeSelect(false);
    EXPECT_EQ(viewer.getKeySelector(), nullptr);
    EXPECT_FALSE(viewer.hasTreeOption(GTreeViewerBase::kTypeSelect));
}

// The entry asked about is not counted itself. Root has five descendants in view; with alpha
// collapsed a1 and a2 drop out, leaving alpha, beta and gamma, and alpha itself answers 0 although
// it still has children.
TEST_F(TreeViewerBase, VisibleDescendantsCountOnlyExpandedEntries)
{
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves);
    EXPECT_EQ(viewer.countVisibleDescendants(root, false), 5);
    tree->setExpanded(a, false);
    EXPECT_EQ(viewer.countVisibleDescendants(root, false), 3);
    EXPECT_EQ(viewer.countVisibleDescendants(a, false), 0);
}

TEST_F(TreeViewerBase, ScrollingARowIntoViewMovesTheScrollPositionOnlyWhenNeeded)
{
    OneTimeProcedure::runInit(50);
    // The viewer goes to the scroll view as a plain pointer and the test never releases it. The
    // scroller is held until the end of the test, and the viewer is used only while it exists.
    auto* viewer = new RowViewer(informer, GTreeViewerBase::kShowLeaves);
    OPtr<UScrollView> scroller = adoptRef(new UScrollView(URect(0, 0, 200, 50), 0, viewer, 0));
    viewer->updateSize(true, true);
    EXPECT_EQ(viewer->getFrame().bottom, 6 * 16 + 2 * 6) << "as high as its rows";
    // Deferred updates run first, so that the visible rectangle is read after the scroll has taken
    // effect. The whole band of 16 pixels has to be inside; a partly visible row does not count.
    auto bandVisible = [&](int32 row) {
        updates->triggerDeferedUpdates(nullptr);
        URect visible;
        viewer->getVisibleRect(visible);
        int32 top = viewer->getRowTop(row);
        return top >= visible.top && top + 16 <= visible.bottom;
    };
    // The view is 50 pixels high. Row 1 covers 22 to 38 and needs no scrolling; row 5 covers 86 to
    // 102 and does. The result tells whether the position moved, so the second request for row 5
    // answers false.
    EXPECT_FALSE(viewer->scrollRowIntoView(1)) << "already visible";
    EXPECT_TRUE(viewer->scrollRowIntoView(5));
    EXPECT_GT(scroller->getVScrollPos(), 0);
    EXPECT_TRUE(bandVisible(5));
    EXPECT_FALSE(viewer->scrollRowIntoView(5));
    EXPECT_TRUE(viewer->scrollRowIntoView(0));
    EXPECT_EQ(scroller->getVScrollPos(), 0);
    EXPECT_TRUE(bandVisible(0));

    // Revealing a folder with its subtree brings its two children along.
    a->setRowCache(-1);
    viewer->revealEntry(a, true);
    EXPECT_EQ(a->getRowCache(), 2);
    EXPECT_TRUE(bandVisible(1));
    EXPECT_TRUE(bandVisible(3));
}

// Passing false for renaming or dragging sets a bit, as the flags are expressed as restrictions.
// The comparison covers the complete word, so the three calls together may leave no other bit in
// the informer.
TEST_F(TreeViewerBase, InformerFlagHelpersWriteTheirBits)
{
    RowViewer viewer(informer, 0);
    viewer.setCanRenameEntries(false);
    viewer.setCanDragEntries(false);
    viewer.setKeepsSelectionOnClick(true);
    EXPECT_EQ(informer->getFlags(), GTreeInformer::kEditsTitles | GTreeInformer::kNoDragMove);
    EXPECT_FALSE(viewer.canRenameEntries());
    EXPECT_FALSE(viewer.canDragEntries());
    EXPECT_TRUE(viewer.keepsSelectionOnClick());
}

// Rows with leaves and a hidden root: alpha, a1, a2, beta, gamma.
constexpr uint32 kLeafRows = GTreeViewerBase::kShowLeaves | GTreeViewerBase::kHideRoot;

// The anchor stays at alpha while the current entry is the moving end. Three steps down reach beta
// and select all rows between; one step back drops beta again. The last three steps up need two to
// reach alpha, and the third is accepted without moving.
TEST_F(TreeViewerBase, ShiftArrowsGrowAndShrinkTheRangeFromItsAnchor)
{
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kMultiSelect);
    viewer.setCurrentEntry(a, false, false, true);
    ASSERT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a }));

    for (int32 i = 0; i < 3; ++i)
        EXPECT_TRUE(press(viewer, UKeyCode::kDownKey, UKeyCode::kShift));
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a, a1, a2, b }));
    EXPECT_EQ(viewer.getCurrentEntry(), b);

    EXPECT_TRUE(press(viewer, UKeyCode::kUpKey, UKeyCode::kShift));
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a, a1, a2 }));
    EXPECT_EQ(viewer.getCurrentEntry(), a2);

    // Back to the anchor alone; there is no row above it.
    for (int32 i = 0; i < 3; ++i)
        EXPECT_TRUE(press(viewer, UKeyCode::kUpKey, UKeyCode::kShift));
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a }));
    EXPECT_EQ(viewer.getCurrentEntry(), a);
}

// Starting at row 1, five Control steps give rows 2, 3, 4, 4 and 4, and the selection stays on a1.
// In a single selection viewer Shift and Control with an arrow are reported as handled but change
// nothing, so the key is not passed on to someone else.
TEST_F(TreeViewerBase, ModifiedVerticalKeysFollowTheMultiSelectOption)
{
    RowViewer multi(informer, kLeafRows | GTreeViewerBase::kMultiSelect);
    multi.setCurrentEntry(a1, false, false, true);
    // Control moves only the current entry, clamped at the last row.
    for (int32 i = 0; i < 5; ++i)
        EXPECT_TRUE(press(multi, UKeyCode::kDownKey, UKeyCode::kCtrl));
    EXPECT_EQ(multi.getCurrentEntry(), g);
    EXPECT_EQ(selectionOf(multi), (std::vector<GTreeEntry*> { a1 }));
    EXPECT_FALSE(press(multi, UKeyCode::kDownKey, UKeyCode::kAlt)) << "other modifiers are refused";

    RowViewer single(informer, kLeafRows);
    single.setCurrentEntry(a1, false, false, true);
    EXPECT_TRUE(press(single, UKeyCode::kDownKey, UKeyCode::kShift)) << "swallowed";
    EXPECT_TRUE(press(single, UKeyCode::kDownKey, UKeyCode::kCtrl)) << "swallowed";
    EXPECT_EQ(single.getCurrentEntry(), a1);
    EXPECT_EQ(selectionOf(single), (std::vector<GTreeEntry*> { a1 }));
}

// Each case gets a new viewer, so no selection or anchor carries over from the case before. Keys
// at either end are still answered with true and keep the entry selected; Home and End ignore the
// distance.
TEST_F(TreeViewerBase, PlainKeysMoveTheExclusiveSelection)
{
    struct Case {
        GTreeEntry* from;
        uint8 key;
        GTreeEntry* to;
    };
    const Case cases[] = {
        { a1, UKeyCode::kDownKey, a2 },
        { a1, UKeyCode::kUpKey, a },
        { a, UKeyCode::kUpKey, a },
        { g, UKeyCode::kDownKey, g },
        { a2, UKeyCode::kHomeKey, a },
        { a1, UKeyCode::kEndKey, g },
        { a, UKeyCode::kPageUpKey, a },
        { g, UKeyCode::kPageDownKey, g },
    };
    for (const Case& c : cases) {
        RowViewer viewer(informer, kLeafRows);
        viewer.setCurrentEntry(c.from, false, false, true);
        EXPECT_TRUE(press(viewer, c.key)) << int(c.key);
        EXPECT_EQ(viewer.getCurrentEntry(), c.to) << int(c.key);
        EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { c.to })) << int(c.key);
    }
}

// Without a current entry an arrow or paging key only establishes one, at the first row. Even Left
// and Right are used up by that and never reach horizontalArrow, which is why the arrow log stays
// empty. Return has nothing to act on and is left unhandled.
TEST_F(TreeViewerBase, KeysWithoutACurrentEntrySelectTheFirstRow)
{
    for (uint8 key : { UKeyCode::kLeftKey, UKeyCode::kRightKey, UKeyCode::kDownKey, UKeyCode::kPageUpKey }) {
        RowViewer viewer(informer, kLeafRows);
        EXPECT_TRUE(press(viewer, key)) << int(key);
        EXPECT_EQ(viewer.getCurrentEntry(), a) << int(key);
        EXPECT_TRUE(viewer.arrows.empty());
    }
    RowViewer viewer(informer, kLeafRows);
    EXPECT_FALSE(press(viewer, UKeyCode::kReturnKey)) << "nothing to activate";
    EXPECT_FALSE(press(viewer, UKeyCode::kEscapeKey)) << "not in a popup";
    viewer.setCurrentEntry(b, false, false, true);
    EXPECT_TRUE(press(viewer, UKeyCode::kLeftKey));
    EXPECT_TRUE(press(viewer, UKeyCode::kRightKey));
    EXPECT_EQ(viewer.arrows, (std::vector<bool> { true, false }));
    // Return activates the current entry, while kEnterKey is a separate key and is not handled;
    // the count of 1 confirms that it activated nothing.
    EXPECT_TRUE(press(viewer, UKeyCode::kReturnKey));
    EXPECT_FALSE(press(viewer, UKeyCode::kEnterKey));
    EXPECT_EQ(viewer.activations, 1);
}

// An entry inside a collapsed folder has no row, so setting it is ignored and the old current
// entry stays. Null is different: it is a valid request that clears the current entry, and here it
// leaves the selection as it was.
TEST_F(TreeViewerBase, CurrentEntryIgnoresEntriesThatAreNoRows)
{
    RowViewer viewer(informer, kLeafRows);
    viewer.setCurrentEntry(b, false, false, true);
    tree->setExpanded(a, false);
    viewer.setCurrentEntry(a1, false, false, true);
    EXPECT_EQ(viewer.getCurrentEntry(), b) << "a1 is hidden";
    viewer.setCurrentEntry(a2, false, false, false);
    viewer.setCurrentEntry(nullptr, true, false, false);
    EXPECT_EQ(viewer.getCurrentEntry(), nullptr);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { b }));
}

// All means the rows: the hidden root is not selected. Inverting twice gives back the starting
// set, a1 and gamma, because each row changes state exactly once per call.
TEST_F(TreeViewerBase, SelectAllAndInvertCoverEveryRowOnce)
{
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kMultiSelect);
    viewer.selectAll(true);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a, a1, a2, b, g }));
    viewer.selectAll(false);
    EXPECT_TRUE(selectionOf(viewer).empty());

    // Entries without data objects are recognised by themselves, so none is added twice.
    GSelection* selection = viewer.getSelection();
    selection->add(a1);
    selection->add(g);
    viewer.invertSelection();
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a, a2, b }));
    viewer.invertSelection();
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a1, g }));
}

// The point on a1 has y = 25, and (25 - 6) / 16 = 1. The point past the end has y = 118, which
// gives row 7. That index is reported as it is, with a null entry to show that no such row exists,
// and column -1 because x = 150 is right of the column. Leaving reports -1 for both.
TEST_F(TreeViewerBase, HoverReportsTheEntryRowAndColumnUnderThePointer)
{
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kReportsHover, true);
    UPoint onA1(10, 6 + 16 + 3);
    UPoint pastTheEnd(150, 6 + 16 * 7);
    EXPECT_TRUE(viewer.onMouseMove(onA1));
    EXPECT_TRUE(viewer.onMouseMove(pastTheEnd));
    EXPECT_TRUE(viewer.onMouseLeave(pastTheEnd));
    using Hover = FixtureInformer::Hover;
    EXPECT_EQ(informer->hovers, (std::vector<Hover> { { a1, 1, 0 }, { nullptr, 7, -1 }, { nullptr, -1, -1 } }));

    RowViewer quiet(informer, kLeafRows);
    EXPECT_TRUE(quiet.onMouseMove(onA1));
    EXPECT_EQ(informer->hovers.size(), 3u) << "without the option nothing is reported";
}

TEST_F(TreeViewerBase, FoundEntriesAreSelectedWithTheirAncestorsExpanded)
{
    // The entries carry no data objects, so the filter is expected to see the entries themselves
    // and can match them by pointer.
    struct Wanted : CmObjectFilter {
        std::vector<CmObject*> entries;
        bool matches(CmObject* item) override { return std::find(entries.begin(), entries.end(), item) != entries.end(); }
    } query;
    query.entries = { a2, g };
    struct Nothing : CmObjectFilter {
        bool matches(CmObject*) override { return false; }
    } nothing;
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kMultiSelect);
    EXPECT_FALSE(viewer.selectFoundEntries(nothing, true));
    EXPECT_TRUE(a->hasFlag(GTreeEntry::kEntryExpanded)) << "nothing found, nothing collapsed";

    // Beta is selected beforehand to show that found entries replace the selection. The first one
    // found, a2, becomes the current entry, and alpha has to be expanded or a2 would have no row.
    viewer.getSelection()->add(b);
    EXPECT_TRUE(viewer.selectFoundEntries(query, true));
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a2, g }));
    EXPECT_EQ(viewer.getCurrentEntry(), a2);
    EXPECT_TRUE(a->hasFlag(GTreeEntry::kEntryExpanded));
}

TEST_F(TreeViewerBase, SelectedObjectsReplaceOrJoinTheSelection)
{
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kMultiSelect);
    OPtr<CmLinkedList> one = adoptRef(new CmLinkedList);
    one->add(b);
    viewer.selectObjects(*one, false, false);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { b }));
    EXPECT_EQ(viewer.getCurrentEntry(), b);

    OPtr<CmLinkedList> two = adoptRef(new CmLinkedList);
    two->add(a1);
    two->add(g);
    // With the second argument true the objects join the selection behind beta; with false they
    // replace it. In both earlier calls the current entry becomes the first object of the list,
    // even when beta was current before.
    viewer.selectObjects(*two, true, false);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { b, a1, g }));
    EXPECT_EQ(viewer.getCurrentEntry(), a1);
    viewer.selectObjects(*two, false, true);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a1, g }));
}

// The false result is what lets the key travel on. Beta is current, so without this option the
// same key would activate it, as KeysWithoutACurrentEntrySelectTheFirstRow shows.
TEST_F(TreeViewerBase, ReturnWithTheDefaultActionOptionLeavesTheKeyToTheWindow)
{
    RowViewer viewer(informer, kLeafRows | GTreeViewerBase::kDefaultActionOnReturn);
    viewer.setCurrentEntry(b, false, false, true);
    EXPECT_FALSE(press(viewer, UKeyCode::kReturnKey));
    EXPECT_EQ(viewer.activations, 0);
}

TEST_F(TreeViewerBase, ExpansionBoxesCollapseAroundTheCurrentEntry)
{
    RowViewer viewer(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kMultiSelect);
    // Works out where a box would be for a row, from its depth and top edge. The rectangle exists
    // for rows without a box too, which makes it possible to ask isOnExpander about the root and a
    // leaf at the right place.
    auto boxCentre = [&](GTreeEntry* entry) {
        GTreeRowLocation location;
        location.entry = entry;
        EXPECT_TRUE(viewer.locateRow(location));
        URect box;
        viewer.getExpanderRect(UPoint(viewer.getIndentX(location.depth), viewer.getRowTop(location.row)), box);
        return UPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    };
    EXPECT_FALSE(viewer.isOnExpander(boxCentre(root))) << "depth 0 has no box";
    EXPECT_FALSE(viewer.isOnExpander(boxCentre(b))) << "a leaf has no box";
    // The point stays valid for the rest of the test: alpha is row 1, and collapsing its children
    // moves only the rows below it.
    UPoint onAlpha = boxCentre(a);
    EXPECT_TRUE(viewer.isOnExpander(onAlpha));
    EXPECT_FALSE(viewer.clickExpanderAt(UPoint(onAlpha.x + 40, onAlpha.y)));

    // When the informer takes the click the viewer reports it as handled but must leave the
    // expansion alone.
    informer->takesExpansionClicks = true;
    EXPECT_TRUE(viewer.clickExpanderAt(onAlpha));
    EXPECT_TRUE(a->hasFlag(GTreeEntry::kEntryExpanded)) << "the informer took the click";
    informer->takesExpansionClicks = false;

    // Collapsing would hide the current entry a1, so alpha takes its place. The selection is
    // reduced to alpha as well, which drops beta although its row remains visible.
    viewer.setCurrentEntry(a1, false, false, true);
    viewer.getSelection()->add(b);
    EXPECT_TRUE(viewer.clickExpanderAt(onAlpha));
    EXPECT_FALSE(a->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(viewer.getCurrentEntry(), a);
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a }));
    EXPECT_TRUE(a->hasFlag(GTreeEntry::kEntryOpen));
    EXPECT_EQ(rowsOf(viewer), (std::vector<GTreeEntry*> { root, a, b, g }));

    EXPECT_TRUE(viewer.clickExpanderAt(onAlpha));
    EXPECT_TRUE(a->hasFlag(GTreeEntry::kEntryExpanded));
    EXPECT_EQ(selectionOf(viewer), (std::vector<GTreeEntry*> { a })) << "expanding keeps the selection";

    RowViewer expanded(informer, GTreeViewerBase::kShowLeaves | GTreeViewerBase::kAlwaysExpanded);
    EXPECT_FALSE(expanded.isOnExpander(onAlpha));
}

// A shown window holding a tree viewer over root > alpha(a1, a2), beta, gamma without the root.
struct TreeTracking : ControlTests::ControlFixture {
    TreeTracking()
    {
        GTreeEntry* root = tree->getRoot();
        a = tree->addChild(root, u"alpha", -1);
        a1 = tree->addChild(a, u"a1", -1);
        a2 = tree->addChild(a, u"a2", -1);
        b = tree->addChild(root, u"beta", -1);
        g = tree->addChild(root, u"gamma", -1);
        tree->expandAll(true);
        // The view returned by show is kept as a plain pointer for the tests. The tree is filled
        // and expanded before, so the viewer finds its rows complete when it is shown.
        viewer = show(adoptRef(new RowViewer(informer, kLeafRows | GTreeViewerBase::kMultiSelect)));
    }
    static int32 rowY(int32 row) { return 6 + 16 * row + 3; }
    // Presses on the first row and moves over the others, one per pass, then lets go.
    bool drag(std::vector<int32> rows, int32 modifiers = 0, bool escape = false)
    {
        controller.setModifierState(modifiers);
        platform.escape = escape;
        mouse(10, rowY(rows.front()), IViewEventController::kPrimaryButton);
        // The callback stays in platform.onFlush after drag has returned, so it holds its own copy
        // of the rows. It starts at index 1, since row 0 of the list is already pressed, and
        // releases the button once the list is used up, which is how the tracking loop gets its
        // end.
        platform.onFlush = [this, rows, next = size_t(1)]() mutable {
            if (next < rows.size())
                mouse(10, rowY(rows[next++]), IViewEventController::kPrimaryButton);
            else
                window().mouseButtons = 0;
        };
        return viewer->trackSelection(UPoint(10, rowY(rows.front())), false);
    }
    std::vector<GTreeEntry*> selection()
    {
        std::vector<GTreeEntry*> entries;
        for (auto items = viewer->getSelection()->newEntryIterator(); !items->done(); items->next())
            entries.push_back(static_cast<GTreeEntry*>(items->current()));
        return entries;
    }

    UpdateHandler* updates = UpdateHandler::instance(true);
    OPtr<GTree> tree = adoptRef(new GTree(u"root"));
    OPtr<FixtureInformer> informer = adoptRef(new FixtureInformer(tree));
    GTreeEntry* a = nullptr;
    GTreeEntry* a1 = nullptr;
    GTreeEntry* a2 = nullptr;
    GTreeEntry* b = nullptr;
    GTreeEntry* g = nullptr;
    RowViewer* viewer = nullptr;
};

TEST_F(TreeTracking, ADragSelectsTheRowsOfThePressedDepthAndShiftExtendsFromTheAnchor)
{
    EXPECT_FALSE(drag({ 1 })) << "the pointer stayed on its row";
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a1 }));

    viewer->setTreeOptions(viewer->getTreeOptions() | GTreeViewerBase::kRubberSelect);
    // The pressed row a1 has depth 2, so of rows 1 to 4 only a1 and a2 qualify; beta and gamma
    // have depth 1.
    EXPECT_TRUE(drag({ 1, 2, 3, 4 }));
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a1, a2 })) << "beta and gamma are not of a1's depth";

    // Shift from the anchor a1 to gamma: the rows of gamma's depth between them.
    drag({ 4 }, UKeyCode::kShift);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { b, g }));
    // With kMixedParents the depth no longer restricts the range, so rows 1 to 4 are all selected.
    // The current entry is set to a1 again first, so that the range has the same starting point as
    // before.
    informer->setFlags(informer->getFlags() | GTreeInformer::kMixedParents);
    viewer->setCurrentEntry(a1, false, false, true);
    drag({ 4 }, UKeyCode::kShift);
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a1, a2, b, g }));
}

// The first Control press adds a1 and the second removes beta, leaving a1 alone. The current entry
// stays on beta even though it is no longer selected. With Escape set, the loop stops before row 4
// is reached, but the selection made by the press on a2 is kept.
TEST_F(TreeTracking, ControlTogglesAndEscapeEndsAtOnce)
{
    viewer->setCurrentEntry(b, false, false, true);
    EXPECT_TRUE(drag({ 1 }, UKeyCode::kCtrl));
    EXPECT_TRUE(drag({ 3 }, UKeyCode::kCtrl));
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a1 }));
    EXPECT_EQ(viewer->getCurrentEntry(), b);

    EXPECT_TRUE(drag({ 2, 4 }, 0, true));
    EXPECT_EQ(selection(), (std::vector<GTreeEntry*> { a2 })) << "the first pass ran, then Escape";
}

} // namespace
} // namespace Quillmark
