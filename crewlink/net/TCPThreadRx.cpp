/*
 * Waits for a connection's socket to become readable, reads one length-prefixed frame and passes
 * it to the receiver on this same thread. readFrame reports its outcome as a number, and run
 * decides from it whether to go on, pause or end. The stop flag and the receiver pointer are
 * atomics, so other threads can change them while the loop runs.
 */
#include "crewlink/net/TCPThreadRx.h"

#include "crewlink/net/FrameHandler.h"
#include "crewlink/net/NetPeriods.h"
#include "crewlink/net/SocketOps.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace crewlink {

namespace {

bool isAcceptedMagic(const char* magic)
{
    for (const char* accepted : { "VKWP", "VRSM", "VRCP", "VMDP" }) {
        if (std::memcmp(magic, accepted, 4) == 0)
            return true;
    }
    return false;
}

} // namespace

TCPThreadRx::TCPThreadRx(FrameHandler* receiver, int socket)
    : m_receiver(receiver)
    , m_socket(socket)
{
}

void TCPThreadRx::clearReceiver()
{
    m_receiver.store(nullptr);
}

void TCPThreadRx::requestStop()
{
    m_stop.store(true);
}

void TCPThreadRx::run()
{
    // The flag is read once a round, so a stop request takes effect after the current wait or
    // frame, not in the middle of it.
    while (!m_stop.load()) {
        SocketOps::Wait wait = SocketOps::waitReadable(m_socket, NetPeriods::ms(NetPeriod::ReceiveWait));
        if (wait == SocketOps::Wait::Failed)
            return;
        if (wait == SocketOps::Wait::Timeout)
            continue;
        int result = readFrame();
        // Once the peer has closed, nothing more can arrive: the thread ends instead of
        // finding the socket readable again at once.
        if (result == kPeerClosed)
            return;
        if (result == kDropConnection) {
            SocketOps::shutdownBoth(m_socket);
            return;
        }
        if (result == kRefused)
            QThread::msleep(NetPeriods::ms(NetPeriod::ReceivePause));
    }
}

int TCPThreadRx::readFrame()
{
    char prefix[8];
    int received = recvAll(prefix, 4);
    if (received != 4)
        return received < 0 ? kRefused : kPeerClosed;
    if (!isAcceptedMagic(prefix))
        return 4;
    received = recvAll(prefix + 4, 4);
    if (received != 4)
        return received < 0 ? kRefused : kPeerClosed;
    // The length counts the 8 prefix bytes too: 28 leaves a body of 20, and 8 leaves an empty one.
    // It is bounded before the buffer is allocated.
    quint32 length = qFromBigEndian<quint32>(prefix + 4);
    if (length > kMaxFrameLength)
        return kDropConnection;
    if (length < 8)
        return kRefused;
    std::unique_ptr<unsigned char[]> frame(new unsigned char[length]);
    std::memcpy(frame.get(), prefix, 8);
    int body = static_cast<int>(length) - 8;
    received = recvAll(reinterpret_cast<char*>(frame.get()) + 8, body);
    if (received != body)
        return received < 0 ? kRefused : kPeerClosed;
    // One load serves both the check and the call, so the pointer cannot turn null between them.
    if (FrameHandler* receiver = m_receiver.load())
        receiver->onFrame(this, frame.get(), static_cast<int>(length));
    return static_cast<int>(length);
}

int TCPThreadRx::recvAll(char* buffer, int count)
{
    int total = 0;
    while (total < count) {
        int received = SocketOps::receive(m_socket, buffer + total, count - total);
        if (received < 0)
            return -1;
        // A close part-way gives a short count, which readFrame reports as kPeerClosed.
        if (received == 0)
            return total;
        total += received;
    }
    return total;
}

} // namespace crewlink
