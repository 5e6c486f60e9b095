/*
 * Searches for the next view in a direction by moving a point outward from the focused view's edge
 * and hit-testing at each stop. walk() narrows the shared filter to the view's class, gets the
 * bounds from searchArea() and asks findAt() about each point. Frame, area and point are all in
 * the coordinates of the view's parent; findAt() converts its own copy of the point as it climbs
 * the hierarchy.
 */
#include "ui/views/input/USteppingViewNavigator.h"

#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/IFocusNavigator.h"
#include "ui/views/view/UInterfaceFilter.h"
#include "ui/views/view/UView.h"
#include "ui/views/view/UViewClassFilter.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr int32 kScopeSteps = 4;

// The middle of the edge of frame that faces the move.
Point startOf(const Rect& frame, int32 kind)
{
    switch (kind) {
    case UViewNavigator::kLeft:
        return Point(frame.left, UViewNavigator::middle(frame.top, frame.bottom));
    case UViewNavigator::kRight:
        return Point(frame.right, UViewNavigator::middle(frame.top, frame.bottom));
    case UViewNavigator::kUp:
        return Point(UViewNavigator::middle(frame.left, frame.right), frame.top);
    default:
        return Point(UViewNavigator::middle(frame.left, frame.right), frame.bottom);
    }
}

bool inside(const Rect& area, const Point& point)
{
    return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

} // namespace

UView* USteppingViewNavigator::left(UView* view) { return walk(view, kLeft); }

UView* USteppingViewNavigator::right(UView* view) { return walk(view, kRight); }

UView* USteppingViewNavigator::up(UView* view) { return walk(view, kUp); }

UView* USteppingViewNavigator::down(UView* view) { return walk(view, kDown); }

UView* USteppingViewNavigator::walk(UView* view, int32 kind)
{
    UView* parent = view->getParent();
    if (!parent)
        return view;
    UViewClassFilter sameClass(view->getClassName());
    // The class filter is a local object joined to the member filter, so it has to be removed
    // before returning. Both ways out of the loop below reach that removal.
    m_filter.add(&sameClass);
    const Rect area = searchArea(view);
    const Point delta = kind == kLeft ? Point(-step.x, 0)
        : kind == kRight              ? Point(step.x, 0)
        : kind == kUp                 ? Point(0, -step.y)
                                      : Point(0, step.y);
    UView* found = view;
    // The point moves before it is tested: from a right edge at 150 with a step of 24, the stops
    // are 174, 198 and so on. The bounds are checked before moving, so the last stop may lie up to
    // one step outside. The step must move the point, since leaving the area is what ends a walk
    // that meets nothing.
    for (Point point = startOf(view->getFrame(), kind); inside(area, point);) {
        point.x += delta.x;
        point.y += delta.y;
        UView* met = findAt(parent, point);
        if (met && met != view) {
            found = met;
            break;
        }
    }
    m_filter.remove(&sameClass);
    return found;
}

Rect USteppingViewNavigator::searchArea(UView* view) const
{
    UInterfaceFilter navigates(IFocusNavigator::iid);
    UView* scope = view->findParent(navigates, true);
    if (!scope)
        scope = view->getWindow();
    Rect area;
    if (scope) {
        // The corners start relative to the scope's own frame, then go through window coordinates
        // into those of the view's parent, where walk() compares them with its point.
        const URect& frame = scope->getFrame();
        UPoint topLeft(0, 0);
        UPoint bottomRight(frame.right - frame.left, frame.bottom - frame.top);
        scope->frameToWindow(topLeft);
        scope->frameToWindow(bottomRight);
        UView* parent = view->getParent();
        parent->windowToClient(topLeft);
        parent->windowToClient(bottomRight);
        area = Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    // Negative insets push the edges outward: a step of 24 by 8 adds 96 on the left and right and
    // 32 at the top and bottom.
    area.inset(-kScopeSteps * step.x, -kScopeSteps * step.y);
    return area;
}

UView* USteppingViewNavigator::findAt(UView* parent, Point point)
{
    if (!parent->getParent()) {
        // The focused view lies directly in the root: the root's subviews are searched.
        UView* met = parent->findViewAt(UPoint(point), true, &m_filter);
        return met != parent ? met : nullptr;
    }
    for (UView* level = parent; level->getParent(); level = level->getParent()) {
        UView* above = level->getParent();
        UPoint inAbove(point);
        level->clientToParent(inAbove);
        point = inAbove;
        // The level just left is itself among these subviews, so siblings of the focused view are
        // found through it. A hit on that level itself does not count, and the search goes on.
        for (int32 index = 0; index < above->getSubviewCount(); ++index) {
            UView* subview = above->getSubviewAt(index);
            if (!subview->isShown() || !subview->getFrame().pointInside(inAbove))
                continue;
            UPoint inner(inAbove);
            subview->parentToClient(inner);
            UView* met = subview->findViewAt(inner, true, &m_filter);
            if (met && met != level)
                return met;
        }
    }
    return nullptr;
}

} // namespace Quillmark
