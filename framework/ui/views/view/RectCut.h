#pragma once

#include "base/core/geometry/Rect.h"

#include <algorithm>

namespace Quillmark {

// r cut to bounds: left and top the larger, right and bottom the smaller, then right and
// bottom at least left and top, so an empty cut is a rectangle of no size.
inline Rect cutTo(const Rect& r, const Rect& bounds)
{
    Rect out(std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
        std::min(r.bottom, bounds.bottom));
    out.right = std::max(out.right, out.left);
    out.bottom = std::max(out.bottom, out.top);
    return out;
}

inline Rect offsetBy(const Rect& r, int32 dx, int32 dy)
{
    return Rect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

} // namespace Quillmark
