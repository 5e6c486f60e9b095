#include "ui/application/handles/USizeHandle.h"

#include "ui/application/controller/IControllerPlatform.h"
#include "ui/application/controller/UController.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The moving edge of one axis placed so that the extent lies within [minimum, maximum].
void clampExtent(int32& low, int32& high, int32 direction, int32 minimum, int32 maximum)
{
    int32 extent = high - low;
    int32 wanted = extent < minimum ? minimum : (extent > maximum ? maximum : extent);
    if (wanted == extent)
        return;
    if (direction < 0)
        low = high - wanted;
    else
        high = low + wanted;
}

// Follows the mouse while a button is held, calling moved with each new screen position
// after last; Escape calls cancelled and ends the drag.
template<class Moved, class Cancelled>
void followSizeDrag(UController& controller, UPoint last, Moved moved, Cancelled cancelled)
{
    while (controller.getMouseButtonState() != 0) {
        if (controller.isEscapeDown()) {
            cancelled();
            return;
        }
        UPoint mouse = controller.getPlatform().mousePosition();
        if (mouse == last) {
            controller.flushDisplay();
            continue;
        }
        last = mouse;
        moved(mouse);
    }
}

} // namespace

USizeHandle::USizeHandle(const URect& frame, int32 hDir, int32 vDir, bool resizeParent)
    : UView(frame, nullptr)
    , m_resizeParent(resizeParent)
    , m_hDir(hDir)
    , m_vDir(vDir)
{
}

bool USizeHandle::onMouseEnter(UPoint&)
{
    return showCursor();
}

bool USizeHandle::showCursor()
{
    if (m_hDir == 0 && m_vDir == 0)
        return false;
    UWindow* window = getWindow();
    if (!m_resizeParent && window && window->isMaximized())
        return false;
    const char8* name = "size-vertical";
    if (m_hDir != 0 && m_vDir != 0)
        name = m_hDir == m_vDir ? "size-nw-se" : "size-sw-ne";
    else if (m_hDir != 0)
        name = "size-horizontal";
    setCursorByName(name);
    return true;
}

bool USizeHandle::onMouseDown(UPoint& p)
{
    UController* controller = UController::instance();
    if (!controller)
        return false;
    return m_resizeParent ? dragParent(*controller, p) : dragWindow(*controller, p);
}

bool USizeHandle::dragWindow(UController& controller, const UPoint& start)
{
    UWindow* window = getWindow();
    if (!window || window->isMaximized() || (m_hDir == 0 && m_vDir == 0))
        return false;
    IViewDesktop* desktop = viewDesktop();
    UWindow* previousCapture = desktop ? desktop->getCaptureWindow() : nullptr;
    if (desktop)
        desktop->setCaptureWindow(window);
    const Rect origin = window->getFrame();
    const Rect limits = window->getSizeLimits();
    UPoint anchor = start;
    clientToScreen(anchor);
    window->onSizeStart();
    followSizeDrag(
        controller, anchor,
        [&](const UPoint& mouse) {
            window->setSize(URect(windowFrameFor(origin, limits, mouse.x - anchor.x, mouse.y - anchor.y)), true);
            controller.flushDisplay();
            showCursor();
        },
        [&] { window->setSize(URect(origin), true); });
    window->onSizeEnd();
    if (desktop)
        desktop->setCaptureWindow(previousCapture);
    return true;
}

Rect USizeHandle::windowFrameFor(const Rect& origin, const Rect& limits, int32 dx, int32 dy) const
{
    Rect frame = origin;
    if (m_hDir < 0)
        frame.left = origin.left + dx;
    else if (m_hDir > 0)
        frame.right = origin.right + dx;
    if (m_vDir < 0)
        frame.top = origin.top + dy;
    else if (m_vDir > 0)
        frame.bottom = origin.bottom + dy;
    if (m_hDir != 0)
        clampExtent(frame.left, frame.right, m_hDir, limits.left, limits.right);
    if (m_vDir != 0)
        clampExtent(frame.top, frame.bottom, m_vDir, limits.top, limits.bottom);
    return frame;
}

bool USizeHandle::dragParent(UController& controller, const UPoint& start)
{
    UView* parent = getParent();
    if (!parent)
        return true;
    const Rect origin = parent->getFrame();
    UPoint anchor = start;
    clientToParent(anchor);
    uint32 attach = parent->getAttach();
    bool followsHeight = (attach & kAttachTop) && (attach & kAttachBottom);
    bool followsWidth = (attach & kAttachLeft) && (attach & kAttachRight);
    auto resizeParentTo = [parent](const Rect& frame) {
        UView* grandparent = parent->getParent();
        if (grandparent)
            grandparent->resizeSubview(parent, URect(frame), true);
        else
            parent->setSize(URect(frame), true);
    };
    followSizeDrag(
        controller, UPoint(-1, -1),
        [&](UPoint mouse) {
            parent->screenToClient(mouse);
            Rect frame = origin;
            if (followsHeight)
                frame.bottom = origin.bottom + mouse.y - anchor.y;
            if (followsWidth)
                frame.right = origin.right + mouse.x - anchor.x;
            resizeParentTo(frame);
        },
        [&] { resizeParentTo(origin); });
    return true;
}

} // namespace Quillmark
