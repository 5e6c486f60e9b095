// UView: coordinates, sizing, attach layout, growing, stacking and the ancestor notices.

#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/view/AncestorChains.h"
#include "ui/views/view/AttachedFrame.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// The conversions' step: the point moved by (dx, dy), or back by it.
UPoint& moveBy(UPoint& point, int32 dx, int32 dy)
{
    point.x += dx;
    point.y += dy;
    return point;
}

UPoint& moveBackBy(UPoint& point, int32 dx, int32 dy)
{
    point.x -= dx;
    point.y -= dy;
    return point;
}

} // namespace

// Accessors and conversions

URect& UView::getClientSize(URect& out) const
{
    out = Rect(0, 0, getWidth(), getHeight());
    return out;
}

URect& UView::getFrameSize(URect& out) const
{
    out = Rect(0, 0, width(m_frame), height(m_frame));
    return out;
}

void UView::updateClientRect()
{
    m_clientRect = Rect(0, 0, width(m_frame), height(m_frame));
    noteGeometryChange();
}

bool UView::addWindowOffset(UPoint& point)
{
    if (m_parent)
        m_parent->addWindowOffset(point);
    clientToParent(point);
    return true;
}

UPoint& UView::clientToParent(UPoint& point) const
{
    return moveBy(point, m_frame.left + m_clientRect.left, m_frame.top + m_clientRect.top);
}

UPoint& UView::parentToClient(UPoint& point) const
{
    return moveBackBy(point, m_frame.left + m_clientRect.left, m_frame.top + m_clientRect.top);
}

UPoint& UView::frameToParent(UPoint& point) const
{
    return moveBy(point, m_frame.left, m_frame.top);
}

UPoint& UView::parentToFrame(UPoint& point) const
{
    return moveBackBy(point, m_frame.left, m_frame.top);
}

UPoint& UView::clientToWindow(UPoint& point)
{
    UPoint offset;
    addWindowOffset(offset);
    return moveBy(point, offset.x, offset.y);
}

UPoint& UView::windowToClient(UPoint& point)
{
    UPoint offset;
    addWindowOffset(offset);
    return moveBackBy(point, offset.x, offset.y);
}

UPoint& UView::frameToWindow(UPoint& point)
{
    return moveBackBy(clientToWindow(point), m_clientRect.left, m_clientRect.top);
}

UPoint& UView::windowToFrame(UPoint& point)
{
    return moveBy(windowToClient(point), m_clientRect.left, m_clientRect.top);
}

UPoint& UView::clientToScreen(UPoint& point)
{
    clientToWindow(point);
    if (UWindow* window = getWindow())
        window->windowToScreen(point);
    return point;
}

UPoint& UView::screenToClient(UPoint& point)
{
    UPoint offset;
    clientToScreen(offset);
    return moveBackBy(point, offset.x, offset.y);
}

UPoint& UView::frameToScreen(UPoint& point)
{
    return moveBackBy(clientToScreen(point), m_clientRect.left, m_clientRect.top);
}

UPoint& UView::screenToFrame(UPoint& point)
{
    return moveBy(screenToClient(point), m_clientRect.left, m_clientRect.top);
}

// r, in the parent's client coordinates, cut by the client area of every ancestor and
// moved by origin's negative, origin being r's reference point in the root's parent.
Rect UView::cutByAncestors(const UView* parent, Rect r, UPoint origin)
{
    for (const UView* ancestor = parent; ancestor; ancestor = ancestor->m_parent) {
        const Rect& client = ancestor->m_clientRect;
        r = cutTo(offsetBy(r, client.left, client.top), client);
        r = offsetBy(r, ancestor->m_frame.left, ancestor->m_frame.top);
        ancestor->clientToParent(origin);
    }
    return offsetBy(r, -origin.x, -origin.y);
}

bool UView::getVisibleRect(URect& out) const
{
    UPoint origin;
    clientToParent(origin);
    out = cutByAncestors(m_parent, offsetBy(m_clientRect, m_frame.left, m_frame.top), origin);
    return !out.isEmpty();
}

bool UView::getVisibleFrameRect(URect& out) const
{
    UPoint origin;
    frameToParent(origin);
    out = cutByAncestors(m_parent, m_frame, origin);
    return !out.isEmpty();
}

// Invalidation

// The window of a shown view (null for a view that is not shown, or whose window takes no
// rectangles now), its visible rectangle and its client origin in window coordinates.
struct UView::InvalidationTarget {
    // r, in the view's client coordinates, cut to the visible rectangle and handed to the
    // window; false when the view is not shown.
    bool invalidate(const URect& r) const
    {
        if (!window)
            return false;
        Rect cut = cutTo(r, visible);
        return window->invalidate(URect(offsetBy(cut, offset.x, offset.y)));
    }

    UWindow* window = nullptr;
    Rect visible;
    Point offset;
};

UView::InvalidationTarget UView::findInvalidationTarget()
{
    InvalidationTarget target;
    UWindow* window = getWindow();
    if (!window || !window->takesInvalidations() || !isShown())
        return target;
    URect visible;
    getVisibleRect(visible);
    UPoint offset;
    addWindowOffset(offset);
    target.window = window;
    target.visible = visible;
    target.offset = offset;
    return target;
}

// The pass of layoutSubviews over one view's subviews. Each moved or resized subview has
// the view invalidate one or two rectangles; the view's invalidation target is found once
// for all of them and found again only after a change of geometry that can move it: any
// change but those of the view's own subviews (which do not touch the view or its
// ancestors), the end of a nested pass (which may have changed anything), and a change of
// what a window takes (noteInvalidationTargetsChanged). The view points to its pass while
// the pass is the innermost one, so that its invalidate finds the target without a search.
class UView::LayoutPass {
public:
    explicit LayoutPass(UView& view)
        : m_view(view)
        , m_outer(s_innermost)
    {
        if (m_outer)
            m_outer->m_view.m_layoutPass = nullptr;
        view.m_layoutPass = this;
        s_innermost = this;
    }
    ~LayoutPass()
    {
        m_view.m_layoutPass = nullptr;
        s_innermost = m_outer;
        if (m_outer) {
            m_outer->m_view.m_layoutPass = m_outer;
            m_outer->m_stale = true;
        }
    }
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    // Only the innermost pass keeps a target that a change can make stale: the outer ones
    // find theirs again when the passes inside them end.
    static void noteChange(const UView& view)
    {
        // A parent points to its pass only while that pass is the innermost one.
        if (view.m_parent && view.m_parent->m_layoutPass)
            return;
        if (s_innermost)
            s_innermost->m_stale = true;
    }
    static void noteAnyChange()
    {
        if (s_innermost)
            s_innermost->m_stale = true;
    }
    const InvalidationTarget& target()
    {
        if (m_stale)
            findTarget();
        return m_target;
    }

private:
    // Out of line: the subviews' invalidations take the kept target, a few instructions.
    [[gnu::noinline]] void findTarget()
    {
        m_target = m_view.findInvalidationTarget();
        m_stale = false;
    }

    static thread_local LayoutPass* s_innermost;

    UView& m_view;
    LayoutPass* m_outer;
    InvalidationTarget m_target;
    bool m_stale = true;
};

thread_local UView::LayoutPass* UView::LayoutPass::s_innermost = nullptr;

void UView::noteGeometryChange()
{
    LayoutPass::noteChange(*this);
}

void UView::noteInvalidationTargetsChanged()
{
    LayoutPass::noteAnyChange();
}

bool UView::invalidate(const URect& r)
{
    if (m_layoutPass)
        return m_layoutPass->target().invalidate(r);
    return invalidateOutsidePass(r);
}

bool UView::parentDropsInvalidations()
{
    return m_parent->m_plainClass && m_parent->m_layoutPass && !m_parent->m_layoutPass->target().window;
}

bool UView::invalidateOutsidePass(const URect& r)
{
    return findInvalidationTarget().invalidate(r);
}

bool UView::invalidateFrame()
{
    return m_parent && m_parent->invalidate(m_frame);
}

// Sizing

bool UView::setSize(const URect& frame, bool redraw)
{
    if (hasFlags(kGrowing))
        return false;
    // Field by field, once, into registers: a layout pass has just written frame so, and a
    // wider read of it (which the compiler makes of adjacent fields unless each is read
    // alone) would wait until those writes have left for the cache.
    auto alone = [](const int32& field) { return *static_cast<const volatile int32*>(&field); };
    const int32 left = alone(frame.left);
    const int32 top = alone(frame.top);
    const int32 right = alone(frame.right);
    const int32 bottom = alone(frame.bottom);
    bool moved = left != m_frame.left || top != m_frame.top;
    if (!moved && right == m_frame.right && bottom == m_frame.bottom)
        return true;
    URect oldClient(m_clientRect);
    if (m_parent && redraw && !parentDropsInvalidations()) {
        if (moved) {
            m_parent->invalidate(m_frame);
            m_parent->invalidate(frame);
        } else {
            invalidateChangedStrips(frame);
        }
    }
    m_frame.left = left;
    m_frame.top = top;
    m_frame.right = right;
    m_frame.bottom = bottom;
    noteChangeInParent();
    // A plain view's own operations need no look-up in the virtual table.
    if (m_plainClass) {
        UView::updateClientRect();
        UView::onSize(oldClient);
        if (moved)
            UView::onMove();
    } else {
        updateClientRect();
        onSize(oldClient);
        if (moved)
            onMove();
    }
    // The dependents are subviews: a view without subviews has none.
    if (m_hasSubviews)
        notifyAncestorSizeDependents();
    return true;
}

// The parent redraws what a change of size in place uncovers or covers: the strips between
// the old and the new right and bottom edges (a view that moves has both frames redrawn).
void UView::invalidateChangedStrips(const URect& newFrame)
{
    // Copies: the strips come from the frame as it was before the first of them is redrawn.
    const Rect old = m_frame;
    const Rect next = newFrame;
    const int32 borderRight = width(old) - m_clientRect.right;
    const int32 borderBottom = height(old) - m_clientRect.bottom;
    if (old.right != next.right) {
        URect stripA(std::min(old.right, next.right) - borderRight - 1, old.top,
            std::max(old.right, next.right), next.right > old.right ? next.bottom : old.bottom);
        if (!stripA.isEmpty())
            m_parent->invalidate(stripA);
    }
    if (old.bottom != next.bottom) {
        URect stripB(old.left, std::min(old.bottom, next.bottom) - borderBottom - 1,
            std::min(old.right, next.right), std::max(old.bottom, next.bottom));
        if (!stripB.isEmpty())
            m_parent->invalidate(stripB);
    }
}

void UView::onSize(const URect& oldClient)
{
    if (!hasFlags(kChildLayoutLocked) && m_hasSubviews)
        layoutSubviews(oldClient);
    changed(11);
}

void UView::layoutSubviews(const URect& oldClient)
{
    if (m_subviews.empty())
        return;
    LayoutPass pass(*this);
    int32 dw = getWidth() - width(oldClient);
    int32 dh = getHeight() - height(oldClient);
    for (UView* view : copySubviews()) {
        if (!view->hasFlags(kAttachMask | kParentSizeNotify))
            continue;
        if (hasFlags(kVisibleChildrenOnly) && !view->isVisible())
            continue;
        URect frame(attachedFrame(view->m_frame, view->m_flags, dw, dh));
        if (static_cast<const Rect&>(frame) != view->m_frame)
            view->setSize(frame, view->isVisible());
        else if (view->hasFlags(kParentSizeNotify))
            view->onSize(URect(view->m_clientRect));
    }
}

void UView::onMove()
{
    IViewDesktop* desktop = viewDesktop();
    UWindow* mouseWindow = desktop ? desktop->getMouseWindow() : nullptr;
    UView* mouseView = mouseWindow ? mouseWindow->getTrackingView() : nullptr;
    if (mouseView && (mouseView == this || mouseView->isDescendantOf(this)))
        mouseWindow->postMouseMove(mouseView);
    // The dependents are subviews: a view without subviews has none.
    CmLinkedList* dependents = m_hasSubviews ? ancestorMoveDependents(*this) : nullptr;
    if (dependents) {
        CmLinkedList views(*dependents);
        for (auto it = views.newIterator(); !it->done();)
            static_cast<UView*>(it->next())->onMove();
    }
    changed(12);
}

void UView::notifyAncestorSizeDependents()
{
    // The dependents are subviews: a view without subviews has none.
    if (!m_hasSubviews)
        return;
    CmLinkedList* dependents = ancestorSizeDependents(*this);
    if (!dependents)
        return;
    CmLinkedList views(*dependents);
    for (auto it = views.newIterator(); !it->done();) {
        auto* view = static_cast<UView*>(it->next());
        view->onPositionChanged();
        view->notifyAncestorSizeDependents();
    }
}

bool UView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    view->setSize(frame, redraw);
    return true;
}

bool UView::checkSize(URect& proposed)
{
    int32 dw = width(proposed) - getWidth();
    int32 dh = height(proposed) - getHeight();
    for (UView* view : copySubviews()) {
        if (!view->getAttach())
            continue;
        Rect wanted = view->m_clientRect;
        if ((view->m_flags & (kAttachLeft | kAttachRight)) == (kAttachLeft | kAttachRight))
            wanted.right += dw;
        if ((view->m_flags & (kAttachTop | kAttachBottom)) == (kAttachTop | kAttachBottom))
            wanted.bottom += dh;
        if (wanted == view->m_clientRect)
            continue;
        URect answer(wanted);
        if (view->checkSize(answer))
            continue;
        proposed.right += width(answer) - width(wanted);
        proposed.bottom += height(answer) - height(wanted);
        return false;
    }
    return true;
}

bool UView::autoSize(int32 extraWidth, int32 extraHeight)
{
    Rect subviewArea;
    bool any = false;
    forEachSubview([&](UView* view) {
        if (!view->isVisible())
            return;
        any = true;
        subviewArea.join(view->m_frame);
    });
    if (!any)
        return false;
    return autoSizeToContent(subviewArea, extraWidth, extraHeight);
}

bool UView::autoSizeToContent(const Rect& content, int32 extraWidth, int32 extraHeight)
{
    Rect r = m_frame;
    if (extraHeight >= 0)
        r.bottom = r.top + (height(m_frame) - getHeight()) + content.bottom + extraHeight;
    if (extraWidth >= 0)
        r.right = r.left + (width(m_frame) - getWidth()) + content.right + extraWidth;
    if (r == m_frame)
        return true;
    bool wasLocked = hasFlags(kChildLayoutLocked);
    setFlags(kChildLayoutLocked, true);
    bool result = applyFrame(URect(r));
    setFlags(kChildLayoutLocked, wasLocked);
    return result;
}

bool UView::applyFrame(const URect& frame)
{
    return m_parent ? m_parent->resizeSubview(this, frame, isShown()) : setSize(frame, false);
}

// Growing

void UView::growTo(URect& size, bool lockChildLayout)
{
    int32 dw = width(size) - width(m_frame);
    int32 dh = height(size) - height(m_frame);
    bool wasLocked = hasFlags(kChildLayoutLocked);
    if (lockChildLayout)
        setFlags(kChildLayoutLocked, true);
    growStep(dw, dh);
    if (lockChildLayout)
        setFlags(kChildLayoutLocked, wasLocked);
    size.right = size.left + width(m_frame);
    size.bottom = size.top + height(m_frame);
}

// Grows this view by dw, dh after its ancestors; the root may correct the amounts. A view
// with kNoGrow keeps its frame and stops the growing of everything above it.
void UView::growStep(int32& dw, int32& dh)
{
    if (hasFlags(kNoGrow))
        return;
    if (!m_parent) {
        Rect before = m_frame;
        setSize(URect(m_frame.left, m_frame.top, m_frame.right + dw, m_frame.bottom + dh), true);
        dw = width(m_frame) - width(before);
        dh = height(m_frame) - height(before);
        return;
    }
    setFlags(kGrowing, true);
    m_parent->growStep(dw, dh);
    setFlags(kGrowing, false);
    setSize(URect(m_frame.left, m_frame.top, m_frame.right + dw, m_frame.bottom + dh), true);
}

// Stacking

namespace {

struct Neighbour {
    UView* view;
    Rect frame;
    int32 key;
};

bool isVertical(uint32 direction)
{
    return direction & 0x1;
}

bool isPositive(uint32 direction)
{
    return direction & 0x2;
}

// The subviews of parent on one side of frame, nearest first; overlaps tells whether any
// other subview overlaps frame.
std::vector<Neighbour> neighboursOf(const UView& parent, const UView* view, const Rect& f,
    uint32 direction, bool& overlaps)
{
    std::vector<Neighbour> out;
    overlaps = false;
    parent.forEachSubview([&](UView* other) {
        if (other == view)
            return;
        const Rect& r = other->getFrame();
        overlaps = overlaps || f.rectOverlap(r);
        if (isVertical(direction)) {
            if (!(f.right >= r.left && r.right >= f.left))
                return;
            if (isPositive(direction) && r.top >= f.top)
                out.push_back({ other, r, r.top });
            else if (!isPositive(direction) && f.bottom >= r.bottom)
                out.push_back({ other, r, -r.bottom });
        } else {
            if (!(f.bottom >= r.top && r.bottom >= f.top))
                return;
            if (isPositive(direction) && r.left >= f.left)
                out.push_back({ other, r, r.left });
            else if (!isPositive(direction) && f.right >= r.right)
                out.push_back({ other, r, -r.right });
        }
    });
    std::stable_sort(out.begin(), out.end(),
        [](const Neighbour& a, const Neighbour& b) { return a.key < b.key; });
    return out;
}

bool stretches(const UView& view, uint32 direction)
{
    uint32 both = isVertical(direction) ? (UView::kAttachTop | UView::kAttachBottom)
                                        : (UView::kAttachLeft | UView::kAttachRight);
    return (view.getFlags() & both) == both;
}

// Whether r lies wholly beyond the stretching neighbour s, seen from the moved view.
bool liesBeyond(const Rect& r, const Rect& s, uint32 direction)
{
    if (isVertical(direction))
        return isPositive(direction) ? r.top >= s.bottom : r.bottom <= s.top;
    return isPositive(direction) ? r.left >= s.right : r.right <= s.left;
}

// Moves each neighbour away from the view by e (towards it for a negative e); a stretching
// one moves only its near edge, and the neighbours beyond it stay.
void shiftNeighbours(UView& parent, const std::vector<Neighbour>& neighbours, int32 e,
    uint32 direction)
{
    int32 d = isPositive(direction) ? e : -e;
    std::vector<Rect> stops;
    for (const Neighbour& n : neighbours) {
        bool blocked = std::any_of(stops.begin(), stops.end(),
            [&](const Rect& s) { return liesBeyond(n.frame, s, direction); });
        if (blocked)
            continue;
        Rect r = n.frame;
        bool stretching = stretches(*n.view, direction);
        if (isVertical(direction)) {
            if (!stretching || isPositive(direction))
                r.top += d;
            if (!stretching || !isPositive(direction))
                r.bottom += d;
        } else {
            if (!stretching || isPositive(direction))
                r.left += d;
            if (!stretching || !isPositive(direction))
                r.right += d;
        }
        if (stretching)
            stops.push_back(n.frame);
        if (r != n.frame)
            parent.resizeSubview(n.view, URect(r), true);
    }
}

} // namespace

bool UView::insertSubviewPushing(UView* view, int32 spacing, uint32 direction)
{
    bool overlaps = false;
    const Rect& f = view->getFrame();
    std::vector<Neighbour> neighbours = neighboursOf(*this, view, f, direction, overlaps);
    if (m_subviews.empty() || !overlaps)
        return addSubview(view);
    int32 e = (isVertical(direction) ? height(f) : width(f)) + spacing;
    shiftNeighbours(*this, neighbours, e, direction);
    return addSubview(view);
}

bool UView::removeSubviewPulling(UView* view, int32, uint32 direction)
{
    bool overlaps = false;
    const Rect& f = view->getFrame();
    std::vector<Neighbour> neighbours = neighboursOf(*this, view, f, direction, overlaps);
    if (!neighbours.empty()) {
        const Rect& n = neighbours.front().frame;
        int32 gap = 0;
        switch (direction & 0x3) {
        case kStackBelow: gap = n.top - f.top; break;
        case kStackRight: gap = n.left - f.left; break;
        case kStackAbove: gap = f.bottom - n.bottom; break;
        default: gap = f.right - n.right; break;
        }
        shiftNeighbours(*this, neighbours, -gap, direction);
    }
    return removeSubview(view);
}

} // namespace Quillmark
