#pragma once

#include "base/core/geometry/Point.h"
#include "ui/views/input/UViewNavigator.h"

namespace Quillmark {

// Walks a point from the middle of the focused view's edge in fixed steps until it meets
// another view of the focused view's class, inside the navigation scope (the outermost
// ancestor that answers the focus navigation question, else the window) grown by four
// steps. Tab order is not its business.
class USteppingViewNavigator : public UViewNavigator {
public:
    using UViewNavigator::UViewNavigator;

    UView* previous(UView*) override { return nullptr; }
    UView* next(UView*) override { return nullptr; }
    // The first other view met, or view itself when the point leaves the scope.
    UView* left(UView* view) override;
    UView* right(UView* view) override;
    UView* up(UView* view) override;
    UView* down(UView* view) override;

    // Pixels per step, horizontally and vertically.
    Point step { 24, 8 };

private:
    UView* walk(UView* view, int32 kind);
    // The scope's rectangle in the coordinates of view's parent, grown by four steps.
    Rect searchArea(UView* view) const;
    // The topmost view at point (in parent's coordinates) that passes the filter, asked of
    // the subviews of parent's parent and on up to the root; null when only parent is met.
    UView* findAt(UView* parent, Point point);
};

} // namespace Quillmark
