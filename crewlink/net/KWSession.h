#pragma once

#include "crewlink/net/FrameHandler.h"
#include "crewlink/net/MemberSession.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class QTimer;

namespace crewlink {

class SessionDocument;
class TCPCommunication;
class VkwpFrame;

// The workgroup program's conversation with one member over one TCP connection. It runs
// its own thread, owns its transport, sends the requests of the workgroup protocol and
// acts on the replies. The document deletes it (never while one of its calls runs).
class KWSession : public QObject, public FrameHandler, public MemberSession {
    Q_OBJECT

public:
    enum ConnectKind { ManagementSession = 0,
        Interception = 1,
        Identify = 2,
        InitWorkgroupID = 3 };
    enum SessionType { Management = 0,
        Interrupt = 1 };

    KWSession(SessionDocument* document, quint64 memberId, quint16 modelId, quint16 protocolVersion,
        int sessionType);
    ~KWSession() override;

    // Starts the connection attempt; the outcome arrives on the session's thread. A
    // negative scope takes the selected interface's.
    bool openSession(const QByteArray& host, quint16 port, int connectKind, int scope);

    // Active: not being destroyed and opened.
    bool isActive() const override { return !m_destroying.load() && m_openStarted.load(); }
    quint64 memberId() const { return m_memberId; }
    int sessionType() const { return m_sessionType; }
    int interruptPurpose() const { return m_interruptPurpose.load(); }

    void clearFirmwareReceiver(QObject* receiver);
    void clearSetupReceiver(QObject* receiver);
    // The firmware update runs: the status watch counts ticks without a status message.
    void setFirmwareUpdateActive(bool active);
    // A firmware status message arrived.
    void noteFirmwareStatus();

    // Requests. Each returns whether the message was queued for sending.
    bool sendPresenceAck(quint64 workgroupId) override;
    bool sendManageSessionOpenReq(quint64 ownId, quint16 protocolVersion, quint16 functionId);
    bool sendManageSessionDisconnectReq(quint64 ownId) override;
    bool sendInterruptSessionOpenReq(quint64 ownId, int purpose);
    bool sendInterruptSessionDisconnectReq(quint64 ownId);
    bool sendRemoteControlSessionReq(quint64 idA, quint64 idB, quint16 value, quint8 mode, quint16 linkVersion);
    bool sendRemoteControlConnectReq(quint64 ownId, quint64 dawId, const std::array<quint8, 16>& address,
        quint16 port, quint16 dawFunctionId, quint16 linkVersion);
    bool sendRemoteControlSessionCloseReq(quint64 workgroupId, quint16 functionId);
    // Call with the document lock held.
    bool sendWorkgroupIdReq(quint64 workgroupId);
    bool sendNicknameReq(quint64 workgroupId, const QString& nickname);
    bool sendIdentifyReq(quint64 workgroupId, quint16 value);
    bool sendFirmwareCancelReq(quint64 ownId);
    // Call with the document lock held.
    bool sendIsolateReq(quint64 workgroupId, quint16 functionId, quint8 isolate);
    bool sendMonitorSessionReq(quint64 idA, quint64 idB, quint16 value, quint8 mode, quint16 linkVersion);
    bool sendMonitorConnectReq(quint64 ownId, quint64 dawId, const std::array<quint8, 16>& address,
        quint16 port, quint16 dawFunctionId, quint16 linkVersion);
    bool sendMonitorSessionCloseReq(quint64 workgroupId, quint16 functionId);
    bool sendIndicatorReq(quint64 workgroupId, quint8 position, int state);
    bool sendSerialDataReq(quint64 workgroupId, const unsigned char* data, int length);
    bool sendLedCalibrationReq(quint64 workgroupId);
    bool sendHeadAmpSlotRequest(quint64 dawId);
    struct HeadAmpSlot {
        quint64 id;
        quint8 first;
        quint8 second;
    };
    bool sendHeadAmpSlotTable(quint64 workgroupId, const std::vector<HeadAmpSlot>& entries);

    // -- Setup data and firmware update. --
    // How often a console unit is asked again for its address when its replies name none.
    static constexpr int MaxNetworkQueries = 3;
    // The setup_data text with command 6 (reply 7) or 4 (reply 5); the receiver gets the
    // reply of an I/O unit (null clears it).
    bool sendSetupDataReq(const QString& text, QObject* receiver, bool expectCommand7);
    bool requestNetworkSetup();
    bool buildNetworkSetupXml();
    // Call with the document lock held.
    bool buildSerialPortSetupXml(quint16 modelId, int bitRate, int dataBits, double stopBits, int parity, bool withNetwork);
    // Asks the unit to fetch the file from the TFTP server at the port of the selected
    // interface's address; the receiver gets the status and end events.
    bool sendFirmwareUpdateReq(const QString& fileName, quint16 tftpPort, QObject* receiver);
    void onNetworkSetupReply(const QByteArray& text);

    static void appendFrameHeader(std::vector<unsigned char>& bytes, quint32 totalLength);
    static void appendMessageHeader(std::vector<unsigned char>& bytes, quint32 messageLength, quint8 category,
        quint8 command);

    void onFrame(TCPThreadRx* thread, const unsigned char* frame, int length) override;

public slots:
    void slotTcpConnectStatusForIdentify(bool success);
    void slotTcpConnectStatusForInitWorkgroupID(bool success);
    void slotTcpConnectStatusForInterception(bool success);
    void slotTcpConnectStatusForManagementSession(bool success);
    void slotInteranlErrTimeOut();
    void slotFirmUpdateStatusTimeout();
    void slotFirmUpdateStart();
    void slotFirmUpdateFininshed();

protected:
    void customEvent(QEvent* event) override;

private:
    // Holds the document lock for a step of the session. While the session is being
    // destroyed it gives up instead of waiting, so that the destroying thread, which may
    // hold the lock, can wait for the session's threads.
    class DocumentLock {
    public:
        explicit DocumentLock(KWSession& session);
        ~DocumentLock();
        DocumentLock(const DocumentLock&) = delete;
        DocumentLock& operator=(const DocumentLock&) = delete;
        explicit operator bool() const { return m_mutex != nullptr; }

    private:
        std::mutex* m_mutex { nullptr };
    };

    bool send(const std::vector<unsigned char>& bytes);
    bool sendIdOnly(quint8 category, quint8 command, quint64 id);
    bool sendIdAndWord(quint8 category, quint8 command, quint64 id, quint16 word);
    bool sendLinkRequest(quint8 category, quint8 command, quint64 idA, quint64 idB, quint16 value, quint8 mode,
        quint16 linkVersion);
    bool sendConnectRequest(quint8 category, quint8 command, quint64 ownId, quint64 dawId,
        const std::array<quint8, 16>& address, quint16 port, quint16 dawFunctionId,
        quint16 linkVersion);
    // The replies a session waits for, each ended by the reply timer when it does not
    // come in time.
    enum ReplyWait : int {
        OpenReplyWait = 1,
        ManageDisconnectWait = 2,
        InterruptDisconnectWait = 4,
        RemoteCloseWait = 8,
        MonitorCloseWait = 16,
    };
    // Adds the wait and re-arms the session's one reply timer on the session thread; from
    // any thread. However many requests arm it, at most one start is queued at a time.
    void armReplyWait(ReplyWait wait);
    // The reply timer ran out: every armed wait times out.
    void onReplyTimeout();
    void onConnectTimeout();
    void onInterruptDisconnectTimeout();
    void onRemoteCloseTimeout();
    void onMonitorCloseTimeout();
    void onManageDisconnectTimeout();
    void connectFailed(bool interception);
    void endSession();

    void parseManagementFrame(const VkwpFrame& frame);
    void parseInterruptFrame(const VkwpFrame& frame);
    void onManagementOpenReply(const VkwpFrame& frame);
    void onManagementDisconnectReply(const VkwpFrame& frame);
    void onInterruptOpenReply(const VkwpFrame& frame);
    void onInterruptDisconnectReply(bool success);
    void onLinkReply(const VkwpFrame& frame, bool monitor);
    void onLinkRequestDone(const VkwpFrame& frame, bool monitor);
    void onRemoteConnectReply(const VkwpFrame& frame);
    void onMonitorConnectReply(const VkwpFrame& frame);
    void onRemoteCloseReply(const VkwpFrame& frame);
    void onMonitorCloseReply(const VkwpFrame& frame);
    void onWorkgroupIdReply(const VkwpFrame& frame);
    void onHandOverNotice();
    void onDisconnectNotice(const VkwpFrame& frame);
    void onIsolateReply(const VkwpFrame& frame);
    void onUnitKeys(const VkwpFrame& frame);
    void onLedCalibrationData(const VkwpFrame& frame);
    void onOpenPropertyNotice(const VkwpFrame& frame);
    void onHeadAmpSlotTable(const VkwpFrame& frame);
    void onSetupDataReply(const VkwpFrame& frame, bool command5);
    void onFirmwareStatus(const VkwpFrame& frame);
    void onFirmwareEnd(const VkwpFrame& frame);
    void onInternalError(const VkwpFrame& frame);
    bool sendSetupData(quint8 command, const QString& text);
    void clearWaitingFlags();

    std::unique_ptr<TCPCommunication> m_transport;
    // The transport as the sending threads see it.
    std::atomic<TCPCommunication*> m_sender { nullptr };
    SessionDocument* m_document;
    const quint64 m_memberId;
    const quint16 m_protocolVersion;
    const int m_sessionType;
    std::atomic<int> m_interruptPurpose { -1 };
    QObject* m_setupReplyReceiver { nullptr };
    QObject* m_firmwareReceiver { nullptr };
    std::unique_ptr<QThread> m_thread;
    std::mutex m_lock; // guards the receivers and the firmware watch
    const quint16 m_modelId;
    std::atomic<bool> m_awaitingOpenReply { false };
    std::atomic<bool> m_awaitingCloseReply { false };
    QTimer* m_replyTimer; // a child: it lives on the session thread
    std::atomic<int> m_replyWaits { 0 };
    std::atomic<bool> m_replyTimerStartQueued { false };
    int m_firmwareStatusPolls { 0 };
    QTimer* m_firmwareStatusTimer { nullptr };
    bool m_firmwareUpdateActive { false };
    // Replies in a row that named no address; guarded by m_lock.
    int m_networkQueries { 0 };
    std::atomic<bool> m_destroying { false };
    std::atomic<bool> m_openStarted { false };
};

} // namespace crewlink
