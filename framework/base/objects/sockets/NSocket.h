#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObject.h"
#include "platform/network/Socket.h"

#include <span>

namespace Quillmark {

class String;

// A thin, synchronous IPv4 socket. Every call runs on the calling thread. One thread
// blocks in it (accept, connect, receive, wait) while at most one other thread writes to
// it or closes it; close ends the blocked calls, which then fail. The socket sets no
// option of its own accord.
//
// Addresses are uint32 values holding the four bytes in the order they travel; ports are
// in host byte order.
class NSocket : public CmObject {
    QM_CMOBJECT_CLASS(NSocket, CmObject)
public:
    // Results of the operations that answer a code; 0 is success.
    static constexpr int32 kNoSocket = -3001;
    static constexpr int32 kBindFailed = -3002;
    static constexpr int32 kConnectFailed = -3003;
    static constexpr int32 kNoAddress = -3004;
    static constexpr int32 kListenFailed = -3007;

    // What wait waits for.
    static constexpr int32 kWaitReadable = 0;
    static constexpr int32 kWaitWritable = 1;
    static constexpr int32 kWaitException = 2;

    static constexpr uint32 kAnyAddress = platform::kAnyAddress;
    static constexpr uint32 kLoopbackAddress = platform::kLoopbackAddress;
    static constexpr uint32 kBroadcastAddress = platform::kBroadcastAddress;

    // Without a socket.
    NSocket();
    // Over an accepted connection's descriptor, which it owns from now on.
    explicit NSocket(int32 handle);
    // Closes the socket.
    ~NSocket() override;

    // A socket object without a socket, preset as this one: two objects never share one.
    [[nodiscard]] CmObject* clone() const override;

    // Makes the socket, non-blocking when that was preset. kNoSocket when the system
    // refuses, and when this object has had a socket already: a socket object is used for
    // one socket only.
    int32 create(int32 family, int32 type, int32 protocol);
    // host is dotted IPv4 text or a name to resolve. On a non-blocking socket it waits until
    // the connection is made or refused.
    int32 connect(const char8* host, uint16 port);
    // Binds the port on the given local address, by default on every local address.
    int32 bind(uint16 port, uint32 address = kAnyAddress);
    int32 listen(int32 backlog);
    // A new socket for an accepted connection (the caller owns its reference), or null.
    // A non-blocking socket tries again every 20 ms while wait is true and it is not
    // closed; the new socket is then non-blocking too.
    NSocket* accept(bool wait);
    // Once only: shuts the socket down and closes it; calls blocked in it fail.
    void close();
    // As close.
    void stop();

    // Clears the buffer, then receives up to size bytes. The count; 0 when the peer has
    // closed; -1 on failure and after close.
    int32 receive(void* buffer, int32 size);
    // One send; the count sent, or -1. A peer that has gone raises no signal.
    int32 send(const void* data, int32 length);
    // One send of the pieces in order, of what the system takes at once without waiting:
    // the count sent, which may end inside any piece, 0 when it would have to wait, or -1
    // (platform::Socket::sendPiecesWithoutWaiting).
    int64 sendWithoutWaiting(std::span<const platform::Socket::Piece> pieces);
    // One datagram from anyone; the size, or -1.
    int32 receiveFrom(void* buffer, int32 size, uint32& address, uint16& port);
    // One datagram; the count sent, or -1.
    int32 sendTo(const void* data, int32 length, uint32 address, uint16 port);

    // Waits for kWaitReadable, kWaitWritable or kWaitException: timeout 0 without limit,
    // -1 not at all, otherwise at most that many milliseconds. False on time-out or
    // failure; true at once for any other kind.
    bool wait(int32 kind, int32 timeout);
    // 0 with the count of bytes ready to read, 1 on failure.
    int32 bytesAvailable(uint32& count);
    // True from create (or construction over a handle) on, also after close.
    bool isValid() const;

    // 0, or -1 without a socket or when the system refuses (the mode is then unchanged).
    int32 setNonBlocking(bool on);
    // As setNonBlocking, and without a socket remembers the mode for create.
    int32 presetNonBlocking(bool on);
    // 0, or 1 on failure.
    int32 setNoDelay(bool on);
    int32 setBroadcast(bool on);
    // A listening socket may bind its port while connections of an earlier one wait out
    // their close (TIME_WAIT); set before bind.
    int32 setReuseAddress(bool on);
    int32 setReceiveBufferSize(int32 size);
    int32 setSendBufferSize(int32 size);
    // The size, or 0 when it cannot be read.
    int32 getReceiveBufferSize();
    int32 getSendBufferSize();

    // 0, or kNoAddress with port (which may be null) set to 0.
    int32 getLocalAddress(uint32& address, uint16* port);
    int32 getPeerAddress(uint32& address, uint16* port);

    // Dotted text of an address, each byte as 0 to 255.
    static void addressText(uint32 address, String& text);

private:
    static int32 endpointResult(const std::optional<platform::Endpoint>& endpoint, uint32& address, uint16* port);

    platform::Socket m_socket;
    bool m_nonBlocking { false };
    int32 m_protocol { 0 };
};

} // namespace Quillmark
