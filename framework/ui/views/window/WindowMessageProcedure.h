#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UDrawDevice;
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

    // Takes every mouse event of every window while set (a drag loop): buttons are the
    // held buttons for moves, the button that changed for presses and releases.
    class IMouseGrab {
    public:
        virtual void grabbedMouse(UWindow* window, int32 type, const UPoint& point, uint16 buttons,
            uint32 modifiers)
            = 0;

    protected:
        ~IMouseGrab() = default;
    };
    // Null ends the grab; answers the grab set before.
    static IMouseGrab* setMouseGrab(IMouseGrab* grab);

    // Mouse. A move while another window captures the mouse only moves the capture to
    // it. A press is eaten while the Meta key is held or while a modal window is open and
    // this window is neither it nor a popup.
    static bool mouseMoved(UWindow* window, const UPoint& point, uint16 buttons, uint32 modifiers);
    static bool buttonPressed(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers);
    static bool buttonReleased(UWindow* window, const UPoint& point, uint16 button, uint32 modifiers);
    static bool mouseLeft(UWindow* window);
    // The pointer is over the client area and the platform asks for its cursor: the
    // desktop shows its cursor again. False when the window takes no input.
    static bool cursorRequested(UWindow* window);
    // Wheel steps of a delta in 120ths of a notch, rounded away from zero, so that a
    // fine-grained wheel still gives one step.
    static int32 wheelSteps(int32 delta);
    // The wheel turned over the window by notches on each axis: the desktop offers it to
    // the views under the point. False when no view took it (or without a desktop).
    static bool wheelTurned(UWindow* window, const UPoint& point, double stepsRight, double stepsUp, int32 flags);

    // Paint: one paint of the window per exposed rectangle, each confined to its own.
    static void exposed(UWindow* window, const Rect* rects, int32 count);
    // The window paints its whole client area into device (not from inside a paint of
    // the window). False when the window takes no input.
    static bool printClient(UWindow* window, UDrawDevice& device);

    // Frame and show state. The frame is in screen coordinates, the client rectangle
    // frame-local.
    static void frameChanged(UWindow* window, const Rect& frame, const Rect& client);
    static void showStateChanged(UWindow* window, int32 state);
    // The user drags the edges of the frame: client is the proposed client area (screen
    // coordinates), cut to the window's size limits by moving the dragged edges back.
    // True when it was cut.
    static bool sizing(UWindow* window, Rect& client, uint32 edges);
    // The frame sizes the platform lets the user give the window. The platform fills them
    // with its defaults; border is the frame's size minus the client's, workArea the
    // screen's work area.
    struct TrackSizes {
        Point maxSize;
        Point maxPosition;
        Point minTrackSize;
        Point maxTrackSize;
    };
    // A minimized window without frame may grow to the work area's right and bottom.
    // Otherwise, unless maximized: documents inside the frame window are maximized with
    // their border outside the client, and the window's size limits plus the border
    // bound the tracking sizes when it has a maximum width.
    static void queryTrackSizes(UWindow* window, TrackSizes& sizes, const Point& border, const Rect& workArea);
    // The user starts and ends an interactive size or move.
    static void sizeMoveStarted(UWindow* window);
    static void sizeMoveEnded(UWindow* window);

    // Activation, focus and closing.
    static void activated(UWindow* window, bool active);
    static void focusReceived(UWindow* window);
    // The window lost the keyboard focus (toOwnChild: to one of its child windows): a
    // focus view of the desktop in it loses the focus, unless the desktop locks it.
    static void focusLost(UWindow* window, bool toOwnChild);
    // The platform window was enabled or disabled from outside. A window in a modal state
    // stays enabled: true when the change was undone.
    static bool enableChanged(UWindow* window, bool enabled);
    static void closeRequested(UWindow* window);

    // Commands. A command chosen from the menu bar (notification 0) runs there, after
    // the window is activated; a desktop window leaves the system commands to the
    // platform. True when the command reached the menu bar.
    static bool menuCommand(UWindow* window, int32 commandId, int32 notification);
    // The user moved to an item of a native menu of the window (the sub-menu it opens,
    // or null): its menu bar hears of it.
    static void menuSelected(UWindow* window, void* menu, void* subMenu);
    // A native control reported a notification: a click (notification 0) reaches the
    // control (a MsControl); true when it did.
    static bool controlCommand(CmObject* control, int32 notification);
    // A native scroll bar (a MsScrollBar) reported a scroll request; true when it took it.
    static bool scrollRequested(CmObject* control, int32 request);
};

} // namespace Quillmark
