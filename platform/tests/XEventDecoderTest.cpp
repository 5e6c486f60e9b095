/*
 * Feeds hand-built X11 event records to the decoder, so no server is needed. Builders fill xcb's
 * wire structures, bytesOf lays them out as 32-byte records, and decode either refuses a record or
 * fills an event and a flag for events sent by a client. The selection tests pass one event
 * variable through several decodes, so later checks also show that earlier words were replaced.
 * Order matters once: an owner change is decoded only after its type has been set.
 */
#include "platform/x11/XEventDecoder.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstring>
#include <vector>

using platform::XEvent;
using platform::XEventDecoder;

namespace {

// The decoder is given both atoms in its constructor, so they need not come from a server. The
// tests need them to differ from each other and from 0x999, which serves as the atom that matches
// neither.
constexpr std::uint32_t kProtocols = 0x100;
constexpr std::uint32_t kDeleteWindow = 0x101;
// Each test puts this id in the wire field that event.window should come from, which differs by
// event: event, window, owner or requestor.
constexpr std::uint32_t kWindow = 0x200001;

// Wire must be trivially copyable and at most 32 bytes, or the copy would run past the vector. A
// shorter structure leaves zeros at the end, and the size still passes the decoder's length check.
template<class Wire>
std::vector<std::uint8_t> bytesOf(const Wire& wire)
{
    // As on the wire: 32 bytes, the structure's padding included.
    std::vector<std::uint8_t> bytes(32);
    std::memcpy(bytes.data(), &wire, sizeof(wire));
    return bytes;
}

// Serves presses and releases alike, since xcb gives both the same structure; only the type byte
// tells them apart.
std::vector<std::uint8_t> button(std::uint8_t type, std::uint8_t number)
{
    xcb_button_press_event_t wire {};
    wire.response_type = type;
    wire.detail = number;
    wire.event = kWindow;
    wire.event_x = 12;
    wire.event_y = 34;
    return bytesOf(wire);
}

std::vector<std::uint8_t> clientMessage(std::uint32_t type, std::uint32_t first)
{
    xcb_client_message_event_t wire {};
    wire.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 declares the payload to be five 32-bit words; the four after the first stay zero.
    wire.format = 32;
    wire.window = kWindow;
    wire.type = type;
    wire.data.data32[0] = first;
    return bytesOf(wire);
}

// Mode tells whether a grab caused the change, and detail how the window stands to the focus; the
// decoder's choice rests on both.
std::vector<std::uint8_t> focus(std::uint8_t type, std::uint8_t mode, std::uint8_t detail)
{
    xcb_focus_in_event_t wire {};
    wire.response_type = type;
    wire.mode = mode;
    wire.detail = detail;
    wire.event = kWindow;
    return bytesOf(wire);
}

} // namespace

TEST(XEventDecoder, FocusChangesButThoseOfAKeyboardGrabAreDecoded)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool decoded;
        XEvent::Kind kind;
    };
    // Changes of mode GRAB and UNGRAB come from a keyboard grab starting or ending and are
    // dropped, while WHILE_GRABBED is a real focus move during a grab and is kept. Detail POINTER
    // is dropped even in normal mode. The kind in a refused row is not compared.
    const Case cases[] = {
        { focus(XCB_FOCUS_IN, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR), true, XEvent::Kind::FocusIn },
        { focus(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR), true, XEvent::Kind::FocusOut },
        { focus(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_WHILE_GRABBED, XCB_NOTIFY_DETAIL_NONLINEAR), true,
            XEvent::Kind::FocusOut },
        { focus(XCB_FOCUS_OUT, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR), false, XEvent::Kind::FocusOut },
        { focus(XCB_FOCUS_IN, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_NONLINEAR), false, XEvent::Kind::FocusIn },
        { focus(XCB_FOCUS_IN, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER), false, XEvent::Kind::FocusIn },
    };
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    int index = 0;
    for (const Case& c : cases) {
        // Starting from a kind that no row expects makes a decode that returns true without
        // setting the kind fail.
        XEvent event { XEvent::Kind::Expose };
        bool sent = true;
        EXPECT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), event, sent), c.decoded) << index;
        if (c.decoded) {
            EXPECT_EQ(event.kind, c.kind) << index;
            EXPECT_EQ(event.window, kWindow) << index;
        }
        ++index;
    }
}

TEST(XEventDecoder, ButtonsWheelStepsAndTheCloseRequestAreDecoded)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool decoded;
        XEvent::Kind kind;
        int wheelX;
        int wheelY;
    };
    // X11 reports wheel steps as buttons 4 to 7: 4 gives wheelY 1, 5 gives -1, 6 gives wheelX -1
    // and 7 gives 1. The release of button 5 is refused, so one step is not counted twice, and
    // button 8 is an ordinary button again. A close request needs both the protocols type and the
    // delete atom as first word; with only one of them the event stays a ClientMessage.
    const Case cases[] = {
        { button(XCB_BUTTON_PRESS, 1), true, XEvent::Kind::ButtonPress, 0, 0 },
        { button(XCB_BUTTON_RELEASE, 3), true, XEvent::Kind::ButtonRelease, 0, 0 },
        { button(XCB_BUTTON_PRESS, 4), true, XEvent::Kind::Wheel, 0, 1 },
        { button(XCB_BUTTON_PRESS, 5), true, XEvent::Kind::Wheel, 0, -1 },
        { button(XCB_BUTTON_PRESS, 6), true, XEvent::Kind::Wheel, -1, 0 },
        { button(XCB_BUTTON_PRESS, 7), true, XEvent::Kind::Wheel, 1, 0 },
        { button(XCB_BUTTON_RELEASE, 5), false, XEvent::Kind::Wheel, 0, 0 },
        { button(XCB_BUTTON_PRESS, 8), true, XEvent::Kind::ButtonPress, 0, 0 },
        { clientMessage(kProtocols, kDeleteWindow), true, XEvent::Kind::CloseRequest, 0, 0 },
        { clientMessage(kProtocols, 0x999), true, XEvent::Kind::ClientMessage, 0, 0 },
        { clientMessage(0x999, kDeleteWindow), true, XEvent::Kind::ClientMessage, 0, 0 },
    };
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    int index = 0;
    for (const Case& c : cases) {
        XEvent event { XEvent::Kind::Expose };
        // Starts true so that the check for false below proves that decode writes the flag.
        bool sent = true;
        EXPECT_EQ(decoder.decode(c.bytes.data(), c.bytes.size(), event, sent), c.decoded) << index;
        if (c.decoded) {
            EXPECT_EQ(event.kind, c.kind) << index;
            EXPECT_EQ(event.window, kWindow) << index;
            EXPECT_EQ(event.wheelX, c.wheelX) << index;
            EXPECT_EQ(event.wheelY, c.wheelY) << index;
            EXPECT_FALSE(sent) << index;
        }
        ++index;
    }
}

TEST(XEventDecoder, ClientMessagesAndSelectionEventsKeepTheirWords)
{
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    XEvent event { XEvent::Kind::Expose };
    bool sent = false;
    std::vector<std::uint8_t> message = clientMessage(0x999, 0x123);
    ASSERT_TRUE(decoder.decode(message.data(), message.size(), event, sent));
    EXPECT_EQ(event.messageType, 0x999U);
    EXPECT_EQ(event.data[0], 0x123U);

    xcb_selection_request_event_t request {};
    request.response_type = XCB_SELECTION_REQUEST;
    request.owner = kWindow;
    request.requestor = 7;
    request.selection = 8;
    request.target = 9;
    request.property = 10;
    request.time = 11;
    std::vector<std::uint8_t> bytes = bytesOf(request);
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_EQ(event.kind, XEvent::Kind::SelectionRequest);
    EXPECT_EQ(event.window, kWindow) << "the owner hears the request";
    // The five words are requestor, selection, target, property and time, in that order.
    EXPECT_EQ(std::vector<std::uint32_t>(event.data, event.data + 5), (std::vector<std::uint32_t> { 7, 8, 9, 10, 11 }));

    // The answer to a request goes to the requestor, so here that field names the window, where
    // the request used the owner.
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.requestor = kWindow;
    notify.selection = 8;
    notify.target = 9;
    notify.property = 0;
    bytes = bytesOf(notify);
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_EQ(event.kind, XEvent::Kind::SelectionNotify);
    EXPECT_EQ(event.window, kWindow);
    // Property 0 is how an owner declines a conversion. The event still holds 10 in this word from
    // the request above, so the zero must have been written by this decode.
    EXPECT_EQ(event.data[3], 0U) << "refused";
}

TEST(XEventDecoder, SelectionLossPropertyChangesAndOwnerChangesKeepTheirWords)
{
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    XEvent event { XEvent::Kind::Expose };
    bool sent = false;
    xcb_selection_clear_event_t clear {};
    clear.response_type = XCB_SELECTION_CLEAR;
    clear.owner = kWindow;
    clear.selection = 8;
    clear.time = 11;
    std::vector<std::uint8_t> bytes = bytesOf(clear);
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_EQ(event.kind, XEvent::Kind::SelectionClear);
    EXPECT_EQ(event.window, kWindow);
    // Selection and time keep the places they have in a request, words 1 and 4; the words this
    // event has no value for are 0.
    EXPECT_EQ(std::vector<std::uint32_t>(event.data, event.data + 5), (std::vector<std::uint32_t> { 0, 8, 0, 0, 11 }));

    xcb_property_notify_event_t property {};
    property.response_type = XCB_PROPERTY_NOTIFY;
    property.window = kWindow;
    property.atom = 12;
    property.state = XCB_PROPERTY_DELETE;
    property.time = 13;
    bytes = bytesOf(property);
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_EQ(event.kind, XEvent::Kind::PropertyNotify);
    // Word 0 is the atom, word 1 the state (XCB_PROPERTY_DELETE is 1) and word 4 the time. The 8
    // and 11 left by the clear event must be gone.
    EXPECT_EQ(std::vector<std::uint32_t>(event.data, event.data + 5), (std::vector<std::uint32_t> { 12, 1, 0, 0, 13 }));

    // The fixes extension's event: unknown until its type is set.
    constexpr std::uint8_t kFirstEvent = 87;
    // An extension's event numbers start at a base the server assigns at run time, so the decoder
    // cannot know this type beforehand.
    xcb_xfixes_selection_notify_event_t change {};
    change.response_type = kFirstEvent + XCB_XFIXES_SELECTION_NOTIFY;
    change.window = kWindow;
    change.owner = 14;
    change.selection = 8;
    change.selection_timestamp = 15;
    bytes = bytesOf(change);
    EXPECT_FALSE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    decoder.setOwnerChangeType(kFirstEvent + XCB_XFIXES_SELECTION_NOTIFY);
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_EQ(event.kind, XEvent::Kind::SelectionOwnerChange);
    EXPECT_EQ(event.window, kWindow);
    // The last word is the selection's own timestamp, 15, and not the event's timestamp field,
    // which is left at 0 here.
    EXPECT_EQ(std::vector<std::uint32_t>(event.data, event.data + 5), (std::vector<std::uint32_t> { 14, 8, 0, 0, 15 }));
}

TEST(XEventDecoder, ShortBuffersAreRefusedAndSentConfiguresAreMarked)
{
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    xcb_configure_notify_event_t wire {};
    // The top bit of the type marks an event sent with SendEvent. The decoder must strip it to
    // recognise the kind and report it through sent.
    wire.response_type = XCB_CONFIGURE_NOTIFY | 0x80;
    wire.window = kWindow;
    // Positions are signed 16-bit values on the wire; read as unsigned, -5 would arrive as 65531.
    wire.x = -5;
    wire.y = 40;
    wire.width = 200;
    wire.height = 100;
    std::vector<std::uint8_t> bytes = bytesOf(wire);
    XEvent event { XEvent::Kind::Expose };
    bool sent = false;
    // One byte short of a whole record is refused, and so is a null pointer even with a full
    // length.
    EXPECT_FALSE(decoder.decode(bytes.data(), 31, event, sent));
    EXPECT_FALSE(decoder.decode(nullptr, 32, event, sent));
    ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
    EXPECT_TRUE(sent);
    EXPECT_EQ(event.kind, XEvent::Kind::Configure);
    EXPECT_EQ(event.x, -5);
    EXPECT_EQ(event.y, 40);
    EXPECT_EQ(event.width, 200);
    EXPECT_EQ(event.height, 100);
}

// Runs all four pairings of press or release with server or client origin, as the origin bit
// shares a byte with the type: a press is 2 from the server and 0x82 from a client.
TEST(XEventDecoder, KeysCarryTheirCodeStateAndWhetherAClientSentThem)
{
    XEventDecoder decoder(kProtocols, kDeleteWindow);
    for (bool sentByClient : { false, true }) {
        for (std::uint8_t type : { std::uint8_t(XCB_KEY_PRESS), std::uint8_t(XCB_KEY_RELEASE) }) {
            xcb_key_press_event_t wire {};
            wire.response_type = std::uint8_t(type | (sentByClient ? 0x80 : 0));
            wire.detail = 79;
            wire.event = kWindow;
            // Two modifiers at once, 1 | 16 = 17, show that the state is passed on whole.
            wire.state = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_2;
            std::vector<std::uint8_t> bytes = bytesOf(wire);
            XEvent event { XEvent::Kind::Expose };
            // Starts as the opposite of the expected answer, so an unwritten flag fails in both
            // rounds.
            bool sent = !sentByClient;
            ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), event, sent));
            EXPECT_EQ(event.kind, type == XCB_KEY_PRESS ? XEvent::Kind::KeyPress : XEvent::Kind::KeyRelease);
            EXPECT_EQ(event.window, kWindow);
            EXPECT_EQ(event.state, unsigned(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_2));
            EXPECT_EQ(event.key.keycode, 79u);
            EXPECT_EQ(event.key.pressed, type == XCB_KEY_PRESS);
            EXPECT_EQ(event.key.forwarded, sentByClient);
            EXPECT_EQ(sent, sentByClient);
        }
    }
}
