#pragma once

#include <cstdint>

namespace platform {

// Keys pressed and released on the computer's keyboard by the program, as if the user had:
// the console units' modifier and navigation keys go to the application with the focus this
// way. Keys are named by the virtual-key codes the units' protocol uses. Main thread only.
class ISyntheticKeyboard {
public:
    enum VirtualKey : std::uint8_t {
        kBackSpace = 0x08,
        kReturn = 0x0D,
        kShift = 0x10,
        kControl = 0x11,
        kAlt = 0x12,
        kEscape = 0x1B,
        kLeft = 0x25,
        kUp = 0x26,
        kRight = 0x27,
        kDown = 0x28,
        kDelete = 0x2E,
        // The keypad's digits 0 to 9 follow kNumPad0.
        kNumPad0 = 0x60,
        kNumPad9 = 0x69,
        kAdd = 0x6B,
        kSubtract = 0x6D,
        kDecimal = 0x6E,
        kNumLock = 0x90,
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
