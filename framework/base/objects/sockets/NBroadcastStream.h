#pragma once

#include "base/objects/sockets/NStream.h"

namespace Quillmark {

// IPv4 UDP broadcasts on one port: a sender writes each chunk as one datagram to every
// host of the local network, a receiver reads one datagram per read and records its
// sender. Datagram reads do not count in tell.
class NBroadcastStream : public NStream {
    QM_CMOBJECT_CLASS(NBroadcastStream, NStream)
public:
    static constexpr uint16 kSender = 0;
    static constexpr uint16 kReceiver = 1;

    // Port 0 until openBroadcast.
    explicit NBroadcastStream(uint16 mode = kSender);
    NBroadcastStream(const NBroadcastStream& other) = default;

    [[nodiscard]] CmObject* clone() const override;

    // Makes the socket: a sender may broadcast, a receiver binds the port on every local
    // address. Called once, before any read or write.
    bool openBroadcast(uint16 port);

    // Receiver only: waits without limit for one datagram and answers its size (0 on
    // failure, after an abort and for a sender), with the sender's address and port (host
    // byte order) as the peer.
    int64 readRaw(void* buffer, int64 size) override;
    // Sender only: one datagram; the count sent, or -1 (0 for a receiver).
    int64 writeRaw(const void* buffer, int64 size) override;
    // Nothing to close: true. Abort ends a blocked read.
    bool close() override;
    // Broadcasts carry no lines: 0.
    int32 readLine(String& line) override;

    uint16 getPort() const { return m_port; }
    uint16 getMode() const { return m_mode; }

private:
    uint16 m_port { 0 };
    uint16 m_mode;
};

} // namespace Quillmark
