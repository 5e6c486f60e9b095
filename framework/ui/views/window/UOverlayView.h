#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

// A piece of the view tree that draws in a platform window of its own: it is placed, laid
// out and given mouse and key events as a view, but its content is painted on a layered,
// click-through platform window kept exactly over the view's visible part, so it floats
// above its window's own drawing. It answers type tests as a view, not as a window.
//
// The platform window exists while the view is attached in a tree whose window has one.
class UOverlayView : public UWindow {
public:
    static constexpr uint32 kOverlayViewFlags = kVisible | kAncestorSizeDependent | kAncestorMoveDependent;

    explicit UOverlayView(const URect& frame);
    UOverlayView(const UOverlayView& other) = default;
    UOverlayView& operator=(const UOverlayView&) = delete;

    const char8* getClassName() const override { return "UOverlayView"; }
    bool isTypeOf(const char8* name, bool askBaseClass) const override;
    [[nodiscard]] CmObject* clone() const override { return new UOverlayView(*this); }

    int32 getWindowType() override { return kOverlay; }
    // Its platform window paints it.
    bool paint(const URect&) override { return true; }
    bool onActivate(bool active) override { return UView::onActivate(active); }
    using UView::invalidate;
    // rect in own coordinates, cut to the visible part; false without a platform window.
    bool invalidate(const URect& rect) override;
    // Whenever it has a platform window.
    bool takesInvalidations() override { return getPlatformWindow() != nullptr; }
    bool show() override { return true; }
    bool hide() override { return true; }
    using UWindow::show;
    bool onMouseDown(UPoint& point) override { return UView::onMouseDown(point); }
    bool onMouseUp(UPoint& point) override { return UView::onMouseUp(point); }
    bool onMouseMove(UPoint& point) override { return UView::onMouseMove(point); }
    bool onMouseEnter(UPoint& point) override { return UView::onMouseEnter(point); }
    bool onMouseLeave(UPoint& point) override { return UView::onMouseLeave(point); }
    bool getMousePos(UPoint& point) override;
    bool onKeyDown(const UKeyCode& key) override { return UView::onKeyDown(key); }
    bool onKeyUp(const UKeyCode& key) override { return UView::onKeyUp(key); }
    // A new frame in the parent's coordinates, with the platform window following.
    bool setSize(const URect& frame, bool redraw) override;
    void onMove() override;
    void onSize(const URect& oldClient) override;
    void updateClientRect() override { UView::updateClientRect(); }
    // The clip offset: where the platform window's origin lies in own coordinates.
    bool addWindowOffset(UPoint& point) override;
    // A device on the platform window's layer.
    OPtr<UDrawDevice> getDrawDevice(UPoint& offset) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    // The visible part in the coordinates of the parent's window; empty without a parent.
    URect getVisibleWindowRect() const;
    // Minus the top left of the visible frame: (0, 0) when nothing is cut at the top left.
    UPoint getClipOffset() const;
    // Moves and sizes the platform window to the visible window rectangle.
    void syncNativeWindow();

private:
    // The visible window rectangle on the screen, where the platform window lies.
    URect screenPlace() const;
};

} // namespace Quillmark
