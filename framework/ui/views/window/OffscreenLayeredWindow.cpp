#include "ui/views/window/OffscreenLayeredWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

OffscreenLayeredWindow::OffscreenLayeredWindow(UWindow* owner, OffscreenWindow* parent)
    : OffscreenWindow(owner, parent)
{
}

OffscreenLayeredWindow::~OffscreenLayeredWindow()
{
    if (!m_redrawPending)
        return;
    if (IViewEventController* controller = viewEventController())
        controller->removeIdleHandler(this);
}

tresult OffscreenLayeredWindow::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IRedrawCollector>(iid, this, obj))
        return kResultOk;
    return OffscreenWindow::queryInterface(iid, obj);
}

int32 OffscreenLayeredWindow::handleMessage(FMessage& message)
{
    if (!message.isMessage("Idle"))
        return OffscreenWindow::handleMessage(message);
    if (m_redrawPending) {
        m_redrawPending = false;
        if (IViewEventController* controller = viewEventController())
            controller->removeIdleHandler(this);
        updateLayered();
    }
    return 1;
}

void OffscreenLayeredWindow::show(bool visible)
{
    if (!visible && isVisible() && restoreUnder()) {
        OffscreenWindow::show(visible);
        return;
    }
    OffscreenWindow::show(visible);
    // What the layer covered shows the parent's own pixels again.
    if (!visible && getOwnerWindow())
        getOwnerWindow()->invalidate(placeInParent());
}

void OffscreenLayeredWindow::invalidate(const Rect& rect)
{
    OffscreenWindow::invalidate(rect);
    // A hidden layer draws when it is shown.
    if (!isVisible() || getPendingUpdates().empty())
        return;
    update();
    getOwner()->draw(URect(rect));
    redraw(getLayeredDC());
}

void OffscreenLayeredWindow::eraseRect(const Rect* rect)
{
    UBitmap* layer = getBackBufferBitmap();
    if (getOwner()->getBackground() || !layer) {
        OffscreenWindow::eraseRect(rect);
        return;
    }
    UOffscreen device(layer);
    device.clearRect(rect ? *rect : Rect(0, 0, layer->getWidth(), layer->getHeight()));
}

void* OffscreenLayeredWindow::getLayeredDC()
{
    return getBackBufferBitmap();
}

void OffscreenLayeredWindow::redraw(void* layer)
{
    if (!layer || layer != getLayeredDC())
        return;
    if (!getOwner()->attributes().find(kCollectRedraw)) {
        updateLayered();
        return;
    }
    if (m_redrawPending)
        return;
    IViewEventController* controller = viewEventController();
    if (!controller) {
        updateLayered();
        return;
    }
    m_redrawPending = true;
    controller->addIdleHandler(this);
}

void OffscreenLayeredWindow::updateLayered()
{
    OffscreenWindow* parent = getOwnerWindow();
    UBitmap* layer = getBackBufferBitmap();
    UBitmap* target = parent ? parent->getBackBufferBitmap() : nullptr;
    if (!layer || !target || !isVisible())
        return;
    if (!restoreUnder())
        keepUnder();
    UOffscreen device(target);
    layer->drawAlpha(device, Rect(0, 0, layer->getWidth(), layer->getHeight()), placeInParent(), getOwner()->getOpacity());
}

void OffscreenLayeredWindow::updateOwnerFrame()
{
    if (getOwner()->isTypeOf("UWindow", true))
        OffscreenWindow::updateOwnerFrame();
}

Rect OffscreenLayeredWindow::placeInParent() const
{
    Rect frame = getFrame();
    OffscreenWindow* parent = getOwnerWindow();
    if (!parent)
        return frame;
    Point origin(0, 0);
    parent->clientToScreen(origin);
    return Rect(frame.left - origin.x, frame.top - origin.y, frame.right - origin.x, frame.bottom - origin.y);
}

bool OffscreenLayeredWindow::restoreUnder()
{
    OffscreenWindow* parent = getOwnerWindow();
    UBitmap* target = parent ? parent->getBackBufferBitmap() : nullptr;
    Rect place = placeInParent();
    if (!m_under || !target || place != m_underPlace || parent->getPaintCount() != m_underPaintCount)
        return false;
    return target->copyFrom(*m_under, Rect(0, 0, m_under->getWidth(), m_under->getHeight()), place, 0);
}

void OffscreenLayeredWindow::keepUnder()
{
    OffscreenWindow* parent = getOwnerWindow();
    UBitmap* target = parent ? parent->getBackBufferBitmap() : nullptr;
    Rect place = placeInParent();
    m_under = nullptr;
    if (!target || place.isEmpty())
        return;
    m_under = adoptRef(new UBitmap(Point(place.right - place.left, place.bottom - place.top), 0));
    m_under->copyFrom(*target, place, Rect(0, 0, m_under->getWidth(), m_under->getHeight()), 0);
    m_underPlace = place;
    m_underPaintCount = parent->getPaintCount();
}

} // namespace Quillmark
