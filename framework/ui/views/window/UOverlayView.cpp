/*
 * Gives a view inside another window's tree a platform window of its own and keeps the two in
 * step. Attaching makes and shows the platform window above that of the parent's window, and
 * removal drops it. In between, a changed frame or a move leads to syncNativeWindow(), which works
 * out the visible part in window coordinates, then on the screen, and hands over that rectangle.
 * Without a platform window the view stays in the tree, and these steps do nothing.
 */
#include "ui/views/window/UOverlayView.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/OverlayLayerDevice.h"
#include "ui/views/window/PlatformWindows.h"

#include <algorithm>

namespace Quillmark {

UOverlayView::UOverlayView(const URect& frame)
    : UWindow(&frame, kNoActivate, nullptr)
{
    setFlags(kOverlayViewFlags, true);
}

bool UOverlayView::isTypeOf(const char8* name, bool askBaseClass) const
{
    if (isClassName(name, "UOverlayView"))
        return true;
    // Goes on at UView and passes over UWindow, so UWindow::setOwner(), which asks for "UWindow",
    // does not take this view as an owner.
    return askBaseClass && UView::isTypeOf(name, true);
}

bool UOverlayView::invalidate(const URect& rect)
{
    IPlatformWindow* platformWindow = getPlatformWindow();
    if (!platformWindow)
        return false;
    URect visible;
    getVisibleFrameRect(visible);
    Rect cut;
    Rect::getIntersection(rect, visible, cut);
    // A rect outside the visible part can leave an inverted intersection; raising right and bottom
    // makes it empty instead. Left 50 with right 40 becomes 50 to 50.
    cut.right = std::max(cut.right, cut.left);
    cut.bottom = std::max(cut.bottom, cut.top);
    platformWindow->invalidate(cut);
    return true;
}

bool UOverlayView::getMousePos(UPoint& point)
{
    bool known = UWindow::getMousePos(point);
    URect place = getVisibleWindowRect();
    point.x -= place.left;
    point.y -= place.top;
    return known;
}

bool UOverlayView::setSize(const URect& frame, bool)
{
    if (frame == getFrame())
        return true;
    URect before(getFrame());
    UView::setSize(frame, false);
    // Compares the frame stored by the base call, not the one asked for, so the platform window is
    // touched just when the view really changed.
    if (!(getFrame() == before))
        syncNativeWindow();
    return true;
}

void UOverlayView::onMove()
{
    syncNativeWindow();
    UView::onMove();
}

void UOverlayView::onSize(const URect& oldClient)
{
    // Must come before the base onSize(): UWindow's version would leave the client rectangle alone
    // while a platform window exists.
    UView::updateClientRect();
    UView::onSize(oldClient);
}

bool UOverlayView::addWindowOffset(UPoint& point)
{
    point = getClipOffset();
    return true;
}

OPtr<UDrawDevice> UOverlayView::getDrawDevice(UPoint& offset)
{
    IPlatformWindow* platformWindow = getPlatformWindow();
    auto* layer = platformWindow ? static_cast<UBitmap*>(platformWindow->getLayeredDC()) : nullptr;
    if (!layer)
        return UWindow::getDrawDevice(offset);
    return adoptRef<UDrawDevice>(new OverlayLayerDevice(layer, platformWindow));
}

bool UOverlayView::removed(UView* parent)
{
    setPlatformWindow(nullptr);
    return UView::removed(parent);
}

bool UOverlayView::attached(UView* parent)
{
    if (isAttached())
        return parent == getParent();
    UWindow* window = parent ? parent->getWindow() : nullptr;
    // When no platform window lies below, or none can be made over it, the view is still attached
    // and merely has no platform window.
    if (IPlatformWindow* below = window ? window->getPlatformWindow() : nullptr) {
        OPtr<IPlatformWindow> made = createOverlayPlatformWindow(this, screenPlace(), below);
        if (made) {
            made->show(true);
            setPlatformWindow(made.take());
        }
    }
    return UView::attached(parent);
}

URect UOverlayView::getVisibleWindowRect() const
{
    UView* parent = getParent();
    if (!parent)
        return URect(0, 0, 0, 0);
    URect visible;
    getVisibleRect(visible);
    UPoint origin(getFrame().left, getFrame().top);
    parent->clientToWindow(origin);
    // The visible part counts from the view's own corner, so that corner in window coordinates is
    // added: (5, 0, 50, 20) with the corner at (100, 40) gives (105, 40, 150, 60).
    return URect(visible.left + origin.x, visible.top + origin.y, visible.right + origin.x, visible.bottom + origin.y);
}

URect UOverlayView::screenPlace() const
{
    URect place = getVisibleWindowRect();
    UWindow* window = getParent() ? getParent()->getWindow() : nullptr;
    if (!window)
        return place;
    UPoint origin(0, 0);
    window->windowToScreen(origin);
    return URect(place.left + origin.x, place.top + origin.y, place.right + origin.x, place.bottom + origin.y);
}

UPoint UOverlayView::getClipOffset() const
{
    URect visible;
    getVisibleFrameRect(visible);
    return UPoint(-visible.left, -visible.top);
}

void UOverlayView::syncNativeWindow()
{
    IPlatformWindow* platformWindow = getPlatformWindow();
    if (!platformWindow)
        return;
    URect place = screenPlace();
    platformWindow->setFrame(Point(place.left, place.top), Point(width(place), height(place)));
}

} // namespace Quillmark
