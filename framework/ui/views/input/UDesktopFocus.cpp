/*
 * Moves the single key focus of the desktop when windows, the application or navigation keys ask
 * for it. setFocus and the navigator path first set the window's own focus view, and the desktop
 * follows only if that window lends it. The change itself runs through setFocusView, which sends
 * the notifications and is guarded by a flag shared by the whole program. Navigation asks the
 * navigators on the way up from the focus view before it searches the views itself.
 */
#include "ui/views/input/UDesktopFocus.h"

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/IFocusNavigator.h"
#include "ui/views/input/NoneValue.h"
#include "ui/views/input/UFocusCandidateFilter.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <cmath>
#include <limits>

namespace Quillmark {

namespace {

constexpr int32 kOrderAxis = 0;
constexpr int32 kHorizontalAxis = 1;
constexpr int32 kVerticalAxis = 2;

// Guards the focus change against changes made from its own notifications.
bool focusChanging = false;

// The destructor lowers the flag on each way out of setFocusView, including the early return for
// an unchanged view.
class FocusChangeScope {
public:
    FocusChangeScope() { focusChanging = true; }
    ~FocusChangeScope() { focusChanging = false; }
    FocusChangeScope(const FocusChangeScope&) = delete;
    FocusChangeScope& operator=(const FocusChangeScope&) = delete;
};

bool isApplicationActive()
{
    IViewEventController* controller = viewEventController();
    // Without a controller the application counts as inactive, and setFocusView then leaves the
    // saved focus as it was.
    return controller && controller->isApplicationActive();
}

void tellWindow(UView* view, const char8* name)
{
    UWindow* window = view->getWindow();
    if (!window)
        return;
    FMessage message(name);
    message.setObject("View", view, false);
    window->handleMessage(message);
}

// Measures only the visible part of the view, so a partly clipped view is placed by what shows of
// it.
Rect screenRect(UView* view)
{
    URect visible;
    view->getVisibleRect(visible);
    UPoint topLeft(visible.left, visible.top);
    UPoint bottomRight(visible.right, visible.bottom);
    view->clientToScreen(topLeft);
    view->clientToScreen(bottomRight);
    return Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Touching edges count as being on the side: with a focus whose right edge is 60, a candidate
// starting at 60 lies to the right and one starting at 59 does not.
bool liesOnSide(const Rect& focus, const Rect& candidate, bool forward, int32 axis)
{
    if (axis == kHorizontalAxis)
        return forward ? candidate.left >= focus.right : candidate.right <= focus.left;
    if (axis == kVerticalAxis)
        return forward ? candidate.top >= focus.bottom : candidate.bottom <= focus.top;
    return false;
}

} // namespace

UDesktopFocus::UDesktopFocus(UWindow& desktop, IViewDesktop& windows)
    : m_desktop(desktop)
    , m_windows(windows)
{
}

bool UDesktopFocus::lendsFocus(UWindow* window) const
{
    return !m_focusLocked && window->getWindowType() != UWindow::kRender
        && !(window->getStyle() & UWindow::kNoActivate);
}

// Focus

void UDesktopFocus::setFocusView(UView* view)
{
    if (focusChanging)
        return;
    FocusChangeScope scope;
    if (view == m_keyFocusView)
        return;
    UView* old = m_keyFocusView;
    // Both ends of the change are published before any notification, so that handlers can ask
    // where the focus comes from and where it goes.
    m_previousFocus = old;
    m_pendingFocus = view;
    if (old && old->isWindowOpen()) {
        // A loss while the application is inactive does not replace the view that restoreFocus
        // will return to.
        if (isApplicationActive())
            m_savedFocus = old;
        // Cleared before the old view is told, so during its notifications the desktop has no
        // focus view.
        m_keyFocusView = nullptr;
        UWindow* window = old->getWindow();
        if (window && window->isWindowOpen())
            old->onFocusLost();
        tellWindow(old, "OnViewLooseFocus");
    }
    m_keyFocusView = view;
    if (view) {
        view->onFocus();
        tellWindow(view, "OnViewTakeFocus");
    }
    m_previousFocus = nullptr;
    m_pendingFocus = nullptr;
}

bool UDesktopFocus::setFocus(UView* view)
{
    if (isNullOrNone(view))
        return false;
    UWindow* window = view->getWindow();
    if (!window)
        return false;
    window->setFocusView(view);
    // Reads the focus view back from the window instead of using the argument, so the desktop
    // follows what the window holds. The result is true even if the window does not lend its
    // focus.
    if (lendsFocus(window))
        setFocusView(window->getFocusView());
    return true;
}

void UDesktopFocus::adoptWindowFocus(UWindow* window)
{
    if (window && lendsFocus(window))
        setFocusView(window->getFocusView());
}

void UDesktopFocus::clearFocus()
{
    if (!m_keyFocusView)
        return;
    // setFocusView may just have saved the old view; clearing the saved focus afterwards makes
    // this loss final, so restoreFocus will not bring the view back.
    setFocusView(nullptr);
    m_savedFocus = nullptr;
}

void UDesktopFocus::dropWindowFocus(UWindow* window)
{
    if (!m_editingView || (window && window != m_editingView->getWindow()))
        return;
    endEditHoldingFocus(window);
}

// The edit ends; when it holds the focus, its window and the desktop drop the focus.
void UDesktopFocus::endEditHoldingFocus(UWindow* window)
{
    if (m_editingView == m_keyFocusView) {
        // The window's focus view is cleared as well, otherwise its next activation would hand the
        // ended edit back to the desktop.
        UWindow* editWindow = window ? window : m_editingView->getWindow();
        if (editWindow)
            editWindow->setFocusView(nullptr);
        clearFocus();
    }
    m_editingView = nullptr;
}

void UDesktopFocus::restoreFocus()
{
    // The saved view stays valid only while the present focus lies beneath it; a focus elsewhere
    // makes it outdated.
    if (m_keyFocusView && !m_keyFocusView->isDescendantOf(m_savedFocus))
        m_savedFocus = nullptr;
    if (!isNullOrNone(m_savedFocus)) {
        UWindow* window = m_savedFocus->getWindow();
        if (!window)
            return;
        window->setFocusView(m_savedFocus);
        adoptWindowFocus(window);
        return;
    }
    // Nothing is saved, so the window and the desktop both give up their focus.
    if (m_keyFocusView) {
        if (UWindow* window = m_keyFocusView->getWindow())
            window->setFocusView(nullptr);
    }
    setFocusView(nullptr);
}

void UDesktopFocus::windowActivated(UWindow* window, bool active)
{
    if (!window)
        return;
    if (!m_focusLocked) {
        // Activation takes over the window's focus view even if that is null. Deactivation drops
        // the focus only if it lies in this window, so a late message from the old window cannot
        // take it from the new one.
        if (active && window->getWindowType() != UWindow::kRender && !(window->getStyle() & UWindow::kNoActivate))
            setFocusView(window->getFocusView());
        else if (!active && m_keyFocusView && m_keyFocusView->getWindow() == window)
            setFocusView(nullptr);
    }
    // Popups and full-screen windows take part in the focus above but leave the active window as
    // it is.
    if (window->isTypeOf("UPopupWindow", true) || window->isTypeOf("UFullScreenWindow", true))
        return;
    if (!active) {
        m_activeWindow = nullptr;
        return;
    }
    // Stored before the announcement, so dependents that ask for the active window get the new
    // one.
    m_activeWindow = window;
    m_desktop.changed(kActiveWindowChanged);
}

void UDesktopFocus::applicationActivated(bool active)
{
    if (active)
        return;
    if (m_editingView)
        endEditHoldingFocus(nullptr);
    else
        clearFocus();
}

void UDesktopFocus::endInlineEdit()
{
    if (m_editingView)
        endEditHoldingFocus(nullptr);
}

void UDesktopFocus::forgetView(UView* view)
{
    if (m_keyFocusView == view)
        m_keyFocusView = nullptr;
    if (m_savedFocus == view)
        m_savedFocus = nullptr;
    if (m_editingView == view)
        m_editingView = nullptr;
}

void UDesktopFocus::windowRemoved(UWindow* window)
{
    // Asks the views for their window, so this has to run while they still exist and are attached
    // to it.
    if (m_keyFocusView && m_keyFocusView->getWindow() == window)
        m_keyFocusView = nullptr;
    if (m_editingView && m_editingView->getWindow() == window)
        m_editingView = nullptr;
    if (m_activeWindow == window)
        m_activeWindow = nullptr;
}

// Navigation

bool UDesktopFocus::handleNavigationKey(const UKeyCode& key)
{
    // Shift is not among the refused modifiers, because Shift+Tab moves backwards.
    if (key.modifiers & (UKeyCode::kAlt | UKeyCode::kCtrl | UKeyCode::kMeta))
        return false;
    uint8 code = key.virtualKey;
    if (m_keyFocusView && m_keyFocusView == m_editingView) {
        // While the inline edit has the focus, its parent gets the first try at Tab and the
        // vertical keys, so it can move on to another item. If it declines, Tab still moves the
        // focus below, while the vertical keys are reported as not handled.
        bool parentFirst = code == UKeyCode::kTabKey || code == UKeyCode::kUpKey || code == UKeyCode::kDownKey
            || code == UKeyCode::kPageUpKey || code == UKeyCode::kPageDownKey;
        UView* parent = m_editingView->getParent();
        if (parentFirst && parent && parent->onKeyDown(key))
            return true;
    }
    if (code == UKeyCode::kTabKey)
        return moveFocus(!(key.modifiers & UKeyCode::kShift), false, kOrderAxis, 0);
    if (code == UKeyCode::kLeftKey)
        return moveFocus(false, true, kOrderAxis, 0);
    if (code == UKeyCode::kRightKey)
        return moveFocus(true, true, kOrderAxis, 0);
    return false;
}

bool UDesktopFocus::moveFocus(bool forward, bool arrowMode, int32 axis, int32 mode)
{
    // With no focus there is no starting point: arrows do nothing, and Tab enters a window at its
    // first candidate, whatever the direction.
    if (!m_keyFocusView)
        return !arrowMode && moveToFirstCandidate(uint32(mode));
    if (arrowMode && !m_keyFocusView->isTypeOf("UControl", true) && !m_keyFocusView->isTypeOf("UMatrixClient", true))
        return false;
    if (moveFocusByNavigator(forward, arrowMode, axis))
        return true;
    // findInOrder falls back on this window as its container and uses it without a further test.
    if (!m_keyFocusView->getWindow())
        return false;
    UView* choice = nullptr;
    if (axis == kOrderAxis)
        choice = findInOrder(forward, arrowMode, uint32(mode));
    else
        choice = findNearest(forward, axis, uint32(mode));
    // A search that wraps round may end at the focus itself; false then reports that nothing
    // moved.
    if (!choice || choice == m_keyFocusView)
        return false;
    setFocus(choice);
    return true;
}

// With no focus: the first candidate of the front-most modal window, else of the
// front-most document window.
bool UDesktopFocus::moveToFirstCandidate(uint32 mode)
{
    // The modal window goes first, so the focus does not land in a document behind it.
    UWindow* window = m_windows.findWindowOfType(UWindow::kModal);
    if (!window)
        window = m_windows.findWindowOfType(UWindow::kDocument);
    UView* first = window ? window->findFirstFocusable(mode) : nullptr;
    return first && setFocus(first);
}

bool UDesktopFocus::moveFocusByNavigator(bool forward, bool arrowMode, int32 axis)
{
    UView* focus = m_keyFocusView;
    for (UView* view = focus; view; view = view->getParent()) {
        IFocusNavigator* answered = nullptr;
        if (view->queryInterface(IFocusNavigator::iid, reinterpret_cast<void**>(&answered)) != kResultOk
            || !answered)
            continue;
        // Takes over the reference that queryInterface added, so it is released on each path, also
        // when the loop goes on to the parent.
        OPtr<IFocusNavigator> navigator(answered, Adopt);
        UView* next = navigator->getNextFocus(focus, forward, arrowMode, axis);
        if (!next)
            continue;
        URect whole;
        // Scrolls the view into sight before it gets the focus.
        next->makeRectVisible(next->getClientSize(whole), 0);
        UWindow* window = next->getWindow();
        if (window) {
            window->setFocusView(next);
            adoptWindowFocus(window);
        }
        return true;
    }
    return false;
}

UView* UDesktopFocus::findInOrder(bool forward, bool arrowMode, uint32 mode)
{
    UFocusCandidateFilter filter(mode);
    UView* current = m_keyFocusView;
    UView* parent = current->getParent();
    UView* container = m_keyFocusView->getWindow();
    while (parent) {
        UView* found = forward ? parent->findNextView(filter, current) : parent->findPreviousView(filter, current);
        if (found)
            return found;
        // Arrows stay within the direct parent. From the last of three buttons, Right finds no
        // next view and wraps to the first candidate of that parent, whereas Tab climbs further
        // and wraps only in the window.
        if (arrowMode) {
            container = parent;
            break;
        }
        current = parent;
        parent = parent->getParent();
    }
    return forward ? container->findFirstFocusable(mode) : container->findLastFocusable(mode);
}

UView* UDesktopFocus::findNearest(bool forward, int32 axis, uint32 mode)
{
    UView* root = m_keyFocusView;
    while (root->getParent())
        root = root->getParent();
    UFocusCandidateFilter filter(mode);
    CmLinkedList candidates;
    root->collectInnermostViews(filter, candidates);
    Rect focus = screenRect(m_keyFocusView);
    UView* choice = nullptr;
    double best = std::numeric_limits<double>::max();
    for (auto it = candidates.newIterator(); !it->done();) {
        auto* candidate = static_cast<UView*>(it->next());
        if (candidate == m_keyFocusView)
            continue;
        Rect area = screenRect(candidate);
        // Distance is measured between the top left corners. With the focus at (0, 0), a candidate
        // at (30, 40) is 50 away and beats one at (60, 0), even though that one is in the same
        // row. On equal distances the earlier candidate stays.
        double distance = std::hypot(double(area.left - focus.left), double(area.top - focus.top));
        if (distance < best && liesOnSide(focus, area, forward, axis)) {
            choice = candidate;
            best = distance;
        }
    }
    return choice;
}

} // namespace Quillmark
