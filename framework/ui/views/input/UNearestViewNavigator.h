#pragma once

#include "ui/views/input/UViewNavigator.h"

namespace Quillmark {

// Compares the geometry of every candidate of the window: tab order by left edge, then
// top edge, wrapping at both ends; a direction picks the candidate whose facing edge lies
// nearest to the focused view's centre, the first collected among equal distances.
class UNearestViewNavigator : public UViewNavigator {
public:
    using UViewNavigator::UViewNavigator;

    // Null when view is no candidate.
    UView* previous(UView* view) override;
    UView* next(UView* view) override;
    // view itself when it is no candidate; null when no candidate lies that way.
    UView* left(UView* view) override;
    UView* right(UView* view) override;
    UView* up(UView* view) override;
    UView* down(UView* view) override;

private:
    UView* step(UView* view, int32 offset);
    UView* nearest(UView* view, int32 kind);
};

} // namespace Quillmark
