#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

// Sizes view to its visible subviews and, withAncestors, every ancestor after it, nearest
// first, to theirs: how a switching view fits itself and its surroundings to what it shows.
inline void sizeToContent(UView& view, bool withAncestors)
{
    view.autoSize(0, 0);
    if (!withAncestors)
        return;
    for (UView* ancestor = view.getParent(); ancestor; ancestor = ancestor->getParent())
        ancestor->autoSize(0, 0);
}

} // namespace Quillmark
