/*
 * Measures a view once, at construction; later moves of the view do not reach rect.
 */
#include "ui/views/input/UNavigationCandidate.h"

#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UNavigationCandidate::UNavigationCandidate(UView* view)
    : view(view)
{
    URect visible;
    // The view itself must not be null; rect keeps its initial value on this path.
    if (!view->getWindow() || !view->getVisibleRect(visible))
        return;
    UPoint topLeft(visible.left, visible.top);
    UPoint bottomRight(visible.right, visible.bottom);
    view->clientToWindow(topLeft);
    view->clientToWindow(bottomRight);
    rect = Rect(topLeft.x - 1, topLeft.y - 1, bottomRight.x + 1, bottomRight.y + 1);
}

} // namespace Quillmark
