#pragma once

#include <memory>

namespace platform {

// The mouse pointer moved by the program, as if the user had: a console key puts it on a
// chosen monitor this way. Positions are in pixels of the whole screen. Main thread only.
class ISyntheticPointer {
public:
    virtual ~ISyntheticPointer() = default;

    virtual void moveTo(int x, int y) = 0;

    // The process's pointer: the X display's (a pointer warp) when $DISPLAY names a display
    // that can be opened, else a recorder that only keeps where it was put. Made on first
    // use.
    static ISyntheticPointer& system();
    // Puts pointer (not owned; null for the made one) in place of the process's pointer,
    // for tests.
    static void setSystem(ISyntheticPointer* pointer);
};

} // namespace platform
