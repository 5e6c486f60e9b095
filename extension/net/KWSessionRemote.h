#pragma once

#include "extension/net/CommunicationThread.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
}

class ConnectionInfo;
class KIV_Communication;
class KWSession;

// One TCP connection of the workgroup program to a workgroup session. Its first message
// asks for a session type: the management session, through which the workgroup program
// drives this host, or the interrupt session, through which a second workgroup program
// asks the first to let go; each is held by at most one connection of the extension. A
// management connection that stays silent for 6 s is shown as such in the presence
// datagram, and one silent for 10 s is closed.
class KWSessionRemote : public CommunicationThread {
public:
    enum SessionType : Quillmark::int32 {
        kNew = 0,
        kManagement = 1,
        kInterrupt = 2,
        kManagementRefused = 3,
        kInterruptRefused = 4,
    };
    enum Result : Quillmark::uint16 {
        kDone = 0,
        kInvalidDeviceRole = 0x9101,
        kInvalidWorkgroupId = 0x9103,
        kSessionTaken = 0x9108,
        kAlreadyInSession = 0x9122,
    };
    // Ticks of 200 ms of silence of a management connection after which it is shown
    // silent, and after which it is closed.
    static constexpr Quillmark::int32 kSilentTicks = 30;
    static constexpr Quillmark::int32 kCloseTicks = 50;

    KWSessionRemote(KIV_Communication* core, Quillmark::IHostServiceDirectory* hostContext, KWSession* session);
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
    // The silence watch of a management connection, every 200 ms.
    void onTimer(TCPThread_Timer* timerThread) override;

    // Queues a copy of a built message; false when it is empty or there is no queue.
    bool queuePacket(const std::vector<Quillmark::uint8>& message);
    // Asks the workgroup session, on the main thread, to close the connection of this
    // connection's session type.
    void postClosePort();

    // The management-session answer (category 1 command 1) and the interrupt-session
    // answer (command 5): this host's device id and the result.
    bool sendManagementReply(Quillmark::uint64 deviceId, Quillmark::uint16 result);
    bool sendInterruptReply(Quillmark::uint64 deviceId, Quillmark::uint16 result);

    SessionType sessionType() const { return m_sessionType.load(); }
    void setSessionType(SessionType type) { m_sessionType.store(type); }
    ConnectionInfo* connectionInfo() const { return m_info.get(); }
    KWSession* workgroupSession() const { return m_session; }

    static bool isValidWorkgroupId(Quillmark::uint64 workgroupId);
    static bool isValidDeviceRole(Quillmark::int32 role);

private:
    // The first message of a connection: the request for a session type.
    void requestSession(const Quillmark::uint8* bytes);
    bool dispatchManagement(const Quillmark::uint8* bytes);
    bool dispatchInterrupt(const Quillmark::uint8* bytes);
    bool openManagementSession(Quillmark::uint64 workgroupId, Quillmark::uint16 workgroupParameter,
        Quillmark::int16 hostRole);
    bool openInterruptSession(Quillmark::uint64 workgroupId);
    bool sendIdentityReply(Quillmark::uint8 command, Quillmark::uint64 deviceId, Quillmark::uint16 result);
    // This host's device id; 0 when there is no current host setting.
    Quillmark::uint64 deviceId() const;

    KIV_Communication* m_core;
    Quillmark::IHostServiceDirectory* m_hostContext;
    std::unique_ptr<ConnectionInfo> m_info;
    std::atomic<SessionType> m_sessionType { kNew };
    std::atomic<Quillmark::int32> m_keepAliveTicks { 0 };
    std::atomic<bool> m_closing { false };
    KWSession* m_session;
};
