/*
 * Keeps the tree of views: the order and ownership of subviews, their showing and hiding, and
 * their joining and leaving a live window. Inserting or showing a view under a live parent calls
 * attached, and removing or hiding it calls removed; both pass down through the subviews and keep
 * kAttached in step. Questions about the window, scheme, visibility and enabled state climb the
 * parent pointers instead, until a root or an overriding class answers.
 */
#include "ui/views/view/UView.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventCollection.h"
#include "ui/views/view/AncestorChains.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <typeinfo>

namespace Quillmark {

UView::UView()
    : UView(URect(), nullptr)
{
}

UView::UView(const URect& frame, const char16* name)
    : m_clientRect(0, 0, frame.right - frame.left, frame.bottom - frame.top)
    , m_frame(frame)
    , m_name(name ? name : u"")
{
}

UView::UView(const UView& other)
    : CmObject(other)
    , FStringIDAttributeList()
    , m_parent(other.m_parent)
    , m_flags(other.m_flags)
    , m_clientRect(other.m_clientRect)
    , m_frame(other.m_frame)
    , m_name(other.m_name)
    , m_tooltip(other.m_tooltip)
{
    copyEntriesFrom(other);
}

UView::~UView()
{
    std::vector<UView*> subviews;
    // The list is emptied before any subview is released, so code that runs during the release
    // finds no subviews here and cannot disturb the walk.
    subviews.swap(m_subviews);
    noteSubviews();
    for (UView* subview : subviews) {
        // A subview that someone else still references outlives this view, so its parent pointer
        // must not stay behind.
        subview->m_parent = nullptr;
        subview->noteGeometryChange();
        subview->release();
    }
    if (IViewDesktop* desktop = viewDesktop()) {
        desktop->dropIdleView(this);
        desktop->viewDestroyed(this);
    }
    if (IViewEventCollection* events = viewEventCollection())
        events->removeView(this);
    // Dependents are told before they are dropped below; the other way round nobody would hear of
    // it.
    changed(UValue::kDestroyed);
    // The handler knows objects by address: a view made later at this one's would inherit
    // dependents left here.
    removeDependent(nullptr);
}

std::vector<UView*> UView::copySubviews() const
{
    return m_subviews;
}

bool UView::takeOutSubview(const UView* view)
{
    auto entry = std::find(m_subviews.begin(), m_subviews.end(), view);
    // The reference stays with the caller: bringToFront and sendToBack put the same pointer back,
    // while removeSubview passes it on.
    if (entry == m_subviews.end())
        return false;
    m_subviews.erase(entry);
    noteSubviews();
    return true;
}

// Invalidation

bool UView::isCollectingUpdates()
{
    return m_parent ? m_parent->isCollectingUpdates() : true;
}

// Showing and enabling

bool UView::isShown()
{
    // A root answers false here, so the climb can end in true only at a class that overrides this
    // method.
    if (!isVisible() || !m_parent)
        return false;
    return m_parent->isShown();
}

bool UView::show()
{
    if (isVisible())
        return true;
    // The flag must be set before attached runs, because attached asks each subview isShown, which
    // climbs through this view and would answer false for them all.
    setFlags(kVisible, true);
    if (isAttached())
        return true;
    // Without a parent, only a view that is its own window counts as live.
    bool parentLive = m_parent ? m_parent->isAttached() : getWindow() == this;
    if (!parentLive)
        return true;
    attached(m_parent);
    invalidateFrame();
    return true;
}

bool UView::hide()
{
    if (!isVisible())
        return true;
    bool parentLive = m_parent ? m_parent->isAttached() : getWindow() == this;
    if (isAttached() && parentLive) {
        // The flag is cleared last, so the detaching and the invalidation still find the view
        // visible.
        removed(m_parent);
        invalidateFrame();
    }
    setFlags(kVisible, false);
    return true;
}

UScheme* UView::getScheme()
{
    if (m_parent)
        return m_parent->getScheme();
    IViewApplication* application = viewApplication();
    return application ? application->getCurrentScheme() : nullptr;
}

void UView::setEnabled(bool enabled)
{
    if (enabled == !hasFlags(kDisabled))
        return;
    invalidateFrame();
    setFlags(kDisabled, !enabled);
}

bool UView::isEnabled()
{
    // One disabled ancestor disables the whole subtree without touching the flags of the views
    // below it.
    if (hasFlags(kDisabled))
        return false;
    return m_parent ? m_parent->isEnabled() : true;
}

// Subviews

bool UView::addSubview(UView* view)
{
    return insertSubview(getSubviewCount(), view);
}

bool UView::insertSubview(int32 index, UView* view)
{
    QM_ASSERT(!view || !view->m_parent);
    // An index equal to the count appends: with three subviews, 0 to 3 are accepted. On false the
    // caller still owns its reference.
    if (!view || index < 0 || index > getSubviewCount())
        return false;
    m_subviews.insert(m_subviews.begin() + index, view);
    noteSubviews();
    ++m_subviewChanges;
    // The parent is set before the calls below, since a view finds its window and scheme through
    // it.
    view->m_parent = this;
    view->m_plainClass = typeid(*view) == typeid(UView);
    view->noteGeometryChange();
    view->updateClientRect();
    // Under a parent that is not attached nothing more happens; the parent's own attached reaches
    // the view later if it is shown.
    if (isAttached()) {
        view->attached(this);
        invalidate(view->m_frame);
    }
    return true;
}

bool UView::removeSubview(UView* view)
{
    if (!view || view->m_parent != this || indexOfSubview(view) < 0)
        return false;
    // This runs while the parent pointer is still set, because removed finds the window through it
    // to report the view as gone.
    if (isAttached()) {
        if (view->isAttached())
            view->removed(this);
        if (isShown())
            invalidate(view->m_frame);
    }
    takeOutSubview(view);
    ++m_subviewChanges;
    view->m_parent = nullptr;
    view->noteGeometryChange();
    return true;
}

void UView::removeAll()
{
    // Taking the first subview afresh each time keeps the loop valid when removed changes the
    // list. removeSubview hands the reference back, so it is released here.
    while (UView* view = getFirstSubview()) {
        removeSubview(view);
        view->release();
    }
}

bool UView::contains(UView* view)
{
    bool found = false;
    // The search covers the whole subtree but not this view itself. Once found is true, the
    // remaining subviews are passed over without being searched.
    forEachSubview([&](UView* subview) { found = found || subview == view || subview->contains(view); });
    return found;
}

bool UView::bringToFront(UView* view)
{
    if (takeOutSubview(view)) {
        // The last subview is drawn on top: bringing A to the front of A, B, C gives B, C, A.
        m_subviews.push_back(view);
        noteSubviews();
    }
    ++m_subviewChanges;
    return true;
}

bool UView::sendToBack(UView* view)
{
    if (takeOutSubview(view)) {
        m_subviews.insert(m_subviews.begin(), view);
        noteSubviews();
    }
    ++m_subviewChanges;
    return true;
}

// Texts

void UView::setName(const char16* name)
{
    m_name = String(name ? name : u"");
}

bool UView::hasTooltip()
{
    // A view with a tipex id has a tooltip even when its text is empty.
    return !m_tooltip.isEmpty() || getTipexId() != nullptr;
}

String& UView::getTooltip(String& out)
{
    out = m_tooltip;
    return out;
}

bool UView::getCommand(String&, String&)
{
    return false;
}

// Window

UWindow* UView::getWindow()
{
    return m_parent ? m_parent->getWindow() : nullptr;
}

bool UView::isWindowOpen()
{
    return m_parent ? m_parent->isWindowOpen() : false;
}

// Attaching

bool UView::attached(UView* parent)
{
    setFlags(kAttached, true);
    // The walk uses a copy because attached is virtual and may change the list. Hidden subviews
    // are skipped; show attaches them later.
    for (UView* view : copySubviews()) {
        if (view->isShown())
            view->attached(this);
    }
    if (parent)
        enterAncestorChains(*this, *parent);
    return true;
}

bool UView::removed(UView* parent)
{
    setFlags(kAttached, false);
    // The window hears of this view before the views below it, and while the parent pointers still
    // lead to it.
    if (UWindow* window = getWindow())
        window->viewRemoved(this);
    for (UView* view : copySubviews()) {
        // Subviews that were never attached, such as hidden ones, get no removed call.
        if (view->isAttached())
            view->removed(this);
    }
    if (parent)
        leaveAncestorChains(*this, *parent);
    return true;
}

// Tree

UView* UView::getSubviewAt(int32 index) const
{
    return index >= 0 && index < getSubviewCount() ? m_subviews[size_t(index)] : nullptr;
}

int32 UView::indexOfSubview(const UView* view) const
{
    if (!view)
        return -1;
    auto entry = std::find(m_subviews.begin(), m_subviews.end(), view);
    return entry == m_subviews.end() ? -1 : int32(entry - m_subviews.begin());
}

bool UView::isDescendantOf(const UView* ancestor) const
{
    for (UView* view = m_parent; view; view = view->m_parent) {
        // The walk starts at the parent, so a view is not its own descendant.
        if (view == ancestor)
            return true;
    }
    return false;
}

int32 UView::getDepth() const
{
    // A root has depth 0, and each ancestor adds one.
    int32 depth = 0;
    for (UView* view = m_parent; view; view = view->m_parent)
        ++depth;
    return depth;
}

void UView::setIdleEnabled(bool enabled)
{
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setIdleView(this, enabled);
}

// Flags

void UView::setNavigationFlags(uint32 mask, bool on)
{
    // Bits other than bit 0 are ignored, so a mask of 0x2 changes nothing.
    if (mask & 0x1)
        setFlags(kSkipFocusNavigation, on);
}

bool UView::hasNavigationFlags(uint32 mask) const
{
    return (mask & 0x1) && hasFlags(kSkipFocusNavigation);
}

void UView::setChildLayoutLocked(bool locked, bool recursive)
{
    setFlags(kChildLayoutLocked, locked);
    // Without recursive, subviews keep the lock state they had.
    if (recursive)
        forEachSubview([&](UView* view) { view->setChildLayoutLocked(locked, true); });
}

} // namespace Quillmark
