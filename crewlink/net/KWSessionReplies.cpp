// The replies and notices a session acts on. Every field is read through VkwpFrame, so
// a frame too short for its row is ignored rather than read past its end.
#include "crewlink/net/KWSession.h"

#include "crewlink/net/FirmUpdateReplyEvent.h"
#include "crewlink/net/FirmUpdateStatusEvent.h"
#include "crewlink/net/HardwareSetupReplyEvent.h"
#include "crewlink/net/OpenPropertyEvent.h"
#include "crewlink/net/SetupXmlReader.h"
#include "crewlink/net/SessionDocument.h"
#include "crewlink/net/VkwpFrame.h"
#include "crewlink/net/HandedOffEvent.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <algorithm>

namespace crewlink {

namespace {

// Folds both numbers into one switch label, category in the high byte: (16, 1) gives 4097 and (1,
// 16) gives 272, so swapped pairs stay apart. The command must fit in 8 bits. It is constexpr
// because case labels need constants.
constexpr int pair(int category, int command)
{
    return category << 8 | command;
}

// Bit 15 alone decides: 0x8001 is a failure, while 0x0001 is a success that still carries a value,
// which onIsolateReply() passes on.
bool isFailure(quint16 result)
{
    return result & 0x8000;
}

// Parses a literal address and looks up no names. An IPv4 address a.b.c.d comes out in its mapped
// form: ten zero bytes, two 0xFF bytes, then a, b, c and d.
std::array<quint8, 16> addressBytes(const QString& hostname)
{
    Q_IPV6ADDR address = QHostAddress(hostname).toIPv6Address();
    std::array<quint8, 16> bytes;
    std::copy(std::begin(address.c), std::end(address.c), bytes.begin());
    return bytes;
}

} // namespace

// Runs on the receive thread, and so do the handlers below it. The bytes are released when this
// returns, so anything kept for later has to be copied out of the frame first, as the handlers do
// with QByteArray and plain values.
void KWSession::onFrame(TCPThreadRx*, const unsigned char* bytes, int length)
{
    if (!m_document->isAlive())
        return;
    VkwpFrame frame(bytes, length);
    if (!frame.isVkwp())
        return;
    if (m_sessionType == Management)
        parseManagementFrame(frame);
    else if (m_sessionType == Interrupt)
        parseInterruptFrame(frame);
}

// Pairs not listed fall through and are ignored. Remote control links (category 1) and monitor
// links (category 16) share onLinkReply() and onLinkRequestDone(); the flag tells them apart. For
// setup data the flag is true for command 5.
void KWSession::parseManagementFrame(const VkwpFrame& frame)
{
    switch (pair(frame.category(), frame.command())) {
    case pair(1, 1): return onManagementOpenReply(frame);
    case pair(1, 3): return onManagementDisconnectReply(frame);
    case pair(1, 9): return onLinkReply(frame, false);
    case pair(1, 10): return onLinkRequestDone(frame, false);
    case pair(1, 12): return onRemoteConnectReply(frame);
    case pair(1, 14): return onRemoteCloseReply(frame);
    case pair(1, 16): return onWorkgroupIdReply(frame);
    case pair(1, 17): return onHandOverNotice();
    case pair(2, 2): return onDisconnectNotice(frame);
    case pair(16, 1): return onIsolateReply(frame);
    case pair(16, 3): return onLinkReply(frame, true);
    case pair(16, 4): return onLinkRequestDone(frame, true);
    case pair(16, 6): return onMonitorConnectReply(frame);
    case pair(16, 8): return onMonitorCloseReply(frame);
    case pair(16, 11): return onUnitKeys(frame);
    case pair(16, 15): return onLedCalibrationData(frame);
    case pair(3, 1): return onFirmwareStatus(frame);
    case pair(3, 3): return onFirmwareEnd(frame);
    case pair(3, 5): return onSetupDataReply(frame, true);
    case pair(3, 7): return onSetupDataReply(frame, false);
    case pair(3, 8): return onInternalError(frame);
    case pair(17, 0): return onOpenPropertyNotice(frame);
    case pair(17, 1): return m_document->reportHeadAmpSlots();
    case pair(17, 2): return onHeadAmpSlotTable(frame);
    }
}

void KWSession::parseInterruptFrame(const VkwpFrame& frame)
{
    switch (pair(frame.category(), frame.command())) {
    case pair(1, 1): return onManagementOpenReply(frame);
    case pair(1, 3): return onManagementDisconnectReply(frame);
    case pair(1, 5): return onInterruptOpenReply(frame);
    case pair(1, 7): {
        quint16 result;
        // Acted on only while a close is awaited, so a reply that comes after the time-out does
        // not end the session a second time.
        if (frame.u16(20, result) && m_awaitingCloseReply.load())
            onInterruptDisconnectReply(!isFailure(result));
        return;
    }
    case pair(1, 16): return onWorkgroupIdReply(frame);
    }
}

void KWSession::onManagementOpenReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(28, result))
        return;
    // After the time-out the session has already been ended: a late reply does nothing.
    if (!m_awaitingOpenReply.exchange(false))
        return;
    std::optional<SessionMember> member;
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        // The open wait is already over here, so the time-out does nothing more and this branch
        // has to deal with the member itself.
        if (isFailure(result))
            return m_document->removeMember(m_memberId);
        // Sent inside the lock because sendWorkgroupIdReq() requires it. The member is copied out
        // so that the serial setup can be sent after the lock is released.
        sendWorkgroupIdReq(m_document->ownId());
        member = m_document->member(m_memberId);
    }
    if (member)
        m_document->sendSerialSetup(member->functionId);
}

// Serves both session types. On a management session a success removes the member and a failure
// changes nothing. On an interrupt session this is the middle step of taking a member over: a
// failure unregisters the member, and in both cases the interrupt session is closed next.
void KWSession::onManagementDisconnectReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    if (m_sessionType == Management) {
        if (isFailure(result))
            return;
        DocumentLock lock(*this);
        if (lock)
            m_document->removeMember(m_memberId);
        return;
    }
    if (isFailure(result)) {
        DocumentLock lock(*this);
        if (!lock)
            return;
        m_document->removeRegisteredMember(m_memberId);
    }
    // The flags are cleared before the next request, whose own wait must stay armed.
    clearWaitingFlags();
    sendInterruptSessionDisconnectReq(m_document->ownId());
}

// The purpose decides what the opened session is for. Purposes 1 and 2 send their one request and
// close at once; purpose 0 first has to end the member's management session.
void KWSession::onInterruptOpenReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(28, result))
        return;
    if (!m_awaitingOpenReply.exchange(false))
        return;
    int purpose = m_interruptPurpose.load();
    if (isFailure(result)) {
        DocumentLock lock(*this);
        if (!lock)
            return;
        if (purpose == 0)
            m_document->removeRegisteredMember(m_memberId);
        // Identify and init-workgroup-id sessions end as well, or their member would
        // keep a session that does nothing.
        m_document->clearMemberSession(m_memberId);
        m_document->postDeleteSession(this);
        return;
    }
    quint64 ownId = m_document->ownId();
    switch (purpose) {
    case 0:
        // The chain goes on when the answer or its time-out arrives: the interrupt session is then
        // closed, and onInterruptDisconnectReply() connects the member again.
        sendManageSessionDisconnectReq(ownId);
        return;
    case 1:
        sendIdentifyReq(ownId, 1);
        sendInterruptSessionDisconnectReq(ownId);
        return;
    case 2: {
        {
            DocumentLock lock(*this);
            if (!lock)
                return;
            // Needs the document lock, hence the inner block; the disconnect request below is sent
            // without it.
            sendWorkgroupIdReq(0);
        }
        sendInterruptSessionDisconnectReq(ownId);
        return;
    }
    }
}

// Last step of an interrupt session, reached by the reply or, with success false, by the time-out.
// Only a successful purpose 0 session connects the member again.
void KWSession::onInterruptDisconnectReply(bool success)
{
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        // Cleared before connectMember(), so that the member no longer refers to this session when
        // a new one is made for it.
        m_document->clearMemberSession(m_memberId);
        if (success && m_interruptPurpose.load() == 0) {
            m_document->resetReconnectCount(m_memberId);
            m_document->connectMember(m_memberId);
        }
        // Only posted, because this method still runs on the session that is to be deleted.
        m_document->postDeleteSession(this);
    }
    clearWaitingFlags();
}

// Second step of a link: the reply names the unit and the port, and the connect request that
// follows goes out through the unit's own session, which need not be this one. A failure only
// clears the pending request.
void KWSession::onLinkReply(const VkwpFrame& frame, bool monitor)
{
    quint16 result;
    quint16 port;
    quint64 unitId;
    if (!frame.u16(20, result) || !frame.u16(22, port) || !frame.u64(24, unitId))
        return;
    // Held to the end: unitSession is a plain pointer from the document, and sessions are detached
    // from their members under this lock.
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (isFailure(result)) {
        if (monitor)
            m_document->clearMonitorRequest(unitId);
        else
            m_document->clearRemoteRequest(unitId);
        return;
    }
    std::optional<SessionMember> unit = m_document->member(unitId);
    if (!unit)
        return;
    // A monitor link takes the first DAW, a remote control link the one this unit follows; 0 means
    // there is none.
    quint64 dawId = monitor ? m_document->firstDawA() : m_document->followedDaw(unitId);
    if (dawId == 0)
        return;
    std::optional<SessionMember> daw = m_document->member(dawId);
    KWSession* unitSession = m_document->memberSession(unitId);
    if (!daw || !unitSession)
        return;
    // Both ends have to speak the version, so the lower one is used: 3 and 2 give 2.
    quint16 linkVersion = std::min(daw->linkVersion, unit->linkVersion);
    std::array<quint8, 16> address = addressBytes(daw->hostname);
    quint64 ownId = m_document->ownId();
    if (monitor)
        unitSession->sendMonitorConnectReq(ownId, dawId, address, port, daw->functionId, linkVersion);
    else
        unitSession->sendRemoteControlConnectReq(ownId, dawId, address, port, daw->functionId, linkVersion);
}

// Clears the pending request whatever the result says; reading the result only makes sure that the
// frame is long enough.
void KWSession::onLinkRequestDone(const VkwpFrame& frame, bool monitor)
{
    quint16 result;
    quint64 unitId;
    if (!frame.u16(20, result) || !frame.u64(24, unitId))
        return;
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (monitor)
        m_document->clearMonitorRequest(unitId);
    else
        m_document->clearRemoteRequest(unitId);
}

void KWSession::onRemoteConnectReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (!isFailure(result))
        return m_document->resendIsolateMode(m_memberId);
    // A link that failed to connect is closed again with the member's current workgroup and
    // function ids, read under the lock.
    if (std::optional<SessionMember> member = m_document->member(m_memberId))
        sendRemoteControlSessionCloseReq(member->workgroupId, member->functionId);
}

void KWSession::onMonitorConnectReply(const VkwpFrame& frame)
{
    quint16 result;
    // Only a failure needs work here; a success leaves the monitor link as it is.
    if (!frame.u16(20, result) || !isFailure(result))
        return;
    DocumentLock lock(*this);
    if (!lock)
        return;
    if (std::optional<SessionMember> member = m_document->member(m_memberId))
        sendMonitorSessionCloseReq(member->workgroupId, member->functionId);
}

void KWSession::onRemoteCloseReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    if (!isFailure(result)) {
        DocumentLock lock(*this);
        if (!lock)
            return;
        // Done only when the unit confirmed the close; after a failure the mark stays.
        m_document->clearClosedByUs(m_memberId);
    }
    // Reported for both results, with the same value as in onRemoteCloseTimeout(). Lowering the
    // flags afterwards keeps that time-out from reporting it again.
    m_document->remoteCloseDone(false);
    clearWaitingFlags();
}

void KWSession::onMonitorCloseReply(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    m_document->monitorCloseDone(false);
    clearWaitingFlags();
}

void KWSession::onWorkgroupIdReply(const VkwpFrame& frame)
{
    quint16 result;
    // LED calibration is asked for on models 16 and 48 only, once the workgroup id was accepted.
    // The answer arrives in onLedCalibrationData().
    if (!frame.u16(20, result) || isFailure(result) || (m_modelId != 16 && m_modelId != 48))
        return;
    std::optional<SessionMember> member;
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        member = m_document->member(m_memberId);
    }
    if (member)
        sendLedCalibrationReq(member->workgroupId);
}

void KWSession::onHandOverNotice()
{
    {
        DocumentLock lock(*this);
        if (!lock)
            return;
        // The mark is set before the disconnect request goes out, so it is already there when the
        // reply removes the member.
        m_document->setHandOver(m_memberId);
        sendWorkgroupIdReq(0);
    }
    sendManageSessionDisconnectReq(m_document->ownId());
}

void KWSession::onDisconnectNotice(const VkwpFrame& frame)
{
    quint64 id;
    if (!frame.u64(20, id))
        return;
    DocumentLock lock(*this);
    // The id comes from the frame, so the member marked can be another than this session's own.
    if (lock)
        m_document->setDisconnectRequest(id);
}

void KWSession::onIsolateReply(const VkwpFrame& frame)
{
    quint16 result;
    quint16 functionId;
    if (!frame.u16(20, result) || !frame.u16(22, functionId))
        return;
    // A result without bit 15 is passed on as a value, not just as a success. The countdown below
    // is set to 0 for failures too, since the unit has answered either way.
    if (!isFailure(result))
        m_document->confirmIsolate(result, functionId);
    DocumentLock lock(*this);
    if (lock)
        m_document->setFunctionCountdown(functionId, 0);
}

void KWSession::onUnitKeys(const VkwpFrame& frame)
{
    quint16 count;
    if (!frame.u16(20, count))
        return;
    DocumentLock lock(*this);
    if (!lock)
        return;
    // Pairs start at offset 24: key 0 is at 24 and 25, key 1 at 26 and 27. The count is only the
    // sender's claim; if the frame ends early the loop stops there, and the keys already passed on
    // stay in effect.
    for (int i = 0; i < count; ++i) {
        quint8 key;
        quint8 ignore;
        if (!frame.u8(24 + 2 * i, key) || !frame.u8(25 + 2 * i, ignore))
            return;
        m_document->unitKey(m_memberId, key, ignore);
    }
}

void KWSession::onLedCalibrationData(const VkwpFrame& frame)
{
    quint16 result;
    quint16 length;
    QByteArray data;
    // Stricter than isFailure(): any result other than 0 is refused, as is an empty block.
    if (!frame.u16(20, result) || !frame.u16(22, length) || result != 0 || length == 0)
        return;
    // The length comes from the frame itself; if it reaches past the frame's end, nothing is
    // stored.
    if (!frame.bytes(28, length, data))
        return;
    m_document->storeLedCalibration(m_memberId, data);
}

void KWSession::onOpenPropertyNotice(const VkwpFrame& frame)
{
    quint64 unitId;
    if (!frame.u64(20, unitId))
        return;
    // Without a main window the notice is dropped. Once posted, the event belongs to Qt's queue,
    // which deletes it after delivery.
    if (QObject* window = m_document->mainWindow())
        postHandedOffEvent(window, new OpenPropertyEvent(unitId));
}

void KWSession::onHeadAmpSlotTable(const VkwpFrame& frame)
{
    QByteArray payload;
    // Takes everything after the first 20 bytes: a frame of 52 bytes gives a payload of 32.
    if (frame.bytes(20, frame.length() - 20, payload))
        m_document->takeHeadAmpSlots(payload);
}

// -- Setup data and firmware update --

namespace {

constexpr int SetupReplyTextOffset = 24;
constexpr int FirmwareStatusTextOffset = 28;
constexpr int InternalErrorTimeoutMs = 4000;

// The frame's bytes from the offset up to the first zero byte or the frame's end, at
// most the limit (-1: none).
QByteArray textFrom(const VkwpFrame& frame, int offset, int limit)
{
    QByteArray text;
    if (!frame.bytes(offset, frame.length() - offset, text))
        return {};
    // The zero byte is looked for first, then the limit applies. With a limit of 255, a zero at 12
    // leaves 12 bytes, and 300 bytes without a zero leave 255.
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    if (limit >= 0 && text.size() > limit)
        text.truncate(limit);
    return text;
}

}

void KWSession::onSetupDataReply(const VkwpFrame& frame, bool command5)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    const QByteArray text = textFrom(frame, SetupReplyTextOffset, -1);
    // Models 16 and 48 are set up by the session itself, and only from command 5. For other models
    // the reply goes to the registered receiver, failures included.
    if (m_modelId != 16 && m_modelId != 48) {
        // Held while posting, so that once clearSetupReceiver() has returned, no further reply is
        // posted to that receiver.
        std::lock_guard locker(m_lock);
        if (m_setupReplyReceiver != nullptr)
            postHandedOffEvent(m_setupReplyReceiver, new HardwareSetupReplyEvent(result, text));
        return;
    }
    if (command5)
        onNetworkSetupReply(text);
}

void KWSession::onNetworkSetupReply(const QByteArray& text)
{
    SetupValues values;
    // The same text is tried under two root names; if neither matches, the reply is ignored.
    if (!readSetupXml(text, QStringLiteral("jmx-100/setup_data"), &values) && !readSetupXml(text, QStringLiteral("jlx-100/setup_data"), &values))
        return;
    const auto address = values.constFind(QStringLiteral("ipv4_addr"));
    if (address == values.constEnd()) {
        // A unit that never names its address is not asked without end.
        bool askAgain = false;
        {
            std::lock_guard locker(m_lock);
            // Replies 1 to 3 without an address each ask again, the fourth does not. The count
            // goes back to 0 only when an address arrives.
            askAgain = ++m_networkQueries <= MaxNetworkQueries;
        }
        if (askAgain)
            requestNetworkSetup();
        return;
    }
    {
        std::lock_guard locker(m_lock);
        m_networkQueries = 0;
    }
    if (DocumentLock locked { *this }) {
        // The member may have been removed while the reply was on its way.
        if (m_document->member(m_memberId))
            m_document->setMemberIpv4Address(m_memberId, address->first);
    }
    buildNetworkSetupXml();
}

void KWSession::onFirmwareStatus(const VkwpFrame& frame)
{
    FirmUpdateStatusEvent::Status status;
    // All fields are read before anything changes, so a short message does not reset the watch
    // either. Offsets 23 and 25 are skipped.
    if (!frame.u16(20, status.statusWord) || !frame.u8(22, status.controlByte) || !frame.u8(24, status.statusByte)
        || !frame.u8(26, status.overallProgress) || !frame.u8(27, status.partialProgress))
        return;
    status.labelText = QString::fromLatin1(textFrom(frame, FirmwareStatusTextOffset, FirmUpdateStatusEvent::MaxLabelBytes));
    std::lock_guard locker(m_lock);
    // Reset even when no receiver is set, since the watch runs without one. Calling
    // noteFirmwareStatus() here would lock m_lock twice and deadlock.
    m_firmwareStatusPolls = 0;
    if (m_firmwareReceiver != nullptr)
        postHandedOffEvent(m_firmwareReceiver, new FirmUpdateStatusEvent(std::move(status)));
}

void KWSession::onFirmwareEnd(const VkwpFrame& frame)
{
    quint16 result;
    if (!frame.u16(20, result))
        return;
    // Runs the slot on the session thread, where the status timer lives; this handler is on the
    // receive thread.
    QTimer::singleShot(0, this, &KWSession::slotFirmUpdateFininshed);
    {
        std::lock_guard locker(m_lock);
        if (m_firmwareReceiver != nullptr)
            postHandedOffEvent(m_firmwareReceiver, new FirmUpdateReplyEvent(result));
        // A tick that comes before the timer is deleted finds this false and sends no cancel.
        m_firmwareUpdateActive = false;
    }
    m_document->firmwareUpdateFinished();
}

void KWSession::onInternalError(const VkwpFrame& frame)
{
    quint64 unitId;
    QByteArray value;
    if (!frame.u64(20, unitId) || !frame.bytes(32, 4, value))
        return;
    // Big-endian: the bytes 01 02 03 04 give 0x01020304. The quint8 casts matter because char can
    // be signed, and a byte of 0x80 or more would otherwise fill the higher bits with ones.
    const quint32 word = quint32(quint8(value[0])) << 24 | quint32(quint8(value[1])) << 16 | quint32(quint8(value[2])) << 8 | quint8(value[3]);
    // Recorded before the timer is queued, so the entry exists when the expiry runs 4000 ms later.
    // Each error starts its own single shot.
    m_document->recordInternalError(unitId, word);
    // Replies arrive on the receive thread; the timer runs on the session thread.
    QMetaObject::invokeMethod(
        this, [this] { QTimer::singleShot(InternalErrorTimeoutMs, this, &KWSession::slotInteranlErrTimeOut); }, Qt::QueuedConnection);
}

} // namespace crewlink
