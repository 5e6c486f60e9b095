/*
 * Turns the drag messages another program sends to one of our windows into calls on that window's
 * drop target, and answers the source. handleEvent offers an event to XdndSource first, then serve
 * either starts a drag in g_foreignDrag or passes the event to the current one. The first position
 * message over a target fetches the data, which runs the event loop inside the handler, so
 * handleEvent can be entered again before that call returns. Leave and drop destroy the drag
 * object from within its own methods.
 */
#include "ui/views/dragdrop/ole/XdndTarget.h"

#include "platform/loop/EventLoop.h"
#include "platform/system/Assert.h"
#include "platform/x11/XConnection.h"
#include "ui/views/dragdrop/ole/IDropTarget.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/dragdrop/ole/XdndSource.h"
#include "ui/views/window/XcbWindow.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace Quillmark {

namespace {

// The drag from another program followed now; main thread only.
std::unique_ptr<XdndTarget> g_foreignDrag;
// Set while a drag's data is fetched. The drag messages that come meanwhile wait here, in
// their order, and are served once the fetch is over: a leave, a drop or a new drag would
// end the drag whose fetch is running.
bool g_fetching = false;
std::deque<platform::XEvent> g_heldMessages;

// Status's second word: positions are wanted also within the same rectangle.
constexpr uint32 kWantPositionsBit = 0x2;
// Handed to each turn of the event loop while a fetch waits; between turns the fetch looks again
// at the connection's read events and at its deadline.
constexpr int kFetchPollMs = 5;

// The messages of a drag over a window of this program.
const char8* const kDragMessages[] = { "XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop" };

// The MIME types read, best first.
const char8* const kReadTypes[] = { MimeDataObject::kUriList, MimeDataObject::kUtf8Text, MimeDataObject::kPlainText,
    MimeDataObject::kRichText, MimeDataObject::kBitmap };

// The types a drag offers: the three of its enter message, or its XdndTypeList.
std::vector<uint32> offeredTypes(platform::XConnection& connection, const platform::XEvent& enter)
{
    // The list stays empty when the property is missing or not made of atoms. The drag is still
    // followed then, with a data object to which fetchData adds nothing.
    std::vector<uint32> types;
    if (enter.data[1] & XdndSource::kMoreTypesBit) {
        uint32 type = 0;
        std::vector<uint8> bytes;
        if (connection.getProperty(enter.data[0], connection.atom("XdndTypeList"), type, bytes) && type == XdndSource::kAtomType) {
            // Each atom takes four bytes, and a trailing partial one is dropped: 10 bytes give two
            // atoms.
            types.resize(bytes.size() / 4);
            std::memcpy(types.data(), bytes.data(), types.size() * 4);
        }
        return types;
    }
    for (int index = 2; index < 5; ++index) {
        // Zero marks an unused slot of the three in the enter message.
        if (enter.data[index])
            types.push_back(enter.data[index]);
    }
    return types;
}

IDropTarget* dropTargetOfWindow(XcbWindow& window)
{
    return Ole::dropTargetOf(window.getSystemHandle());
}

bool isDragMessage(platform::XConnection& connection, const platform::XEvent& event)
{
    if (event.kind != platform::XEvent::Kind::ClientMessage)
        return false;
    return std::any_of(std::begin(kDragMessages), std::end(kDragMessages),
        [&](const char8* name) { return event.messageType == connection.atom(name); });
}

} // namespace

void XdndTarget::announce(platform::XConnection& connection, uint32 window)
{
    // The property's value is a single 32-bit item, the protocol version.
    uint32 version = XdndSource::kVersion;
    connection.setProperty(window, connection.atom("XdndAware"), XdndSource::kAtomType, 32, &version, 1);
}

bool XdndTarget::handleEvent(XcbWindow& window, const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    if (event.kind != Kind::ClientMessage && event.kind != Kind::SelectionRequest
        && event.kind != Kind::SelectionNotify)
        return false;
    if (XdndSource::handleEvent(event))
        return true;
    // Only drag messages are held. The SelectionNotify that a running fetch waits for must go on
    // to serve, or that fetch would end only by its timeout.
    if (g_fetching && isDragMessage(window.connection(), event)) {
        g_heldMessages.push_back(event);
        return true;
    }
    bool taken = serve(window, event);
    // The inner calls made during a fetch leave the queue alone; the outer call empties it after
    // its serve returns. A held position may start a fetch of its own, and messages arriving then
    // join the back of the queue, so the order is kept.
    while (!g_fetching && !g_heldMessages.empty()) {
        // Copied before the pop, which ends the life of the front element; serving the message can
        // also add to the queue.
        platform::XEvent held = g_heldMessages.front();
        g_heldMessages.pop_front();
        // The window is looked up again by its id because it may have gone while the message
        // waited; the message is then dropped.
        if (XcbWindow* heldWindow = XcbWindow::holding(held.window))
            serve(*heldWindow, held);
    }
    return taken;
}

bool XdndTarget::serve(XcbWindow& window, const platform::XEvent& event)
{
    platform::XConnection& connection = window.connection();
    // An enter replaces whatever drag was followed. Later events reach the drag only through the
    // window it entered.
    if (event.kind == platform::XEvent::Kind::ClientMessage && event.messageType == connection.atom("XdndEnter")) {
        g_foreignDrag.reset(new XdndTarget(window, event.data[0], offeredTypes(connection, event)));
        return true;
    }
    if (!g_foreignDrag || &g_foreignDrag->m_window != &window)
        return false;
    return g_foreignDrag->take(event);
}

XdndTarget::XdndTarget(XcbWindow& window, uint32 source, std::vector<uint32> types)
    : m_window(window)
    , m_connection(window.connection())
    , m_source(source)
    , m_types(std::move(types))
{
}

// Runs for the followed drag only. An answer to a data request is just recorded here, for the loop
// in fetch to see; a client message from a window other than the drag's source is refused.
bool XdndTarget::take(const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    if (event.kind == Kind::SelectionNotify) {
        // A late answer to an earlier request that timed out is not this one's.
        if (event.data[1] != m_connection.atom("XdndSelection") || event.data[2] != m_awaitedType)
            return true;
        m_notified = true;
        // Zero here means that the owner could not deliver the type.
        m_notifiedProperty = event.data[3];
        return true;
    }
    if (event.kind != Kind::ClientMessage || event.data[0] != m_source)
        return false;
    if (event.messageType == m_connection.atom("XdndPosition")) {
        position(event);
        return true;
    }
    IDropTarget* target = dropTargetOfWindow(m_window);
    if (event.messageType == m_connection.atom("XdndLeave")) {
        // The target hears of a leave only if it was told of the enter, which happens at the first
        // position and not at XdndEnter.
        if (m_entered && target)
            target->dragLeave();
        // This deletes the object whose method is running, so no member may be used after it.
        g_foreignDrag = nullptr;
        return true;
    }
    if (event.messageType == m_connection.atom("XdndDrop")) {
        dropped();
        return true;
    }
    return false;
}

void XdndTarget::position(const platform::XEvent& event)
{
    // Both coordinates share one word, x in the high half: 0x00640032 is x 100, y 50.
    m_point = Point(int32(event.data[2] >> 16), int32(event.data[2] & 0xFFFF));
    IDropTarget* target = dropTargetOfWindow(m_window);
    // Both effects are offered to the target, which narrows them through the pointer.
    uint32 effect = Ole::kDropEffectCopy | Ole::kDropEffectMove;
    if (!target) {
        effect = Ole::kDropEffectNone;
    } else if (!m_entered) {
        // The data is fetched once per drag, before dragEnter, so that the target can judge the
        // content. Later positions use the same m_data.
        fetchData();
        m_entered = true;
        if (target->dragEnter(m_data, Ole::kKeyLeftButton, m_point, &effect) != kResultOk)
            effect = Ole::kDropEffectNone;
    } else {
        target->dragOver(Ole::kKeyLeftButton, m_point, &effect);
    }
    // Kept for the drop, which carries no effect of its own and goes by the last answer given.
    m_effect = effect;
    reply("XdndStatus", effect != Ole::kDropEffectNone, effect);
}

void XdndTarget::dropped()
{
    IDropTarget* target = dropTargetOfWindow(m_window);
    uint32 effect = m_effect;
    // A drop is delivered only if the last position was accepted. A target that entered but
    // refused gets dragLeave instead, so its enter is still closed.
    if (target && m_entered && m_effect != Ole::kDropEffectNone)
        target->drop(m_data, 0, m_point, &effect);
    else if (target && m_entered)
        target->dragLeave();
    else
        effect = Ole::kDropEffectNone;
    // The answer needs m_source and the connection, so it goes out before the drag is destroyed.
    reply("XdndFinished", effect != Ole::kDropEffectNone, effect);
    g_foreignDrag = nullptr;
}

void XdndTarget::reply(const char8* message, bool accepted, uint32 effect)
{
    // Copy wins when both bits are set. For no effect this picks the move atom, but accepted is
    // false then and zero is sent in its place.
    uint32 action = m_connection.atom(effect & Ole::kDropEffectCopy ? "XdndActionCopy" : "XdndActionMove");
    uint32 own = m_window.getXWindowId();
    bool status = std::string(message) == "XdndStatus";
    uint32 data[5] = { own, (accepted ? XdndSource::kAcceptBit : 0) | (status ? kWantPositionsBit : 0), 0, 0, 0 };
    // The action's place differs by message: the fifth word of a status, the third of a finished.
    data[status ? 4 : 2] = accepted ? action : 0;
    m_connection.sendClientMessage(m_source, m_source, m_connection.atom(message), data);
}

void XdndTarget::fetchData()
{
    QM_ASSERT(!g_fetching, "one fetch at a time");
    g_fetching = true;
    m_data = adoptRef(new MimeDataObject);
    // Every readable type on offer is fetched, not just the first match. As each has its own time
    // limit, five types from a silent source can take about 15 seconds.
    for (const char8* name : kReadTypes) {
        uint32 atom = m_connection.atom(name);
        if (std::find(m_types.begin(), m_types.end(), atom) == m_types.end())
            continue;
        std::vector<uint8> bytes;
        // A type that fails or times out is left out, and the others are still tried.
        if (fetch(atom, bytes))
            m_data->setType(name, std::move(bytes));
    }
    g_fetching = false;
}

// Asks the drag selection's owner for the type and waits for its answer.
bool XdndTarget::fetch(uint32 type, std::vector<uint8>& bytes)
{
    uint32 property = m_connection.atom("QM_XDND_DATA");
    // Both fields are set before the request goes out, so that take can match the answer by type
    // and an earlier answer does not count.
    m_notified = false;
    m_awaitedType = type;
    m_connection.convertSelection(m_window.getXWindowId(), m_connection.atom("XdndSelection"), type, property);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFetchWaitMs);
    // Events already read with a reply wait in the connection, not on its descriptor.
    while (!m_notified && std::chrono::steady_clock::now() < deadline) {
        m_connection.dispatchEvents();
        if (!m_notified)
            platform::EventLoop::current().runOnce(kFetchPollMs);
    }
    if (!m_notified || m_notifiedProperty == 0)
        return false;
    uint32 received = 0;
    return m_connection.getProperty(m_window.getXWindowId(), property, received, bytes);
}

} // namespace Quillmark
