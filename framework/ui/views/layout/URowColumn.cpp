/*
 * Runs the layout around the base view's subview and size operations. Insertions and removals
 * reach the base class first, since the layout places the subviews it finds in the view.
 * addSubview uses the append path, which can place just the new child.
 */
#include "ui/views/layout/URowColumn.h"

namespace Quillmark {

URowColumn::URowColumn(const URect& frame, uint32 style)
    : UView(frame, nullptr)
    , m_layout(style)
{
}

void URowColumn::setMargins(int32 marginX, int32 marginY, int32 spacingX, int32 spacingY)
{
    m_layout.setMargins(marginX, marginY, spacingX, spacingY);
    layout();
}

void URowColumn::setSpacing(int32 horizontal, int32 vertical)
{
    m_layout.setSpacing(horizontal, vertical);
    layout();
}

bool URowColumn::addSubviewBefore(UView* view, UView* reference)
{
    // A null reference, or a negative index for an unknown one, appends view at the end.
    const int32 index = reference ? indexOfSubview(reference) : -1;
    if (!(index >= 0 ? UView::insertSubview(index, view) : UView::addSubview(view)))
        return false;
    layout();
    return true;
}

bool URowColumn::addSubview(UView* view)
{
    // The base insertion itself: UView::addSubview would lay out once more through the
    // insertSubview of this class.
    UView::insertSubview(getSubviewCount(), view);
    if (view)
        m_layout.layoutAppended(*this, *view);
    else
        layout();
    return true;
}

bool URowColumn::insertSubview(int32 index, UView* view)
{
    UView::insertSubview(index, view);
    layout();
    return true;
}

bool URowColumn::removeSubview(UView* view)
{
    if (!UView::removeSubview(view))
        return false;
    layout();
    return true;
}

void URowColumn::onSize(const URect& oldClient)
{
    // The lock skips the base class's handling as well as the layout.
    if (hasFlags(kChildLayoutLocked))
        return;
    UView::onSize(oldClient);
    m_layout.sizeChanged(*this, oldClient);
}

bool URowColumn::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    view->setSize(frame, redraw);
    if (!(m_layout.hasStyle(ULayout::kFitInParentAttached) && view->hasFlags(kChildLayoutLocked)))
        layout();
    return true;
}

bool URowColumn::autoSize(int32 extraWidth, int32 extraHeight)
{
    // The wrapped case ignores both extras; otherwise one margin per axis is added, so extraWidth
    // 10 with marginX 4 passes 14.
    if (m_layout.hasStyle(ULayout::kWordWrap))
        return m_layout.autoSizeWrapped(*this);
    return UView::autoSize(extraWidth + m_layout.marginX, extraHeight + m_layout.marginY);
}

bool URowColumn::attached(UView* parent)
{
    layout();
    return UView::attached(parent);
}

} // namespace Quillmark
