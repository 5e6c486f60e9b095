#pragma once

#include <cstdint>

namespace platform {

// Keys pressed and released on the computer's keyboard by the program, as if the user had:
// the console units' modifier and navigation keys go to the application with the focus this
// way. Keys are named by the virtual-key codes the units' protocol uses. Main thread only.
class ISyntheticKeyboard {
public:
    enum VirtualKey : std::uint8_t {
        kShift = 0x10,
        kControl = 0x11,
        kAlt = 0x12,
    };

    virtual ~ISyntheticKeyboard() = default;

    // A key the keyboard does not know is ignored.
    virtual void keyDown(std::uint8_t virtualKey) = 0;
    virtual void keyUp(std::uint8_t virtualKey) = 0;
    // Whether Num Lock is on now.
    virtual bool isNumLockOn() = 0;

    // The process's keyboard: the X display's through its XTEST extension when $DISPLAY
    // names a display that has it, else a recorder that only keeps what was pressed. Made
    // on first use.
    static ISyntheticKeyboard& system();
    // Puts keyboard (not owned; null for the made one) in place of the process's keyboard,
    // for tests.
    static void setSystem(ISyntheticKeyboard* keyboard);
};

} // namespace platform
