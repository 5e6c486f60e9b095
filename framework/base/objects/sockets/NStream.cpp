/*
 * Carries a byte stream over an NSocket and keeps bytes that arrive early in one buffer,
 * m_received. readLine, and readRaw with read-ahead, fill it through receiveMore; readRaw empties
 * it before asking the socket for more, so bytes come out in the order they arrived. A stream not
 * built over an accepted socket needs a successful open before data can flow. Another thread may
 * call abort, which sets a lasting flag and closes the socket, so m_socket is replaced under
 * m_socketLock. NetStreamFace offers the same stream to INetStream callers.
 */
#include "base/objects/sockets/NStream.h"

#include "base/core/thread/FLockGuard.h"
#include "base/core/object/OPtr.h"
#include "base/objects/sockets/HostNameLookUp.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(NStream, &FStream::metaClassRecord);

MetaClass NStream::netStreamClassRecord { nullptr, &NStream::createNetStream, &INetStream::iid };

namespace {

// Socket calls take a 32-bit count, so long transfers go in pieces: with 3,000,000,000 bytes
// remaining, one call is given 2,147,483,647.
int32 chunkOf(int64 remaining)
{
    return static_cast<int32>(std::min<int64>(remaining, INT32_MAX));
}

} // namespace

NStream::NStream()
{
    setByteOrder(kBigEndian);
}

NStream::NStream(NSocket* socket)
    : m_socket(adoptRef(socket))
    , m_connected(true)
{
    setByteOrder(kBigEndian);
    fillPeerAddress();
}

// The socket is taken through currentSocket, as another thread may be replacing it in other. The
// lock and m_face are not copied: the new stream gets its own, and its face refers to itself
// rather than to other.
NStream::NStream(const NStream& other)
    : FStream(other)
    , m_socket(other.currentSocket())
    , m_aborted(other.m_aborted.load())
    , m_connected(other.m_connected.load())
    , m_peerAddressText(other.m_peerAddressText)
    , m_peerPort(other.m_peerPort)
    , m_localAddressText(other.m_localAddressText)
    , m_localPort(other.m_localPort)
    , m_bytesRead(other.m_bytesRead)
    , m_received(other.m_received)
    , m_receivedStart(other.m_receivedStart)
    , m_receivedEnd(other.m_receivedEnd)
    , m_monitor(other.m_monitor)
{
}

NStream::~NStream() = default;

// The new stream's first reference passes to the caller along with the face. Releasing the face
// counts on the stream, so the last release frees both.
FUnknown* NStream::createNetStream()
{
    auto* stream = new NStream;
    return &stream->m_face;
}

// The face forwards its own queries here, so asking the stream or its face for an interface gives
// the same answer.
tresult NStream::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INetStream>(iid, &m_face, obj))
        return kResultOk;
    return FStream::queryInterface(iid, obj);
}

CmObject* NStream::clone() const
{
    return new NStream(*this);
}

int64 NStream::readRaw(void* buffer, int64 size)
{
    NSocket* socket = m_socket;
    if (!socket || !buffer || size <= 0)
        return 0;
    auto* bytes = static_cast<uint8*>(buffer);
    int64 total = takeReceived(bytes, size);
    while (total < size) {
        // The buffer is empty here, since takeReceived ran first and the read is still short. With
        // read-ahead on, a 4-byte read may bring in 100 bytes: it hands out 4, and the next 24
        // such reads need no receive. Larger remainders go straight into the caller's buffer,
        // which saves a copy.
        if (m_readAhead && size - total < kMaxLineLength) {
            if (!receiveMore())
                break;
            total += takeReceived(bytes + total, size - total);
            continue;
        }
        int32 received = socket->receive(bytes + total, chunkOf(size - total));
        // An end or failure stops the loop but does not discard what came before it, so the answer
        // may be less than size.
        if (received <= 0)
            break;
        total += received;
    }
    m_bytesRead += total;
    writeToMonitor(bytes, total);
    return total;
}

int64 NStream::writeRaw(const void* buffer, int64 size)
{
    NSocket* socket = m_socket;
    if (!socket || !buffer || size <= 0)
        return 0;
    auto* bytes = static_cast<const uint8*>(buffer);
    int64 total = 0;
    while (total < size) {
        int32 sent = socket->send(bytes + total, chunkOf(size - total));
        if (sent <= 0)
            break;
        total += sent;
    }
    // A failure after some progress is reported as a short count: if 1000 of 1500 bytes go out,
    // the answer is 1000. Only a write that sent nothing gives -1.
    if (total == 0)
        return -1;
    writeToMonitor(bytes, total);
    return total;
}

int64 NStream::seek(int64, int32)
{
    return 0;
}

int64 NStream::tell()
{
    return m_bytesRead;
}

void NStream::rewind()
{
    m_bytesRead = 0;
}

bool NStream::open(const char8* host, uint16 port, int32 protocol)
{
    return openSocket(platform::kSocketStream, host, port, protocol);
}

bool NStream::openSocket(int32 type, const char8* host, uint16 port, int32 protocol)
{
    if (isAborted())
        return false;
    OPtr<NSocket> socket = adoptRef(new NSocket);
    // Installed before it connects, so that an abort from another thread can find this socket and
    // close it to end a blocked connect.
    setSocket(socket);
    // Bytes held from an earlier connection must not be read as the start of the new one.
    m_receivedStart = m_receivedEnd = 0;
    if (socket->create(platform::kAddressFamilyInet, type, protocol) != 0)
        return false;
    if (socket->connect(host, port) != 0)
        return false;
    // An abort from another thread while this one connected.
    if (isAborted()) {
        socket->close();
        return false;
    }
    fillLocalAddress();
    fillPeerAddress();
    m_connected = true;
    return true;
}

// Bytes already held in m_received stay there and can still be read after the close.
bool NStream::close()
{
    if (IPtr<NSocket> socket = currentSocket())
        socket->close();
    m_connected = false;
    return true;
}

int32 NStream::readLine(String& line)
{
    LineEnd end;
    return readLine(line, end);
}

int32 NStream::readLine(String& line, LineEnd& end)
{
    line.assign("");
    end = LineEnd::kConnectionEnd;
    // Counts from m_receivedStart, so it stays correct when receiveMore moves the held bytes to
    // the front, and bytes already searched are not searched again. The pointer and count must be
    // fetched anew each round.
    int32 scanned = 0;
    while (!isAborted()) {
        const uint8* held = m_received.data() + m_receivedStart;
        int32 count = m_receivedEnd - m_receivedStart;
        for (; scanned < count; ++scanned) {
            if (held[scanned] == '\n' || held[scanned] == 0) {
                end = held[scanned] == 0 ? LineEnd::kZero : LineEnd::kLineFeed;
                return takeLine(line, scanned + 1, true);
            }
        }
        // Tested after the scan, so a line of exactly 8192 bytes with its end as the last byte is
        // still accepted. It also ensures that receiveMore has room for at least one byte.
        if (count >= kMaxLineLength) {
            m_receivedStart = m_receivedEnd = 0;
            return kLineTooLong;
        }
        // When the connection ends inside a line, the held bytes are answered as a last line with
        // kConnectionEnd; the call after that finds nothing held and answers -1.
        if (!receiveMore())
            return count == 0 || isAborted() ? -1 : takeLine(line, count, false);
    }
    return -1;
}

// The answer and m_bytesRead count the line end, the text does not: "abc\r\n" gives the text "abc"
// and the count 5. ended is false for a last line cut off by the connection's end, which is kept
// whole.
int32 NStream::takeLine(String& line, int32 count, bool ended)
{
    const char8* text = reinterpret_cast<const char8*>(m_received.data() + m_receivedStart);
    int32 length = count;
    // The line end goes, unless it is all the line holds.
    if (ended && count > 1) {
        --length;
        if (text[length] == '\n' && text[length - 1] == '\r')
            --length;
    }
    line.assign(text, length);
    m_receivedStart += count;
    m_bytesRead += count;
    writeToMonitor(text, count);
    return count;
}

bool NStream::receiveMore()
{
    IPtr<NSocket> socket = currentSocket();
    if (!socket)
        return false;
    if (m_received.empty())
        m_received.resize(kMaxLineLength);
    // The bytes held move to the front, leaving room for the rest of a line.
    int32 count = m_receivedEnd - m_receivedStart;
    std::memmove(m_received.data(), m_received.data() + m_receivedStart, static_cast<size_t>(count));
    m_receivedStart = 0;
    m_receivedEnd = count;
    // count must be below kMaxLineLength, or a receive of 0 bytes would look like the end of the
    // connection. readLine gives up on a full buffer first, and readRaw calls only with an empty
    // one.
    int32 received = socket->receive(m_received.data() + count, kMaxLineLength - count);
    if (received <= 0)
        return false;
    m_receivedEnd += received;
    return true;
}

int32 NStream::takeReceived(uint8* buffer, int64 size)
{
    int32 count = static_cast<int32>(std::min<int64>(size, m_receivedEnd - m_receivedStart));
    if (count <= 0)
        return 0;
    std::memcpy(buffer, m_received.data() + m_receivedStart, static_cast<size_t>(count));
    m_receivedStart += count;
    return count;
}

void NStream::abort()
{
    // The flag is set before the socket is fetched. If openSocket installs a new socket too late
    // to be closed here, its check after connecting sees the flag and closes it. Repeated calls do
    // nothing.
    if (m_aborted.exchange(true))
        return;
    if (IPtr<NSocket> socket = currentSocket())
        socket->close();
}

void NStream::setMonitor(FStream* monitor)
{
    m_monitor = monitor;
}

void NStream::clearMonitor()
{
    m_monitor = nullptr;
}

int32 NStream::getState() const
{
    // Tested first because abort leaves m_connected as it was.
    if (isAborted())
        return kStateAborted;
    return m_connected ? kStateConnected : kStateNotConnected;
}

void NStream::setSocket(NSocket* socket)
{
    // Declared before the guard, so it is destroyed after the lock is released. If this was the
    // last reference, the old socket is closed outside the lock.
    IPtr<NSocket> previous;
    FLockGuard guard(&m_socketLock);
    previous = m_socket;
    m_socket = socket;
}

// Returns a counted reference, so the socket object outlives a replacement by another thread while
// the caller uses it.
IPtr<NSocket> NStream::currentSocket() const
{
    FLockGuard guard(&m_socketLock);
    return m_socket;
}

void NStream::fillLocalAddress()
{
    if (!hostNameLookUpAllowed())
        return;
    uint32 address = 0;
    // The port is stored by the first call, so it is kept even when the reverse look-up fails. The
    // name found serves only as a test and is not stored.
    if (m_socket->getLocalAddress(address, &m_localPort) != 0 || !platform::hostNameOfAddress(address)) {
        m_localAddressText.assign("");
        return;
    }
    NSocket::addressText(address, m_localAddressText);
}

void NStream::fillPeerAddress()
{
    uint32 address = 0;
    uint16 port = 0;
    if (m_socket->getPeerAddress(address, &port) != 0) {
        m_peerAddressText.assign(" ");
        return;
    }
    setPeer(address, port);
}

void NStream::setPeer(uint32 address, uint16 port)
{
    NSocket::addressText(address, m_peerAddressText);
    m_peerPort = port;
}

// The monitor's result is ignored, so a failing monitor does not disturb the transfer.
void NStream::writeToMonitor(const void* data, int64 size)
{
    if (m_monitor && size > 0)
        m_monitor->writeRaw(data, size);
}

tresult NStream::NetStreamFace::queryInterface(const FUID& iid, void** obj)
{
    return m_stream.queryInterface(iid, obj);
}

tresult NStream::NetStreamFace::open(const char8* host, uint16 port, int32 protocol)
{
    return m_stream.open(host, port, protocol) ? kResultOk : kResultFalse;
}

tresult NStream::NetStreamFace::close()
{
    return m_stream.close() ? kResultOk : kResultFalse;
}

const char16* NStream::NetStreamFace::getPeerAddressText()
{
    return m_stream.m_peerAddressText.wideText();
}

const char16* NStream::NetStreamFace::getLocalAddressText()
{
    return m_stream.m_localAddressText.wideText();
}

tresult NStream::NetStreamFace::getPeerPort(uint16* port)
{
    if (!port)
        return kInvalidArgument;
    *port = m_stream.m_peerPort;
    return kResultOk;
}

tresult NStream::NetStreamFace::getLocalPort(uint16* port)
{
    if (!port)
        return kInvalidArgument;
    *port = m_stream.m_localPort;
    return kResultOk;
}

int32 NStream::NetStreamFace::getState()
{
    return m_stream.getState();
}

bool NStream::NetStreamFace::waitForData(int32 timeout)
{
    // Held bytes have already left the socket, so waiting on it could block although data is
    // ready.
    if (m_stream.m_receivedEnd > m_stream.m_receivedStart)
        return true;
    IPtr<NSocket> socket = m_stream.currentSocket();
    return socket && socket->wait(NSocket::kWaitReadable, timeout);
}

tresult NStream::NetStreamFace::getBytesAvailable(uint32* count)
{
    if (!count)
        return kInvalidArgument;
    IPtr<NSocket> socket = m_stream.currentSocket();
    if (!socket)
        return kResultFalse;
    // With 10 bytes held and 30 in the socket the count is 40. If the socket query fails, the 10
    // held bytes are still reported as a success.
    int32 result = socket->bytesAvailable(*count);
    auto held = static_cast<uint32>(m_stream.m_receivedEnd - m_stream.m_receivedStart);
    if (held == 0)
        return result;
    // The bytes readLine received ahead are ready as well.
    *count = (result == 0 ? *count : 0) + held;
    return kResultOk;
}

} // namespace Quillmark
