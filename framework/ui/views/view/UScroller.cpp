/*
 * Splits automatic scrolling into finding a move and applying it. check stores the difference
 * between wanted and current position for each axis, and step adds these to the values, repeating
 * the same move until check or reset replaces it.
 */
#include "ui/views/view/UScroller.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/view/UScrollView.h"

namespace Quillmark {

UScroller::UScroller(int32 margin)
    : m_margin(margin)
{
}

void UScroller::reset()
{
    m_scrollView = nullptr;
    m_dx = 0;
    m_dy = 0;
}

bool UScroller::check(UView* view)
{
    reset();
    m_scrollView = view ? view->findScrollView(UView::kAllLevels) : nullptr;
    if (!m_scrollView)
        return false;
    UPoint mouse;
    view->getMousePos(mouse);
    // With margin 10, the mouse at x 95 and 0 to 100 visible, the target ends at 105, so a
    // pixel-based axis moves by 5.
    URect target(mouse.x - m_margin, mouse.y - m_margin, mouse.x + m_margin, mouse.y + m_margin);
    URect visible;
    view->getVisibleRect(visible);
    int32 h = 0;
    int32 v = 0;
    m_scrollView->positionsToShow(target, visible, h, v);
    m_dx = h - m_scrollView->getHScrollPos();
    m_dy = v - m_scrollView->getVScrollPos();
    return m_dx != 0 || m_dy != 0;
}

void UScroller::step()
{
    if (!m_scrollView)
        return;
    if (UValue* value = m_scrollView->getHScrollValue())
        UScrollView::editValue(value, value->getValue() + m_dx);
    if (UValue* value = m_scrollView->getVScrollValue())
        UScrollView::editValue(value, value->getValue() + m_dy);
    // Deferred changes are delivered before the pause below, not after it.
    if (UpdateHandler* handler = UpdateHandler::instance())
        handler->triggerDeferedUpdates(nullptr);
    m_scrollView->throttleScroll(m_margin);
}

} // namespace Quillmark
