#pragma once

#include "platform/input/ISyntheticKeyboard.h"

#include <memory>

struct xcb_connection_t;

namespace platform {

// The synthetic keyboard of an X display: keys go to the server through its XTEST
// extension as if typed on its core keyboard; Num Lock is read from the server's keyboard
// state. Owns its connection.
class XTestKeyboard final : public ISyntheticKeyboard {
public:
    // A keyboard on the display named (null: $DISPLAY); empty when the display cannot be
    // reached or has no XTEST extension.
    static std::unique_ptr<XTestKeyboard> open(const char* display);

    ~XTestKeyboard() override;
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    void keyDown(std::uint8_t virtualKey) override { fakeKey(virtualKey, true); }
    void keyUp(std::uint8_t virtualKey) override { fakeKey(virtualKey, false); }
    // False when the server's keyboard state cannot be read.
    bool isNumLockOn() override;

private:
    XTestKeyboard(xcb_connection_t* connection, std::uint8_t majorOpcode);

    // Sends the key's press or release; nothing for a key without a key code.
    void fakeKey(std::uint8_t virtualKey, bool pressed);
    // The first key code whose symbols hold keysym; 0 for none.
    std::uint8_t keycodeOf(std::uint32_t keysym) const;

    xcb_connection_t* m_connection;
    std::uint8_t m_majorOpcode;
};

} // namespace platform
