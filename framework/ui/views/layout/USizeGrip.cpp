#include "ui/views/layout/USizeGrip.h"

#include "base/core/object/IPtr.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

USizeGrip::USizeGrip(const URect& frame, int32 horizontal, int32 vertical, bool moveMode)
    : UView(frame, nullptr)
    , m_horizontal(horizontal)
    , m_vertical(vertical)
    , m_moveMode(moveMode)
{
}

bool USizeGrip::onMouseEnter(UPoint&)
{
    if (m_horizontal && m_vertical)
        setCursorByName(m_moveMode ? "movehand" : "size-nw-se");
    else
        setCursorByName(m_horizontal ? "size-horizontal" : "size-vertical");
    return true;
}

Rect USizeGrip::trackedFrame(const Rect& start, const UPoint& moved) const
{
    int32 dx = m_horizontal ? moved.x : 0;
    int32 dy = m_vertical ? moved.y : 0;
    if (m_moveMode)
        return offsetBy(start, dx, dy);
    return Rect(start.left, start.top, start.right + dx, start.bottom + dy);
}

bool USizeGrip::onMouseDown(UPoint& p)
{
    IPtr<UWindow> window = getWindow();
    if (!window)
        return false;
    UPoint grab = p;
    clientToScreen(grab);
    Rect start(window->getFrame());
    IViewEventController* controller = viewEventController();
    while (getMouseButtons() != 0 && controller && controller->flushDisplay() && !controller->isQuitting()) {
        UPoint mouse;
        if (getMousePos(mouse)) {
            clientToScreen(mouse);
            Rect frame = trackedFrame(start, UPoint(mouse.x - grab.x, mouse.y - grab.y));
            if (frame != Rect(window->getFrame()))
                window->setSize(URect(frame), true);
        }
        controller = viewEventController();
    }
    return true;
}

} // namespace Quillmark
