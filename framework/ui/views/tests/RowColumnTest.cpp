/*
 * Checks how a row or column container places its children, by comparing their frames with
 * rectangles worked out by hand. The helper container adds boxes of given sizes; a test then sets
 * attach bits or layout fields and calls setMargins, which lays the children out with those
 * settings. The cases go from plain stacking through clipping, equal cells, tables and filling to
 * flows that wrap. Appending after silent changes, locking the layout and sizing the ancestors are
 * checked as well.
 */
#include "ui/views/layout/URowColumn.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark {
namespace {

class Box : public UView {
public:
    Box(int32 width, int32 height)
        : UView(URect(0, 0, width, height), nullptr)
    {
    }
};

// A container with children of the sizes given, added in order.
struct Container {
    // Inside parent, when given, before the children come.
    Container(uint32 style, const std::vector<Point>& sizes, const URect& frame = URect(0, 0, 100, 100),
        UView* parent = nullptr)
        : view(adoptRef(new URowColumn(frame, style)))
    {
        if (parent) {
            // addSubview takes over a reference, and view has to keep one of its own, so one is
            // added for the parent.
            view->addRef();
            parent->addSubview(view.get());
        }
        for (const Point& size : sizes) {
            children.push_back(new Box(size.x, size.y));
            view->addSubview(children.back());
        }
    }

    // Follows the order in which the boxes were created. The container may have another order
    // after bringToFront, but an index here still means the same box.
    std::vector<Rect> frames() const
    {
        std::vector<Rect> result;
        for (UView* child : children)
            result.push_back(child->getFrame());
        return result;
    }

    OPtr<URowColumn> view;
    std::vector<UView*> children;
};

// Rect takes edges; this takes a place and a size, which is how the expected values are easiest to
// read.
Rect at(int32 left, int32 top, int32 width, int32 height) { return Rect(left, top, left + width, top + height); }

TEST(RowColumn, AColumnStacksWithMarginsAndFitsItsContent)
{
    // Without "horizontal" the children form a column, whatever else the style says.
    for (uint32 style : { 0u, uint32(ULayout::kVertical) }) {
        Container column(style, { { 30, 10 }, { 40, 20 } });
        // The arguments are the left margin, the top margin, the spacing across and the spacing
        // down. The second box starts at 2 + 10 + 3 = 15 and ends at 35; the container adds the
        // margins once more on the far side, which gives 48 x 37.
        column.view->setMargins(4, 2, 0, 3);
        EXPECT_EQ(column.frames(), (std::vector<Rect> { at(4, 2, 30, 10), at(4, 15, 40, 20) }));
        EXPECT_EQ(Rect(column.view->getFrame()), Rect(0, 0, 4 + 44, 2 + 35));
    }
}

TEST(RowColumn, HiddenChildrenLeaveNoGapUnlessClipped)
{
    Container row(ULayout::kHorizontal, { { 10, 10 }, { 10, 10 }, { 10, 10 } });
    row.children[1]->hide();
    row.view->setMargins(0, 0, 5, 0);
    // The hidden box takes neither its length nor a spacing: 10 + 5 = 15, not 30.
    EXPECT_EQ(row.children[2]->getFrame().left, 15);

    Container clipped(ULayout::kHorizontal | ULayout::kClip, { { 20, 10 }, { 20, 10 }, { 20, 10 } }, URect(0, 0, 50, 10));
    clipped.view->setMargins(0, 0, 5, 0);
    // The boxes start at 0, 25 and 50. The third is still given its place although it begins where
    // the client area of 50 ends; clipping hides it and does not move it.
    EXPECT_EQ(clipped.children[2]->getFrame().left, 50);
    EXPECT_FALSE(clipped.children[2]->isVisible()) << "beyond the client width";
    EXPECT_TRUE(clipped.children[1]->isVisible());
    EXPECT_EQ(Rect(clipped.view->getFrame()), Rect(0, 0, 50, 10)) << "a clipping container keeps its size";
}

TEST(RowColumn, AnAppendedChildFollowsWhatChangedSinceTheLastLayout)
{
    // Each change made behind the container's back, then one more child: the column is
    // laid out as if it were built anew.
    struct Case {
        const char* change;
        void (*apply)(Container&);
        std::vector<Rect> expected;
    };
    // The column starts with heights 10 and 20 and a spacing of 2, so an appended box of 5 belongs
    // at 34. A hidden box keeps its old frame while the next one starts at 0. A box brought to the
    // front goes to the end of the order, behind the second one but before the appended one.
    const std::vector<Case> cases {
        { "nothing", [](Container&) {}, { at(0, 0, 10, 10), at(0, 12, 10, 20), at(0, 34, 10, 5) } },
        { "a child hidden", [](Container& c) { c.children[0]->setFlags(UView::kVisible, false); },
            { at(0, 0, 10, 10), at(0, 0, 10, 20), at(0, 22, 10, 5) } },
        { "a child resized", [](Container& c) { c.children[0]->setSize(URect(0, 0, 10, 30), false); },
            { at(0, 0, 10, 30), at(0, 32, 10, 20), at(0, 54, 10, 5) } },
        { "a child moved to the front", [](Container& c) { c.view->bringToFront(c.children[0]); },
            { at(0, 22, 10, 10), at(0, 0, 10, 20), at(0, 34, 10, 5) } },
        { "the spacing changed", [](Container& c) { c.view->getLayout().spacingY = 0; },
            { at(0, 0, 10, 10), at(0, 10, 10, 20), at(0, 30, 10, 5) } },
    };
    for (const Case& c : cases) {
        Container column(0, { { 10, 10 }, { 10, 20 } });
        // Runs a complete layout first, so that there is an earlier result which the change then
        // makes out of date.
        column.view->setMargins(0, 0, 0, 2);
        c.apply(column);
        column.children.push_back(new Box(10, 5));
        // This append is the one call after the change that can trigger a layout, so it has to
        // notice what happened before it.
        column.view->addSubview(column.children.back());
        EXPECT_EQ(column.frames(), c.expected) << c.change;
        const Rect& last = c.expected.back();
        // With margins of 0 the column ends exactly where the last box does.
        EXPECT_EQ(column.view->getFrame().bottom, last.bottom) << c.change;
    }
}

TEST(RowColumn, CellSizeSetsThePitchOnly)
{
    Container column(0, { { 10, 10 }, { 10, 10 } });
    // Written straight into the layout data; the setMargins call after it applies it. The second
    // box starts at 30 + 2 = 32, and the boxes stay 10 high.
    column.view->getLayout().cellSize = 30;
    column.view->setMargins(0, 0, 0, 2);
    EXPECT_EQ(column.frames(), (std::vector<Rect> { at(0, 0, 10, 10), at(0, 32, 10, 10) }));
}

TEST(RowColumn, EqualCellsAndEqualSizes)
{
    Container cells(ULayout::kHorizontal | ULayout::kEqualSizeAttached, { { 5, 5 }, { 5, 5 }, { 5, 5 } },
        URect(0, 0, 100, 20));
    cells.view->setMargins(0, 0, 0, 0);
    // 100 / 3 is 33 with 1 left over, which goes to the last cell, so the row is filled without a
    // gap. The cells also take the full height of 20.
    EXPECT_EQ(cells.frames(), (std::vector<Rect> { Rect(0, 0, 33, 20), Rect(33, 0, 66, 20), Rect(66, 0, 100, 20) }));

    Container equal(ULayout::kHorizontal | ULayout::kEqualSize, { { 10, 5 }, { 10, 25 } });
    equal.view->setMargins(0, 0, 0, 0);
    // Here the largest child sets the size and not the container: the greatest width is 10 and the
    // greatest height 25.
    EXPECT_EQ(equal.frames(), (std::vector<Rect> { at(0, 0, 10, 25), at(10, 0, 10, 25) }));
}

TEST(RowColumn, TableCellsTakeTheWidestAtTheirIndex)
{
    Container table(ULayout::kTable, {});
    auto* first = new URowColumn(URect(0, 0, 10, 10), ULayout::kHorizontal);
    auto* second = new URowColumn(URect(0, 0, 10, 10), ULayout::kHorizontal);
    first->addSubview(new Box(30, 10));
    first->addSubview(new Box(10, 10));
    second->addSubview(new Box(20, 10));
    second->addSubview(new Box(40, 10));
    second->addSubview(new Box(5, 10));
    table.view->addSubview(first);
    // The second row makes the cells at index 1 wider, from 10 to 40, so the first row, already
    // laid out, has to be laid out again. Index 0 stays at 30, from the first row, and the cell at
    // index 2 starts at 30 + 40 = 70.
    table.view->addSubview(second);
    EXPECT_EQ(Rect(first->getSubviewAt(1)->getFrame()), at(30, 0, 40, 10));
    EXPECT_EQ(Rect(second->getSubviewAt(1)->getFrame()), at(30, 0, 40, 10));
    EXPECT_EQ(Rect(second->getSubviewAt(2)->getFrame()), at(70, 0, 5, 10));
}

TEST(RowColumn, AttachedFillSharesWhatTheFixedChildrenLeave)
{
    // Declared before the row so that it is destroyed after it.
    UView parent(URect(0, 0, 200, 200), nullptr);
    Container row(ULayout::kHorizontal | ULayout::kFitInParentAttached, { { 20, 5 }, { 10, 5 }, { 30, 5 } },
        URect(0, 0, 100, 100), &parent);
    row.children[0]->setAttach(UView::kAttachLeft);
    row.children[1]->setAttach(UView::kAttachLeft | UView::kAttachRight);
    row.children[2]->setAttach(UView::kAttachRight);
    row.view->setMargins(0, 0, 0, 0);
    // The outer boxes keep 20 and 30, which leaves 50 of the row's 100 to the box attached on both
    // sides. Across the row all three are stretched to the height of 100.
    EXPECT_EQ(row.frames(), (std::vector<Rect> { at(0, 0, 20, 100), at(20, 0, 50, 100), at(70, 0, 30, 100) }));

    row.children[1]->setAttach(0);
    row.view->layout();
    EXPECT_EQ(row.frames(), (std::vector<Rect> { at(0, 0, 20, 100), at(20, 0, 50, 100), at(70, 0, 30, 100) }))
        << "no child attached on both sides: share 0, lengths kept";
}

TEST(RowColumn, ProportionalFillStretchesTheFarAttachedChildren)
{
    UView parent(URect(0, 0, 200, 200), nullptr);
    Container row(ULayout::kHorizontal | ULayout::kFitInParent, { { 20, 5 }, { 30, 5 } }, URect(0, 0, 110, 10), &parent);
    // Marks the second box as the one that may stretch; the first keeps its 20.
    row.children[1]->setAttach(UView::kAttachRight);
    row.view->setMargins(0, 0, 10, 0);
    // sum = 10 + 20 + 10 + 30 = 70; factor = (110 + 30 - 70) / 30.
    EXPECT_EQ(row.frames(), (std::vector<Rect> { at(0, 0, 20, 5), at(30, 0, 70, 5) }));
}

TEST(RowColumn, FlowWrapsRowsAndKeepsLockedSizes)
{
    Container rows(ULayout::kWordWrap, { { 30, 10 }, { 30, 10 }, { 30, 10 }, { 30, 10 }, { 30, 10 } });
    rows.view->setMargins(0, 0, 0, 0);
    // Three boxes of 30 take 90 of the 100 pixels; a fourth would need 120 and begins a new row at
    // 10.
    EXPECT_EQ(rows.frames(), (std::vector<Rect> { at(0, 0, 30, 10), at(30, 0, 30, 10), at(60, 0, 30, 10), at(0, 10, 30, 10), at(30, 10, 30, 10) }));
    EXPECT_TRUE(rows.view->autoSize(0, 0));
    EXPECT_EQ(rows.view->getFrame().bottom, 20);

    // In a flow the horizontal style makes columns, not rows. Two boxes of 40 fit into the height
    // of 90, and the third starts a new column at 10 + 2 = 12.
    Container columns(ULayout::kWordWrap | ULayout::kHorizontal, { { 10, 40 }, { 10, 40 }, { 10, 40 } },
        URect(0, 0, 100, 90));
    columns.view->setMargins(0, 0, 2, 0);
    EXPECT_EQ(columns.frames(), (std::vector<Rect> { at(0, 0, 10, 40), at(0, 40, 10, 40), at(12, 0, 10, 40) }));
}

TEST(RowColumn, StretchingSpreadsTheFreeLengthOverAFlow)
{
    Container rows(ULayout::kWordWrap | ULayout::kStretchSpacing, { { 20, 10 }, { 20, 10 }, { 20, 10 } },
        URect(0, 0, 100, 10));
    rows.view->setMargins(0, 0, 0, 0);
    // 40 pixels left over two gaps.
    EXPECT_EQ(rows.frames(), (std::vector<Rect> { at(0, 0, 20, 10), at(40, 0, 20, 10), at(80, 0, 20, 10) }));
}

TEST(RowColumn, ALockedContainerIgnoresItsSizeChangesAndSizeWindowStopsAtNoGrow)
{
    Container column(ULayout::kClip, { { 10, 60 }, { 10, 60 } }, URect(0, 0, 20, 200));
    column.view->setMargins(0, 0, 0, 0);
    ASSERT_TRUE(column.children[1]->isVisible());
    column.view->setChildLayoutLocked(true, false);
    // The second box covers 60 to 120 and no longer fits into 100, but with the layout locked
    // nobody checks that.
    column.view->setSize(URect(0, 0, 20, 100), false);
    EXPECT_TRUE(column.children[1]->isVisible()) << "locked: no clip pass";
    column.view->setChildLayoutLocked(false, false);
    // Another size than before, so that there is a change to react to. The second box starts at
    // 60, inside the 90, and is hidden all the same because its end at 120 lies outside.
    column.view->setSize(URect(0, 0, 20, 90), false);
    EXPECT_FALSE(column.children[1]->isVisible());

    UView outer(URect(0, 0, 500, 500), nullptr);
    auto* stop = new UView(URect(0, 0, 300, 300), nullptr);
    // The search for an ancestor to size ends at this view, which is not sized itself.
    stop->setFlags(UView::kNoGrow, true);
    auto* inner = new UView(URect(0, 0, 200, 200), nullptr);
    outer.addSubview(stop);
    stop->addSubview(inner);
    auto* sizing = new URowColumn(URect(0, 0, 10, 10), ULayout::kSizeWindow);
    inner->addSubview(sizing);
    // The box is added when the whole chain of parents stands, since this is the step that sends
    // the new size upwards: inner shrinks from 200 x 200 to 50 x 40.
    sizing->addSubview(new Box(50, 40));
    EXPECT_EQ(Rect(inner->getFrame()), Rect(0, 0, 50, 40)) << "the ancestor below the stop fits the row";
    EXPECT_EQ(Rect(stop->getFrame()), Rect(0, 0, 300, 300)) << "the stop keeps its size";
}

} // namespace
} // namespace Quillmark
