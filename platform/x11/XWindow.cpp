#include "platform/x11/XWindow.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS
    | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW
    | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE
    | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_PROPERTY_CHANGE;

// _NET_WM_STATE client messages.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
// WM_CHANGE_STATE's iconic state.
constexpr std::uint32_t kIconicState = 3;

// WM_NORMAL_HINTS as ICCCM lays it out: flags, four obsolete words, then the limits.
constexpr std::uint32_t kProgramPosition = 0x4;
constexpr std::uint32_t kProgramMinSize = 0x10;
constexpr std::uint32_t kProgramMaxSize = 0x20;
constexpr int kSizeHintWords = 18;

std::uint16_t clampSize(int size)
{
    return std::uint16_t(std::clamp(size, 1, 0xFFFF));
}

void changeProperty32(xcb_connection_t* connection, std::uint32_t window, std::uint32_t property,
    std::uint32_t type, const std::uint32_t* values, int count)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32, std::uint32_t(count), values);
}

} // namespace

std::unique_ptr<XWindow> XWindow::create(XConnection& connection, const Spec& spec)
{
    xcb_connection_t* c = connection.connection();
    std::uint32_t id = xcb_generate_id(c);
    std::uint32_t parent = spec.parent ? spec.parent : connection.rootWindow();
    std::uint32_t eventMask = kEventMask;
    if (spec.keysToParent)
        eventMask &= ~std::uint32_t(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
    std::uint32_t values[] = { XCB_BACK_PIXMAP_NONE, spec.overrideRedirect ? 1U : 0U, eventMask,
        connection.currentCursor() };
    xcb_void_cookie_t made = xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, id, parent, std::int16_t(spec.x),
        std::int16_t(spec.y), clampSize(spec.width), clampSize(spec.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, values);
    if (!connection.succeeded(made.sequence))
        return nullptr;
    std::unique_ptr<XWindow> window(new XWindow(connection, id));
    std::uint32_t deleteWindow = connection.atom("WM_DELETE_WINDOW");
    changeProperty32(c, id, connection.atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, &deleteWindow, 1);
    return window;
}

XWindow::XWindow(XConnection& connection, std::uint32_t id)
    : m_connection(connection)
    , m_id(id)
    , m_gc(xcb_generate_id(connection.connection()))
{
    xcb_create_gc(m_connection.connection(), m_gc, m_id, 0, nullptr);
}

XWindow::~XWindow()
{
    m_connection.removeHandler(m_id);
    releaseSharedMemory();
    xcb_free_gc(m_connection.connection(), m_gc);
    xcb_destroy_window(m_connection.connection(), m_id);
    m_connection.flush();
}

void XWindow::setHandler(XEventHandler* handler)
{
    m_connection.addHandler(m_id, handler);
}

void XWindow::setWindowType(const char* typeAtom)
{
    std::uint32_t type = m_connection.atom(typeAtom);
    changeProperty32(m_connection.connection(), m_id, m_connection.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
        &type, 1);
    m_connection.flush();
}

void XWindow::setTitle(const std::string& utf8)
{
    xcb_connection_t* c = m_connection.connection();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_id, XCB_ATOM_WM_NAME, m_connection.atom("UTF8_STRING"), 8,
        std::uint32_t(utf8.size()), utf8.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_id, m_connection.atom("_NET_WM_NAME"),
        m_connection.atom("UTF8_STRING"), 8, std::uint32_t(utf8.size()), utf8.data());
    m_connection.flush();
}

void XWindow::setTransientFor(std::uint32_t owner)
{
    xcb_connection_t* c = m_connection.connection();
    if (owner)
        changeProperty32(c, m_id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, &owner, 1);
    else
        xcb_delete_property(c, m_id, XCB_ATOM_WM_TRANSIENT_FOR);
    m_connection.flush();
}

void XWindow::setSizeHints(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    std::uint32_t hints[kSizeHintWords] = {};
    hints[0] = kProgramPosition;
    if (minWidth > 0 || minHeight > 0) {
        hints[0] |= kProgramMinSize;
        hints[5] = std::uint32_t(std::max(minWidth, 0));
        hints[6] = std::uint32_t(std::max(minHeight, 0));
    }
    if (maxWidth > 0 || maxHeight > 0) {
        hints[0] |= kProgramMaxSize;
        hints[7] = std::uint32_t(maxWidth > 0 ? maxWidth : 0x7FFF);
        hints[8] = std::uint32_t(maxHeight > 0 ? maxHeight : 0x7FFF);
    }
    changeProperty32(m_connection.connection(), m_id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints,
        kSizeHintWords);
    m_connection.flush();
}

void XWindow::setState(const char* stateAtom, bool on)
{
    std::uint32_t state = m_connection.atom(stateAtom);
    auto found = std::find(m_states.begin(), m_states.end(), state);
    if ((found != m_states.end()) == on)
        return;
    if (on)
        m_states.push_back(state);
    else
        m_states.erase(found);
    if (m_mapped)
        sendStateMessage(state, on);
    else
        writeStateProperty();
    m_connection.flush();
}

bool XWindow::takeStates()
{
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> states;
    // An empty property (no state at all) has no bytes to copy.
    if (m_connection.getProperty(m_id, m_connection.atom("_NET_WM_STATE"), type, bytes)
        && bytes.size() >= sizeof(std::uint32_t)) {
        states.resize(bytes.size() / sizeof(std::uint32_t));
        std::memcpy(states.data(), bytes.data(), states.size() * sizeof(std::uint32_t));
    }
    std::vector<std::uint32_t> sortedStates = states;
    std::vector<std::uint32_t> own = m_states;
    std::sort(sortedStates.begin(), sortedStates.end());
    std::sort(own.begin(), own.end());
    if (sortedStates == own)
        return false;
    m_states = std::move(states);
    return true;
}

bool XWindow::hasState(const char* stateAtom) const
{
    return std::find(m_states.begin(), m_states.end(), m_connection.atom(stateAtom)) != m_states.end();
}

void XWindow::setOpacity(double opacity)
{
    std::uint32_t property = m_connection.atom("_NET_WM_WINDOW_OPACITY");
    if (opacity >= 1.0) {
        xcb_delete_property(m_connection.connection(), m_id, property);
        m_connection.flush();
        return;
    }
    auto value = std::uint32_t(std::max(opacity, 0.0) * double(0xFFFFFFFFU));
    changeProperty32(m_connection.connection(), m_id, property, XCB_ATOM_CARDINAL, &value, 1);
    m_connection.flush();
}

void XWindow::show(bool visible)
{
    if (visible == m_mapped)
        return;
    m_mapped = visible;
    if (visible)
        xcb_map_window(m_connection.connection(), m_id);
    else
        xcb_unmap_window(m_connection.connection(), m_id);
    m_connection.flush();
}

void XWindow::moveResize(int x, int y, int width, int height)
{
    std::uint32_t values[] = { std::uint32_t(x), std::uint32_t(y), clampSize(width), clampSize(height) };
    xcb_configure_window(m_connection.connection(), m_id,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    m_connection.flush();
}

bool XWindow::frameExtents(int& left, int& right, int& top, int& bottom)
{
    return m_connection.frameExtents(m_id, left, right, top, bottom);
}

void XWindow::reparent(std::uint32_t parent, int x, int y)
{
    xcb_reparent_window(m_connection.connection(), m_id, parent ? parent : m_connection.rootWindow(), std::int16_t(x),
        std::int16_t(y));
    m_connection.flush();
}

void XWindow::raise()
{
    std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection.connection(), m_id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    m_connection.flush();
}

void XWindow::iconify()
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_id;
    message.type = m_connection.atom("WM_CHANGE_STATE");
    message.data.data32[0] = kIconicState;
    xcb_send_event(m_connection.connection(), 0, m_connection.rootWindow(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    m_connection.flush();
}

void XWindow::setCursor(std::uint32_t cursor)
{
    xcb_change_window_attributes(m_connection.connection(), m_id, XCB_CW_CURSOR, &cursor);
    m_connection.flush();
}

bool XWindow::grabPointer(bool on)
{
    xcb_connection_t* c = m_connection.connection();
    if (!on) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        m_connection.flush();
        return true;
    }
    auto mask = std::uint16_t(XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE
        | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(c,
        xcb_grab_pointer(c, 0, m_id, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
            XCB_CURRENT_TIME),
        nullptr);
    m_connection.keepQueuedEvents();
    bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

bool XWindow::grabKeyboard(bool on)
{
    xcb_connection_t* c = m_connection.connection();
    if (!on) {
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        m_connection.flush();
        return true;
    }
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(c,
        xcb_grab_keyboard(c, 0, m_id, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    m_connection.keepQueuedEvents();
    bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

bool XWindow::queryPointer(int& x, int& y, unsigned& mask)
{
    return m_connection.queryPointer(m_id, x, y, mask);
}

bool XWindow::putImage(const std::uint8_t* pixels, int stride, int imageWidth, int imageHeight, int x, int y,
    int width, int height)
{
    if (m_connection.depth() != 24 && m_connection.depth() != 32)
        return false;
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = std::min(width, imageWidth - x);
    height = std::min(height, imageHeight - y);
    if (width <= 0 || height <= 0)
        return true;
    if (!prepareSharedMemory(imageWidth, imageHeight)) {
        putImageBands(pixels, stride, x, y, width, height);
        m_connection.flush();
        return true;
    }
    // The shared image mirrors the whole buffer, so a rectangle copied while the server
    // still reads an earlier one only gives it newer pixels of the same place.
    int sharedStride = imageWidth * 4;
    for (int row = y; row < y + height; ++row)
        std::memcpy(m_sharedPixels + std::size_t(row) * sharedStride + std::size_t(x) * 4,
            pixels + std::size_t(row) * stride + std::size_t(x) * 4, std::size_t(width) * 4);
    xcb_shm_put_image(m_connection.connection(), m_id, m_gc, std::uint16_t(imageWidth), std::uint16_t(imageHeight),
        std::uint16_t(x), std::uint16_t(y), std::uint16_t(width), std::uint16_t(height), std::int16_t(x + m_imageX),
        std::int16_t(y + m_imageY), std::uint8_t(m_connection.depth()), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
    m_connection.flush();
    return true;
}

void XWindow::setImageOrigin(int x, int y)
{
    m_imageX = x;
    m_imageY = y;
}

// Private

void XWindow::sendStateMessage(std::uint32_t stateAtom, bool on)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_id;
    message.type = m_connection.atom("_NET_WM_STATE");
    message.data.data32[0] = on ? kStateAdd : kStateRemove;
    message.data.data32[1] = stateAtom;
    // Source: a normal program.
    message.data.data32[3] = 1;
    xcb_send_event(m_connection.connection(), 0, m_connection.rootWindow(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    // Without a window manager the property is all there is to read.
    writeStateProperty();
}

void XWindow::writeStateProperty()
{
    changeProperty32(m_connection.connection(), m_id, m_connection.atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
        m_states.data(), int(m_states.size()));
}

bool XWindow::prepareSharedMemory(int width, int height)
{
    if (!m_connection.hasSharedMemory() || width > 0x7FFF || height > 0x7FFF)
        return false;
    if (m_sharedPixels && width == m_sharedWidth && height == m_sharedHeight)
        return true;
    releaseSharedMemory();
    int id = shmget(IPC_PRIVATE, std::size_t(width) * height * 4, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    xcb_connection_t* c = m_connection.connection();
    std::uint32_t segment = xcb_generate_id(c);
    const bool attached = m_connection.succeeded(xcb_shm_attach_checked(c, segment, std::uint32_t(id), 0).sequence);
    // Once the server holds it, the segment goes when the last of both lets it go.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(memory);
        return false;
    }
    m_segment = segment;
    m_sharedPixels = static_cast<std::uint8_t*>(memory);
    m_sharedWidth = width;
    m_sharedHeight = height;
    return true;
}

void XWindow::releaseSharedMemory()
{
    if (!m_sharedPixels)
        return;
    xcb_shm_detach(m_connection.connection(), m_segment);
    // The server must let the memory go before it is unmapped here.
    m_connection.sync();
    shmdt(m_sharedPixels);
    m_sharedPixels = nullptr;
    m_segment = 0;
}

void XWindow::putImageBands(const std::uint8_t* pixels, int stride, int x, int y, int width, int height)
{
    // Each request carries whole rows of the rectangle, as many as fit.
    std::size_t rowBytes = std::size_t(width) * 4;
    std::size_t room = m_connection.maximumRequestBytes() - sizeof(xcb_put_image_request_t);
    int bandRows = std::max(1, int(room / rowBytes));
    std::vector<std::uint8_t> band;
    for (int top = y; top < y + height; top += bandRows) {
        int rows = std::min(bandRows, y + height - top);
        band.resize(rowBytes * rows);
        for (int row = 0; row < rows; ++row)
            std::memcpy(&band[rowBytes * row], pixels + std::size_t(top + row) * stride + std::size_t(x) * 4, rowBytes);
        xcb_put_image(m_connection.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_id, m_gc, std::uint16_t(width),
            std::uint16_t(rows), std::int16_t(x + m_imageX), std::int16_t(top + m_imageY), 0, std::uint8_t(m_connection.depth()),
            std::uint32_t(band.size()), band.data());
    }
}

} // namespace platform
