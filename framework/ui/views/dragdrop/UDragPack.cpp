/*
 * Carries one drag from its start to the drop, joining the data, the target view under the pointer
 * and that target's feedback. beginSession takes the session's reference and sets the window.
 * trackMove then leaves a target that no longer holds the pointer, searches for another or asks
 * the present one again, and updates the copy state last. drop and endSession tell the target and
 * the observers, and finishSession gives the reference back. Views can be destroyed inside their
 * own callbacks, which clears m_targetView through notify, so it is tested again after such calls.
 */
#include "ui/views/dragdrop/UDragPack.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/exchange/Converter.h"
#include "base/exchange/UDataConverter.h"
#include "base/exchange/UDataPackage.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/views/dragdrop/IDragObserver.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Quillmark {

namespace {

// The current package; not owned. Main thread only.
UDragPack* g_currentPack = nullptr;
// The drag observers, each with one reference; made on first use and deleted when the
// last one leaves or when the application ends.
std::vector<IPtr<IDragObserver>>* g_dragObservers = nullptr;

bool deleteDragObservers(OneTimeProcedure&)
{
    // The pointer is null before the references are dropped, so an observer that calls
    // removeDragObserver while it is being released finds no list and returns.
    delete std::exchange(g_dragObservers, nullptr);
    return true;
}

OneTimeProcedure g_dragObserversTerm(false, deleteDragObservers, "UDragPack", 50);

std::vector<IPtr<IDragObserver>>& dragObservers()
{
    if (!g_dragObservers)
        g_dragObservers = new std::vector<IPtr<IDragObserver>>;
    return *g_dragObservers;
}

// Calls tell on every observer in list order; one that leaves meanwhile is still told.
template<class Tell>
void tellDragObservers(Tell tell)
{
    if (!g_dragObservers)
        return;
    // The copy has references of its own and stays valid when an observer's call changes or even
    // deletes the list. An observer added meanwhile is first told of the next event.
    std::vector<IPtr<IDragObserver>> observers = *g_dragObservers;
    for (IDragObserver* observer : observers)
        tell(observer);
}

OPtr<UDragSession> makeDragPack(CmObject* object, UView* source, uint16 startFlags)
{
    return adoptRef(new UDragPack(object, source, startFlags));
}

IPtr<IDataPackage> containerWith(CmObject* object)
{
    // Without an object there is no package at all, and doDrag answers kNothingDropped unless
    // setData brings one first.
    if (!object)
        return nullptr;
    OPtr<IDataPackageWriter> container = UDragPack::createData();
    container->addObject(object);
    return IPtr<IDataPackage>(container.get());
}

// The window the view's drag test counts for: an overlay window stands for the window it
// lies over.
UWindow* effectiveWindowOf(UView* view)
{
    UWindow* window = view->getWindow();
    // Overlays may lie over overlays, so the walk goes on to the first window of another type. It
    // goes by the parent view where there is one and by the owner window otherwise, and ends with
    // null when neither leads on.
    while (window && window->getWindowType() == UWindow::kOverlay) {
        UView* parent = window->getParent();
        window = parent ? parent->getWindow() : window->getOwnerWindow();
    }
    return window;
}

bool holdsPoint(const URect& r, const UPoint& p)
{
    // The right and bottom edges are outside: a span from 0 to 10 holds 9 but not 10, so a point
    // on the border of two adjoining views belongs to one of them.
    return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom;
}

} // namespace

// Construction

UDragPack::UDragPack(CmObject* object, UView* sourceView, uint16 startFlags)
{
    setData(containerWith(object));
    start(sourceView, startFlags);
}

UDragPack::UDragPack(IPtr<IDataPackage> data, UView* sourceView, uint16 startFlags)
{
    setData(std::move(data));
    start(sourceView, startFlags);
}

// Used by beginSession when no package is current. The flags start with kExternal alone, so
// constrain leaves the point free and an accepted drag counts as a copy.
UDragPack::UDragPack(IPtr<IDataPackage> data, SessionStart)
    : m_data(std::move(data))
    , m_flags(kExternal)
{
    g_currentPack = this;
}

// The feedback and the modifier rules stay with the other package, which owns them, and of the
// auto-scroller only the margin is taken. The copy does not become the current package.
UDragPack::UDragPack(const UDragPack& other)
    : UDragSession(other)
    , m_dropTarget(other.m_dropTarget)
    , m_data(other.m_data)
    , m_lastModifiers(other.m_lastModifiers)
    , m_dragRect(other.m_dragRect)
    , m_position(other.m_position)
    , m_startPosition(other.m_startPosition)
    , m_grabOffset(other.m_grabOffset)
    , m_startLocal(other.m_startLocal)
    , m_sourceView(other.m_sourceView)
    , m_window(other.m_window)
    , m_autoScroller(other.m_autoScroller.getMargin())
    , m_flags(other.m_flags)
    , m_dropResult(other.m_dropResult)
{
    // Set by the method and not in the list above, so that the copy is registered with the view
    // and hears of its destruction too.
    setTargetView(other.m_targetView);
}

void UDragPack::start(UView* sourceView, uint16 startFlags)
{
    g_currentPack = this;
    m_sourceView = sourceView;
    setFlag(kVerticalAllowed, startFlags & kStartVertical);
    setFlag(kHorizontalAllowed, startFlags & kStartHorizontal);
    setFlag(kConstrainAlways, startFlags & kStartConstrainAlways);
    setFlag(kCopyAllowedFlag, startFlags & kStartCopyAllowed);
    if (IViewEventController* controller = viewEventController())
        m_startPosition = controller->getLastMousePosition();
    m_position = m_startPosition;
    // Kept in the source view's coordinates, so that constrain can turn it back into the right
    // screen point after the source has scrolled or moved. Without a source view it stays in
    // screen coordinates.
    m_startLocal = m_startPosition;
    if (sourceView)
        sourceView->screenToClient(m_startLocal);
    m_autoScroller.setMargin(kSourceScrollMargin);
}

UDragPack::~UDragPack()
{
    // Ends the registration with the view, which would otherwise notify a deleted package.
    setTargetView(nullptr);
    // A package made later may have become current meanwhile and must stay so.
    if (g_currentPack == this)
        g_currentPack = nullptr;
}

tresult UDragPack::queryInterface(const FUID& iid, void** obj)
{
    // The data answers for itself here, so the interface obtained belongs to the data object and
    // not to this package.
    if (iid == IDataPackage::iid && m_data)
        return m_data->queryInterface(iid, obj);
    return UDragSession::queryInterface(iid, obj);
}

void UDragPack::notify(CmObject* changed, int32 message)
{
    if (message != kViewDestroyed || !m_targetView || changed != m_targetView)
        return;
    // The view is on its way out, so it gets no onDragLeave; the tracking code notices the null
    // target and stops or searches again.
    m_targetView->removeDependent(this);
    m_targetView = nullptr;
}

// Process-wide state

void UDragPack::installFactory()
{
    setFactory(makeDragPack);
}

UDragPack* UDragPack::getCurrent()
{
    return g_currentPack;
}

OPtr<IDataPackageWriter> UDragPack::createData()
{
    return adoptRef(UDataPackage::create());
}

void UDragPack::beginSession(IPtr<IDataPackage> data, UWindow* window, const UPoint&)
{
    // The session owns one reference either way: the one that comes with new for a drag from
    // outside, or an added one for the package already current. finishSession releases it.
    UDragPack* pack = g_currentPack;
    if (!pack) {
        pack = new UDragPack(std::move(data), SessionStart {});
    } else {
        pack->addRef();
        pack->setData(std::move(data));
    }
    pack->m_window = window;
    tellDragObservers([pack](IDragObserver* observer) { observer->dragStarted(pack); });
    // Set after the data and the start notice, so that the data a session begins with is not also
    // reported by dragPackChanged.
    pack->setFlag(kInSession, true);
}

bool UDragPack::pointerIn(UView* view, UPoint& p)
{
    QM_ASSERT(view, "pointerIn needs a view");
    // The view's own answer is preferred; otherwise the window's position is converted to the
    // view's coordinates.
    if (view->getMousePos(p))
        return true;
    UWindow* window = view->getWindow();
    if (!window || !window->getMousePos(p))
        return false;
    view->windowToClient(p);
    return true;
}

void UDragPack::addDragObserver(IDragObserver* observer)
{
    QM_ASSERT(observer, "an observer to add");
    if (observer)
        dragObservers().emplace_back(observer);
}

void UDragPack::removeDragObserver(IDragObserver* observer)
{
    if (!g_dragObservers)
        return;
    auto& observers = *g_dragObservers;
    // Only the first match is removed, so an observer added twice stays registered once.
    auto it = std::find(observers.begin(), observers.end(), observer);
    if (it != observers.end())
        observers.erase(it);
    // Allowed even from within an observer's call, because tellDragObservers walks its own copy.
    if (observers.empty())
        delete std::exchange(g_dragObservers, nullptr);
}

// Data

void UDragPack::setData(IPtr<IDataPackage> data)
{
    if (data == m_data)
        return;
    // Filling a package that had no data is not a change to report; replacing data, or taking it
    // away with null, is one during a session.
    bool replaced = m_data != nullptr;
    m_data = std::move(data);
    if (hasFlag(kInSession) && replaced)
        tellDragObservers([this](IDragObserver* observer) { observer->dragPackChanged(this); });
}

int32 UDragPack::getObjectCount()
{
    return m_data ? m_data->countObjects() : 0;
}

CmObject* UDragPack::getObject(int32 index, const char8* className)
{
    if (!m_data || index < 0 || index >= m_data->countObjects())
        return nullptr;
    CmObject* object = m_data->getObject(index);
    if (object && className && !object->isTypeOf(className, true))
        return nullptr;
    return object;
}

CmObject* UDragPack::getObjectOfClass(int32 index, const char8* className)
{
    CmObject* object = getObject(index, nullptr);
    if (!object)
        return nullptr;
    if (object->isTypeOf(className, true)) {
        // The caller gets a reference of its own here, unlike with getObject, which adds none.
        object->addRef();
        return object;
    }
    return Converter::convert(object, className);
}

// Geometry and views

void UDragPack::setDragRect(const URect& rect)
{
    m_dragRect = rect;
    // The distance from the rectangle's corner to the grabbed point: a start at 30, 40 and a
    // corner at 20, 25 give 10, 15.
    m_grabOffset = UPoint(m_startLocal.x - rect.left, m_startLocal.y - rect.top);
}

void UDragPack::setTargetView(UView* view)
{
    // The same view again must not be registered a second time, as a single removeDependent
    // follows later.
    if (view == m_targetView)
        return;
    if (m_targetView)
        m_targetView->removeDependent(this);
    m_targetView = view;
    if (m_targetView)
        m_targetView->addDependent(this);
}

UPoint UDragPack::toTarget(const UPoint& screen) const
{
    // Needs a target view; it is used without a test.
    UPoint local = screen;
    m_targetView->screenToClient(local);
    return local;
}

// Options

bool UDragPack::isCopyKey(int32 modifiers)
{
    // This comes before the package's own modifier rules, so they cannot turn a drag into a copy
    // where copying is not allowed. Constraining has no such gate.
    if (!hasFlag(kCopyAllowedFlag))
        return false;
    if (m_modifierKeys)
        return m_modifierKeys->isCopyKey(modifiers);
    return (modifiers & UKeyCode::kAlt) != 0;
}

bool UDragPack::isConstrainKey(int32 modifiers)
{
    if (m_modifierKeys)
        return m_modifierKeys->isConstrainKey(modifiers);
    return (modifiers & UKeyCode::kCtrl) != 0;
}

bool UDragPack::allowsConstrain(UView* view)
{
    QM_ASSERT(view, "a view to ask");
    if (!view)
        return false;
    FMessage message("AllowDragConstrain");
    message.setObject("DragPack", this, false);
    // Only the answer 1 permits it; with another answer the constrain key has no effect over this
    // view.
    return view->handleMessage(message) == 1;
}

// Feedback

void UDragPack::setFeedback(std::unique_ptr<UDragFeedback> feedback)
{
    // The old feedback is hidden before it is deleted, and the new one appears at once if feedback
    // was showing. The flag itself does not change.
    if (hasFlag(kFeedbackShown) && m_feedback)
        m_feedback->hide(this, m_targetView);
    m_feedback = std::move(feedback);
    if (hasFlag(kFeedbackShown) && m_feedback)
        m_feedback->show(this, m_targetView);
}

void UDragPack::removeFeedback()
{
    if (hasFlag(kFeedbackShown) && m_feedback)
        m_feedback->hide(this, m_targetView);
    // The shown flag stays set, so feedback handed over later appears at once.
    m_feedback = nullptr;
}

void UDragPack::showFeedback()
{
    if (hasFlag(kFeedbackShown))
        return;
    if (m_feedback)
        m_feedback->show(this, m_targetView);
    // Set even without feedback, for the same effect: a later setFeedback then shows what it is
    // given.
    setFlag(kFeedbackShown, true);
}

void UDragPack::hideFeedback()
{
    if (!hasFlag(kFeedbackShown))
        return;
    if (m_feedback)
        m_feedback->hide(this, m_targetView);
    setFlag(kFeedbackShown, false);
}

void UDragPack::setFeedbackVisible(bool show, bool aroundScroll)
{
    if (!m_feedback)
        return;
    // Feedback that stays visible during a scroll ignores the hide request and is only put back in
    // its place afterwards.
    if (aroundScroll && !m_feedback->hideWhileScrolling()) {
        if (show)
            m_feedback->move(this, m_targetView, m_position);
        return;
    }
    if (show)
        showFeedback();
    else
        hideFeedback();
}

// The drag

int32 UDragPack::doDrag(UBitmap* bitmap, const UPoint* offset)
{
    if (!m_data || !m_sourceView)
        return kNothingDropped;
    // Keeps the package alive until the drag has run, since the session releases its own reference
    // when it ends.
    IPtr<UDragPack> held(this);
    OPtr<UDataConverter> exported = adoptRef(new UDataConverter(m_data, UDataConverter::kObjectsOnly));
    // The converter is built over the data held so far and then takes its place, so targets read
    // through it. Outside a session this is not reported to observers.
    setData(IPtr<IDataPackage>(exported.get()));
    return runDragDrop(m_sourceView, m_data, bitmap, offset);
}

void UDragPack::storeModifiers(int32 modifiers)
{
    IViewEventController* controller = viewEventController();
    if (!controller)
        return;
    // -1 stands for no known modifiers and lets the controller update its own state. The result is
    // kept in the controller, where chooseAxis and updateCopyState read it, so this has to run
    // before the tracking.
    if (modifiers == -1)
        controller->updateModifierState();
    else
        controller->setModifierState(modifiers);
}

void UDragPack::trackMove(const UPoint& point, int32 modifiers, bool autoScroll)
{
    IPtr<UDragPack> held(this);
    // Both ways out update the copy state, so it matches the keys even when a view's callback
    // throws.
    try {
        storeModifiers(modifiers);
        trackSteps(point, autoScroll);
    } catch (...) {
        updateCopyState();
        throw;
    }
    updateCopyState();
}

void UDragPack::trackSteps(const UPoint& point, bool autoScroll)
{
    if (!m_window)
        return;
    // Leaving comes before the search, so one move from view to view gives the old target its
    // onDragLeave and the new one its onDragEnter.
    if (m_targetView && !targetStillHolds(point))
        leaveTarget();
    if (!m_targetView) {
        search(point);
        return;
    }
    // Only the feedback follows the constrained point. Whether the target still holds the pointer,
    // and whether to scroll, is judged by the real one.
    UPoint p = point;
    constrain(p);
    setFlag(kAccepted, m_targetView->onDragOver(this));
    if (!m_targetView)
        return;
    trackFeedback(p);
    scrollWhileResting(point, autoScroll);
}

bool UDragPack::targetStillHolds(const UPoint& point)
{
    URect visible;
    if (!m_targetView->getVisibleRect(visible))
        return false;
    // The visible rectangle is in the view's coordinates, so the point is converted first. The
    // target must also still count for the session's window, as it may have moved to another one.
    return holdsPoint(visible, toTarget(point)) && effectiveWindowOf(m_targetView) == m_window;
}

void UDragPack::constrain(UPoint& p)
{
    if (!hasFlag(kVerticalAllowed | kHorizontalAllowed))
        return;
    // Within the source view no permission is asked for; another target has to agree by message.
    if (m_targetView == m_sourceView || allowsConstrain(m_targetView))
        chooseAxis(p);
    if (!hasFlag(kHeldX | kHeldY) || !m_sourceView)
        return;
    // Held coordinates come from where the source's start point lies on screen now. With y held, a
    // start at 100, 250 and a pointer at 180, 262 give 180, 250.
    UPoint start = m_startLocal;
    m_sourceView->clientToScreen(start);
    if (hasFlag(kHeldX))
        p.x = start.x;
    if (hasFlag(kHeldY))
        p.y = start.y;
}

void UDragPack::chooseAxis(const UPoint& point)
{
    if (hasFlag(kConstrainAlways)) {
        // One allowed direction holds the other coordinate: vertical alone holds x. With both
        // allowed the holds are cleared on each pass and the axis is chosen anew below, whereas
        // under the constrain key the first choice lasts until the key is up or the target is
        // left.
        bool both = hasFlag(kVerticalAllowed) && hasFlag(kHorizontalAllowed);
        setFlag(kHeldX, !both && hasFlag(kVerticalAllowed));
        setFlag(kHeldY, !both && hasFlag(kHorizontalAllowed));
    } else if (!isConstrainKey(viewEventController() ? viewEventController()->getModifierState() : 0)) {
        setFlag(kHeldX | kHeldY, false);
        return;
    }
    if (hasFlag(kHeldX | kHeldY) || !m_sourceView)
        return;
    // The pointer in the source view: where the drop target reported it.
    UPoint pointer = point;
    m_sourceView->screenToClient(pointer);
    // The longer way wins: 12 across and 5 down holds y, so the drag runs horizontally. Equal
    // distances, including no movement at all, hold x.
    if (std::abs(pointer.x - m_startLocal.x) > std::abs(pointer.y - m_startLocal.y))
        setFlag(kHeldY, true);
    else
        setFlag(kHeldX, true);
}

void UDragPack::trackFeedback(const UPoint& p)
{
    if (isAccepted() && m_feedback) {
        if (!isFeedbackShown()) {
            // show gets no point, so the position must be in the package before the call. move
            // gets the new point as an argument, and m_position still holds the old one for the
            // comparison.
            m_position = p;
            m_feedback->show(this, m_targetView);
            setFlag(kFeedbackShown, true);
        } else if (p != m_position) {
            m_feedback->move(this, m_targetView, p);
        }
    } else if (!isAccepted() && m_feedback && isFeedbackShown()) {
        m_feedback->hide(this, m_targetView);
        setFlag(kFeedbackShown, false);
    }
    m_position = p;
}

void UDragPack::scrollWhileResting(const UPoint& point, bool autoScroll)
{
    if (m_targetView->hasFlags(UView::kNoAutoScroll))
        return;
    IViewEventController* controller = viewEventController();
    // A resting pointer sends no moves, so the scrolling is repeated here until the scroller
    // declines, the target goes or restsAt ends it. Without autoScroll there is one step for each
    // call.
    while (m_targetView && m_autoScroller.check(m_targetView)) {
        // Feedback drawn into the view has to be gone before its contents move; scrollFeedback
        // brings it back.
        if (isAccepted() && m_feedback && m_feedback->hideWhileScrolling() && isFeedbackShown()) {
            m_feedback->hide(this, m_targetView);
            setFlag(kFeedbackShown, false);
        }
        m_autoScroller.scrollStep();
        // The scroll runs the view's code, which may have destroyed the target.
        if (!m_targetView)
            return;
        scrollFeedback();
        if (!controller || !restsAt(point, autoScroll))
            return;
        askAgainAfterScroll();
        if (!m_targetView)
            return;
        // Lets a button release or a pointer move arrive, which restsAt would otherwise miss. The
        // session may end in here, so the loop tests the target again, and trackMove's reference
        // keeps the package alive.
        controller->processPendingEvent();
    }
}

void UDragPack::scrollFeedback()
{
    if (!m_feedback)
        return;
    if (isAccepted()) {
        // Feedback that stayed visible is moved to the same point again, since the view has
        // shifted beneath it; the other kind is shown anew.
        if (!m_feedback->hideWhileScrolling()) {
            m_feedback->move(this, m_targetView, m_position);
        } else if (!isFeedbackShown()) {
            m_feedback->show(this, m_targetView);
            setFlag(kFeedbackShown, true);
        }
    } else if (isFeedbackShown()) {
        m_feedback->hide(this, m_targetView);
        setFlag(kFeedbackShown, false);
    }
}

// The loop goes on while the button is held and the pointer has not moved from point.
bool UDragPack::restsAt(const UPoint& point, bool autoScroll)
{
    IViewEventController* controller = viewEventController();
    // The caller has already made sure that there is a controller.
    return autoScroll && controller->getMouseButtonState() != 0 && controller->getCursorPosition() == point;
}

void UDragPack::askAgainAfterScroll()
{
    // Other contents now lie under the resting pointer, so the target may answer differently than
    // before the scroll.
    bool accepted = m_targetView->onDragOver(this);
    if (!m_targetView || accepted == isAccepted())
        return;
    setFlag(kAccepted, accepted);
    if (m_feedback && accepted != isFeedbackShown())
        setFeedbackVisible(accepted, false);
}

void UDragPack::leaveTarget()
{
    // The reference keeps the view alive through its own onDragLeave, even if that call removes it
    // from its window.
    IPtr<UView> target(m_targetView);
    target->onDragLeave(this);
    dropTarget();
    // The held axis goes too, so that the next target starts with a choice of its own.
    setFlag(kAccepted | kHeldX | kHeldY, false);
}

void UDragPack::dropTarget()
{
    if (isFeedbackShown()) {
        // hide needs the view, so the feedback goes first and the target is let go last.
        if (m_feedback)
            m_feedback->hide(this, m_targetView);
        setFlag(kFeedbackShown, false);
    }
    m_feedback = nullptr;
    setTargetView(nullptr);
}

void UDragPack::search(const UPoint& point)
{
    UPoint windowPoint = point;
    m_window->screenToClient(windowPoint);
    CmArray views;
    m_window->collectViewsAt(windowPoint, views, true, nullptr);
    m_position = point;
    // The view collected last is asked first. The first to accept onDragEnter becomes the target
    // and ends the search, even if its onDragOver then refuses the drop.
    for (int32 index = views.count() - 1; index >= 0; --index) {
        auto* view = static_cast<UView*>(views.at(index));
        if (!view->isEnabled())
            continue;
        // Set before the view is asked, because its onDragEnter may call setFeedback or toTarget,
        // which use the target.
        setTargetView(view);
        IPtr<UView> held(view);
        if (!view->onDragEnter(this)) {
            setTargetView(nullptr);
            continue;
        }
        // The view was destroyed or dropped as target while it answered; the search ends here and
        // the next move starts a new one.
        if (!m_targetView)
            return;
        setFlag(kAccepted, view->onDragOver(this));
        if (isAccepted() && m_feedback && !isFeedbackShown()) {
            m_feedback->show(this, m_targetView);
            setFlag(kFeedbackShown, true);
        }
        return;
    }
}

void UDragPack::updateCopyState()
{
    // Without an accepting target the former copy state is kept.
    if (!isAccepted())
        return;
    if (!m_targetView || isExternal()) {
        setFlag(kCopy, true);
        return;
    }
    IViewEventController* controller = viewEventController();
    int32 modifiers = controller ? controller->getModifierState() : 0;
    bool copy = isCopyKey(modifiers);
    if (copy == isCopy() && modifiers == m_lastModifiers)
        return;
    setFlag(kCopy, copy);
    m_lastModifiers = modifiers;
    // The point is the same; the call lets the feedback react to the new keys or copy state.
    if (m_feedback)
        m_feedback->move(this, m_targetView, m_position);
}

int32 UDragPack::drop(const UPoint& point, int32 modifiers)
{
    // endSession may release the last other reference before this method returns.
    IPtr<UDragPack> held(this);
    storeModifiers(modifiers);
    int32 result = kNothingDropped;
    if (isAccepted() && m_targetView) {
        IPtr<UView> target(m_targetView);
        // Hidden before the drop, while the view's contents are still those it was shown over.
        hideFeedback();
        try {
            result = target->onDrop(this);
        } catch (...) {
            // The session ends all the same, so that the package is not left in it.
            endSession(point);
            throw;
        }
        m_dropResult = result;
        // Asked after the drop, as onDrop may have moved the view to another window or out of its
        // window.
        UWindow* window = target->getWindow();
        if (result != kNothingDropped && window)
            window->activate();
    }
    endSession(point);
    return result;
}

void UDragPack::endSession(const UPoint&)
{
    // Observers are told while the target and the data are still in place. Data changed during
    // these calls is still reported, but no longer once the flag is cleared, so not from
    // onDragLeave.
    tellDragObservers([this](IDragObserver* observer) { observer->dragFinished(this); });
    setFlag(kInSession, false);
    try {
        if (m_targetView) {
            IPtr<UView> target(m_targetView);
            target->onDragLeave(this);
        }
    } catch (...) {
        // The session is taken down even when the target throws, or its reference would never be
        // released.
        finishSession();
        throw;
    }
    finishSession();
}

void UDragPack::finishSession()
{
    if (m_targetView)
        dropTarget();
    // Without a window trackSteps returns at once, so a late move does nothing to the target.
    m_window = nullptr;
    m_autoScroller.reset();
    setFlag(kAccepted, false);
    // Gives back the reference of beginSession, which may be the last one, so nothing may use the
    // package after this line without holding a reference.
    release();
}

} // namespace Quillmark
