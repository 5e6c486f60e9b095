#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UPoint.h"

#include <functional>

namespace Quillmark {

class IViewDesktop;
class UView;
class UWindow;

// The desktop's mouse wheel: turns wheel input into "Wheel" messages and offers them to the
// views under the mouse, the innermost first. The view that takes one keeps the wheel while
// further events come within a second and within five pixels of the last one, so that
// scrolling does not jump to another view that the pointer comes to lie over. The view is
// not referenced; it is forgotten when it is destroyed.
class UDesktopWheel {
public:
    // Flag of onMouseWheel: the platform reports reversed scrolling.
    static constexpr int32 kInverted = 0x1;
    static constexpr uint32 kContinuationTime = 1000;
    static constexpr double kContinuationRadius = 5.0;

    // The global event hooks' share (window, point, horizontal and vertical distance);
    // true when one took the wheel.
    using HandlerOffer = std::function<bool(UWindow* window, const UPoint& where, int32 dx, int32 dy)>;

    explicit UDesktopWheel(IViewDesktop& desktop);
    ~UDesktopWheel();
    UDesktopWheel(const UDesktopWheel&) = delete;
    UDesktopWheel& operator=(const UDesktopWheel&) = delete;

    void setHandlerOffer(HandlerOffer offer) { m_handlerOffer = std::move(offer); }
    // dx and dy in notches, where in the client coordinates of view. An inline edit takes
    // every wheel event; otherwise nothing goes to a disabled window, nor to another window
    // than the one capturing the mouse. True when a view (or a hook) took the event.
    bool onMouseWheel(double dx, double dy, const UPoint& where, UView* view, int32 flags);
    // The view that took the last wheel event, or null.
    UView* getWheelTarget() const { return m_target; }
    // The view leaves its tree or is destroyed: it no longer keeps the wheel.
    void forgetView(UView* view);

private:
    class Link;

    void setTarget(UView* view);
    // The per-axis messages, only for a non-zero distance; true when one was answered 1.
    bool offer(UView& view, double dx, double dy, int32 flags);

    IViewDesktop& m_desktop;
    HandlerOffer m_handlerOffer;
    UView* m_target = nullptr;
    // A dependent of the target that clears it when the target is destroyed.
    OPtr<Link> m_link;
    uint32 m_lastTick = 0;
    UPoint m_lastPos;
};

} // namespace Quillmark
