/*
 * Arranges a view's children in a row, a column, wrapped lines, equal cells, a table or a fill of
 * the parent, as the style bits ask. layout() tests the styles in a fixed order and the first
 * match decides; the row/column pass is the fallback. That pass records a resume point, from which
 * layoutAppended() can place one more child without going through the earlier ones. Clip and
 * stretch passes then work on the positions already set. m_busy turns away nested calls while
 * ancestors are being sized.
 */
#include "ui/views/layout/ULayout.h"

#include "base/core/geometry/Rect.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/view/UView.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

namespace {

std::vector<UView*> subviewsOf(const UView& view)
{
    // The passes work on a copy of the list, so resizing, hiding or showing a child does not
    // happen in the middle of a walk over the view's own list.
    std::vector<UView*> children;
    children.reserve(size_t(view.getSubviewCount()));
    view.forEachSubview([&](UView* child) { children.push_back(child); });
    return children;
}

// One coordinate of a point: x for axis 0, y for axis 1.
int32& along(Point& point, int32 axis) { return axis == 0 ? point.x : point.y; }
int32 along(const Point& point, int32 axis) { return axis == 0 ? point.x : point.y; }
// The near and far edges of a rectangle on an axis.
int32 nearEdge(const Rect& r, int32 axis) { return axis == 0 ? r.left : r.top; }
int32 farEdge(const Rect& r, int32 axis) { return axis == 0 ? r.right : r.bottom; }

// Sets the frame of a child with redraw; a child already there is left alone, so that a
// layout after one more child touches only what moves.
void setFrame(UView* child, const Rect& r)
{
    if (Rect(child->getFrame()) != r)
        child->setSize(URect(r), true);
}

// Sets the view's flag 0x20 while it lives, and puts back the state before.
class LayoutLock {
public:
    // m_was is read before the flag is set. A nested lock on the same view therefore puts back
    // true, and the outer lock restores the state from before both.
    explicit LayoutLock(UView& view)
        : m_view(view)
        , m_was(view.hasFlags(UView::kChildLayoutLocked))
    {
        view.setFlags(UView::kChildLayoutLocked, true);
    }
    ~LayoutLock() { m_view.setFlags(UView::kChildLayoutLocked, m_was); }
    LayoutLock(const LayoutLock&) = delete;
    LayoutLock& operator=(const LayoutLock&) = delete;

private:
    UView& m_view;
    bool m_was;
};

// Resizes a container through its parent, or itself without one. A container that has
// the size already asks nothing of its parent, which would lay out again.
void resizeContainer(UView& view, const Rect& frame)
{
    if (Rect(view.getFrame()) == frame)
        return;
    LayoutLock lock(view);
    if (UView* parent = view.getParent())
        parent->resizeSubview(&view, URect(frame), true);
    else
        view.setSize(URect(frame), true);
}

} // namespace

// Nothing is laid out here. The resume point holds the old values, so after a change the next
// layoutAppended() falls back to a full layout.
void ULayout::setMargins(int32 x, int32 y, int32 gapX, int32 gapY)
{
    marginX = x;
    marginY = y;
    spacingX = gapX;
    spacingY = gapY;
}

Point ULayout::available(UView& view) const
{
    // The result can be negative when the margins are larger than the view.
    return Point(view.getWidth() - 2 * marginX, view.getHeight() - 2 * marginY);
}

std::vector<UView*> ULayout::placedChildren(UView& view) const
{
    std::vector<UView*> children;
    view.forEachSubview([&](UView* child) {
        // Under kClip hidden children are placed too: clipPass() hides the ones that do not fit,
        // and they need a current position to be shown again when there is room.
        if (!child->getFrame().isEmpty() && (child->isVisible() || hasStyle(kClip)))
            children.push_back(child);
    });
    return children;
}

void ULayout::layout(UView& view)
{
    // An empty view is still laid out while its window is open, since the row/column pass also
    // fits the container.
    if (view.getSubviewCount() == 0 && !view.isWindowOpen())
        return;
    if (m_busy)
        return;
    if (hasStyle(kWordWrap)) {
        flowLayout(view);
        if (hasStyle(kClip))
            clipPass(view);
        return;
    }
    if (hasStyle(kEqualSizeAttached)) {
        equalCells(view);
        return;
    }
    if (hasStyle(kTable)) {
        // The rows are placed first, then tablePass() lines up the cells inside them.
        rowColumn(view);
        tablePass(view);
        return;
    }
    // Both fill styles need a parent; without one they end in the plain row/column pass below.
    if (hasStyle(kFitInParent) && view.getParent()) {
        proportionalFill(view);
        return;
    }
    if (hasStyle(kFitInParentAttached) && view.getParent()) {
        attachedFill(view);
        return;
    }
    rowColumn(view);
    if (!hasStyle(kFitInParent | kFitInParentAttached) && hasStyle(kSizeWindow))
        walkSizeWindow(view);
}

void ULayout::walkSizeWindow(UView& view)
{
    // Sizing an ancestor can lead back into this object, and the flag makes layout(), flowLayout()
    // and clipPass() return at once. The climb stops below the first ancestor with kNoGrow, which
    // is not sized itself.
    m_busy = true;
    for (UView* parent = view.getParent(); parent && !parent->hasFlags(UView::kNoGrow); parent = parent->getParent())
        parent->autoSize(0, 0);
    m_busy = false;
}

void ULayout::layoutAppended(UView& view, UView& child)
{
    if (!canResume(view)) {
        layout(view);
        return;
    }
    // The saved cursor already stands behind the last child. With margin 10, spacing 5 and two
    // children 40 wide, it went from 10 to 55 to 100, so the third child starts at 100. A hidden
    // or empty child takes no room, but the resume point is still renewed so that its counts stay
    // current.
    RowColumnCursor cursor = m_resume.cursor;
    if (!child.getFrame().isEmpty() && child.isVisible())
        placeInRowColumn(&child, cursor);
    noteResumePoint(view, cursor);
    finishRowColumn(view, cursor);
    if (hasStyle(kSizeWindow))
        walkSizeWindow(view);
}

// The styles whose layout is the row/column pass alone, with nothing that depends on every
// child; the last pass was over this view, and since then only the child was appended.
bool ULayout::canResume(const UView& view) const
{
    const uint32 wholeList = kWordWrap | kEqualSizeAttached | kTable | kFitInParent | kFitInParentAttached | kEqualSize | kClip;
    const ResumePoint& at = m_resume;
    // Both counts must have gone up by exactly one. From 7 changes and 3 children only 8 and 4
    // will do: a removal gives 8 and 2, while a removal followed by two additions gives 4 children
    // but too many changes. Style, margins, spacing and cell size are compared because the saved
    // cursor was computed from them.
    return !m_busy && !hasStyle(wholeList) && at.view == &view && at.changes + 1 == view.getSubviewChangeCount()
        && at.count + 1 == view.getSubviewCount() && at.style == m_style && at.marginX == marginX
        && at.marginY == marginY && at.spacingX == spacingX && at.spacingY == spacingY && at.cellSize == cellSize;
}

void ULayout::noteResumePoint(const UView& view, const RowColumnCursor& cursor)
{
    // The view's address is kept for comparison only and is not used to reach the view.
    m_resume = { &view, view.getSubviewChangeCount(), view.getSubviewCount(), cursor, m_style, marginX, marginY,
        spacingX, spacingY, cellSize };
}

void ULayout::placeInRowColumn(UView* child, RowColumnCursor& cursor) const
{
    Rect r = child->getFrame();
    if (isHorizontal()) {
        r.moveTo(Point(cursor.position, marginY));
        // A cell size of zero or more sets a fixed pitch: with margin 10, cell size 30 and spacing
        // 5, children start at 10, 45 and 80 whatever their width. A negative one makes the next
        // child follow the actual far edge.
        cursor.position = cellSize >= 0 ? r.left + cellSize + spacingX : r.right + spacingX;
    } else {
        r.moveTo(Point(marginX, cursor.position));
        cursor.position = cellSize >= 0 ? r.top + cellSize + spacingY : r.bottom + spacingY;
    }
    cursor.maxRight = std::max(cursor.maxRight, r.right);
    cursor.maxBottom = std::max(cursor.maxBottom, r.bottom);
    setFrame(child, r);
}

void ULayout::rowColumn(UView& view)
{
    RowColumnCursor cursor;
    cursor.position = isHorizontal() ? marginX : marginY;
    for (UView* child : placedChildren(view))
        placeInRowColumn(child, cursor);
    // Before anything below moves a child or the container: any such move ends the resume.
    noteResumePoint(view, cursor);
    finishRowColumn(view, cursor);
}

void ULayout::finishRowColumn(UView& view, const RowColumnCursor& cursor)
{
    const bool horizontal = isHorizontal();
    const int32 maxRight = cursor.maxRight;
    const int32 maxBottom = cursor.maxBottom;
    // The far edge across the row or column becomes that of the largest placed child: in a row
    // with bottoms at 30, 50 and 40, all become 50. Hidden and empty subviews are included,
    // although they were not placed.
    if (hasStyle(kEqualSize)) {
        for (UView* child : subviewsOf(view)) {
            Rect r = child->getFrame();
            (horizontal ? r.bottom : r.right) = horizontal ? maxBottom : maxRight;
            child->setChildLayoutLocked(false, true);
            setFrame(child, r);
        }
    }
    if (hasStyle(kResizeParents) && view.getParent()) {
        LayoutLock lock(view);
        view.getParent()->autoSize(0, 0);
    }
    // Without kClip the container follows its content. With it the container's size is given, and
    // the children are hidden or stretched to suit.
    if (!hasStyle(kClip)) {
        fitContainer(view, maxRight, maxBottom);
        return;
    }
    clipPass(view);
    stretchPass(view);
}

// The container fits its content plus one margin on each side and its own border.
void ULayout::fitContainer(UView& view, int32 maxRight, int32 maxBottom)
{
    const Rect& frame = view.getFrame();
    Rect fitted = frame;
    // maxRight is a position and already contains the left margin, so one more margin is added.
    // With marginX 8, maxRight 90, a frame 104 wide and a client width of 100, the new width is 8
    // + 90 + 4 = 102.
    fitted.right = frame.left + marginX + maxRight + (width(frame) - view.getWidth());
    fitted.bottom = frame.top + marginY + maxBottom + (height(frame) - view.getHeight());
    resizeContainer(view, fitted);
}

void ULayout::clipPass(UView& view)
{
    if (view.getSubviewCount() == 0 || m_busy)
        return;
    const int32 axis = isHorizontal() ? 0 : 1;
    const int32 available = axis == 0 ? view.getWidth() - marginX : view.getHeight() - marginY;
    const Rect client(0, 0, view.getWidth(), view.getHeight());
    const std::vector<UView*> children = subviewsOf(view);
    // Children whose near edge equals that of the first subview form the first line, which stays
    // visible even when it is too long unless kClipFirst is set.
    const int32 firstLine = nearEdge(children.front()->getFrame(), axis);
    for (UView* child : children) {
        const Rect& r = child->getFrame();
        const int32 reach = cellSize >= 0 ? nearEdge(r, axis) + cellSize : farEdge(r, axis);
        const bool inFirstLine = nearEdge(r, axis) == firstLine;
        // In a client 100 wide with margin 5 the limit is 95: a child ending at 95 stays, and one
        // ending at 98 is hidden.
        bool out = (!inFirstLine || hasStyle(kClipFirst)) && available < reach;
        if (hasStyle(kStretchMask)) {
            // The frame less one pixel on the right and bottom must meet the client area.
            const bool meets = r.left <= client.right && r.right - 1 >= client.left && r.top <= client.bottom
                && r.bottom - 1 >= client.top;
            out = out || !meets;
        }
        if (out && child->isVisible())
            child->hide();
        else if (!out && !child->isVisible())
            child->show();
    }
}

void ULayout::distribute(int32 free, int32 count, int32& offset, int32& gap, int32& viewShare) const
{
    // Too little room is taken from the views alone: -30 over 3 views gives -10 for each. Outputs
    // that get no share are not written, so callers pass them in as zero.
    if (free < 0) {
        if (hasStyle(kStretchViews) && count > 0)
            viewShare = free / count;
        return;
    }
    if (free == 0)
        return;
    // Margins count as two shares and the gaps as one less than the views. With 100 free, 3 views
    // and all three stretch styles, there are 4 such shares: a view gets 100 / 7 = 14, a gap 58 /
    // 4 = 14, and the remaining 30 make an offset of 15.
    const int32 shares = (hasStyle(kStretchMargin) ? 2 : 0) + (hasStyle(kStretchSpacing) && count > 1 ? count - 1 : 0);
    if (hasStyle(kStretchViews) && count > 0) {
        viewShare = free / (count + shares);
        free -= count * viewShare;
    }
    if (hasStyle(kStretchSpacing) && count > 1) {
        gap = free / shares;
        free -= gap * (count - 1);
    }
    if (hasStyle(kStretchMargin))
        offset = free / 2;
}

void ULayout::stretchPass(UView& view)
{
    if (!hasStyle(kStretchMask))
        return;
    Rect used;
    std::vector<UView*> shown;
    for (UView* child : subviewsOf(view)) {
        if (!child->isVisible())
            continue;
        // The first visible child starts the union, so the empty rectangle does not pull the
        // origin into it.
        used = shown.empty() ? Rect(child->getFrame()) : used;
        used.join(child->getFrame());
        shown.push_back(child);
    }
    const Point space = available(view);
    if (width(used) == space.x && height(used) == space.y)
        return;
    const int32 main = isHorizontal() ? 0 : 1;
    const int32 cross = 1 - main;
    const Point extent(width(used), height(used));
    Shares shares;
    distribute(along(space, main) - along(extent, main), int32(shown.size()), along(shares.offset, main),
        along(shares.gap, main), along(shares.view, main));
    // Across the line there is a single extent to stretch, so no gaps take part. With 30 free and
    // both view and margin stretching, the view gets 10 and the offset is half of the remaining
    // 20.
    int32 free = along(space, cross) - along(extent, cross);
    if (free < 0 && hasStyle(kStretchViews))
        along(shares.view, cross) = free;
    if (free > 0) {
        const int32 parts = (hasStyle(kStretchMargin) ? 2 : 0) + (hasStyle(kStretchViews) ? 1 : 0);
        if (hasStyle(kStretchViews)) {
            along(shares.view, cross) = free / parts;
            free -= along(shares.view, cross);
        }
        if (hasStyle(kStretchMargin))
            along(shares.offset, cross) = free / 2;
    }
    Flow flow;
    flow.cursor = Point(marginX + shares.offset.x, marginY + shares.offset.y);
    for (UView* child : shown)
        setFrame(child, place(child->getFrame(), flow, shares, space));
}

Rect ULayout::place(Rect r, Flow& flow, const Shares& shares, const Point& space) const
{
    // The size found on the child is replaced by a base of 10 by 10 to which the shares are added.
    // A share of 14 along the line makes the child 24 long, whatever length an earlier pass left.
    if (hasStyle(kStretchViews))
        r = Rect(r.left, r.top, r.left + 10, r.top + 10);
    Point& at = flow.cursor;
    if (isHorizontal()) {
        // Columns running down, wrapping to the right.
        if (!flow.cellSet) {
            // Unless a cell size was preset, the first child placed sets the thickness for the
            // columns that follow.
            flow.cell = width(r);
            flow.cellSet = true;
        }
        const int32 h = height(r) + shares.view.y;
        const int32 columnStart = marginY + shares.offset.y;
        // A child at the start of a column is never wrapped, so one longer than the column still
        // gets a place. With marginY 5, room 100, spacing 5 and children 40 high, the starts are 5
        // and 50; a third would end at 135, beyond 105, and opens a new column.
        if (at.y != columnStart && at.y + h > marginY + space.y + shares.offset.y) {
            at.x += spacingX + flow.cell + shares.gap.x + shares.view.x;
            at.y = columnStart;
        }
        r.moveTo(at);
        at.y += spacingY + h + shares.gap.y;
        if (hasStyle(kStretchViews)) {
            r.right = r.left + flow.cell + shares.view.x;
            r.bottom = r.top + h;
        }
        return r;
    }
    // Rows running right, wrapping downwards.
    if (!flow.cellSet) {
        flow.cell = height(r);
        flow.cellSet = true;
    }
    const int32 w = width(r) + shares.view.x;
    const int32 rowStart = marginX + shares.offset.x;
    if (at.x != rowStart && at.x + w > marginX + space.x + shares.offset.x) {
        at.x = rowStart;
        at.y += spacingY + flow.cell + shares.gap.y + shares.view.y;
    }
    r.moveTo(at);
    at.x += spacingX + w + shares.gap.x;
    if (hasStyle(kStretchViews)) {
        r.right = r.left + w;
        r.bottom = r.top + flow.cell + shares.view.y;
    }
    return r;
}

int32 ULayout::perLineByAspect(const std::vector<UView*>& children, const Point& space) const
{
    // The first child stands for the size of the others, and the list must not be empty. A cell
    // without extent gives 0, which flowLayout() reads as no fixed count per line.
    const Rect& first = children.front()->getFrame();
    const int32 cellWidth = width(first) + spacingX;
    const int32 cellHeight = height(first) + spacingY;
    if (cellWidth < 1 || cellHeight < 1)
        return 0;
    // One spacing is added to the room because the last cell needs none behind it. The result is
    // at least 1, even when a cell does not fit.
    const int32 fitX = cellWidth < space.x + spacingX ? (space.x + spacingX) / cellWidth : 1;
    const int32 fitY = cellHeight < space.y + spacingY ? (space.y + spacingY) / cellHeight : 1;
    const int32 alongLine = isHorizontal() ? fitY : fitX;
    const int32 across = isHorizontal() ? fitX : fitY;
    const double count = double(children.size());
    // The root balances the lines against the shape of the room. For 12 children in rows, with 8
    // cells fitting across and 4 down, the root of 12 * 8 / 4 is about 4.9, so 5 per line and 3
    // lines. The loop below then lowers 5 to 4, which still makes 3 lines and fills them evenly.
    int32 perLine = std::min(alongLine, int32(std::ceil(std::sqrt(count * alongLine / across))));
    perLine = std::max(perLine, 1);
    const auto linesFor = [count](int32 each) { return int32(std::ceil(count / each)); };
    const int32 lines = linesFor(perLine);
    while (perLine > 1 && linesFor(perLine - 1) == lines)
        --perLine;
    return perLine;
}

void ULayout::flowLayout(UView& view)
{
    const std::vector<UView*> children = subviewsOf(view);
    if (children.empty() || m_busy)
        return;
    // A line is a column in the horizontal style (its axis y), a row otherwise.
    const int32 lineAxis = isHorizontal() ? 1 : 0;
    const int32 advanceAxis = 1 - lineAxis;
    const Point space = available(view);
    const Point margin(marginX, marginY);
    const Point spacing(spacingX, spacingY);
    const bool stretch = hasStyle(kStretchMask);
    const int32 count = int32(children.size());
    // Zero means that lines break where the room ends; a positive value is the number of children
    // in a line.
    const int32 perLine = hasStyle(kWrapKeepsAspect) ? perLineByAspect(children, space) : 0;

    Flow start;
    start.cursor = margin;
    if (cellSize >= 0) {
        start.cell = cellSize;
        start.cellSet = true;
    }
    Shares shares;
    if (stretch) {
        int32 lines = 0;
        int32 used = 0;
        // Stretching across the lines needs their number before a child is moved. A fixed count
        // gives it by rounding up, as 12 children at 5 per line make (12 + 4) / 5 = 3; otherwise a
        // trial run without shares counts them.
        if (perLine > 0) {
            lines = (count + perLine - 1) / perLine;
            const Rect& first = children.front()->getFrame();
            used = lines * (farEdge(first, advanceAxis) - nearEdge(first, advanceAxis) + along(spacing, advanceAxis));
        } else {
            Flow trial = start;
            lines = 1;
            int32 previousFar = 0;
            Rect last;
            for (size_t index = 0; index < children.size(); ++index) {
                last = place(children[index]->getFrame(), trial, Shares(), space);
                // A far edge that does not advance marks a new line: 50, 100, 150, 50 makes two
                // lines.
                if (index > 0 && farEdge(last, lineAxis) <= previousFar)
                    ++lines;
                previousFar = farEdge(last, lineAxis);
            }
            used = farEdge(last, advanceAxis) - along(margin, advanceAxis);
        }
        distribute(along(space, advanceAxis) - used, lines, along(shares.offset, advanceAxis),
            along(shares.gap, advanceAxis), along(shares.view, advanceAxis));
    }

    Flow flow = start;
    flow.cursor = Point(marginX + shares.offset.x, marginY + shares.offset.y);
    const auto newLine = [&] {
        along(flow.cursor, advanceAxis) += along(spacing, advanceAxis) + along(shares.gap, advanceAxis) + flow.cell;
        along(flow.cursor, lineAxis) = along(margin, lineAxis) + along(shares.offset, lineAxis);
    };
    const auto placeRun = [&](int32 from, int32 to) {
        for (int32 index = from; index < to; ++index)
            setFrame(children[size_t(index)], place(children[size_t(index)]->getFrame(), flow, shares, space));
    };

    if (!stretch) {
        // place() wraps by itself here, so one run covers the whole list. With a fixed count the
        // lines are cut below and started by newLine().
        if (perLine == 0) {
            placeRun(0, count);
            return;
        }
        for (int32 first = 0; first < count; first += perLine) {
            if (first > 0)
                newLine();
            placeRun(first, std::min(count, first + perLine));
        }
        return;
    }

    for (int32 first = 0; first < count;) {
        if (first > 0)
            newLine();
        // Later lines reuse the shares computed for the first one, so a shorter last line keeps
        // the same columns or rows instead of spreading over the full length.
        if (perLine > 0 && first > 0) {
            const int32 end = std::min(count, first + perLine);
            placeRun(first, end);
            first = end;
            continue;
        }
        // Count this line's children in a trial from the line start, then spread the
        // line's free length over them.
        along(shares.offset, lineAxis) = 0;
        along(shares.gap, lineAxis) = 0;
        along(shares.view, lineAxis) = 0;
        // The trial works on a copy, which leaves the real cursor and cell untouched while
        // children are counted.
        Flow trial = flow;
        along(trial.cursor, lineAxis) = along(margin, lineAxis);
        int32 end = first;
        int32 far = 0;
        for (; end < count && (perLine == 0 || end - first < perLine); ++end) {
            const Rect r = place(children[size_t(end)]->getFrame(), trial, shares, space);
            // The first child of a line is accepted whatever its length, so end moves past first
            // and the outer loop comes to an end.
            if (end > first && farEdge(r, lineAxis) <= far)
                break;
            far = farEdge(r, lineAxis);
        }
        // far is a position, so the near margin is taken off: with room 200, margin 10 and far at
        // 160, 50 remain to be spread.
        distribute(along(space, lineAxis) - (far - along(margin, lineAxis)), end - first,
            along(shares.offset, lineAxis), along(shares.gap, lineAxis), along(shares.view, lineAxis));
        // place() recognises the line start by margin plus offset, so the cursor has to follow the
        // new offset before the run.
        along(flow.cursor, lineAxis) = along(margin, lineAxis) + along(shares.offset, lineAxis);
        placeRun(first, end);
        first = end;
    }
}

bool ULayout::autoSizeWrapped(UView& view)
{
    if (view.getSubviewCount() == 0 || m_busy)
        return false;
    int32 reach = 0;
    for (UView* child : subviewsOf(view)) {
        // Children hidden by a clip pass come back, because the container is about to be sized to
        // the farthest of them.
        if (!child->isVisible())
            child->show();
        reach = std::max(reach, isHorizontal() ? child->getFrame().right : child->getFrame().bottom);
    }
    Rect frame = view.getFrame();
    if (isHorizontal())
        frame.right = frame.left + marginX + reach;
    else
        frame.bottom = frame.top + marginY + reach;
    resizeContainer(view, frame);
    return true;
}

void ULayout::equalCells(UView& view)
{
    const std::vector<UView*> children = subviewsOf(view);
    if (children.empty())
        return;
    Rect client(0, 0, view.getWidth(), view.getHeight());
    client.inset(marginX, marginY);
    const bool horizontal = isHorizontal();
    const int32 margin = horizontal ? marginX : marginY;
    // Both edges of a cell are computed from its index, so neighbours share an edge and rounding
    // does not add up. Four children in a length of 10 without margin get the edges 0, 2, 5, 7 and
    // 10.
    const double step = double(horizontal ? width(client) : height(client)) / double(children.size());
    for (size_t index = 0; index < children.size(); ++index) {
        const auto from = int32(double(index) * step + margin);
        const auto to = int32(double(index + 1) * step + margin);
        setFrame(children[index],
            horizontal ? Rect(from, client.top, to, client.bottom) : Rect(client.left, from, client.right, to));
    }
}

void ULayout::proportionalFill(UView& view)
{
    const bool horizontal = isHorizontal();
    const int32 axis = horizontal ? 0 : 1;
    const uint32 farAttach = horizontal ? UView::kAttachRight : UView::kAttachBottom;
    const int32 spacing = horizontal ? spacingX : spacingY;
    const Rect& frame = view.getFrame();
    const int32 length = horizontal ? width(frame) : height(frame);
    const std::vector<UView*> children = placedChildren(view);
    // Only children attached on the far side take up the difference, in proportion to their own
    // length. With length 300, no spacing, a fixed child of 50 and an attached one of 100, the
    // factor is (300 + 100 - 150) / 100 = 2.5 and the attached child becomes 250. In a length of
    // 120 the factor is 0.7 and it shrinks to 70.
    int32 sum = 0;
    int32 attached = 0;
    for (UView* child : children) {
        const int32 own = farEdge(child->getFrame(), axis) - nearEdge(child->getFrame(), axis);
        sum += spacing + own;
        if (child->getAttach() & farAttach)
            attached += own;
    }
    // Without a child attached on the far side nothing stretches.
    const double factor = attached > 0 ? double(length + attached - sum) / double(attached) : 1.0;
    int32 position = horizontal ? marginX : marginY;
    for (UView* child : children) {
        Rect r = child->getFrame();
        int32 own = farEdge(r, axis) - nearEdge(r, axis);
        if (child->getAttach() & farAttach)
            own = int32(factor * own);
        r = horizontal ? Rect(position, marginY, position + own, marginY + height(r))
                       : Rect(marginX, position, marginX + width(r), position + own);
        setFrame(child, r);
        position += own + spacing;
    }
}

void ULayout::attachedFill(UView& view)
{
    const bool horizontal = isHorizontal();
    const uint32 both = horizontal ? UView::kAttachLeft | UView::kAttachRight : UView::kAttachTop | UView::kAttachBottom;
    Rect client(0, 0, view.getWidth(), view.getHeight());
    client.inset(marginX, marginY);
    const std::vector<UView*> children = subviewsOf(view);
    int32 available = horizontal ? width(client) : height(client);
    int32 stretching = 0;
    for (UView* child : children) {
        const uint32 bits = child->getAttach() & both;
        // A child attached on both sides gives up its own length for an equal share of the rest.
        // In a client length of 300, a child of 60 attached on one side leaves 120 for each of two
        // stretching ones.
        if (bits == both)
            ++stretching;
        else if (bits != 0)
            available -= horizontal ? width(child->getFrame()) : height(child->getFrame());
    }
    const int32 share = stretching > 0 ? available / stretching : 0;
    int32 position = horizontal ? client.left : client.top;
    for (UView* child : children) {
        LayoutLock lock(*child);
        const bool stretches = (child->getAttach() & both) == both;
        const Rect& own = child->getFrame();
        const int32 length = stretches ? share : (horizontal ? width(own) : height(own));
        setFrame(child, horizontal ? Rect(position, client.top, position + length, client.bottom) : Rect(client.left, position, client.right, position + length));
        position += length;
    }
}

void ULayout::tablePass(UView& view)
{
    std::vector<URowColumn*> rows;
    view.forEachSubview([&](UView* child) {
        // The type test is what permits the cast; children of other classes are left out of the
        // table.
        if (child->isTypeOf("URowColumn", true))
            rows.push_back(static_cast<URowColumn*>(child));
    });
    std::vector<int32> columns;
    // The widest (or highest) cell at each index over all rows.
    for (URowColumn* row : rows) {
        const bool across = row->getLayout().hasStyle(kHorizontal);
        const std::vector<UView*> cells = subviewsOf(*row);
        // Rows may differ in their number of cells; columns new to the list start at 0.
        columns.resize(std::max(columns.size(), cells.size()), 0);
        for (size_t index = 0; index < cells.size(); ++index) {
            const Rect& r = cells[index]->getFrame();
            columns[index] = std::max(columns[index], across ? width(r) : height(r));
        }
    }
    // Resizing waits until the rows have been measured, since the widest cell may be in the last
    // one. Rows with cells of 30 and 50, and of 40 and 20, both end up with 40 and 50.
    for (URowColumn* row : rows) {
        const bool across = row->getLayout().hasStyle(kHorizontal);
        const std::vector<UView*> cells = subviewsOf(*row);
        for (size_t index = 0; index < cells.size(); ++index) {
            Rect r = cells[index]->getFrame();
            (across ? r.right : r.bottom) = (across ? r.left : r.top) + columns[index];
            row->resizeSubview(cells[index], URect(r), true);
        }
    }
}

void ULayout::sizeChanged(UView& view, const URect& oldSize)
{
    // These styles derive positions or sizes from the container's size, so they need a full
    // layout. Otherwise a new size matters here only for clipping, and only along the direction in
    // which the children run.
    if (hasStyle(kWordWrap | kEqualSizeAttached | kStretchMask)) {
        layout(view);
        return;
    }
    const bool horizontal = isHorizontal();
    const int32 before = horizontal ? width(oldSize) : height(oldSize);
    const int32 now = horizontal ? view.getWidth() : view.getHeight();
    if (before != now && hasStyle(kClip))
        clipPass(view);
}

} // namespace Quillmark
