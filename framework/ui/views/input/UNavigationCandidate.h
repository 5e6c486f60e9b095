#pragma once

#include "base/core/geometry/Rect.h"

namespace Quillmark {

class UView;

// A view the focus may move to, with the part of its client area that shows, in window
// coordinates and grown by one pixel on every side; all 0 when the view has no window or
// nothing of it shows.
class UNavigationCandidate {
public:
    explicit UNavigationCandidate(UView* view);

    // Orders by the left edge first, then by the top edge: (left << 16) + top, 32 bits.
    int32 getKey() const { return int32(uint32(rect.left) << 16) + rect.top; }

    UView* view;
    Rect rect;
};

} // namespace Quillmark
