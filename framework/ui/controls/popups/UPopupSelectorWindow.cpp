/*
 * Lets the user pick a cell of the popup's content by pointer or keyboard, while the selector
 * turns points into cells and draws the highlight. The current cell lives in the caller's two
 * integers, so highlighting, tracking and the final answer share one state, in which -1, -1 stands
 * for no cell. A press inside the content is offered to the selector, then to a control under the
 * pointer, and otherwise starts the tracking loop. Choosing and cancelling here end in finish,
 * which writes the result and starts the closing.
 */
#include "ui/controls/popups/UPopupSelectorWindow.h"

#include "base/objects/containers/CmArray.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/popups/UPopupSelector.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The content's one scroll view, searched by class name; none when there are several.
UScrollView* findPopupScrollView(UView* content)
{
    if (auto* scrollView = dynamic_cast<UScrollView*>(content))
        return scrollView;
    CmArray found;
    if (!content->findSubviewsOfClass("UScrollView", found, true) || found.count() != 1)
        return nullptr;
    return dynamic_cast<UScrollView*>(static_cast<UView*>(found.at(0)));
}

bool isChoiceKey(const UKeyCode& key)
{
    return key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey;
}

} // namespace

UPopupSelectorWindow::UPopupSelectorWindow(const URect& frame, uint32 style, UView* content,
    UPopupSelector& selector, int32& first, int32& second, bool& result)
    : UPopupWindow(&frame, style, nullptr)
    , m_selector(selector)
    , m_first(&first)
    , m_second(&second)
    , m_result(&result)
{
    m_scrollView = findPopupScrollView(content);
    addSubview(content);
    content->addRef();
    result = false;
    setWantsFocus(true);
    setPopupFlags(kCloseOnDeactivate, true);
    // The returned bool is not needed: UTreePopupSelector, for one, writes -1, -1 without a
    // current row, which hasCell reads as no cell.
    selector.getSelection(first, second);
}

int32 UPopupSelectorWindow::scrollInterval(int32 distance)
{
    // Integer division lowers the interval in steps: 9 pixels out give 105, 10 give 90, 35 give
    // 60; 70 give 0, which is raised to 5.
    int32 interval = kBaseScrollInterval - (distance / kScrollDistanceStep) * kScrollIntervalStep;
    return std::max(interval, kMinimumScrollInterval);
}

UView* UPopupSelectorWindow::content() const
{
    // Relies on the content being the first subview, so nothing may be inserted ahead of it.
    return getFirstSubview();
}

UPoint UPopupSelectorWindow::toContent(const UPoint& point) const
{
    UPoint p = point;
    content()->windowToClient(p);
    return p;
}

void UPopupSelectorWindow::finish(bool chosen)
{
    *m_result = chosen;
    // The result must be written by now, because the deactivation is what closes the popup.
    onActivate(false);
}

void UPopupSelectorWindow::updateHighlight(const UPoint& contentPoint)
{
    int32 first = -1;
    int32 second = -1;
    UView* view = content();
    bool inside = Rect(0, 0, view->getWidth(), view->getHeight()).pointInside(contentPoint);
    if (!inside || !m_selector.cellAt(contentPoint, first, second)) {
        // A miss is stored as -1, -1 whatever cellAt left behind, since hasCell tests for that
        // pair.
        first = -1;
        second = -1;
    }
    if (first == *m_first && second == *m_second)
        return;
    // The old cell loses its highlight before the caller's integers are overwritten, as they are
    // the only record of it.
    if (hasCell())
        m_selector.setHighlight(*m_first, *m_second, false);
    *m_first = first;
    *m_second = second;
    if (hasCell())
        m_selector.setHighlight(first, second, true);
}

void UPopupSelectorWindow::autoScroll(const UPoint& contentPoint, int32& lastScroll)
{
    if (!m_scrollView)
        return;
    int32 height = content()->getHeight();
    // For a content 200 high, y = -12 gives 12 and y = 215 gives 15. Inside the content the value
    // means nothing, and the next test returns.
    int32 distance = contentPoint.y < 0 ? -contentPoint.y : contentPoint.y - height;
    if (contentPoint.y >= 0 && contentPoint.y < height)
        return;
    UController* controller = UController::instance();
    int32 now = controller->ticks();
    if (now - lastScroll <= scrollInterval(distance))
        return;
    lastScroll = now;
    int32 step = 1;
    if (m_scrollView->getVScrollUnit() <= 1) {
        UScheme* scheme = m_scrollView->getScheme();
        step = scheme ? scheme->getMetric(UScheme::kListRowHeight) : 1;
    }
    m_scrollView->scrollBy(UScrollView::kVerticalAxis, contentPoint.y < 0 ? -step : step);
}

void UPopupSelectorWindow::track()
{
    UController* controller = UController::instance();
    if (!controller)
        return;
    // Events handled during waitEvent can close the popup, so this reference keeps the window
    // alive until the loop is left.
    IPtr<UView> held(this);
    int32 lastScroll = controller->ticks();
    UPoint mouse;
    // The loop ends when the button comes up, or when the popup closed for another cause.
    while (getMouseButtons() != 0 && !isClosing()) {
        if (getMousePos(mouse)) {
            UPoint p = toContent(mouse);
            autoScroll(p, lastScroll);
            updateHighlight(p);
        }
        if (!controller->waitEvent()) {
            finish(false);
            return;
        }
    }
    if (isClosing() || !getMousePos(mouse))
        return;
    UPoint p = toContent(mouse);
    UView* view = content();
    // Releasing outside the content leaves the popup open, so the user can still click a cell.
    if (!Rect(0, 0, view->getWidth(), view->getHeight()).pointInside(p))
        return;
    // The pointer may have moved since the last turn of the loop, so the highlight is brought to
    // the release point before hasCell decides.
    updateHighlight(p);
    finish(hasCell());
}

bool UPopupSelectorWindow::onMouseDown(UPoint& point)
{
    UView* view = content();
    UPoint p = toContent(point);
    if (Rect(0, 0, view->getWidth(), view->getHeight()).pointInside(p)) {
        if (m_selector.handleClick(p))
            return true;
        if (dynamic_cast<UControl*>(view->findViewAt(p, true, nullptr))) {
            UPoint local = p;
            return view->onMouseDown(local);
        }
        updateHighlight(p);
        track();
        return true;
    }
    // A press on the window but beside the content is swallowed without effect; one outside the
    // window cancels.
    if (!hitTest(point))
        finish(false);
    return true;
}

bool UPopupSelectorWindow::onMouseMove(UPoint& point)
{
    updateHighlight(toContent(point));
    return true;
}

bool UPopupSelectorWindow::onMouseUp(UPoint&)
{
    return true;
}

bool UPopupSelectorWindow::onMouseLeave(UPoint&)
{
    return true;
}

bool UPopupSelectorWindow::onKeyUp(const UKeyCode&)
{
    return true;
}

bool UPopupSelectorWindow::onKeyDown(const UKeyCode& key)
{
    if (isChoiceKey(key)) {
        int32 first = -1;
        int32 second = -1;
        // The keys choose the selector's own selection, not the highlighted cell. Without a
        // selection the key is consumed and the popup stays open.
        if (m_selector.getSelection(first, second)) {
            *m_first = first;
            *m_second = second;
            finish(hasCell());
        }
        return true;
    }
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        finish(false);
        return true;
    }
    // Offers the key to the content, then down the chain of first subviews until one takes it;
    // their siblings are not asked.
    for (UView* view = content(); view; view = view->getFirstSubview()) {
        if (view->onKeyDown(key))
            return true;
    }
    return false;
}

} // namespace Quillmark
