#pragma once

#include "platform/input/ISyntheticPointer.h"

#include <memory>

struct xcb_connection_t;

namespace platform {

// The pointer of an X display, moved by a warp to a place on the root window of its
// default screen over a connection of its own.
class XWarpPointer final : public ISyntheticPointer {
public:
    // Null when the display (null: $DISPLAY) cannot be opened.
    static std::unique_ptr<XWarpPointer> open(const char* display);
    ~XWarpPointer() override;
    XWarpPointer(const XWarpPointer&) = delete;
    XWarpPointer& operator=(const XWarpPointer&) = delete;

    void moveTo(int x, int y) override;
    // Where the pointer is on the root window now; false when the server does not answer.
    bool position(int& x, int& y);

private:
    XWarpPointer(xcb_connection_t* connection, unsigned root);

    xcb_connection_t* m_connection;
    unsigned m_root;
};

} // namespace platform
