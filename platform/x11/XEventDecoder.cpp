#include "platform/x11/XEventDecoder.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstring>

namespace platform {

namespace {

// Wheel steps come as presses of buttons 4 to 7.
constexpr int kFirstWheelButton = 4;
constexpr int kLastWheelButton = 7;
// The bit the server sets in the type of an event a client sent.
constexpr std::uint8_t kSentEventBit = 0x80;

// The wire's events are 32 bytes, of which the structures name the first ones; each is
// copied out, as the buffer need not be aligned.
template<class Wire>
Wire wireEvent(const std::uint8_t* bytes)
{
    static_assert(sizeof(Wire) <= 32);
    Wire wire;
    std::memcpy(&wire, bytes, sizeof(wire));
    return wire;
}

XEvent pointerEvent(XEvent::Kind kind, std::uint32_t window, int x, int y, unsigned state)
{
    XEvent event { kind, window, x, y };
    event.state = state;
    return event;
}

bool decodeButton(const std::uint8_t* bytes, bool press, XEvent& event)
{
    auto button = wireEvent<xcb_button_press_event_t>(bytes);
    bool wheel = button.detail >= kFirstWheelButton && button.detail <= kLastWheelButton;
    // A wheel step is one press; its release says nothing more.
    if (wheel && !press)
        return false;
    XEvent::Kind kind = wheel ? XEvent::Kind::Wheel : press ? XEvent::Kind::ButtonPress
                                                            : XEvent::Kind::ButtonRelease;
    event = pointerEvent(kind, button.event, button.event_x, button.event_y, button.state);
    event.button = button.detail;
    if (wheel) {
        event.wheelY = button.detail == 4 ? 1 : button.detail == 5 ? -1
                                                                   : 0;
        event.wheelX = button.detail == 7 ? 1 : button.detail == 6 ? -1
                                                                   : 0;
    }
    return true;
}

bool decodeOwnerChange(const std::uint8_t* bytes, XEvent& event)
{
    auto change = wireEvent<xcb_xfixes_selection_notify_event_t>(bytes);
    event = { XEvent::Kind::SelectionOwnerChange, change.window };
    event.data[0] = change.owner;
    event.data[1] = change.selection;
    event.data[4] = change.selection_timestamp;
    return true;
}

} // namespace

XEventDecoder::XEventDecoder(std::uint32_t protocolsAtom, std::uint32_t deleteWindowAtom)
    : m_protocolsAtom(protocolsAtom)
    , m_deleteWindowAtom(deleteWindowAtom)
{
}

bool XEventDecoder::decode(const std::uint8_t* bytes, std::size_t size, XEvent& event, bool& sentByClient) const
{
    if (!bytes || size < 32)
        return false;
    std::uint8_t type = bytes[0] & ~kSentEventBit;
    sentByClient = (bytes[0] & kSentEventBit) != 0;
    if (m_ownerChangeType && type == m_ownerChangeType)
        return decodeOwnerChange(bytes, event);
    switch (type) {
    case XCB_EXPOSE: {
        auto expose = wireEvent<xcb_expose_event_t>(bytes);
        event = { XEvent::Kind::Expose, expose.window, expose.x, expose.y, expose.width, expose.height };
        return true;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
        return decodeButton(bytes, type == XCB_BUTTON_PRESS, event);
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        auto key = wireEvent<xcb_key_press_event_t>(bytes);
        event = pointerEvent(type == XCB_KEY_PRESS ? XEvent::Kind::KeyPress : XEvent::Kind::KeyRelease, key.event,
            key.event_x, key.event_y, key.state);
        event.key.keycode = key.detail;
        event.key.pressed = type == XCB_KEY_PRESS;
        // A key another window handed on comes as a client's event.
        event.key.forwarded = sentByClient;
        return true;
    }
    case XCB_MOTION_NOTIFY: {
        auto motion = wireEvent<xcb_motion_notify_event_t>(bytes);
        event = pointerEvent(XEvent::Kind::Motion, motion.event, motion.event_x, motion.event_y, motion.state);
        return true;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
        auto crossing = wireEvent<xcb_enter_notify_event_t>(bytes);
        event = pointerEvent(type == XCB_ENTER_NOTIFY ? XEvent::Kind::Enter : XEvent::Kind::Leave, crossing.event,
            crossing.event_x, crossing.event_y, crossing.state);
        return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
        auto configure = wireEvent<xcb_configure_notify_event_t>(bytes);
        event = { XEvent::Kind::Configure, configure.window, configure.x, configure.y, configure.width,
            configure.height };
        return true;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        auto focus = wireEvent<xcb_focus_in_event_t>(bytes);
        // Pointer-only focus changes do not move the keyboard.
        if (focus.detail == XCB_NOTIFY_DETAIL_POINTER)
            return false;
        // A keyboard grab (a tracked menu) only lends the keys for a while: the window
        // keeps the focus.
        if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB)
            return false;
        event = { type == XCB_FOCUS_IN ? XEvent::Kind::FocusIn : XEvent::Kind::FocusOut, focus.event };
        return true;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY: {
        auto map = wireEvent<xcb_map_notify_event_t>(bytes);
        event = { type == XCB_MAP_NOTIFY ? XEvent::Kind::Map : XEvent::Kind::Unmap, map.window };
        return true;
    }
    case XCB_CLIENT_MESSAGE: {
        auto message = wireEvent<xcb_client_message_event_t>(bytes);
        if (message.format != 32)
            return false;
        if (message.type == m_protocolsAtom && message.data.data32[0] == m_deleteWindowAtom) {
            event = { XEvent::Kind::CloseRequest, message.window };
            return true;
        }
        event = { XEvent::Kind::ClientMessage, message.window };
        event.messageType = message.type;
        std::memcpy(event.data, message.data.data32, sizeof(event.data));
        return true;
    }
    case XCB_SELECTION_REQUEST: {
        auto request = wireEvent<xcb_selection_request_event_t>(bytes);
        event = { XEvent::Kind::SelectionRequest, request.owner };
        std::uint32_t words[5] = { request.requestor, request.selection, request.target, request.property,
            request.time };
        std::memcpy(event.data, words, sizeof(event.data));
        return true;
    }
    case XCB_SELECTION_NOTIFY: {
        auto notify = wireEvent<xcb_selection_notify_event_t>(bytes);
        event = { XEvent::Kind::SelectionNotify, notify.requestor };
        std::uint32_t words[5] = { notify.requestor, notify.selection, notify.target, notify.property, notify.time };
        std::memcpy(event.data, words, sizeof(event.data));
        return true;
    }
    case XCB_SELECTION_CLEAR: {
        auto clear = wireEvent<xcb_selection_clear_event_t>(bytes);
        event = { XEvent::Kind::SelectionClear, clear.owner };
        event.data[1] = clear.selection;
        event.data[4] = clear.time;
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        auto notify = wireEvent<xcb_property_notify_event_t>(bytes);
        event = { XEvent::Kind::PropertyNotify, notify.window };
        event.data[0] = notify.atom;
        event.data[1] = notify.state;
        event.data[4] = notify.time;
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
