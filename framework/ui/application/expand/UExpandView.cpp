/*
 * Shows a header strip and, on demand, a content view that unfolds along one axis. expand and
 * collapse either finish at once or start an animation, whose steps arrive in setAnimatedValue and
 * do the closing work at the end. Both views are built from templates through the controller: the
 * content when it is first needed, the header on attaching or before an animated collapse in
 * overlap mode. An optional state value mirrors open and closed and also drives them through
 * notify, so flags and value have to change in an order that does not start the same action again.
 * An optional size value sets the content's extent.
 */
#include "ui/application/expand/UExpandView.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/expand/UFocusPath.h"
#include "ui/application/windows/UCurtainView.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/IScrollIntoView.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UExpandView::UExpandView(const URect& frame, uint32 style, const char16* name, const char8* baseTemplate,
    const char8* expandTemplate, IController* controller, UValue* stateValue, const char16* id)
    : UView(frame, name)
    , m_style(style)
    , m_baseTemplate(baseTemplate ? baseTemplate : "")
    , m_expandTemplate(expandTemplate ? expandTemplate : "")
    , m_controller(controller)
    , m_id(id ? id : u"")
    , m_stateValue(stateValue)
    , m_curtain(adoptRef(new UCurtainView))
{
    // Until a header view is measured, the initial frame counts as the collapsed size.
    m_headerExtent = extentOf(frame);
    if (m_stateValue)
        m_stateValue->addDependent(this);
}

UExpandView::UExpandView(const UExpandView& other)
    : UView(other)
    , m_style(other.m_style)
    , m_expanded(other.m_expanded)
    , m_collapsing(other.m_collapsing)
    , m_restartExpand(other.m_restartExpand)
    , m_headerExtent(other.m_headerExtent)
    , m_targetExtent(other.m_targetExtent)
    , m_baseTemplate(other.m_baseTemplate)
    , m_header(other.m_header)
    , m_expandTemplate(other.m_expandTemplate)
    , m_content(other.m_content)
    , m_controller(other.m_controller)
    , m_id(other.m_id)
    , m_stateValue(other.m_stateValue)
    , m_sizeValue(other.m_sizeValue)
    , m_curtain(adoptRef(new UCurtainView(*other.m_curtain)))
{
    // The copy registers itself with the values it shares, since its destructor removes it from
    // them again.
    if (m_stateValue)
        m_stateValue->addDependent(this);
    if (m_sizeValue)
        m_sizeValue->addDependent(this);
}

UExpandView::~UExpandView()
{
    // No animation step may reach setAnimatedValue while the view is being taken apart.
    stopAnimation(this);
    if (m_stateValue)
        m_stateValue->removeDependent(this);
    if (m_sizeValue)
        m_sizeValue->removeDependent(this);
}

tresult UExpandView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return UView::queryInterface(iid, obj);
}

void UExpandView::setSizeValue(UValue* value)
{
    // Setting the same value again changes nothing, and null detaches. The extent is not adjusted
    // here; it follows at the next expand or change of the value.
    if (value == m_sizeValue.get())
        return;
    if (m_sizeValue)
        m_sizeValue->removeDependent(this);
    m_sizeValue = value;
    if (m_sizeValue)
        m_sizeValue->addDependent(this);
}

// Geometry along the axis

int32 UExpandView::extentOf(const Rect& r) const
{
    return isVertical() ? r.bottom - r.top : r.right - r.left;
}

void UExpandView::setExtent(Rect& r, int32 extent) const
{
    if (isVertical())
        r.bottom = r.top + extent;
    else
        r.right = r.left + extent;
}

void UExpandView::fitAlongAxis()
{
    if (isVertical())
        autoSize(-1, 0);
    else
        autoSize(0, -1);
}

void UExpandView::resizeSelf(const Rect& frame)
{
    // The parent is asked first so that it can follow the new size. If it is an expand view with
    // this view as its content, its resizeSubview grows or shrinks it in turn.
    if (UView* parent = getParent())
        parent->resizeSubview(this, URect(frame), true);
    else
        setSize(URect(frame), true);
}

void UExpandView::setContentExtent(int32 extent)
{
    // Needs a content view; the callers check for it. The size is set on the content directly
    // because resizeSubview refuses while an animation runs.
    Rect r = m_content->getFrame();
    setExtent(r, extent);
    m_content->setSize(URect(r), true);
}

bool UExpandView::mayAnimate(bool noAnimation) const
{
    UController* controller = UController::instance();
    return !noAnimation && !hasStyle(kAnimationDeny) && controller && controller->isAnimationEnabled();
}

bool UExpandView::isAnimating() const
{
    return isAnimationRunning(this);
}

// Header and content

void UExpandView::createHeader()
{
    IControlPopups* popups = controlPopups();
    // Does nothing if a header exists or something needed to build one is missing, so callers test
    // m_header afterwards.
    if (m_header || !m_controller || m_baseTemplate.empty() || !popups)
        return;
    OPtr<UView> header = popups->createView(m_baseTemplate.c_str(), m_controller.get());
    if (!header)
        return;
    if (header->getFrame().isEmpty()) {
        const Rect& own = getFrame();
        header->setSize(URect(0, 0, own.right - own.left, own.bottom - own.top), true);
    }
    // Two references are kept: m_header takes its own, and take() hands the created one to the
    // subview list. releaseHeader gives up both.
    m_header = header.get();
    addSubview(header.take());
    if (hasStyle(kOverlap)) {
        if (isVertical())
            m_header->autoSize(-1, 0);
        else
            m_header->autoSize(0, -1);
    }
    // Measured after the overlap fitting above, because this extent is where the content begins
    // and where a collapse ends.
    m_headerExtent = extentOf(m_header->getFrame());
}

void UExpandView::takeOut(UView* view)
{
    // A view that is not a child here is left alone; releasing a reference for it would take one
    // that the subview list does not hold.
    if (view->getParent() != this || !removeSubview(view))
        return;
    OPtr<UView> handedBack = adoptRef(view); // the subview list's reference, released
}

void UExpandView::releaseHeader()
{
    if (!m_header)
        return;
    takeOut(m_header.get());
    m_header = nullptr;
}

bool UExpandView::ensureContent()
{
    if (m_content) {
        // A content kept by static-expand comes back into the tree.
        if (!m_content->getParent()) {
            m_content->addRef(); // the reference the subview list takes over
            addSubview(m_content.get());
        }
        return true;
    }
    IControlPopups* popups = controlPopups();
    if (!m_controller || !popups)
        return false;
    OPtr<UView> content = popups->createView(m_expandTemplate.c_str(), m_controller.get());
    if (!content)
        return false;
    if (content->getFrame().isEmpty()) {
        const Rect& own = getFrame();
        content->setSize(URect(0, 0, own.right - own.left, own.bottom - own.top), true);
    }
    // Set before the view enters the tree, so that a resize coming from addSubview is already
    // recognised as the content's.
    m_content = content.get();
    addSubview(content.take());
    if (isAttached())
        m_content->autoSize(0, 0);
    return true;
}

Rect UExpandView::placeContent() const
{
    Rect r = m_content->getFrame();
    // With a vertical header of 20 the content starts at (0, 20). In overlap mode it keeps its own
    // origin and covers the header.
    if (!hasStyle(kOverlap))
        r.moveTo(isVertical() ? Point(0, m_headerExtent) : Point(m_headerExtent, 0));
    constexpr uint32 kTopAndBottom = kAttachTop | kAttachBottom;
    constexpr uint32 kLeftAndRight = kAttachLeft | kAttachRight;
    if (isVertical()) {
        // Only when both this view and its content are attached at both ends does the content
        // reach to the view's end: a height of 200 with the content's top at 20 gives an extent of
        // 180.
        if ((getAttach() & kTopAndBottom) == kTopAndBottom && (m_content->getAttach() & kTopAndBottom) == kTopAndBottom)
            r.bottom = getHeight();
        r.right = r.left + getWidth();
    } else {
        if ((getAttach() & kLeftAndRight) == kLeftAndRight && (m_content->getAttach() & kLeftAndRight) == kLeftAndRight)
            r.right = getWidth();
        r.bottom = r.top + getHeight();
    }
    // Applied last, so the size value wins over the extent worked out from the attachments: 150
    // with a top of 20 puts the bottom at 170.
    if (m_sizeValue)
        setExtent(r, m_sizeValue->getValue());
    return r;
}

// Asks an enclosing scroll view to show the view once the content has its place.
void UExpandView::showExpandedArea(const Rect& target, bool animate)
{
    UScrollView* scrollView = hasStyle(kNoShowRect) ? nullptr : findScrollView(kAllLevels);
    if (!scrollView)
        return;
    // The content gets its final size early so that autoSize gives this view its expanded frame,
    // which the test below needs. An animated expand sets the content to its starting size
    // afterwards.
    m_content->setSize(URect(target), true);
    autoSize(0, 0);
    Rect frame = getFrame();
    // Carries the frame up one level per step. The scroll view itself is included, so the result
    // is in the coordinates of its parent, the same ones that scrollView->getFrame() uses.
    for (UView* view = getParent(); view && view != scrollView->getParent(); view = view->getParent()) {
        UPoint origin(frame.left, frame.top);
        view->clientToParent(origin);
        frame.moveTo(origin);
    }
    if (!scrollView->getFrame().rectInside(frame))
        makeRectVisible(URect(target), animate ? IScrollIntoView::kAnimate : 0);
}

// Expanding

bool UExpandView::expand(bool noAnimation)
{
    // An already expanded view is not refused: notify relies on that to apply a new size. A
    // running animation is.
    if (!isShown() || isAnimating())
        return false;
    m_collapsing = false;
    if (!ensureContent())
        return false;
    Rect target = placeContent();
    bool animate = mayAnimate(noAnimation);
    showExpandedArea(target, animate);
    if (animate) {
        m_restartExpand = m_expanded;
        startExpandAnimation(target);
    } else {
        // Made before the content is resized and the header leaves, and held until the end of this
        // block. The animated way keeps its focus path in m_focusKeeper over several steps
        // instead.
        OPtr<UFocusPath> focus = adoptRef(new UFocusPath(this));
        m_content->setSize(URect(target), true);
        if (hasStyle(kOverlap))
            releaseHeader();
        fitAlongAxis();
    }
    m_expanded = true;
    invalidate();
    return true;
}

void UExpandView::startExpandAnimation(const Rect& target)
{
    // Only the extent along the axis differs from the target; position and cross size are final
    // from the start.
    Rect start = target;
    double from = m_headerExtent;
    if (m_restartExpand) {
        from = extentOf(m_content->getFrame());
        setExtent(start, static_cast<int32>(from));
        m_restartExpand = false;
    } else {
        // A first expand lays the content out at extent 0 while the animated value starts at the
        // header extent: with a header of 20 and a target of 200 the steps run from 20 to 200.
        setExtent(start, 0);
    }
    m_content->setSize(URect(start), true);
    m_curtain->setSize(URect(start), false);
    fitAlongAxis();
    m_targetExtent = extentOf(target);
    stopAnimation(this);
    animateValue(this, kExpandAnimation, from, m_targetExtent, kAnimationTime, this);
    m_focusKeeper = adoptRef(new UFocusPath(this));
    // Set after the animation has started. The change can come back through notify while
    // m_expanded is still false, and expand then refuses because an animation is running.
    setStateValue(1);
}

// Collapsing

bool UExpandView::collapse(bool noAnimation)
{
    // A running expansion is no obstacle: it is stopped below and the collapse starts from the
    // extent reached, say 120 of 200. Only a second collapse is refused.
    if (!isShown() || m_collapsing || hasStyle(kAlwaysOpen) || !m_content)
        return false;
    if (mayAnimate(noAnimation)) {
        // Expanding in overlap mode released the header. It is rebuilt before the animation starts
        // because createHeader also measures m_headerExtent, the end value, and it stays hidden
        // until the last step shows it.
        if (hasStyle(kOverlap) && !m_baseTemplate.empty()) {
            createHeader();
            if (m_header)
                m_header->hide();
        }
        stopAnimation(this);
        animateValue(this, kCollapseAnimation, extentOf(m_content->getFrame()), m_headerExtent, kAnimationTime, this);
        m_focusKeeper = adoptRef(new UFocusPath(this));
        setStateValue(0);
        m_collapsing = true;
    } else {
        OPtr<UFocusPath> focus = adoptRef(new UFocusPath(this));
        finishCollapse();
    }
    invalidate();
    return true;
}

void UExpandView::finishCollapse()
{
    if (hasStyle(kStaticExpand)) {
        // m_content keeps its reference while the view is out of the tree, so ensureContent can
        // put the same view back.
        takeOut(m_content.get());
        m_content->autoSize(0, 0);
    } else {
        // m_content is cleared before the removal, so calls arriving meanwhile no longer find a
        // content; the local reference keeps the view alive until it is out.
        IPtr<UView> content = m_content;
        m_content = nullptr;
        takeOut(content.get());
        if (m_controller) {
            FMessage reset(kResetStateMessage);
            reset.setObject("Parent", this, false);
            m_controller->interpret(reset);
        }
    }
    Rect frame = getFrame();
    // Shrinks to the header: a vertical frame from 40 to 240 with a header extent of 20 ends at
    // 60.
    setExtent(frame, m_headerExtent);
    resizeSelf(frame);
    invalidate();
    // The flags are cleared before the value is set. For a state value with minimum 0, notify then
    // finds both already closed and starts nothing.
    m_expanded = false;
    m_collapsing = false;
    if (m_stateValue && m_stateValue->getValue() != 0)
        m_stateValue->setValue(0);
}

void UExpandView::setStateValue(int32 value)
{
    if (m_stateValue)
        m_stateValue->setValue(value);
}

// Modes

bool UExpandView::setExpanded(bool expand)
{
    // The parameter hides the method of the same name, hence this->.
    return expand ? this->expand(false) : collapse(false);
}

bool UExpandView::setExpanded(bool expand, bool exclusive, bool othersFollow)
{
    if (!exclusive)
        return setExpanded(expand);
    CmLinkedList views;
    UView* ancestor = findExpandAware();
    // Without an ancestor that answers, nothing changes, not even this view.
    if (!ancestor)
        return false;
    collectExpandViews(views, ancestor);
    for (int32 i = 0; i < views.count(); ++i) {
        auto* view = static_cast<UExpandView*>(views.at(i));
        if (view == this)
            setExpanded(expand);
        else if (othersFollow && expand)
            view->expand(false);
        else
            view->collapse(false);
    }
    return true;
}

bool UExpandView::toggle(bool expand)
{
    UController* controller = UController::instance();
    int32 modifiers = controller ? controller->getModifierState() : 0;
    // Ctrl affects this view alone and is tested first, so it wins over Alt, which takes the whole
    // group along. Without either key, opening closes the others and closing touches only this
    // view.
    if (modifiers & UKeyCode::kCtrl)
        return setExpanded(expand);
    if (modifiers & UKeyCode::kAlt)
        return setExpanded(expand, true, true);
    if (expand)
        return setExpanded(true, true, false);
    return setExpanded(false);
}

UView* UExpandView::findExpandAware() const
{
    for (UView* view = getParent(); view; view = view->getParent()) {
        FMessage question(kExpandAwareMessage);
        if (view->handleMessage(question) == 1)
            return view;
    }
    return nullptr;
}

bool UExpandView::collectExpandViews(CmContainer& list, UView* ancestor) const
{
    if (!ancestor)
        ancestor = findExpandAware();
    if (!ancestor)
        return false;
    ancestor->findSubviewsOfClass("UExpandView", list, true);
    // True only if there is more than one view in the group; setExpanded ignores this and also
    // walks a list of one.
    return list.count() > 1;
}

// Notifications and view operations

void UExpandView::notify(CmObject* changed, int32 message)
{
    if (!changed || !changed->isTypeOf("UValue", true))
        return;
    if (changed == m_stateValue.get()) {
        if (message == UValue::kDestroyed) {
            // The value is going away, so the view unregisters and drops its reference; the
            // destructor then finds null and skips it.
            m_stateValue->removeDependent(this);
            m_stateValue = nullptr;
            return;
        }
        if (message != UValue::kChanged)
            return;
        bool expanded = m_stateValue->getValue() != m_stateValue->getMin();
        // Also stops the echo of this view's own writes once m_expanded matches the value.
        if (expanded != m_expanded)
            setExpanded(expanded);
        return;
    }
    if (changed == m_sizeValue.get() && message == UValue::kChanged && m_expanded && !m_collapsing) {
        m_restartExpand = true;
        expand(false);
    }
}

bool UExpandView::onMouseDown(UPoint& p)
{
    // During an animation the subviews are not offered the click, but the header strip can still
    // toggle, which lets a click turn an expansion round.
    if (!isAnimating() && UView::onMouseDown(p))
        return true;
    IViewDesktop* desktop = viewDesktop();
    if ((desktop && desktop->getEditingView()) || !hasStyle(kTitleExpand))
        return false;
    // With a header extent of 20, positions up to 19 toggle and 20 already belongs to the content.
    if ((isVertical() ? p.y : p.x) >= m_headerExtent)
        return false;
    toggle(!m_expanded);
    return true;
}

bool UExpandView::contains(UView* view)
{
    if (UView::contains(view))
        return true;
    // A content kept by static-expand has no parent while collapsed, so the search through the
    // tree would miss it and everything inside it.
    return m_content && !m_content->getParent() && (view == m_content.get() || m_content->contains(view));
}

bool UExpandView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    if (isAnimating() || !UView::resizeSubview(view, frame, redraw))
        return false;
    Rect own = getFrame();
    if (view == m_header.get()) {
        m_headerExtent = extentOf(m_header->getFrame());
        // A collapsed view is exactly as large as its header and follows it. An expanded one only
        // notes the new extent.
        if (!m_expanded) {
            setExtent(own, m_headerExtent);
            resizeSelf(own);
            return true;
        }
    }
    if (m_expanded && view == m_content.get()) {
        int32 content = extentOf(m_content->getFrame());
        // With a header of 20 and a content of 180 the view becomes 200, or 180 in overlap mode,
        // where the content lies over the header.
        setExtent(own, hasStyle(kOverlap) ? content : m_headerExtent + content);
        resizeSelf(own);
    }
    return true;
}

bool UExpandView::removed(UView* parent)
{
    stopAnimation(this);
    UWindow* window = getWindow();
    // The editing flag marks a view taken out while open in a window that stays; attached reads it
    // and clears it. The window is fetched before UView::removed runs.
    if (m_stateValue && m_stateValue->getValue() > 0 && window && !(window->getWindowFlags() & UWindow::kWindowClosing)) {
        m_stateValue->setEditing(true);
        m_stateValue->notifyTarget();
    }
    return UView::removed(parent);
}

bool UExpandView::attached(UView* parent)
{
    UController* controller = UController::instance();
    bool animations = controller && controller->isAnimationEnabled();
    // Animation is off for the whole attach, so the expand(false) that notify may cause also
    // finishes at once. The earlier setting is put back at the end.
    if (controller)
        controller->setAnimationEnabled(false);
    bool result = UView::attached(parent);
    // A state value of 0 overrules start-expand but not always-open; the notify call further down
    // cannot close such a view either, because collapse refuses it.
    bool stateAllows = !m_stateValue || m_stateValue->getValue() != 0 || hasStyle(kAlwaysOpen);
    if (hasStyle(kStartExpand | kAlwaysOpen) && stateAllows)
        expand(true);
    if ((m_expanded && hasStyle(kOverlap)) || m_baseTemplate.empty())
        m_headerExtent = extentOf(getFrame());
    else
        createHeader();
    if (m_stateValue) {
        if (m_stateValue->isEditing()) {
            m_stateValue->setEditing(false);
            m_stateValue->notifyTarget();
        }
        // Brings the view in line with the value, which may have changed while the view was not
        // registered as attached.
        notify(m_stateValue.get(), UValue::kChanged);
    }
    if (controller)
        controller->setAnimationEnabled(animations);
    return result;
}

bool UExpandView::setAnimatedValue(int32 tag, double value)
{
    // A late step, after the content has gone or the collapse has finished, is accepted without
    // effect.
    if (!m_content || (tag == kCollapseAnimation && !m_expanded))
        return true;
    // Rounds to the nearest whole extent, so 20.4 becomes 20 and ends a collapse to a header of
    // 20.
    int32 extent = static_cast<int32>(value + 0.5);
    setContentExtent(extent);
    fitAlongAxis();
    if (tag == kCollapseAnimation && extent == m_headerExtent) {
        if (hasStyle(kOverlap) && !m_baseTemplate.empty() && m_header)
            m_header->show();
        // The focus path is dropped only after the content has left and the view has its collapsed
        // size.
        finishCollapse();
        m_focusKeeper = nullptr;
    } else if (tag == kExpandAnimation && extent >= m_headerExtent) {
        if (hasStyle(kOverlap))
            releaseHeader();
        m_focusKeeper = nullptr;
    }
    invalidate();
    return true;
}

} // namespace Quillmark
