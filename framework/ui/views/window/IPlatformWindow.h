#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UColor;
class UView;

// The native window behind a shown UWindow, made by the platform layer the first time the
// window is shown. The window drives it only through these operations, in this order.
// Rectangles and points are in the window's client coordinates unless said otherwise.
class IPlatformWindow : public FUnknown {
public:
    static constexpr FUID iid { 0x6FDC1BD2, 0x84F64869, 0x8B64EF98, 0xE2ECE410 };

    // Modal states.
    static constexpr int32 kModalLoop = 0;
    static constexpr int32 kModalNoLoop = 1;
    static constexpr int32 kNotModal = 2;

    // Features of setWindowFeature.
    static constexpr int32 kMaximizeBox = 4;

    virtual void show(bool visible) = 0;
    virtual void setTitle(const char16* title) = 0;
    // Moves the outer top-left to position (screen) and sizes the client area.
    virtual void setFrame(const Point& position, const Point& clientSize) = 0;
    // Draws the pending updates now.
    virtual void update() = 0;
    virtual void centerWindow() = 0;
    virtual void bringToFront() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void invalidate(const Rect& rect) = 0;
    // Null erases the whole client area.
    virtual void eraseRect(const Rect* rect) = 0;
    // Bit 0x1 minimizes, bit 0x2 maximizes; neither restores.
    virtual void setShowState(int32 flags) = 0;
    virtual void* getSystemHandle() = 0;
    virtual void clientToScreen(Point& point) = 0;
    virtual void setWindowFeature(int32 feature, bool on) = 0;
    // 1.0 and above is opaque.
    virtual void setOpacity(float opacity) = 0;
    virtual void scroll(const Rect& rect, int32 dx, int32 dy) = 0;
    virtual void mapFrameWindowPoint(bool toScreen, Point& point) = 0;
    virtual void setModalState(int32 state) = 0;
    virtual int32 getModalState() = 0;
    virtual bool setCapture(bool on) = 0;
    virtual bool addToolTip(UView* view, const char16* text) = 0;
    virtual bool removeToolTip(UView* view) = 0;
    virtual void setTransparentColor(const UColor& colour) = 0;
    // The frame the window has when neither minimized nor maximized, in screen coordinates.
    virtual bool getRestoredRect(Rect& rect) = 0;
    // The device context of a layered overlay window's pixels; null for other windows.
    virtual void* getLayeredDC() = 0;
    // The mouse position in the window's client coordinates; false when it cannot be had.
    virtual bool getMousePosition(Point& point) = 0;
    // The mouse buttons held now: bit 0x1 primary, 0x2 middle, 0x4 secondary.
    virtual uint16 getMouseButtons() = 0;

protected:
    ~IPlatformWindow() = default;
};

} // namespace Quillmark
