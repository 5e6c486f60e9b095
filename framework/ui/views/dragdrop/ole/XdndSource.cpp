/*
 * Runs the source side of an XDND drag: it announces the drag to a foreign window, records the
 * window's replies and serves the data it requests. moveOver enters a new target after leaving the
 * old one, and then leave or drop ends the contact. Replies arrive through the static handleEvent,
 * which passes them to the one running source; take turns them into m_effect and m_finished. drop
 * keeps dispatching events until the finished reply sets m_finished or the time runs out.
 */
#include "ui/views/dragdrop/ole/XdndSource.h"

#include "platform/system/Assert.h"
#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "ui/views/dragdrop/ole/IDataObject.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/window/XcbWindow.h"

#include <chrono>

namespace Quillmark {

namespace {

// The source that runs now; main thread only.
XdndSource* g_runningSource = nullptr;

// A pass of the wait for the target to finish.
constexpr int kFinishPollMs = 5;
// Enter names up to three types itself; its second word has the version in the top byte.
constexpr uint32 kEnterTypes = 3;

uint32 packedRootPoint(const Point& root)
{
    // x fills the upper half and y the lower: (100, 200) gives 0x006400C8. The mask keeps the sign
    // bits of a negative y out of the x half.
    return uint32(root.x) << 16 | (uint32(root.y) & 0xFFFF);
}

} // namespace

XdndSource::XdndSource(platform::XConnection& connection, uint32 ownWindow, IDataObject& data)
    : m_connection(connection)
    , m_ownWindow(ownWindow)
    , m_data(data)
    , m_types(MimeDataObject::offeredTypes(data))
{
    QM_ASSERT(!g_runningSource, "one drag at a time");
    g_runningSource = this;
    // m_typeAtoms runs parallel to m_types; answerRequest relies on the same index meaning the
    // same type in both.
    for (const std::string& type : m_types)
        m_typeAtoms.push_back(m_connection.atom(type.c_str()));
}

XdndSource::~XdndSource()
{
    // Sends a leave message only while a target is set; after drop() there is none, so a completed
    // drop is not followed by a leave.
    leave();
    if (g_runningSource == this)
        g_runningSource = nullptr;
}

uint32 XdndSource::foreignTargetAt(platform::XConnection& connection, Point& root)
{
    int x = 0;
    int y = 0;
    uint32 window = connection.topLevelUnderPointer(x, y);
    root = Point(x, y);
    // Windows of this program are left out here.
    if (!window || XcbWindow::holding(window))
        return 0;
    uint32 type = 0;
    std::vector<uint8> version;
    if (!connection.getProperty(window, connection.atom("XdndAware"), type, version) || version.size() < 4)
        return 0;
    return window;
}

bool XdndSource::handleEvent(const platform::XEvent& event)
{
    return g_runningSource && g_runningSource->take(event);
}

bool XdndSource::take(const platform::XEvent& event)
{
    using Kind = platform::XEvent::Kind;
    // Data requests are served before the target check below, because they name the requestor's
    // window, which need not be m_target.
    if (event.kind == Kind::SelectionRequest && event.data[1] == m_connection.atom("XdndSelection")) {
        answerRequest(event);
        return true;
    }
    // The first word names the replying window, so a late answer from a window already left cannot
    // change the effect of the current one.
    if (event.kind != Kind::ClientMessage || event.data[0] != m_target)
        return false;
    if (event.messageType == m_connection.atom("XdndStatus")) {
        bool accepted = (event.data[1] & kAcceptBit) != 0;
        bool copies = event.data[4] == m_connection.atom("XdndActionCopy");
        // An accepted action other than copy counts as a move.
        m_effect = !accepted ? Ole::kDropEffectNone : copies ? Ole::kDropEffectCopy
                                                             : Ole::kDropEffectMove;
        return true;
    }
    if (event.messageType == m_connection.atom("XdndFinished")) {
        bool accepted = (event.data[1] & kAcceptBit) != 0;
        bool copies = event.data[2] == m_connection.atom("XdndActionCopy");
        // The finished reply overrides the effect of the last status, since it tells what the
        // target really did.
        m_effect = !accepted ? Ole::kDropEffectNone : copies ? Ole::kDropEffectCopy
                                                             : Ole::kDropEffectMove;
        m_finished = true;
        return true;
    }
    return false;
}

// The data in the asked type goes into the requestor's property; a type not offered is
// refused with property 0.
void XdndSource::answerRequest(const platform::XEvent& event)
{
    uint32 requestor = event.data[0];
    uint32 target = event.data[2];
    // A request without a property gets its answer in a property named after the target type.
    uint32 property = event.data[3] ? event.data[3] : target;
    std::vector<uint8> bytes;
    bool answered = false;
    if (target == m_connection.atom("TARGETS")) {
        m_connection.setProperty(requestor, property, kAtomType, 32, m_typeAtoms.data(),
            uint32(m_typeAtoms.size()));
        answered = true;
    }
    for (size_t index = 0; !answered && index < m_types.size(); ++index) {
        // When the export of a matching type fails, the search goes on, and without another match
        // the request ends as refused.
        if (m_typeAtoms[index] != target || !MimeDataObject::exportType(m_data, m_types[index], bytes))
            continue;
        m_connection.setProperty(requestor, property, target, 8, bytes.data(), uint32(bytes.size()));
        answered = true;
    }
    m_connection.notifySelection(requestor, event.data[1], target, answered ? property : 0, event.data[4]);
}

void XdndSource::enter(uint32 target)
{
    m_target = target;
    m_effect = Ole::kDropEffectNone;
    m_finished = false;
    // Selection and type list are in place before the enter message goes out, so a target that
    // reacts to it at once finds both.
    m_connection.setSelectionOwner(m_connection.atom("XdndSelection"), m_ownWindow);
    m_connection.setProperty(m_ownWindow, m_connection.atom("XdndTypeList"), kAtomType, 32, m_typeAtoms.data(),
        uint32(m_typeAtoms.size()));
    // The version sits in the top byte: with up to three types the word is 0x05000000, with four
    // it is 0x05000001 and the target reads the rest from XdndTypeList.
    uint32 data[5] = { m_ownWindow, kVersion << 24 | (m_typeAtoms.size() > kEnterTypes ? kMoreTypesBit : 0), 0, 0, 0 };
    for (uint32 index = 0; index < kEnterTypes && index < m_typeAtoms.size(); ++index)
        data[2 + index] = m_typeAtoms[index];
    m_connection.sendClientMessage(target, target, m_connection.atom("XdndEnter"), data);
}

void XdndSource::moveOver(uint32 target, const Point& root, bool copy)
{
    // Enter has to reach a window before its first position message. It also resets the effect to
    // none, which stays until the new target replies.
    if (target != m_target) {
        leave();
        enter(target);
    }
    uint32 action = m_connection.atom(copy ? "XdndActionCopy" : "XdndActionMove");
    uint32 data[5] = { m_ownWindow, 0, packedRootPoint(root), 0, action };
    m_connection.sendClientMessage(target, target, m_connection.atom("XdndPosition"), data);
}

void XdndSource::leave()
{
    if (!m_target)
        return;
    uint32 data[5] = { m_ownWindow, 0, 0, 0, 0 };
    m_connection.sendClientMessage(m_target, m_target, m_connection.atom("XdndLeave"), data);
    m_target = 0;
    m_effect = Ole::kDropEffectNone;
}

uint32 XdndSource::drop()
{
    if (!m_target)
        return Ole::kDropEffectNone;
    // The steady clock keeps the limit independent of changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFinishWaitMs);
    uint32 data[5] = { m_ownWindow, 0, 0, 0, 0 };
    m_connection.sendClientMessage(m_target, m_target, m_connection.atom("XdndDrop"), data);
    // Events already read with a reply wait in the connection, not on its descriptor.
    while (!m_finished && std::chrono::steady_clock::now() < deadline) {
        m_connection.dispatchEvents();
        // The dispatch may just have delivered the finished reply; checking again avoids a
        // needless wait of up to 5 ms.
        if (!m_finished)
            platform::EventLoop::current().runOnce(kFinishPollMs);
    }
    // A target that never reports back counts as no drop, even if its last status accepted one, so
    // the caller does not take the transfer as done.
    uint32 effect = m_finished ? m_effect : Ole::kDropEffectNone;
    // Clearing the target keeps the destructor from sending a leave after the drop.
    m_target = 0;
    return effect;
}

} // namespace Quillmark
