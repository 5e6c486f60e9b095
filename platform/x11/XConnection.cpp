#include "platform/x11/XConnection.h"

#include "platform/loop/EventLoop.h"
#include "platform/input/Keyboard.h"
#include "platform/system/Assert.h"
#include "platform/system/DebugOutput.h"

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// The process's connection: not asked for yet, asked for (open or not), or closed for good.
enum class SharedState { kUntried,
    kTried,
    kClosed };
// Taken to open and to close it; asking for it once it was tried takes nothing.
std::mutex sharedLock;
std::atomic<SharedState> sharedState { SharedState::kUntried };
// Owned here, though a plain pointer: it is deleted only by closeShared, never by the end of
// the image, whose statics may go in any order (the loops' among them).
std::atomic<XConnection*> sharedConnection { nullptr };

template<class Reply>
struct ReplyDeleter {
    void operator()(Reply* reply) const { std::free(reply); }
};
template<class Reply>
using ReplyPtr = std::unique_ptr<Reply, ReplyDeleter<Reply>>;

xcb_screen_t* screenOf(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; it.rem; --number, xcb_screen_next(&it)) {
        if (number == 0)
            return it.data;
    }
    return nullptr;
}

bool askSharedMemory(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    ReplyPtr<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    return version != nullptr;
}

std::uint8_t reversedBits(std::uint8_t byte)
{
    byte = std::uint8_t((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
    byte = std::uint8_t((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
    return std::uint8_t((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

} // namespace

XConnection* XConnection::shared()
{
    if (sharedState.load() == SharedState::kUntried)
        openShared();
    return sharedConnection.load();
}

void XConnection::openShared()
{
    std::lock_guard<std::mutex> guard(sharedLock);
    if (sharedState.load() != SharedState::kUntried)
        return;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        sharedConnection = open(display).release();
    sharedState = SharedState::kTried;
}

bool XConnection::isSharedOpen()
{
    return sharedConnection.load() != nullptr;
}

void XConnection::closeShared()
{
    std::unique_ptr<XConnection> closing;
    {
        std::lock_guard<std::mutex> guard(sharedLock);
        sharedState = SharedState::kClosed;
        closing.reset(sharedConnection.exchange(nullptr));
    }
    QM_ASSERT(!closing || closing->m_loop == &EventLoop::current(),
        "the shared connection is closed on the thread whose loop serves it");
}

std::unique_ptr<XConnection> XConnection::open(const char* display)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    if (!screenOf(connection, screenNumber)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(connection, screenNumber));
}

XConnection::XConnection(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_screen(screenOf(connection, screenNumber))
    , m_loop(&EventLoop::current())
{
    m_sharedMemory = askSharedMemory(m_connection);
    m_decoder = XEventDecoder(atom("WM_PROTOCOLS"), atom("WM_DELETE_WINDOW"));
    m_keyboard = Keyboard::fromX11(m_connection);
    m_reader = m_loop->addReader(xcb_get_file_descriptor(m_connection), [this] { dispatchEvents(); });
}

XConnection::~XConnection()
{
    if (m_reader)
        m_loop->remove(m_reader);
    if (m_queuedSource)
        m_loop->remove(m_queuedSource);
    for (const auto& [glyph, cursor] : m_fontCursors)
        xcb_free_cursor(m_connection, cursor);
    if (m_cursorFont)
        xcb_close_font(m_connection, m_cursorFont);
    xcb_disconnect(m_connection);
}

std::vector<XMonitor> XConnection::monitors()
{
    std::vector<XMonitor> found;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(m_connection, &xcb_randr_id);
    if (randr && randr->present) {
        ReplyPtr<xcb_randr_get_monitors_reply_t> reply(xcb_randr_get_monitors_reply(
            m_connection, xcb_randr_get_monitors(m_connection, m_screen->root, 1), nullptr));
        if (reply) {
            xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply.get());
            for (; it.rem; xcb_randr_monitor_info_next(&it)) {
                XMonitor monitor { it.data->x, it.data->y, it.data->width, it.data->height, it.data->primary != 0 };
                if (monitor.width <= 0 || monitor.height <= 0)
                    continue;
                if (monitor.primary)
                    found.insert(found.begin(), monitor);
                else
                    found.push_back(monitor);
            }
        }
        keepQueuedEvents();
    }
    if (found.empty())
        found.push_back({ 0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels, true });
    return found;
}

std::uint32_t XConnection::atom(const char* name)
{
    auto known = m_atoms.find(name);
    if (known != m_atoms.end())
        return known->second;
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    keepQueuedEvents();
    if (!reply)
        return XCB_ATOM_NONE;
    m_atoms.emplace(name, reply->atom);
    return reply->atom;
}

int XConnection::depth() const
{
    return m_screen->root_depth;
}

std::uint32_t XConnection::rootWindow() const
{
    return m_screen->root;
}

std::uint32_t XConnection::rootVisual() const
{
    return m_screen->root_visual;
}

std::uint32_t XConnection::maximumRequestBytes()
{
    // Asked of the server the first time (the big requests extension).
    const std::uint32_t words = xcb_get_maximum_request_length(m_connection);
    keepQueuedEvents();
    return words * 4;
}

void XConnection::flush()
{
    // A write the server is slow to take waits, and reads what the server sent meanwhile.
    xcb_flush(m_connection);
    keepQueuedEvents();
}

void XConnection::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    keepQueuedEvents();
}

void XConnection::dispatchEvents()
{
    // Each event read goes through the kept ones: a handler that waits for the server keeps
    // what that wait read, which came before anything the connection reads later.
    for (;;) {
        if (!m_queued.empty()) {
            XEvent event = m_queued.front();
            m_queued.pop_front();
            deliver(event);
            continue;
        }
        xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
        if (!raw)
            break;
        keepEvent(raw);
    }
    // A server that has gone leaves the descriptor readable for ever: watching it on would
    // call this again at once, pass after pass.
    if (m_reader && xcb_connection_has_error(m_connection)) {
        m_loop->remove(m_reader);
        m_reader = 0;
        debugOutput("the X server closed its connection");
    }
}

bool XConnection::sendKey(std::uint32_t window, const KeyEvent& key)
{
    xcb_key_press_event_t wire {};
    wire.response_type = key.pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    wire.detail = std::uint8_t(key.keycode);
    wire.root = m_screen->root;
    wire.event = window;
    wire.same_screen = 1;
    wire.state = std::uint16_t((key.modifiers & KeyEvent::kShift ? XCB_MOD_MASK_SHIFT : 0)
        | (key.modifiers & KeyEvent::kControl ? XCB_MOD_MASK_CONTROL : 0)
        | (key.modifiers & KeyEvent::kAlt ? XCB_MOD_MASK_1 : 0));
    char bytes[32] {};
    std::memcpy(bytes, &wire, sizeof(wire));
    // No event mask: the event goes to the client that made the window.
    return succeeded(xcb_send_event_checked(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, bytes).sequence);
}

bool XConnection::succeeded(unsigned int sequence)
{
    xcb_generic_error_t* error = xcb_request_check(m_connection, xcb_void_cookie_t { sequence });
    keepQueuedEvents();
    if (!error)
        return true;
    std::free(error);
    return false;
}

bool XConnection::isKeyHeld(std::uint32_t keysym) const
{
    return m_keyboard && m_keyboard->isHeld(keysym);
}

std::uint32_t XConnection::characterOfScanCode(std::uint32_t scanCode) const
{
    constexpr std::uint32_t kEvdevOffset = 8;
    return m_keyboard ? m_keyboard->virtualKeyCharacterOf(scanCode + kEvdevOffset) : 0;
}

std::optional<int> XConnection::screenSaverTimeout()
{
    xcb_get_screen_saver_reply_t* reply
        = xcb_get_screen_saver_reply(m_connection, xcb_get_screen_saver(m_connection), nullptr);
    if (!reply)
        return std::nullopt;
    const int timeout = reply->timeout;
    std::free(reply);
    return timeout;
}

void XConnection::setScreenSaverTimeout(int seconds)
{
    xcb_get_screen_saver_reply_t* reply
        = xcb_get_screen_saver_reply(m_connection, xcb_get_screen_saver(m_connection), nullptr);
    if (!reply)
        return;
    xcb_set_screen_saver(m_connection, static_cast<std::int16_t>(seconds), static_cast<std::int16_t>(reply->interval),
        reply->prefer_blanking, reply->allow_exposures);
    std::free(reply);
    xcb_flush(m_connection);
}

const XEvent* XConnection::peekEvent()
{
    keepQueuedEvents();
    while (m_queued.empty()) {
        xcb_generic_event_t* raw = xcb_poll_for_event(m_connection);
        if (!raw)
            return nullptr;
        keepEvent(raw);
    }
    // What decoding read meanwhile goes after it.
    keepQueuedEvents();
    return &m_queued.front();
}

void XConnection::dropEvent()
{
    if (!m_queued.empty())
        m_queued.pop_front();
}

void XConnection::addHandler(std::uint32_t window, XEventHandler* handler)
{
    m_handlers[window] = handler;
}

void XConnection::removeHandler(std::uint32_t window)
{
    m_handlers.erase(window);
}

bool XConnection::queryPointer(std::uint32_t window, int& x, int& y, unsigned& mask)
{
    ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, window), nullptr));
    keepQueuedEvents();
    if (!reply || !reply->same_screen)
        return false;
    x = reply->win_x;
    y = reply->win_y;
    mask = reply->mask;
    return true;
}

std::uint32_t XConnection::inputFocus()
{
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    keepQueuedEvents();
    return reply ? reply->focus : 0;
}

void XConnection::setInputFocus(std::uint32_t window)
{
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    flush();
}

std::uint32_t XConnection::parentOf(std::uint32_t window)
{
    ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    keepQueuedEvents();
    return reply ? reply->parent : 0;
}

bool XConnection::frameExtents(std::uint32_t window, int& left, int& right, int& top, int& bottom)
{
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    keepQueuedEvents();
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    left = int(values[0]);
    right = int(values[1]);
    top = int(values[2]);
    bottom = int(values[3]);
    return true;
}

bool XConnection::geometryOf(std::uint32_t window, int& x, int& y, int& width, int& height)
{
    ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    keepQueuedEvents();
    if (!reply)
        return false;
    x = reply->x;
    y = reply->y;
    width = reply->width;
    height = reply->height;
    return true;
}

void XConnection::setProperty(std::uint32_t window, std::uint32_t property, std::uint32_t type, int format,
    const void* data, std::uint32_t count)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, std::uint8_t(format), count, data);
    flush();
}

bool XConnection::getProperty(std::uint32_t window, std::uint32_t property, std::uint32_t& type,
    std::vector<std::uint8_t>& bytes, bool remove)
{
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, remove ? 1 : 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4), nullptr));
    keepQueuedEvents();
    if (!reply || reply->type == XCB_NONE)
        return false;
    type = reply->type;
    const auto* value = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.get()));
    bytes.assign(value, value + xcb_get_property_value_length(reply.get()));
    return true;
}

void XConnection::sendClientMessage(std::uint32_t destination, std::uint32_t window, std::uint32_t type,
    const std::uint32_t (&data)[5])
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof(data));
    xcb_send_event(m_connection, 0, destination, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    flush();
}

void XConnection::setSelectionOwner(std::uint32_t selection, std::uint32_t owner, std::uint32_t time)
{
    xcb_set_selection_owner(m_connection, owner, selection, time);
    flush();
}

std::uint32_t XConnection::selectionOwner(std::uint32_t selection)
{
    ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, selection), nullptr));
    keepQueuedEvents();
    return reply ? reply->owner : 0;
}

bool XConnection::watchSelectionOwner(std::uint32_t window, std::uint32_t selection)
{
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
    if (!fixes || !fixes->present)
        return false;
    // The extension serves a client only after it has told its version.
    ReplyPtr<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(m_connection,
        xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    keepQueuedEvents();
    if (!version)
        return false;
    m_decoder.setOwnerChangeType(std::uint8_t(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY));
    xcb_xfixes_select_selection_input(m_connection, window, selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    flush();
    return true;
}

void XConnection::convertSelection(std::uint32_t requestor, std::uint32_t selection, std::uint32_t target,
    std::uint32_t property)
{
    xcb_convert_selection(m_connection, requestor, selection, target, property, XCB_CURRENT_TIME);
    flush();
}

void XConnection::notifySelection(std::uint32_t requestor, std::uint32_t selection, std::uint32_t target,
    std::uint32_t property, std::uint32_t time)
{
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.requestor = requestor;
    notify.selection = selection;
    notify.target = target;
    notify.property = property;
    notify.time = time;
    xcb_send_event(m_connection, 0, requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    flush();
}

std::uint32_t XConnection::topLevelUnderPointer(int& x, int& y)
{
    ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_screen->root), nullptr));
    keepQueuedEvents();
    if (!reply)
        return 0;
    x = reply->root_x;
    y = reply->root_y;
    return reply->child;
}

std::uint32_t XConnection::fontCursor(int glyph)
{
    auto known = m_fontCursors.find(glyph);
    if (known != m_fontCursors.end())
        return known->second;
    if (!m_cursorFont) {
        m_cursorFont = xcb_generate_id(m_connection);
        xcb_open_font(m_connection, m_cursorFont, 6, "cursor");
    }
    std::uint32_t cursor = xcb_generate_id(m_connection);
    xcb_create_glyph_cursor(m_connection, cursor, m_cursorFont, m_cursorFont, std::uint16_t(glyph),
        std::uint16_t(glyph + 1), 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF);
    m_fontCursors.emplace(glyph, cursor);
    return cursor;
}

std::uint32_t XConnection::createPlaneCursor(int width, int height, int hotX, int hotY,
    const std::uint8_t* source, const std::uint8_t* mask, int bytesPerRow)
{
    // The server reads 1-bit images in rows padded to 32 bits, in its own bit order.
    int stride = (width + 31) / 32 * 4;
    bool leastFirst = xcb_get_setup(m_connection)->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
    std::vector<std::uint8_t> rows(std::size_t(stride) * height);
    std::uint32_t planes[2] = { xcb_generate_id(m_connection), xcb_generate_id(m_connection) };
    const std::uint8_t* sources[2] = { source, mask };
    xcb_gcontext_t gc = xcb_generate_id(m_connection);
    for (int plane = 0; plane < 2; ++plane) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < std::min(bytesPerRow, stride); ++column) {
                std::uint8_t bits = sources[plane][std::size_t(row) * bytesPerRow + column];
                rows[std::size_t(row) * stride + column] = leastFirst ? reversedBits(bits) : bits;
            }
        }
        xcb_create_pixmap(m_connection, 1, planes[plane], m_screen->root, std::uint16_t(width), std::uint16_t(height));
        if (plane == 0)
            xcb_create_gc(m_connection, gc, planes[0], 0, nullptr);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_XY_BITMAP, planes[plane], gc, std::uint16_t(width),
            std::uint16_t(height), 0, 0, 0, 1, std::uint32_t(rows.size()), rows.data());
    }
    std::uint32_t cursor = xcb_generate_id(m_connection);
    xcb_create_cursor(m_connection, cursor, planes[0], planes[1], 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0,
        std::uint16_t(hotX), std::uint16_t(hotY));
    xcb_free_gc(m_connection, gc);
    xcb_free_pixmap(m_connection, planes[0]);
    xcb_free_pixmap(m_connection, planes[1]);
    return cursor;
}

void XConnection::freeCursor(std::uint32_t cursor)
{
    // Windows showing it keep it; windows made later get the parent's.
    if (cursor == m_currentCursor)
        m_currentCursor = 0;
    xcb_free_cursor(m_connection, cursor);
}

void XConnection::setCursorOnAllWindows(std::uint32_t cursor)
{
    m_currentCursor = cursor;
    for (const auto& [window, handler] : m_handlers)
        xcb_change_window_attributes(m_connection, window, XCB_CW_CURSOR, &cursor);
    flush();
}

// Private

bool XConnection::decode(const void* raw, XEvent& event)
{
    bool sentByClient = false;
    if (!m_decoder.decode(static_cast<const std::uint8_t*>(raw), sizeof(xcb_generic_event_t), event, sentByClient))
        return false;
    if (event.kind == XEvent::Kind::KeyPress || event.kind == XEvent::Kind::KeyRelease)
        return translateKey(event);
    // A real configure notice is relative to the parent, which a window manager may have
    // put around the window; one the manager sends is on the screen already.
    if (event.kind != XEvent::Kind::Configure || sentByClient)
        return true;
    ReplyPtr<xcb_translate_coordinates_reply_t> onScreen(xcb_translate_coordinates_reply(m_connection,
        xcb_translate_coordinates(m_connection, event.window, m_screen->root, 0, 0), nullptr));
    if (onScreen) {
        event.x = onScreen->dst_x;
        event.y = onScreen->dst_y;
    }
    keepQueuedEvents();
    return true;
}

bool XConnection::translateKey(XEvent& event)
{
    if (!m_keyboard)
        return false;
    // The event's state holds the modifiers and locks in force and the layout group;
    // the key itself then moves the keyboard's state on.
    constexpr unsigned kModifierBits = 0xFF;
    constexpr unsigned kGroupShift = 13;
    constexpr unsigned kGroupBits = 0x3;
    m_keyboard->setModifierState(event.state & kModifierBits, 0, 0, (event.state >> kGroupShift) & kGroupBits);
    bool forwarded = event.key.forwarded;
    event.key = m_keyboard->keyEvent(event.key.keycode, event.kind == XEvent::Kind::KeyPress);
    event.key.forwarded = forwarded;
    return true;
}

bool XConnection::setInputHeld(bool held)
{
    bool was = m_inputHeld;
    m_inputHeld = held;
    if (!held && !m_heldInput.empty()) {
        m_queued.insert(m_queued.begin(), m_heldInput.begin(), m_heldInput.end());
        m_heldInput.clear();
        serveQueuedSoon();
    }
    return was;
}

void XConnection::deliver(const XEvent& event)
{
    bool isKey = event.kind == XEvent::Kind::KeyPress || event.kind == XEvent::Kind::KeyRelease;
    if (m_inputHeld && (isKey || event.kind == XEvent::Kind::ButtonRelease)) {
        m_heldInput.push_back(event);
        return;
    }
    if (isKey && m_keyFilter && m_keyFilter(event))
        return;
    auto handler = m_handlers.find(event.window);
    if (handler != m_handlers.end())
        handler->second->handleXEvent(event);
}

void XConnection::keepQueuedEvents()
{
    // Decoding an event may wait for the server, which reads newer events: this loop takes
    // them after the one it decodes, in their order.
    if (m_keeping)
        return;
    while (xcb_generic_event_t* raw = xcb_poll_for_queued_event(m_connection))
        keepEvent(raw);
    serveQueuedSoon();
}

void XConnection::keepEvent(void* raw)
{
    XEvent event { XEvent::Kind::Expose };
    const bool was = std::exchange(m_keeping, true);
    const bool known = decode(raw, event);
    m_keeping = was;
    std::free(raw);
    if (known)
        m_queued.push_back(event);
}

void XConnection::serveQueuedSoon()
{
    if (m_queued.empty() || m_queuedSource)
        return;
    m_queuedSource = m_loop->addTimer(1, [this] {
        m_loop->remove(m_queuedSource);
        m_queuedSource = 0;
        dispatchEvents();
    });
}

} // namespace platform
