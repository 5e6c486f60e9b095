/*
 * Builds a fresh candidate list for each move, finds the focused view in it and picks another
 * entry relative to that one. Tab moves use the sorted list and step one index with wrap-around.
 * Directional moves use the unsorted list and scan it for the smallest straight-line distance,
 * measured from the focused view's centre to the facing edge of the other view.
 */
#include "ui/views/input/UNearestViewNavigator.h"

#include "base/core/geometry/Point.h"
#include "ui/views/input/UNavigationCandidateList.h"

#include <cmath>

namespace Quillmark {

namespace {

// The middle of the edge of rect that faces a view lying the other way of the move.
Point facingEdge(const Rect& rect, int32 kind)
{
    switch (kind) {
    case UViewNavigator::kLeft:
        return Point(rect.right, UViewNavigator::middle(rect.top, rect.bottom));
    case UViewNavigator::kRight:
        return Point(rect.left, UViewNavigator::middle(rect.top, rect.bottom));
    case UViewNavigator::kUp:
        return Point(UViewNavigator::middle(rect.left, rect.right), rect.bottom);
    default:
        return Point(UViewNavigator::middle(rect.left, rect.right), rect.top);
    }
}

bool liesThatWay(const Point& test, const Point& reference, int32 kind)
{
    switch (kind) {
    case UViewNavigator::kLeft:
        return test.x < reference.x;
    case UViewNavigator::kRight:
        return test.x > reference.x;
    case UViewNavigator::kUp:
        return test.y < reference.y;
    default:
        return test.y > reference.y;
    }
}

} // namespace

UView* UNearestViewNavigator::previous(UView* view) { return step(view, -1); }

UView* UNearestViewNavigator::next(UView* view) { return step(view, 1); }

UView* UNearestViewNavigator::left(UView* view) { return nearest(view, kLeft); }

UView* UNearestViewNavigator::right(UView* view) { return nearest(view, kRight); }

UView* UNearestViewNavigator::up(UView* view) { return nearest(view, kUp); }

UView* UNearestViewNavigator::down(UView* view) { return nearest(view, kDown); }

UView* UNearestViewNavigator::step(UView* view, int32 offset)
{
    UNavigationCandidateList candidates(view, m_filter, true);
    const int32 index = candidates.indexOf(view);
    if (index < 0)
        return nullptr;
    const int32 count = candidates.count();
    // Adding count keeps the dividend from going negative. With 5 candidates, going back from
    // index 0 gives (0 - 1 + 5) % 5 = 4, and going on from index 4 gives 10 % 5 = 0. A sole
    // candidate leads to itself.
    return candidates.at((index + offset + count) % count).view;
}

UView* UNearestViewNavigator::nearest(UView* view, int32 kind)
{
    UNavigationCandidateList candidates(view, m_filter, false);
    const int32 index = candidates.indexOf(view);
    if (index < 0)
        return view;
    const Rect& focused = candidates.at(index).rect;
    const Point reference(middle(focused.left, focused.right), middle(focused.top, focused.bottom));
    UView* best = nullptr;
    double bestDistance = 2147483647.0;
    for (int32 other = 0; other < candidates.count(); ++other) {
        if (other == index)
            continue;
        // The whole facing edge must lie beyond the centre. For a left move from a centre at x 50,
        // a view spanning 10 to 60 is skipped, because its right edge at 60 is not below 50.
        const Point test = facingEdge(candidates.at(other).rect, kind);
        if (!liesThatWay(test, reference, kind))
            continue;
        const double distance = std::hypot(double(test.x - reference.x), double(test.y - reference.y));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidates.at(other).view;
        }
    }
    return best;
}

} // namespace Quillmark
