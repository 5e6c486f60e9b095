#include "platform/x11/XClipboard.h"

#include "platform/loop/EventLoop.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// The core protocol's type ATOM.
constexpr std::uint32_t kAtomType = 4;
// A pass of a wait.
constexpr int kPollMs = 5;
// A property event's state for a new value.
constexpr std::uint32_t kNewValue = 0;
// The bytes of a property change request besides its data.
constexpr std::uint32_t kChangePropertyHeader = 24;

} // namespace

std::unique_ptr<XClipboard> XClipboard::create(XConnection& connection)
{
    xcb_connection_t* c = connection.connection();
    std::uint32_t id = xcb_generate_id(c);
    std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_void_cookie_t made = xcb_create_window_checked(c, 0, id, connection.rootWindow(), -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    if (!connection.succeeded(made.sequence))
        return nullptr;
    return std::unique_ptr<XClipboard>(new XClipboard(connection, id));
}

XClipboard::XClipboard(XConnection& connection, std::uint32_t window)
    : m_connection(connection)
    , m_window(window)
    , m_selection(connection.atom("CLIPBOARD"))
    , m_property(connection.atom("QM_CLIPBOARD_DATA"))
    , m_timeProperty(connection.atom("QM_CLIPBOARD_TIME"))
{
    m_connection.addHandler(m_window, this);
    m_watched = m_connection.watchSelectionOwner(m_window, m_selection);
}

XClipboard::~XClipboard()
{
    release();
    m_connection.removeHandler(m_window);
    xcb_destroy_window(m_connection.connection(), m_window);
    m_connection.flush();
}

bool XClipboard::own(std::vector<std::string> types, Exporter exporter)
{
    m_ownedTime = serverTime();
    m_handedOver = false;
    m_connection.setSelectionOwner(m_selection, m_window, m_ownedTime);
    m_owned = m_connection.selectionOwner(m_selection) == m_window;
    if (!m_owned)
        return false;
    m_types = std::move(types);
    m_typeAtoms.clear();
    for (const std::string& type : m_types)
        m_typeAtoms.push_back(m_connection.atom(type.c_str()));
    m_exporter = std::move(exporter);
    return true;
}

void XClipboard::release()
{
    if (m_owned && !m_handedOver && m_connection.selectionOwner(m_selection) == m_window)
        m_connection.setSelectionOwner(m_selection, 0, m_ownedTime);
    m_owned = false;
    m_exporter = nullptr;
}

std::uint32_t XClipboard::owner()
{
    return m_connection.selectionOwner(m_selection);
}

std::uint64_t XClipboard::ownerChanges()
{
    if (!m_watched) {
        std::uint32_t now = owner();
        if (now != m_lastOwner)
            ++m_ownerChanges;
        m_lastOwner = now;
        return m_ownerChanges;
    }
    // Every change the server made so far has then been reported.
    m_connection.sync();
    m_connection.dispatchEvents();
    return m_ownerChanges;
}

std::vector<std::string> XClipboard::offered(const std::vector<std::string>& candidates)
{
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> types;
    if (!read("TARGETS", bytes))
        return types;
    std::vector<std::uint32_t> atoms(bytes.size() / 4);
    std::copy_n(bytes.data(), atoms.size() * 4, reinterpret_cast<std::uint8_t*>(atoms.data()));
    for (const std::string& candidate : candidates) {
        if (std::find(atoms.begin(), atoms.end(), m_connection.atom(candidate.c_str())) != atoms.end())
            types.push_back(candidate);
    }
    return types;
}

bool XClipboard::read(const std::string& type, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (!convert(m_selection, m_connection.atom(type.c_str()), m_property, kReadWaitMs))
        return false;
    std::uint32_t received = 0;
    m_newValue = false;
    if (!m_connection.getProperty(m_window, m_property, received, bytes, true))
        return false;
    if (received != m_connection.atom("INCR"))
        return bytes.size() <= kMaximumBytes;
    bytes.clear();
    return readIncrements(bytes);
}

// The owner writes each increment into the property after the last was deleted; an
// empty one ends the data.
bool XClipboard::readIncrements(std::vector<std::uint8_t>& bytes)
{
    for (;;) {
        if (!waitFor(kReadWaitMs, [this] { return m_newValue; }))
            return false;
        m_newValue = false;
        std::uint32_t type = 0;
        std::vector<std::uint8_t> chunk;
        if (!m_connection.getProperty(m_window, m_property, type, chunk, true))
            continue;
        if (chunk.empty())
            return true;
        if (bytes.size() + chunk.size() > kMaximumBytes)
            return false;
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
}

bool XClipboard::handOver()
{
    std::uint32_t manager = m_connection.atom("CLIPBOARD_MANAGER");
    if (!m_owned || !m_connection.selectionOwner(manager))
        return false;
    std::uint32_t targets = m_connection.atom("QM_CLIPBOARD_SAVE_TARGETS");
    m_connection.setProperty(m_window, targets, kAtomType, 32, m_typeAtoms.data(), std::uint32_t(m_typeAtoms.size()));
    m_handedOver = convert(manager, m_connection.atom("SAVE_TARGETS"), targets, kHandOverWaitMs);
    return m_handedOver;
}

std::uint32_t XClipboard::serverTime()
{
    m_propertyTime = 0;
    xcb_change_property(m_connection.connection(), XCB_PROP_MODE_APPEND, m_window, m_timeProperty, kAtomType, 32, 0,
        nullptr);
    m_connection.flush();
    waitFor(kReadWaitMs, [this] { return m_propertyTime != 0; });
    return m_propertyTime;
}

bool XClipboard::convert(std::uint32_t selection, std::uint32_t target, std::uint32_t property, int milliseconds)
{
    m_notified = false;
    m_awaitedSelection = selection;
    m_awaitedTarget = target;
    m_connection.convertSelection(m_window, selection, target, property);
    return waitFor(milliseconds, [this] { return m_notified; }) && m_notifiedProperty != 0;
}

bool XClipboard::waitFor(int milliseconds, const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Events already read with a reply wait in the connection, not on its descriptor.
    m_connection.dispatchEvents();
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        EventLoop::current().runOnce(kPollMs);
        m_connection.dispatchEvents();
    }
    return done();
}

void XClipboard::handleXEvent(const XEvent& event)
{
    switch (event.kind) {
    case XEvent::Kind::SelectionRequest:
        answer(event);
        break;
    case XEvent::Kind::SelectionNotify:
        // A late answer to an earlier request that timed out is not this one's.
        if (event.data[1] != m_awaitedSelection || event.data[2] != m_awaitedTarget)
            break;
        m_notified = true;
        m_notifiedProperty = event.data[3];
        break;
    case XEvent::Kind::PropertyNotify:
        if (event.data[0] == m_property && event.data[1] == kNewValue)
            m_newValue = true;
        if (event.data[0] == m_timeProperty)
            m_propertyTime = event.data[4];
        break;
    case XEvent::Kind::SelectionOwnerChange:
        ++m_ownerChanges;
        break;
    case XEvent::Kind::SelectionClear:
        if (event.data[1] != m_selection || !m_owned)
            break;
        m_owned = false;
        m_exporter = nullptr;
        if (m_lostHandler)
            m_lostHandler();
        break;
    default:
        break;
    }
}

// The data in the asked type goes into the requestor's property; a type not offered, or
// data beyond one request, is refused with property 0.
void XClipboard::answer(const XEvent& request)
{
    std::uint32_t requestor = request.data[0];
    std::uint32_t selection = request.data[1];
    std::uint32_t target = request.data[2];
    std::uint32_t property = request.data[3] ? request.data[3] : target;
    bool answered = false;
    if (m_owned && selection == m_selection && target == m_connection.atom("TARGETS")) {
        std::vector<std::uint32_t> targets { m_connection.atom("TARGETS") };
        targets.insert(targets.end(), m_typeAtoms.begin(), m_typeAtoms.end());
        m_connection.setProperty(requestor, property, kAtomType, 32, targets.data(), std::uint32_t(targets.size()));
        answered = true;
    }
    std::vector<std::uint8_t> bytes;
    std::uint32_t limit = m_connection.maximumRequestBytes() - kChangePropertyHeader;
    for (std::size_t index = 0; !answered && m_owned && selection == m_selection && index < m_types.size(); ++index) {
        if (m_typeAtoms[index] != target || !m_exporter(m_types[index], bytes) || bytes.size() > limit)
            continue;
        m_connection.setProperty(requestor, property, target, 8, bytes.data(), std::uint32_t(bytes.size()));
        answered = true;
    }
    m_connection.notifySelection(requestor, selection, target, answered ? property : 0, request.data[4]);
}

} // namespace platform
