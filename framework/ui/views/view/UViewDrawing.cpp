// UView: painting and drawing, invalidation and redrawing, the state marks, the draw
// device of a subtree and snapshots.

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/RectCut.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/URenderWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

// Painting

bool UView::paint(const URect& update)
{
    drawBackground(URect(update));
    Rect client = cutTo(update, m_clientRect);
    draw(URect(offsetBy(client, -m_clientRect.left, -m_clientRect.top)));
    if (hasFlags(kWantsFocus))
        drawFocus(holdsFocus());
    return true;
}

bool UView::draw(const URect& update)
{
    UDrawPort port(this);
    for (UView* view : copySubviews()) {
        if (!view->isVisible())
            continue;
        const Rect& frame = view->m_frame;
        Rect area(std::max(update.left, frame.left), std::max(update.top, frame.top),
            std::min(update.right, frame.right), std::min(update.bottom, frame.bottom));
        if (area.isEmpty())
            continue;
        view->paint(URect(offsetBy(area, -frame.left, -frame.top)));
    }
    return true;
}

bool UView::drawBackground(const URect&)
{
    return true;
}

UBrush UView::getBackgroundBrush()
{
    if (m_parent)
        return m_parent->getBackgroundBrush();
    UScheme* scheme = getScheme();
    return scheme ? scheme->getBrush(UScheme::kWindowBack) : UBrush();
}

bool UView::holdsFocus()
{
    UWindow* window = getWindow();
    if (window && window->getWindowType() == UWindow::kRender)
        return window->isFocusView(this);
    IViewDesktop* desktop = viewDesktop();
    return desktop && desktop->getFocusView() == this;
}

void UView::drawFocus(bool focused)
{
    for (UView* view = m_parent; view; view = view->m_parent) {
        if (view->isTypeOf("UScrollView", true)) {
            view->drawFocus(focused);
            return;
        }
    }
}

// Invalidation and redrawing

bool UView::invalidate()
{
    return invalidate(URect(0, 0, getWidth(), getHeight()));
}

bool UView::redraw(const URect& r)
{
    if (!isShown())
        return true;
    invalidate(r);
    UWindow* window = getWindow();
    if (window && !isCollectingUpdates())
        window->redrawNow();
    return true;
}

bool UView::redraw()
{
    URect visible;
    if (!getVisibleRect(visible))
        return true;
    return redraw(visible);
}

// State marks

bool UView::setPressed(bool on)
{
    if (hasFlags(kPressed) != on) {
        setFlags(kPressed, on);
        invalidate();
    }
    return on;
}

bool UView::setMouseOver(bool on)
{
    if (hasFlags(kMouseOver) != on) {
        setFlags(kMouseOver, on);
        invalidateFrame();
    }
    return on;
}

// Draw device

void UView::setDrawDevice(UDrawDevice* device)
{
    m_drawDevice = device;
}

void UView::linkDrawDevice(UDrawDevice* device, bool link)
{
    m_linkedDevice = link ? device : nullptr;
}

OPtr<UDrawDevice> UView::getDrawDevice(UPoint& offset)
{
    if (UDrawDevice* device = getOwnDrawDevice()) {
        device->addRef();
        return adoptRef(device);
    }
    if (!m_parent)
        return nullptr;
    clientToParent(offset);
    return m_parent->getDrawDevice(offset);
}

// Snapshots

OPtr<UBitmap> UView::createSnapshot(bool includeFrame)
{
    if (UWindow* window = getWindow())
        return snapshotInWindow(*window, includeFrame);
    if (isAttached() || m_parent)
        return nullptr;
    OPtr<URenderWindow> renderWindow = adoptRef(new URenderWindow);
    addRef();
    renderWindow->addSubview(this);
    renderWindow->autoSize(0, 0);
    return renderWindow->createSnapshot(true);
}

// A live view is drawn as the window shows it, anything over it included; a view that is
// not live is drawn alone.
OPtr<UBitmap> UView::snapshotInWindow(UWindow& window, bool includeFrame)
{
    bool self = static_cast<UView*>(&window) == this;
    bool live = isAttached() || self;
    Rect area = includeFrame && !self ? Rect(0, 0, m_frame.right - m_frame.left, m_frame.bottom - m_frame.top)
                                      : Rect(0, 0, getWidth(), getHeight());
    if (live && !self) {
        UPoint at;
        if (includeFrame)
            frameToWindow(at);
        else
            addWindowOffset(at);
        area = offsetBy(area, at.x, at.y);
    }
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(area.right, area.bottom), 0));
    if (!bitmap->isValid())
        return nullptr;
    if (!live) {
        UOffscreen offscreen(bitmap.get(), this);
        if (includeFrame)
            drawBackground(URect(area));
        draw(URect(area));
        return bitmap;
    }
    {
        UOffscreen offscreen(bitmap.get(), &window);
        if (!self)
            offscreen.setClipRect(area);
        window.drawBackground(URect(area));
        window.draw(URect(area));
    }
    if (self)
        return bitmap;
    return adoptRef(bitmap->copyRegion(area));
}

} // namespace Quillmark
