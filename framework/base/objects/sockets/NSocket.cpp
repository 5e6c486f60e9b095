/*
 * Wraps one platform socket and turns most of its bool and optional answers into integer codes.
 * create opens the descriptor; connect, bind, listen and accept refuse to run before that, while
 * an object built over an accepted handle is ready at once. m_nonBlocking ties several calls
 * together: presetNonBlocking can set it early, create applies it, and accept chooses by it
 * between one attempt and a retry loop.
 */
#include "base/objects/sockets/NSocket.h"

#include "base/core/string/String.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(NSocket, &CmObject::metaClassRecord);

namespace {

// Bounds one wait in accept's retry loop, so the loop looks again for a connection or a close
// about every 20 ms.
constexpr int32 kAcceptRetryMs = 20;

} // namespace

NSocket::NSocket() = default;

NSocket::NSocket(int32 handle)
    : m_socket(handle)
{
}

NSocket::~NSocket()
{
    close();
}

CmObject* NSocket::clone() const
{
    auto* copy = new NSocket;
    copy->m_nonBlocking = m_nonBlocking;
    copy->m_protocol = m_protocol;
    return copy;
}

int32 NSocket::create(int32 family, int32 type, int32 protocol)
{
    if (!m_socket.open(family, type, protocol))
        return kNoSocket;
    // Kept for connect, which passes it to the name look-up so that the address found suits this
    // kind of socket.
    m_protocol = protocol;
    if (m_nonBlocking)
        m_socket.setNonBlocking(true);
    return 0;
}

int32 NSocket::connect(const char8* host, uint16 port)
{
    if (!isValid())
        return kNoSocket;
    std::optional<uint32> address = platform::parseIPv4Address(host);
    if (!address)
        address = platform::resolveIPv4Address(host, m_socket.type(), m_protocol);
    if (!address || !m_socket.connect({ *address, port }))
        return kConnectFailed;
    return 0;
}

int32 NSocket::bind(uint16 port, uint32 address)
{
    if (!isValid())
        return kNoSocket;
    return m_socket.bind({ address, port }) ? 0 : kBindFailed;
}

int32 NSocket::listen(int32 backlog)
{
    if (!isValid())
        return kNoSocket;
    return m_socket.listen(backlog) ? 0 : kListenFailed;
}

NSocket* NSocket::accept(bool wait)
{
    if (!isValid())
        return nullptr;
    int handle = m_socket.accept();
    // On a blocking socket the accept above has already done the waiting, so its result is final
    // and the wait argument plays no part.
    if (!m_nonBlocking)
        return handle >= 0 ? new NSocket(handle) : nullptr;
    while (handle < 0 && wait && !m_socket.isClosed()) {
        // The result is not needed: whether the wait saw a connection or timed out, accept is
        // tried again and the loop condition decides.
        m_socket.waitFor(platform::Socket::Condition::Readable, kAcceptRetryMs);
        handle = m_socket.accept();
    }
    if (handle < 0)
        return nullptr;
    auto* accepted = new NSocket(handle);
    // The flag takes the result of the call, so it records the mode the new socket really has,
    // even when the system refuses.
    accepted->m_nonBlocking = accepted->m_socket.setNonBlocking(true);
    return accepted;
}

void NSocket::close()
{
    m_socket.close();
}

void NSocket::stop()
{
    close();
}

int32 NSocket::receive(void* buffer, int32 size)
{
    // A negative size cast to size_t would become a huge count, so the clearing is skipped for it
    // and for a null buffer.
    if (buffer && size > 0)
        std::memset(buffer, 0, static_cast<size_t>(size));
    return m_socket.receive(buffer, size);
}

int32 NSocket::send(const void* data, int32 length)
{
    return m_socket.send(data, length);
}

int64 NSocket::sendWithoutWaiting(std::span<const platform::Socket::Piece> pieces)
{
    return m_socket.sendPiecesWithoutWaiting(pieces);
}

// address and port are written only on success; after -1 they still hold what the caller put
// there.
int32 NSocket::receiveFrom(void* buffer, int32 size, uint32& address, uint16& port)
{
    platform::Endpoint sender;
    int32 received = m_socket.receiveFrom(buffer, size, sender);
    if (received < 0)
        return -1;
    address = sender.address;
    port = sender.port;
    return received;
}

int32 NSocket::sendTo(const void* data, int32 length, uint32 address, uint16 port)
{
    return m_socket.sendTo(data, length, { address, port });
}

// Translates the timeout for the platform call: 0 becomes -1, any negative value becomes 0, and
// 250 stays 250. An unknown kind returns before the socket is touched.
bool NSocket::wait(int32 kind, int32 timeout)
{
    using Condition = platform::Socket::Condition;
    Condition condition;
    switch (kind) {
    case kWaitReadable:
        condition = Condition::Readable;
        break;
    case kWaitWritable:
        condition = Condition::Writable;
        break;
    case kWaitException:
        condition = Condition::Exceptional;
        break;
    default:
        return true;
    }
    // 0 waits without limit and -1 not at all.
    int milliseconds = timeout == 0 ? -1 : (timeout < 0 ? 0 : timeout);
    return m_socket.waitFor(condition, milliseconds);
}

// On failure count keeps its old value, so callers must look at the result before using it.
int32 NSocket::bytesAvailable(uint32& count)
{
    std::optional<uint32> available = m_socket.bytesAvailable();
    if (!available)
        return 1;
    count = *available;
    return 0;
}

bool NSocket::isValid() const
{
    return m_socket.hasDescriptor();
}

int32 NSocket::setNonBlocking(bool on)
{
    if (!isValid() || !m_socket.setNonBlocking(on))
        return -1;
    // Recorded only after the system has agreed, because accept relies on this flag matching the
    // real mode.
    m_nonBlocking = on;
    return 0;
}

int32 NSocket::presetNonBlocking(bool on)
{
    if (isValid())
        return setNonBlocking(on);
    m_nonBlocking = on;
    return 0;
}

int32 NSocket::setNoDelay(bool on)
{
    return m_socket.setOption(platform::Socket::Option::NoDelay, on ? 1 : 0) ? 0 : 1;
}

int32 NSocket::setBroadcast(bool on)
{
    return m_socket.setOption(platform::Socket::Option::Broadcast, on ? 1 : 0) ? 0 : 1;
}

int32 NSocket::setReuseAddress(bool on)
{
    return m_socket.setOption(platform::Socket::Option::ReuseAddress, on ? 1 : 0) ? 0 : 1;
}

int32 NSocket::setReceiveBufferSize(int32 size)
{
    return m_socket.setOption(platform::Socket::Option::ReceiveBufferSize, size) ? 0 : 1;
}

int32 NSocket::setSendBufferSize(int32 size)
{
    return m_socket.setOption(platform::Socket::Option::SendBufferSize, size) ? 0 : 1;
}

int32 NSocket::getReceiveBufferSize()
{
    return m_socket.option(platform::Socket::Option::ReceiveBufferSize).value_or(0);
}

int32 NSocket::getSendBufferSize()
{
    return m_socket.option(platform::Socket::Option::SendBufferSize).value_or(0);
}

int32 NSocket::getLocalAddress(uint32& address, uint16* port)
{
    return endpointResult(m_socket.localEndpoint(), address, port);
}

int32 NSocket::getPeerAddress(uint32& address, uint16* port)
{
    return endpointResult(m_socket.peerEndpoint(), address, port);
}

// The port is written even on failure, as 0, while address is left alone.
// NStream::fillLocalAddress passes its port member straight in and so has it reset when there is
// no endpoint.
int32 NSocket::endpointResult(const std::optional<platform::Endpoint>& endpoint, uint32& address, uint16* port)
{
    if (port)
        *port = endpoint ? endpoint->port : 0;
    if (!endpoint)
        return kNoAddress;
    address = endpoint->address;
    return 0;
}

void NSocket::addressText(uint32 address, String& text)
{
    uint8 bytes[4];
    std::memcpy(bytes, &address, sizeof(bytes));
    text.printf("%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace Quillmark
