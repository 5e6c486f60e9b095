/*
 * Turns one connection's byte stream into whole frames. The loop waits for readable data, reads an
 * 8-byte header of magic and total length, then the body, and gives both to the handler in one
 * buffer; the result of each read also decides whether the handler is told that the stream ended.
 * The send thread shares the socket, and the tick thread shares the handler. Both run from
 * construction on, while this thread's own start is left to its owner.
 */
#include "extension/net/TCPThread2.h"

#include "extension/net/CommunicationThread.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/net/TCPThread_client.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include <algorithm>
#include <vector>

using namespace Quillmark;

namespace {

// The longest time, before the transport clock divides it, that a stop goes unnoticed on an idle
// socket.
constexpr int32 kReceiveWaitMs = 1000;
constexpr int32 kFailedReadPauseMs = 100;

} // namespace

TCPThread2::TCPThread2(std::shared_ptr<platform::Socket> socket, CommunicationThread* handler, TxQueue& queue)
    : FThread("TCPThread2")
    , m_socket(std::move(socket))
    , m_handler(handler)
    , m_sendThread(std::make_unique<TCPThread_client>(queue, m_socket))
    , m_tickThread(std::make_unique<TCPThread_Timer>(handler))
{
    m_sendThread->start();
    m_tickThread->start();
    m_tickThread->resume();
}

TCPThread2::~TCPThread2()
{
    // Ticks end first, so that no onTimer call comes from this connection's tick thread during the
    // rest of the teardown.
    m_tickThread->stopAndWait();
    m_tickThread.reset();
    // The socket is still open here, so that queued bytes can go out; closing it first would lose
    // them.
    stopSendThread();
    stop();
    // The stop flag is looked at only between reads. A receive waiting in the middle of a frame
    // does not see it, so the socket is closed too.
    m_socket->close();
    waitDone(kStopWaitMs);
    waitDone(-1);
}

uint32 TCPThread2::run()
{
    while (!m_stop.load()) {
        // The loop outlives its socket: once that is closed, it only looks at the stop flag again
        // after each pause.
        if (m_socket->isClosed()) {
            TransportClock::sleep(kFailedReadPauseMs);
            continue;
        }
        if (!m_socket->waitFor(platform::Socket::Condition::Readable, TransportClock::period(kReceiveWaitMs)))
            continue;
        int32 result = readFramedMessage();
        tellStreamEnd(result);
        // The loop does not end by itself: the connection's session ends a closed link.
        if (result == kPeerClosed || result == kFailed)
            TransportClock::sleep(kFailedReadPauseMs);
    }
    return 0;
}

// Runs after every read, also one that delivered a frame, since the handler may have closed the
// socket meanwhile. A delivered frame is at least 8 long, so its length cannot be mistaken for
// kUnknownMagic (4) or kPeerClosed (0).
void TCPThread2::tellStreamEnd(int32 result)
{
    if (!m_handler || m_streamEndTold)
        return;
    using StreamEnd = CommunicationThread::StreamEnd;
    StreamEnd end;
    if (result == kPeerClosed)
        end = StreamEnd::kPeerClosed;
    else if (result == kUnknownMagic)
        end = StreamEnd::kNoFrame;
    else if (m_socket->isClosed())
        end = StreamEnd::kClosedHere;
    // A peer that ends with data unread resets the connection, which fails the receive
    // without closing the socket; a frame that the connection refused ends nothing.
    else if (result == kFailed && m_receiveFailed)
        end = StreamEnd::kPeerClosed;
    else
        return;
    m_streamEndTold = true;
    m_handler->onStreamEnded(this, end);
}

void TCPThread2::stop()
{
    m_stop.store(true);
}

// A stream may deliver fewer bytes than asked for, hence the loop. For n = 4, receives of 3 and 1
// return 4; a receive of 3 followed by the peer's end returns 3, which readFramedMessage reports
// as kPeerClosed.
int32 TCPThread2::readExact(uint8* buffer, int32 n)
{
    int32 received = 0;
    while (received < n) {
        int got = m_socket->receive(buffer + received, n - received);
        if (got < 0) {
            m_receiveFailed = true;
            return kFailed;
        }
        if (got == 0)
            break;
        received += got;
    }
    return received;
}

int32 TCPThread2::readFramedMessage()
{
    if (!m_handler)
        return kFailed;
    uint8 header[UnitFrames::kEnvelopeLength];
    int32 got = readExact(header, 4);
    if (got != 4)
        return got < 0 ? kFailed : kPeerClosed;
    if (!UnitFrames::hasMagic(header, "VKWP") && !UnitFrames::hasMagic(header, "VRSM")
        && !UnitFrames::hasMagic(header, "VRCP"))
        return kUnknownMagic;
    got = readExact(header + 4, 4);
    if (got != 4)
        return got < 0 ? kFailed : kPeerClosed;
    // The total counts the header: 20 means 12 more bytes. Compared unsigned, a value with its top
    // bit set is too long, not negative.
    uint32 total = UnitFrames::get32(header + 4);
    if (total < static_cast<uint32>(UnitFrames::kEnvelopeLength) || total > static_cast<uint32>(kMaxFrameLength)) {
        m_socket->close();
        return kFailed;
    }
    std::vector<uint8> frame(header, header + sizeof(header));
    while (frame.size() < total) {
        const size_t at = frame.size();
        // A total of 150000 grows the buffer from 8 to 65544, 131080 and 150000 bytes.
        const int32 step = static_cast<int32>(std::min<size_t>(total - at, kReadStepLength));
        frame.resize(at + size_t(step));
        got = readExact(frame.data() + at, step);
        if (got != step)
            return got < 0 ? kFailed : kPeerClosed;
    }
    // The buffer dies with this call, so the handler must copy what it wants to keep.
    if (!m_handler->onFrame(this, frame.data(), static_cast<int32>(total)))
        return kFailed;
    return static_cast<int32>(total);
}

void TCPThread2::stopSendThread()
{
    // The send thread's destructor does the closing and waiting. A second call finds a null
    // pointer and does nothing.
    m_sendThread.reset();
}
