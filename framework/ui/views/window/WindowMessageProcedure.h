#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class UPoint;
class UWindow;

// The framework's side of a platform window's events: the platform layer (the X window,
// or the offscreen window with injected input) turns what its system reports into these
// calls, and they reach the window, the desktop and the views. Points are in the
// window's client coordinates, buttons are IViewEventController's button bits and
// modifiers UKeyCode's modifier bits.
class WindowMessageProcedure {
public:
    // Edges of a frame being dragged by the user (sizing).
    enum Edge : uint32 {
        kLeftEdge = 0x1,
        kTopEdge = 0x2,
        kRightEdge = 0x4,
        kBottomEdge = 0x8,
    };

    // Mouse. A move while another window captures the mouse only moves the capture to
    // it. A press is eaten while the Meta key is held or while a modal window is open and
    // this window is neither it nor a popup.
    static bool mouseMoved(UWindow* window, const UPoint& point, uint16 buttons, uint32 modifiers);
    static bool buttonPressed(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers);
    static bool buttonReleased(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers);
    static bool mouseLeft(UWindow* window);
    // Wheel steps of a delta in 120ths of a notch, rounded away from zero, so that a
    // fine-grained wheel still gives one step.
    static int32 wheelSteps(int32 delta);

    // Paint: one paint of the window per exposed rectangle, each confined to its own.
    static void exposed(UWindow* window, const Rect* rects, int32 count);

    // Frame and show state. The frame is in screen coordinates, the client rectangle
    // frame-local.
    static void frameChanged(UWindow* window, const Rect& frame, const Rect& client);
    static void showStateChanged(UWindow* window, int32 state);
    // The user drags the edges of the frame: client is the proposed client area (screen
    // coordinates), cut to the window's size limits by moving the dragged edges back.
    // True when it was cut.
    static bool sizing(UWindow* window, Rect& client, uint32 edges);
    // The user starts and ends an interactive size or move.
    static void sizeMoveStarted(UWindow* window);
    static void sizeMoveEnded(UWindow* window);

    // Activation, focus and closing.
    static void activated(UWindow* window, bool active);
    static void focusReceived(UWindow* window);
    static void closeRequested(UWindow* window);
};

} // namespace Quillmark
