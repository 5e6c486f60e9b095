/*
 * Turns the pointer's distance from a scroll view's visible edge into scroll steps, then applies
 * them on request. check stores the scroll view and both amounts, and scrollStep uses what the
 * last check stored. After a check that returned false the amounts are 0, so no value moves.
 */
#include "ui/views/view/AutoScroller.h"

#include "base/core/runtime/UpdateHandler.h"
#include "platform/system/Assert.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The steps of value (unit pixels each, 0 or less: one pixel) that cover the pixels
// beyond the visible edge, within what is left of the value's range that way.
int32 stepsToShow(UValue* value, int32 unit, int32 beforeStart, int32 pastEnd)
{
    if (!value)
        return 0;
    int32 pixels = beforeStart > 0 ? -beforeStart : (pastEnd > 0 ? pastEnd : 0);
    if (pixels == 0)
        return 0;
    int32 perStep = unit > 0 ? unit : 1;
    // Rounds away from zero, so part of a step counts as a whole one. With a unit of 16, 20 pixels
    // past the end give (20 + 15) / 16 = 2 steps, and 20 before the start give -2.
    int32 steps = (pixels > 0 ? pixels + perStep - 1 : pixels - perStep + 1) / perStep;
    int32 position = value->getValue();
    if (steps < 0)
        return -std::min(-steps, position - value->getMin());
    return std::min(steps, value->getMax() - position);
}

} // namespace

bool AutoScroller::check(UView* view)
{
    QM_ASSERT(view, "a view to scroll for");
    m_amountX = 0;
    m_amountY = 0;
    m_scrollView = view ? view->findScrollView(UView::kAllLevels) : nullptr;
    UPoint pointer;
    if (!m_scrollView || !UDragPack::pointerIn(view, pointer))
        return false;
    // The pointer comes in the view's coordinates and the area in the scroll view's, so both go to
    // the screen to be compared.
    view->clientToScreen(pointer);
    URect visible;
    m_scrollView->getContentArea(visible);
    UPoint topLeft(visible.left, visible.top);
    UPoint bottomRight(visible.right, visible.bottom);
    m_scrollView->clientToScreen(topLeft);
    m_scrollView->clientToScreen(bottomRight);
    int32 unitX = m_scrollView->getHScrollUnit();
    int32 unitY = m_scrollView->getVScrollUnit();
    m_amountX = stepsToShow(m_scrollView->getHScrollValue(), unitX, topLeft.x - (pointer.x - m_margin),
        pointer.x + m_margin - bottomRight.x);
    m_amountY = stepsToShow(m_scrollView->getVScrollValue(), unitY, topLeft.y - (pointer.y - m_margin),
        pointer.y + m_margin - bottomRight.y);
    return m_amountX != 0 || m_amountY != 0;
}

void AutoScroller::scrollStep()
{
    if (!m_scrollView)
        return;
    m_scrollView->scrollBy(UScrollView::kHorizontalAxis, m_amountX);
    m_scrollView->scrollBy(UScrollView::kVerticalAxis, m_amountY);
    // The changed values must reach the scroll view before the redraw, or it would paint the
    // content at its old place.
    if (UpdateHandler* updates = UpdateHandler::instance())
        updates->triggerDeferedUpdates(nullptr);
    m_scrollView->redraw();
}

void AutoScroller::reset()
{
    m_scrollView = nullptr;
    m_amountX = 0;
    m_amountY = 0;
}

} // namespace Quillmark
