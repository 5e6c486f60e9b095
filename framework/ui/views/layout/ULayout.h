#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class URect;
class UView;

// The layout record a container view holds by value: it places the container's
// subviews in a row or column with margins and spacing, or by one of the arrangements its
// style selects (wrapping flow, equal cells, filling the parent, table columns), and
// resizes the container to its content. Every operation takes the container.
class ULayout {
public:
    enum Style : uint32 {
        kHorizontal = 0x1, // a row; without it a column
        kVertical = 0x2, // selects the cell size attribute only
        kSizeWindow = 0x4,
        kWordWrap = 0x10,
        kClip = 0x20,
        kClipFirst = 0x40,
        kEqualSize = 0x100,
        kEqualSizeAttached = 0x200,
        kTable = 0x400,
        kWrapKeepsAspect = 0x800,
        kStretchMargin = 0x1000,
        kStretchSpacing = 0x2000,
        kStretchViews = 0x4000,
        kStretchMask = 0x7000,
        kFitInParent = 0x8000,
        kFitInParentAttached = 0x10000,
        kResizeParents = 0x20000,
    };

    explicit ULayout(uint32 style = 0)
        : m_style(style)
    {
    }

    // Places the subviews by the style.
    void layout(UView& view);
    // layout after child was appended as the last subview. When the row/column layout
    // placed the others and nothing changed since (UView::getSubviewChangeCount), only
    // child is placed after them; the result is the full layout's.
    void layoutAppended(UView& view, UView& child);
    // The container's size changed from oldSize (its old client rectangle).
    void sizeChanged(UView& view, const URect& oldSize);
    // The container's auto-size with "wordwrap": every child shown, the container's far
    // edge across the lines moved to the children's plus the margin.
    bool autoSizeWrapped(UView& view);

    uint32 getStyle() const { return m_style; }
    void setStyle(uint32 style) { m_style = style; }
    bool hasStyle(uint32 bits) const { return (m_style & bits) != 0; }
    void setMargins(int32 marginX, int32 marginY, int32 spacingX, int32 spacingY);
    // While busy the layout places nothing: a container fills itself before it lays out.
    void setBusy(bool busy) { m_busy = busy; }
    // marginX = spacingX = horizontal, marginY = spacingY = vertical.
    void setSpacing(int32 horizontal, int32 vertical) { setMargins(horizontal, vertical, horizontal, vertical); }

    int32 marginX = 0;
    int32 marginY = 0;
    int32 spacingX = 0;
    int32 spacingY = 0;
    // The pitch along the main axis; -1 takes each child's own extent.
    int32 cellSize = -1;

private:
    // What free length adds to a flow: a leading offset, a wider gap and wider views,
    // per axis (x, y).
    struct Shares {
        Point offset;
        Point gap;
        Point view;
    };
    // The cursor of a flow and the line extent of its run (cellSet false until a child
    // set it).
    struct Flow {
        Point cursor;
        int32 cell = 0;
        bool cellSet = false;
    };

    // Where the last row/column pass over the children ended: the cursor along the main
    // axis and the far edges reached.
    struct RowColumnCursor {
        int32 position = 0;
        int32 maxRight = 0;
        int32 maxBottom = 0;
    };
    // That pass's end with what it depended on, so that a child appended next is placed
    // alone (layoutAppended).
    struct ResumePoint {
        const UView* view = nullptr;
        uint32 changes = 0;
        int32 count = 0;
        RowColumnCursor cursor;
        uint32 style = 0;
        int32 marginX = 0;
        int32 marginY = 0;
        int32 spacingX = 0;
        int32 spacingY = 0;
        int32 cellSize = 0;
    };

    bool isHorizontal() const { return hasStyle(kHorizontal); }
    void placeInRowColumn(UView* child, RowColumnCursor& cursor) const;
    void finishRowColumn(UView& view, const RowColumnCursor& cursor);
    void noteResumePoint(const UView& view, const RowColumnCursor& cursor);
    bool canResume(const UView& view) const;
    Point available(UView& view) const;
    void rowColumn(UView& view);
    void fitContainer(UView& view, int32 maxRight, int32 maxBottom);
    void walkSizeWindow(UView& view);
    void clipPass(UView& view);
    void stretchPass(UView& view);
    // Free length over count items: into offset, gap and view of one axis.
    void distribute(int32 free, int32 count, int32& offset, int32& gap, int32& viewShare) const;
    Rect place(Rect r, Flow& flow, const Shares& shares, const Point& available) const;
    void flowLayout(UView& view);
    int32 perLineByAspect(const std::vector<UView*>& children, const Point& available) const;
    void equalCells(UView& view);
    void proportionalFill(UView& view);
    void attachedFill(UView& view);
    void tablePass(UView& view);
    // The subviews the row and column layout places: not empty, and shown unless clip.
    std::vector<UView*> placedChildren(UView& view) const;

    uint32 m_style;
    // Set while the layout walks up the parents.
    bool m_busy = false;
    ResumePoint m_resume;
};

} // namespace Quillmark
