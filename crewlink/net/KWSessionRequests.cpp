// The requests of the workgroup protocol: each builds one message and queues it.
#include "crewlink/net/KWSession.h"

#include "crewlink/net/SessionDocument.h"
#include "crewlink/net/SetupDataText.h"
#include "crewlink/net/TCPCommunication.h"

#include <QTimer>

namespace crewlink {

namespace {

using Bytes = std::vector<unsigned char>;

void put8(Bytes& bytes, quint8 value)
{
    bytes.push_back(value);
}

void put16(Bytes& bytes, quint16 value)
{
    bytes.push_back(static_cast<unsigned char>(value >> 8));
    bytes.push_back(static_cast<unsigned char>(value));
}

void put32(Bytes& bytes, quint32 value)
{
    put16(bytes, static_cast<quint16>(value >> 16));
    put16(bytes, static_cast<quint16>(value));
}

void put64(Bytes& bytes, quint64 value)
{
    put32(bytes, static_cast<quint32>(value >> 32));
    put32(bytes, static_cast<quint32>(value));
}

void padTo4(Bytes& bytes)
{
    while (bytes.size() % 4)
        bytes.push_back(0);
}

// A fixed-size message: its message length is the total length minus 12.
Bytes start(quint32 total, quint8 category, quint8 command)
{
    Bytes bytes;
    bytes.reserve(total);
    KWSession::appendFrameHeader(bytes, total);
    KWSession::appendMessageHeader(bytes, total - 12, category, command);
    return bytes;
}

quint32 paddedTotal(quint32 unpadded)
{
    return (unpadded + 3) & ~3u;
}

} // namespace

void KWSession::appendFrameHeader(Bytes& bytes, quint32 totalLength)
{
    bytes.insert(bytes.end(), { 'V', 'K', 'W', 'P' });
    put32(bytes, totalLength);
    put32(bytes, 0);
}

void KWSession::appendMessageHeader(Bytes& bytes, quint32 messageLength, quint8 category, quint8 command)
{
    put32(bytes, messageLength);
    put8(bytes, category);
    put8(bytes, command);
    put16(bytes, 0);
}

bool KWSession::send(const Bytes& bytes)
{
    Q_ASSERT(bytes.size() >= 20 && bytes.size() % 4 == 0);
    TCPCommunication* transport = m_sender.load();
    if (!transport)
        return false;
    return transport->sendBytes(bytes);
}

bool KWSession::sendIdOnly(quint8 category, quint8 command, quint64 id)
{
    Bytes bytes = start(28, category, command);
    put64(bytes, id);
    return send(bytes);
}

bool KWSession::sendIdAndWord(quint8 category, quint8 command, quint64 id, quint16 word)
{
    Bytes bytes = start(32, category, command);
    put64(bytes, id);
    put16(bytes, word);
    put16(bytes, 0);
    return send(bytes);
}

bool KWSession::sendLinkRequest(quint8 category, quint8 command, quint64 idA, quint64 idB, quint16 value,
    quint8 mode, quint16 linkVersion)
{
    Bytes bytes = start(44, category, command);
    put64(bytes, idA);
    put64(bytes, idB);
    put16(bytes, value);
    put8(bytes, mode);
    put8(bytes, 0);
    put16(bytes, linkVersion);
    put16(bytes, 0);
    return send(bytes);
}

bool KWSession::sendConnectRequest(quint8 category, quint8 command, quint64 ownId, quint64 dawId,
    const std::array<quint8, 16>& address, quint16 port, quint16 dawFunctionId,
    quint16 linkVersion)
{
    Bytes bytes = start(60, category, command);
    put64(bytes, ownId);
    put64(bytes, dawId);
    bytes.insert(bytes.end(), address.begin(), address.end());
    put16(bytes, port);
    put16(bytes, dawFunctionId);
    put16(bytes, linkVersion);
    put16(bytes, 0);
    return send(bytes);
}

bool KWSession::sendPresenceAck(quint64 workgroupId)
{
    if (m_sessionType != Management)
        return false;
    return sendIdOnly(0, 1, workgroupId);
}

bool KWSession::sendManageSessionOpenReq(quint64 ownId, quint16 protocolVersion, quint16 functionId)
{
    Bytes bytes = start(36, 1, 0);
    put64(bytes, ownId);
    put16(bytes, protocolVersion);
    put16(bytes, 0);
    put16(bytes, functionId);
    put16(bytes, 0);
    return send(bytes);
}

bool KWSession::sendManageSessionDisconnectReq(quint64 ownId)
{
    bool sent = sendIdOnly(1, 2, ownId);
    // Only an interception waits for this reply; a management session closes anyway.
    if (m_interruptPurpose.load() == 0) {
        m_awaitingCloseReply.store(true);
        armReplyWait(ManageDisconnectWait);
    }
    return sent;
}

bool KWSession::sendInterruptSessionOpenReq(quint64 ownId, int purpose)
{
    m_interruptPurpose.store(purpose);
    return sendIdOnly(1, 4, ownId);
}

bool KWSession::sendInterruptSessionDisconnectReq(quint64 ownId)
{
    m_awaitingCloseReply.store(true);
    bool sent = sendIdOnly(1, 6, ownId);
    armReplyWait(InterruptDisconnectWait);
    return sent;
}

bool KWSession::sendRemoteControlSessionReq(quint64 idA, quint64 idB, quint16 value, quint8 mode,
    quint16 linkVersion)
{
    return sendLinkRequest(1, 8, idA, idB, value, mode, linkVersion);
}

bool KWSession::sendRemoteControlConnectReq(quint64 ownId, quint64 dawId, const std::array<quint8, 16>& address,
    quint16 port, quint16 dawFunctionId, quint16 linkVersion)
{
    return sendConnectRequest(1, 11, ownId, dawId, address, port, dawFunctionId, linkVersion);
}

bool KWSession::sendRemoteControlSessionCloseReq(quint64 workgroupId, quint16 functionId)
{
    m_awaitingCloseReply.store(true);
    bool sent = sendIdAndWord(1, 13, workgroupId, functionId);
    armReplyWait(RemoteCloseWait);
    return sent;
}

bool KWSession::sendWorkgroupIdReq(quint64 workgroupId)
{
    if (m_destroying.load() || !m_openStarted.load())
        return true;
    if (!m_document->member(m_memberId))
        return true;
    m_document->setMemberWorkgroupId(m_memberId, workgroupId);
    return sendIdOnly(1, 15, workgroupId);
}

bool KWSession::sendNicknameReq(quint64 workgroupId, const QString& nickname)
{
    quint32 units = static_cast<quint32>(nickname.size());
    quint32 messageLength = 16 + 2 * units;
    quint32 total = paddedTotal(12 + messageLength);
    Bytes bytes;
    bytes.reserve(total);
    appendFrameHeader(bytes, total);
    appendMessageHeader(bytes, messageLength, 1, 18);
    put64(bytes, workgroupId);
    for (QChar unit : nickname)
        put16(bytes, unit.unicode());
    padTo4(bytes);
    return send(bytes);
}

bool KWSession::sendIdentifyReq(quint64 workgroupId, quint16 value)
{
    return sendIdAndWord(2, 0, workgroupId, value);
}

bool KWSession::sendFirmwareCancelReq(quint64 ownId)
{
    return sendIdOnly(3, 2, ownId);
}

bool KWSession::sendIsolateReq(quint64 workgroupId, quint16 functionId, quint8 isolate)
{
    if (m_document->functionCountdown(functionId) != 0)
        return false;
    m_document->setFunctionCountdown(functionId, 20);
    Bytes bytes = start(32, 16, 0);
    put64(bytes, workgroupId);
    put16(bytes, functionId);
    put8(bytes, isolate);
    put8(bytes, 0);
    return send(bytes);
}

bool KWSession::sendMonitorSessionReq(quint64 idA, quint64 idB, quint16 value, quint8 mode, quint16 linkVersion)
{
    return sendLinkRequest(16, 2, idA, idB, value, mode, linkVersion);
}

bool KWSession::sendMonitorConnectReq(quint64 ownId, quint64 dawId, const std::array<quint8, 16>& address,
    quint16 port, quint16 dawFunctionId, quint16 linkVersion)
{
    return sendConnectRequest(16, 5, ownId, dawId, address, port, dawFunctionId, linkVersion);
}

bool KWSession::sendMonitorSessionCloseReq(quint64 workgroupId, quint16 functionId)
{
    m_awaitingCloseReply.store(true);
    bool sent = sendIdAndWord(16, 7, workgroupId, functionId);
    armReplyWait(MonitorCloseWait);
    return sent;
}

bool KWSession::sendIndicatorReq(quint64 workgroupId, quint8 position, int state)
{
    quint8 positionByte = state == 1 ? (position | 0x80) : position;
    quint8 value = state == 0 ? 0x00 : 0xFF;
    Bytes bytes = start(36, 16, 9);
    put64(bytes, workgroupId);
    put16(bytes, 1);
    put16(bytes, 0);
    put8(bytes, positionByte);
    put8(bytes, value);
    put16(bytes, 0);
    return send(bytes);
}

bool KWSession::sendSerialDataReq(quint64 workgroupId, const unsigned char* data, int length)
{
    if (!data || length < 0 || length > 0xFFFF)
        return false;
    quint32 messageLength = static_cast<quint32>(length) + 20;
    quint32 total = paddedTotal(12 + messageLength);
    Bytes bytes;
    bytes.reserve(total);
    appendFrameHeader(bytes, total);
    appendMessageHeader(bytes, messageLength, 16, 12);
    put64(bytes, workgroupId);
    put16(bytes, static_cast<quint16>(length));
    put16(bytes, 0);
    bytes.insert(bytes.end(), data, data + length);
    padTo4(bytes);
    return send(bytes);
}

bool KWSession::sendLedCalibrationReq(quint64 workgroupId)
{
    if (m_sessionType != Management)
        return false;
    Bytes bytes = start(32, 16, 14);
    put64(bytes, workgroupId);
    put32(bytes, 0);
    return send(bytes);
}

bool KWSession::sendHeadAmpSlotRequest(quint64 dawId)
{
    return sendIdOnly(17, 1, dawId);
}

bool KWSession::sendHeadAmpSlotTable(quint64 workgroupId, const std::vector<HeadAmpSlot>& entries)
{
    if (entries.size() > 0xFFFF)
        return false;
    quint32 total = 32 + 12 * static_cast<quint32>(entries.size());
    Bytes bytes = start(total, 17, 2);
    put64(bytes, workgroupId);
    put16(bytes, static_cast<quint16>(entries.size()));
    put16(bytes, 0);
    for (const HeadAmpSlot& entry : entries) {
        put64(bytes, entry.id);
        put8(bytes, entry.first);
        put8(bytes, entry.second);
        put16(bytes, 0);
    }
    return send(bytes);
}

// -- Setup data and firmware update --

bool KWSession::sendSetupData(quint8 command, const QString& text)
{
    const QByteArray bytesOfText = text.toLatin1();
    const quint32 messageLength = 16 + quint32(bytesOfText.size());
    const quint32 total = paddedTotal(12 + messageLength);
    Bytes bytes;
    bytes.reserve(total);
    appendFrameHeader(bytes, total);
    appendMessageHeader(bytes, messageLength, 3, command);
    put64(bytes, m_document->ownId());
    bytes.insert(bytes.end(), bytesOfText.begin(), bytesOfText.end());
    padTo4(bytes);
    return send(bytes);
}

bool KWSession::sendSetupDataReq(const QString& text, QObject* receiver, bool expectCommand7)
{
    if (m_document == nullptr)
        return false;
    {
        std::lock_guard locker(m_lock);
        m_setupReplyReceiver = receiver;
    }
    return sendSetupData(expectCommand7 ? 6 : 4, text);
}

bool KWSession::requestNetworkSetup()
{
    return sendSetupData(4, SetupDataText::networkQuery(m_document->modelName(m_modelId)));
}

bool KWSession::buildNetworkSetupXml()
{
    const QString text = SetupDataText::networkAndTmx1(SetupDataText::consoleRoot(m_modelId), m_document->networkSetupOf(m_memberId));
    return sendSetupDataReq(text, nullptr, true);
}

bool KWSession::buildSerialPortSetupXml(quint16 modelId, int bitRate, int dataBits, double stopBits, int parity, bool withNetwork)
{
    SetupDataText::SerialPort serial;
    serial.bitRate = bitRate;
    serial.dataBits = dataBits;
    serial.stopBits = stopBits;
    serial.parity = parity;
    serial.withNetwork = withNetwork;
    if (withNetwork) {
        if (const std::optional<SessionMember> member = m_document->member(m_memberId))
            serial.ipv4Address = member->ipv4Address;
    }
    return sendSetupData(4, SetupDataText::serialPort(m_document->modelName(modelId), serial));
}

bool KWSession::sendFirmwareUpdateReq(const QString& fileName, quint16 tftpPort, QObject* receiver)
{
    std::array<quint8, 16> address;
    if (fileName.isEmpty() || m_document == nullptr || !m_document->selectedInterfaceAddress(address))
        return false;
    const QByteArray name = fileName.toLatin1();
    const quint32 messageLength = 36 + quint32(name.size());
    const quint32 total = paddedTotal(12 + messageLength);
    Bytes bytes;
    bytes.reserve(total);
    appendFrameHeader(bytes, total);
    appendMessageHeader(bytes, messageLength, 3, 0);
    put64(bytes, m_document->ownId());
    bytes.insert(bytes.end(), address.begin(), address.end());
    put16(bytes, tftpPort);
    put16(bytes, 0);
    bytes.insert(bytes.end(), name.begin(), name.end());
    padTo4(bytes);
    {
        std::lock_guard locker(m_lock);
        m_firmwareReceiver = receiver;
        m_firmwareStatusPolls = 0;
        QTimer::singleShot(0, this, &KWSession::slotFirmUpdateStart);
        m_firmwareUpdateActive = true;
    }
    return send(bytes);
}

} // namespace crewlink
