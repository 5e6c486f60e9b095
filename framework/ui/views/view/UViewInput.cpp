/*
 * Carries pointer, key and focus input through a tree of views, and walks that tree to find views
 * that can take focus or match a filter. A press or release is offered to the last subview first,
 * with the point converted to that subview's coordinates, until one returns true. Focus, cursor
 * and pointer state come from the desktop or the view's window; if that is missing, the answer is
 * false or zero, or nothing happens. Scroll requests climb the parents to find a view that can
 * scroll.
 */
#include "base/objects/object/CmObjectFilter.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The page axes of UScrollView::scrollByPage for the page keys.
constexpr int32 kStepUp = -UScrollView::kVerticalAxis;
constexpr int32 kStepDown = UScrollView::kVerticalAxis;

// How far up scrollViewTo looks for a scroll view.
constexpr uint32 kScrollViewLevels = 3;

uint16 storedMouseState()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getMouseState() : 0;
}

} // namespace

// Mouse

bool UView::onMouseDown(UPoint& p)
{
    return dispatchMouseDown(p);
}

// A right click reaches a subview without kRightClickTarget through dispatchMouseDown instead of
// onMouseDown, so that subview's own press handling is skipped while its subviews still get their
// turn.
bool UView::dispatchMouseDown(UPoint& p)
{
    if (!isEnabled())
        return false;
    uint16 buttons = storedMouseState();
    // Compared for equality, so a state with a second button held counts as neither a right click
    // nor a focus click.
    bool rightClick = buttons == IViewEventController::kSecondaryButton;
    // The loop runs over a copy, so a handler that changes the subview list does not disturb the
    // iteration.
    std::vector<UView*> subviews = copySubviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        UView* subview = *it;
        if (!subview->isShown() || !subview->isEnabled() || !subview->m_frame.pointInside(p))
            continue;
        // parentToClient changes its argument, so each subview converts a fresh copy and p stays
        // valid for the next one.
        UPoint q = p;
        subview->parentToClient(q);
        if (subview->wantsFocus() && buttons == IViewEventController::kPrimaryButton)
            moveFocusOnClick(subview, q);
        bool passOn = rightClick && !subview->hasFlags(kRightClickTarget);
        if (subview->hitTest(q)) {
            if (passOn ? subview->dispatchMouseDown(q) : subview->onMouseDown(q))
                return true;
            continue;
        }
        if (passOn)
            continue;
        // The point is inside m_frame but failed the hit test, so the press belongs to the frame
        // and is passed on in frame coordinates.
        UPoint framePoint = p;
        subview->parentToFrame(framePoint);
        if (subview->onFrameMouseDown(framePoint))
            return true;
    }
    return false;
}

// A click into the focus view's area inside subview leaves the focus where it is.
void UView::moveFocusOnClick(UView* subview, const UPoint& q)
{
    IViewDesktop* desktop = viewDesktop();
    if (!desktop)
        return;
    UView* focus = desktop->getFocusView();
    if (focus == subview)
        return;
    // Window coordinates are the common ground of the two views, so the area test makes sense only
    // when both are in the same window.
    if (focus && focus->getWindow() == getWindow() && subview->contains(focus)) {
        UPoint point = q;
        subview->clientToWindow(point);
        focus->windowToFrame(point);
        URect area;
        if (focus->getFrameSize(area).pointInside(point))
            return;
    }
    desktop->setFocus(subview);
}

// Unlike a press, a release is not tested against m_frame; the converted point only has to pass
// the subview's hitTest. If a subview declines it, the search goes on with the subviews before it.
bool UView::onMouseUp(UPoint& p)
{
    if (!isEnabled())
        return false;
    bool answer = false;
    std::vector<UView*> subviews = copySubviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        UView* subview = *it;
        UPoint q = p;
        subview->parentToClient(q);
        if (!subview->isShown() || !subview->isEnabled() || !subview->hitTest(q))
            continue;
        answer = subview->onMouseUp(q);
        if (answer)
            return true;
    }
    return answer;
}

bool UView::hitTest(const UPoint& q)
{
    return Rect(0, 0, getWidth(), getHeight()).pointInside(q);
}

// A window without a platform window (one that draws off the screen) answers with its last
// pointer event, so that press and drag loops inside it follow the events it was given.
bool UView::getMousePos(UPoint& p)
{
    UWindow* window = getWindow();
    if (!window)
        return false;
    IPlatformWindow* platformWindow = window->getPlatformWindow();
    UPoint position;
    bool known = platformWindow ? platformWindow->getMousePosition(position) : window->getPointerPosition(position);
    if (!known)
        return false;
    p = position;
    windowToClient(p);
    return true;
}

uint16 UView::getMouseButtons()
{
    UWindow* window = getWindow();
    if (!window)
        return 0;
    IPlatformWindow* platformWindow = window->getPlatformWindow();
    return platformWindow ? platformWindow->getMouseButtons() : window->getPointerButtons();
}

void UView::trackMouse()
{
    if (UWindow* window = getWindow())
        window->setTrackingView(this);
}

// Keys and focus

bool UView::onKeyDown(const UKeyCode& key)
{
    if (key.modifiers != 0 || (key.virtualKey != UKeyCode::kPageUpKey && key.virtualKey != UKeyCode::kPageDownKey))
        return false;
    UScrollView* scrollView = findScrollView(kAllLevels);
    if (!scrollView)
        return false;
    return scrollView->scrollByPage(key.virtualKey == UKeyCode::kPageUpKey ? kStepUp : kStepDown);
}

// A kRender window is asked for its own focus view; the desktop answers for views in other windows
// or in none.
bool UView::hasFocus()
{
    UWindow* window = getWindow();
    if (window && window->getWindowType() == UWindow::kRender)
        return window->isFocusView(this);
    IViewDesktop* desktop = viewDesktop();
    return desktop && desktop->getFocusView() == this;
}

void UView::takeFocus()
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setFocus(this);
}

// Other hooks

bool UView::onActivate(bool active)
{
    if (!isEnabled())
        return false;
    std::vector<UView*> subviews = copySubviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        (*it)->onActivate(active);
    return true;
}

void UView::setControlsEnabled(bool on)
{
    for (UView* subview : copySubviews())
        subview->setControlsEnabled(on);
}

bool UView::makePointVisible(const UPoint& p, uint32 how)
{
    return makeRectVisible(URect(p.x, p.y, p.x, p.y), how);
}

// Finds the nearest parent that offers IScrollIntoView and counts the steps to it. Up to two steps
// away, the scroller gets r unchanged. From farther away, r is converted to the parent's
// coordinates and the parent is asked in turn, so four levels take two conversions before the
// scroller is called.
bool UView::makeRectVisible(const URect& r, uint32 how)
{
    OPtr<IScrollIntoView> scroller;
    int32 levels = 0;
    for (UView* view = m_parent; view && !scroller; view = view->m_parent) {
        ++levels;
        scroller = adoptRef(queryInterfaceOf<IScrollIntoView>(static_cast<CmObject*>(view)));
    }
    if (!scroller)
        return false;
    if (levels <= 2)
        return scroller->scrollRectVisible(r, how);
    UPoint topLeft(r.left, r.top);
    UPoint bottomRight(r.right, r.bottom);
    clientToParent(topLeft);
    clientToParent(bottomRight);
    URect inParent(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return m_parent->makeRectVisible(inParent, how);
}

// The target is compared with this view's client origin in window coordinates, and a negative
// coordinate leaves its axis alone. With the origin at 0, 80 and a target of -1, 50, only
// scrollBy(2, -30) is called.
bool UView::scrollViewTo(const UPoint& target)
{
    UScrollView* scrollView = findScrollView(kScrollViewLevels);
    if (!scrollView)
        return false;
    UPoint position(0, 0);
    clientToWindow(position);
    bool moved = false;
    if (target.x >= 0 && target.x != position.x)
        moved = scrollView->scrollBy(1, target.x - position.x) || moved;
    // scrollBy stands left of the ||, so the vertical scroll runs even when the horizontal one has
    // already moved.
    if (target.y >= 0 && target.y != position.y)
        moved = scrollView->scrollBy(2, target.y - position.y) || moved;
    return moved;
}

bool UView::setCursor(UCursor* cursor)
{
    IViewDesktop* desktop = viewDesktop();
    return desktop && desktop->setCursor(cursor, this);
}

bool UView::setCursorByName(const char8* name)
{
    return setCursor(UCursor::getNamedCursor(name));
}

// Focus navigation

bool UView::isFocusable(uint32 options)
{
    if (!wantsFocus() || !isShown() || !isEnabled())
        return false;
    // kSkipFocusNavigation counts only when the caller passes kNavigationSkips; otherwise such a
    // view can still be focusable.
    if ((options & kNavigationSkips) && hasFlags(kSkipFocusNavigation))
        return false;
    URect visible;
    return getVisibleRect(visible);
}

// Searches depth first and asks a subview only after its descendants, so an inner candidate wins
// over the view around it. This view itself is never returned.
UView* UView::findFirstFocusable(uint32 options)
{
    for (UView* subview : copySubviews()) {
        if (UView* found = subview->findFirstFocusable(options))
            return found;
        if (subview->isFocusable(options))
            return subview;
    }
    return nullptr;
}

UView* UView::findLastFocusable(uint32 options)
{
    std::vector<UView*> subviews = copySubviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (UView* found = (*it)->findLastFocusable(options))
            return found;
        if ((*it)->isFocusable(options))
            return *it;
    }
    return nullptr;
}

UView* UView::findNextView(CmObjectFilter& filter, UView* after)
{
    bool passed = after == nullptr;
    return findViewInWalk(filter, after, true, passed);
}

UView* UView::findPreviousView(CmObjectFilter& filter, UView* after)
{
    bool passed = after == nullptr;
    return findViewInWalk(filter, after, false, passed);
}

// Visits descendants before their parent and shares passed across all levels, so meeting after
// deep in one branch opens the search for everything visited later. With B and C inside A and
// after set to B, the forward walk tests C, then A; the backward walk goes straight on to A. If
// after is never met, the result is null.
UView* UView::findViewInWalk(CmObjectFilter& filter, UView* after, bool forward, bool& passed)
{
    std::vector<UView*> subviews = copySubviews();
    if (!forward)
        std::reverse(subviews.begin(), subviews.end());
    for (UView* subview : subviews) {
        if (subview == after) {
            passed = true;
            continue;
        }
        if (UView* found = subview->findViewInWalk(filter, after, forward, passed))
            return found;
        if (passed && filter.matches(subview))
            return subview;
    }
    return nullptr;
}

UView* UView::getNextSibling(UView* view) const
{
    int32 index = indexOfSubview(view);
    return index < 0 ? nullptr : getSubviewAt(index + 1);
}

UView* UView::getPreviousSibling(UView* view) const
{
    int32 index = indexOfSubview(view);
    return index <= 0 ? nullptr : getSubviewAt(index - 1);
}

UView* UView::findFirstSubview(CmObjectFilter& filter) const
{
    for (int32 index = 0; index < getSubviewCount(); ++index) {
        if (filter.matches(getSubviewAt(index)))
            return getSubviewAt(index);
    }
    return nullptr;
}

UView* UView::findLastSubview(CmObjectFilter& filter) const
{
    for (int32 index = getSubviewCount() - 1; index >= 0; --index) {
        if (filter.matches(getSubviewAt(index)))
            return getSubviewAt(index);
    }
    return nullptr;
}

UView* UView::findSubviewAfter(CmObjectFilter& filter, UView* view) const
{
    int32 index = indexOfSubview(view);
    // An unknown view has to stop here, or an index of -1 would be raised to 0 and the search
    // would start at the first subview.
    if (index < 0)
        return nullptr;
    for (++index; index < getSubviewCount(); ++index) {
        if (filter.matches(getSubviewAt(index)))
            return getSubviewAt(index);
    }
    return nullptr;
}

UView* UView::findSubviewBefore(CmObjectFilter& filter, UView* view) const
{
    // For an unknown view the start index is negative, so the loop does not run.
    for (int32 index = indexOfSubview(view) - 1; index >= 0; --index) {
        if (filter.matches(getSubviewAt(index)))
            return getSubviewAt(index);
    }
    return nullptr;
}

} // namespace Quillmark
