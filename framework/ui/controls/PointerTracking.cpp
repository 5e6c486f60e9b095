#include "ui/controls/PointerTracking.h"

#include "ui/application/controller/UController.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark::PointerTracking {

bool isButtonHeld(UView& view)
{
    UController* controller = UController::instance();
    return controller && !controller->isQuitting() && isWindowLive(view) && view.getMouseButtons() != 0;
}

bool isWindowLive(UView& view)
{
    UWindow* window = view.getWindow();
    return window && window->isShown() && !window->isClosing();
}

void redrawNow(UView& view)
{
    view.redraw(URect(0, 0, view.getWidth(), view.getHeight()));
}

namespace {

// Where the pointer is now; a pointer the window cannot tell counts as inside, where the
// press was.
bool isInside(UView& view)
{
    UPoint p;
    if (!view.getMousePos(p))
        return true;
    return Rect(0, 0, view.getWidth(), view.getHeight()).pointInside(p);
}

} // namespace

bool trackPress(UView& view)
{
    view.setPressed(true);
    redrawNow(view);
    const bool wasLive = isWindowLive(view);
    bool inside = isInside(view);
    while (isButtonHeld(view)) {
        uint32 flags = view.getFlags();
        view.setPressed(inside);
        if (flags != view.getFlags())
            redrawNow(view);
        UController::instance()->waitEvent();
        inside = isInside(view);
    }
    // A press whose window went (deactivated, closed) is cancelled, not a click.
    inside = inside && (!wasLive || isWindowLive(view));
    view.setPressed(false);
    if (!inside)
        redrawNow(view);
    return inside;
}

} // namespace Quillmark::PointerTracking
