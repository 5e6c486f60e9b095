#pragma once

#include "platform/input/KeyEvent.h"

#include <cstdint>

namespace platform {

// One event of the X server for a window, decoded from the wire into plain values.
// Points are in the window's own coordinates; a configure event's are on the screen.
struct XEvent {
    enum class Kind {
        // A part of the window must be painted again (x, y, width, height).
        Expose,
        // A button went down or up (x, y, button: 1 left, 2 middle, 3 right, 8 and 9 the
        // side buttons).
        ButtonPress,
        ButtonRelease,
        // The pointer moved (x, y).
        Motion,
        // One step of the wheel at (x, y): wheelY is +1 up, -1 down; wheelX +1 right, -1 left.
        Wheel,
        // The pointer entered or left the window (x, y).
        Enter,
        Leave,
        // The window moved or changed size (x, y of the client origin on the screen, width,
        // height).
        Configure,
        FocusIn,
        FocusOut,
        // The window manager asks the window to close (WM_DELETE_WINDOW).
        CloseRequest,
        // The window was mapped or unmapped.
        Map,
        Unmap,
        // A key went down or up (x, y of the pointer; key: the key code, pressed and
        // forwarded, the event having been sent by a client; the connection fills in the
        // rest from its keyboard).
        KeyPress,
        KeyRelease,
        // A message of another client (messageType, data: the five 32-bit words), other than
        // the close request.
        ClientMessage,
        // Another client asks the selection's owner for its content, or the owner answered
        // the window's own request (data: requestor, selection, target, property, time; the
        // property is 0 when the owner refused).
        SelectionRequest,
        SelectionNotify,
        // The window lost the selection it owned to another client (data: 0, selection,
        // 0, 0, time).
        SelectionClear,
        // A property of the window was set or deleted (data: property, state: 0 new value,
        // 1 deleted, 0, time).
        PropertyNotify,
        // A watched selection got a new owner or lost its owner (data: the owner or 0,
        // selection, 0, 0, the owner's time of taking it).
        SelectionOwnerChange,
    };

    Kind kind;
    std::uint32_t window = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int button = 0;
    int wheelX = 0;
    int wheelY = 0;
    // The modifier and button mask the server sent (X's state bits).
    unsigned state = 0;
    KeyEvent key {};
    std::uint32_t messageType = 0;
    std::uint32_t data[5] = {};
};

} // namespace platform
