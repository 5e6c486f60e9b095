#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "extension/net/CommunicationThread.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Quillmark {
class FMessage;
class IHostServiceDirectory;
}

class ConnectionInfo;
class ISessionCore;
class KWSession;
class RCSessionBase;

// One TCP connection of the workgroup program to a workgroup session. Its first message
// asks for a session type: the management session, through which the workgroup program
// drives this host, or the interrupt session, through which a second workgroup program
// asks the first to let go; each is held by at most one connection of the extension. A
// management connection that stays silent for 6 s is shown as such in the presence
// datagram, and one silent for 10 s is closed.
//
// The handlers of the messages run on the connection's receive thread: on the management
// connection the announcements and closes of units, the workgroup id and nickname,
// identify, isolation and the head-amp lists; on the interrupt connection the take-over.
// Each message is refused whole when it is shorter than its fields.
class KWSessionRemote : public CommunicationThread {
public:
    enum SessionType : Quillmark::int32 {
        kNew = 0,
        kManagement = 1,
        kInterrupt = 2,
        kManagementRefused = 3,
        kInterruptRefused = 4,
    };
    // Result codes of the workgroup protocol (the unit sessions report theirs, RCSessionBase).
    enum Result : Quillmark::uint16 {
        kDone = 0,
        kTakeoverRefused = 0x8021,
        kInvalidDeviceRole = 0x9101,
        kUnitKeyZero = 0x9102,
        kInvalidWorkgroupId = 0x9103,
        kSessionTaken = 0x9108,
        kBeingTakenOver = 0x9121,
        kAlreadyInSession = 0x9122,
        kRoleAnnounced = 0xA107,
        kNoListeningPort = 0xA121,
        kUnitRefused = 0xA122,
    };
    // Ticks of 200 ms of silence of a management connection after which it is shown
    // silent, and after which it is closed.
    static constexpr Quillmark::int32 kSilentTicks = 30;
    static constexpr Quillmark::int32 kCloseTicks = 50;

    KWSessionRemote(ISessionCore* core, Quillmark::IHostServiceDirectory* hostContext, KWSession* session);
    // Sets the closing flag and stops the threads.
    ~KWSessionRemote() override;

    // Opens the connection on an accepted socket, with the send queue "TxQueKWS<n>", and
    // starts receiving. False when it was opened before.
    bool open(std::unique_ptr<platform::Socket> socket);
    // Lets the send thread send what is queued and ends it, stops the tick thread, tells
    // the receive thread to stop and closes the socket.
    void close();

    // Checks one message and hands it to the handlers of the connection's session type.
    bool onFrame(TCPThread2* reader, const Quillmark::uint8* bytes, Quillmark::int32 length) override;
    bool isClosing() override { return m_closing.load(); }
    // A connection that has not asked for a session yet is dropped.
    void onStreamEnded(TCPThread2* reader, StreamEnd end) override;
    // The silence watch of a management connection, every 200 ms.
    void onTimer(TCPThread_Timer* timerThread) override;

    // Queues a copy of a built message; false when it is empty or there is no queue.
    bool queuePacket(const std::vector<Quillmark::uint8>& message);
    // Asks the workgroup session, on the main thread, to close the connection of this
    // connection's session type.
    void postClosePort();

    // The messages to the workgroup program; each is queued on this connection. The answers
    // to the session requests carry this host's device id; a unit's answers and reports its
    // unit key, and the answers to an announcement the unit session's port.
    bool sendManagementReply(Quillmark::uint64 deviceId, Quillmark::uint16 result);
    bool sendManagementCloseReply(Quillmark::uint16 result);
    bool sendInterruptReply(Quillmark::uint64 deviceId, Quillmark::uint16 result);
    bool sendInterruptCloseReply();
    bool sendRemoteUnitReply(Quillmark::uint64 unitKey, Quillmark::uint16 result, Quillmark::uint16 port);
    bool sendRemoteUnitReport(Quillmark::uint64 unitKey, Quillmark::uint16 result);
    bool sendRemoteUnitClosed();
    bool sendMonitorUnitReply(Quillmark::uint64 unitKey, Quillmark::uint16 result, Quillmark::uint16 port);
    bool sendMonitorUnitReport(Quillmark::uint64 unitKey, Quillmark::uint16 result);
    bool sendMonitorUnitClosed();
    bool sendWorkgroupIdReply(Quillmark::uint16 result);
    bool sendTakeoverRequest(Quillmark::uint64 deviceId);
    bool sendNicknameReply(Quillmark::uint16 result);
    bool sendIsolateReply(Quillmark::uint16 result, Quillmark::uint16 role);
    // The document with this host's workgroup id, zero-padded to a multiple of 4 bytes; the
    // body length counts the document but not the padding. False without a document.
    bool sendHardwareSetup(const Quillmark::uint8* document, Quillmark::int32 length);
    // A message of the category and command: the header, then the payload.
    bool sendMessage(Quillmark::uint8 category, Quillmark::uint8 command, const std::vector<Quillmark::uint8>& payload);

    SessionType sessionType() const { return m_sessionType.load(); }
    void setSessionType(SessionType type) { m_sessionType.store(type); }
    ConnectionInfo* connectionInfo() const { return m_info.get(); }
    KWSession* workgroupSession() const { return m_session; }

    static bool isValidWorkgroupId(Quillmark::uint64 workgroupId);
    static bool isValidDeviceRole(Quillmark::int32 role);

private:
    // The first message of a connection: the request for a session type.
    void requestSession(const Quillmark::uint8* bytes);
    bool dispatchManagement(const Quillmark::uint8* bytes, Quillmark::int32 length);
    bool dispatchInterrupt(const Quillmark::uint8* bytes);

    // The handlers; each reads its fields and answers as the workgroup protocol says.
    bool openManagementSession(Quillmark::uint64 workgroupId, Quillmark::uint16 workgroupParameter,
        Quillmark::int16 hostRole);
    bool closeManagementSession();
    bool announceRemoteUnit(Quillmark::uint64 workgroupId, Quillmark::uint64 unitKey, Quillmark::int32 role);
    bool announceMonitorUnit(Quillmark::uint64 workgroupId, Quillmark::uint64 unitKey, Quillmark::int32 role);
    bool closeRemoteUnit(Quillmark::int32 role);
    bool closeMonitorUnit(Quillmark::int32 role);
    bool setWorkgroupId(Quillmark::uint64 workgroupId);
    bool setNickname(const Quillmark::uint8* message, Quillmark::int32 length);
    bool identify(Quillmark::uint16 flag);
    // The head-amp connection list of the workgroup program: posted to the core as
    // "MsgZelk8Connection" with the entries the payload holds.
    bool onZelk8Connection(const Quillmark::uint8* payload, Quillmark::int32 length);
    bool isolateUnit(const Quillmark::uint8* bytes);
    bool requestTakeover();
    bool openInterruptSession(Quillmark::uint64 workgroupId);
    bool closeInterruptSession();

    // The steps shared by the two kinds of unit session.
    bool announceUnit(bool monitor, Quillmark::uint64 workgroupId, Quillmark::uint64 unitKey, Quillmark::int32 role);
    // Whether the existing unit session can take the unit: it serves this interface, is not
    // closing, does not expect the unit yet and has no connection of the role.
    bool canTakeUnit(RCSessionBase& session, Quillmark::uint64 unitKey, Quillmark::int32 role) const;
    // The refusal of an announcement's fields; kDone when they are valid.
    static Quillmark::uint16 announcementFault(Quillmark::uint64 workgroupId, Quillmark::uint64 unitKey,
        Quillmark::int32 role);
    bool sendUnitReply(bool monitor, Quillmark::uint64 unitKey, Quillmark::uint16 result, Quillmark::uint16 port);
    bool closeUnit(bool monitor, Quillmark::int32 role);
    // Asks the core to have the head-amp accessor bridge send the head-amp connection list,
    // on the main thread.
    void sendHeadAmpStatus();
    // Posts a message to the core, to be handled on the main thread.
    void postToCore(Quillmark::OPtr<Quillmark::FMessage> message);

    // The answers of a result and one more 16-bit word, of a device id and a result, and of
    // a result, a port and a unit key.
    bool sendResultReply(Quillmark::uint8 category, Quillmark::uint8 command, Quillmark::uint16 result,
        Quillmark::uint16 word = 0);
    bool sendIdentityReply(Quillmark::uint8 command, Quillmark::uint64 deviceId, Quillmark::uint16 result);
    bool sendUnitMessage(Quillmark::uint8 category, Quillmark::uint8 command, Quillmark::uint16 result,
        Quillmark::uint16 port, Quillmark::uint64 unitKey);
    // This host's device id; 0 when there is no current host setting.
    Quillmark::uint64 deviceId() const;

    ISessionCore* m_core;
    Quillmark::IHostServiceDirectory* m_hostContext;
    std::unique_ptr<ConnectionInfo> m_info;
    std::atomic<SessionType> m_sessionType { kNew };
    std::atomic<Quillmark::int32> m_keepAliveTicks { 0 };
    std::atomic<bool> m_closing { false };
    KWSession* m_session;
};
