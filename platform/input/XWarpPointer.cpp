/*
 * Warps and reads the pointer on one X screen, over a connection of its own, in coordinates of
 * that screen's root window. open picks the root, and both moveTo and position depend on it.
 */
#include "platform/input/XWarpPointer.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

std::unique_ptr<XWarpPointer> XWarpPointer::open(const char* display)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The display name chooses the screen: ":0.1" gives number 1, so one is skipped. Running out
    // of screens leaves rem at 0.
    for (int skipped = 0; skipped < screenNumber && screens.rem; ++skipped)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XWarpPointer>(new XWarpPointer(connection, screens.data->root));
}

XWarpPointer::XWarpPointer(xcb_connection_t* connection, unsigned root)
    : m_connection(connection)
    , m_root(root)
{
}

XWarpPointer::~XWarpPointer()
{
    xcb_disconnect(m_connection);
}

void XWarpPointer::moveTo(int x, int y)
{
    // No source window makes the warp unconditional, and the root as destination makes x and y
    // absolute. Coordinates travel as 16-bit numbers, -32768 to 32767.
    xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
    // Requests are buffered; without the flush the move could wait for later traffic.
    xcb_flush(m_connection);
}

bool XWarpPointer::position(int& x, int& y)
{
    xcb_query_pointer_reply_t* reply
        = xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
    // On failure x and y keep the caller's values.
    if (!reply)
        return false;
    x = reply->root_x;
    y = reply->root_y;
    std::free(reply);
    return true;
}

} // namespace platform
