/*
 * Runs the accept loop of the LAN messenger's message port and turns the bytes of each accepted
 * connection into one framework message. run publishes the outcome of listening through the
 * messenger's port value, which NMessenger::start polls, and hands accepted connections to
 * handleConnection. m_lock guards m_listener and m_connection, the two objects that stop reaches
 * from another thread.
 */
#include "base/network/lan/NMessageReceiverThread.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/network/lan/NLanCodec.h"
#include "base/network/lan/NMessenger.h"
#include "base/objects/sockets/NStream.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/loop/SystemClock.h"

#include <vector>

namespace Quillmark {

NMessageReceiverThread::NMessageReceiverThread(NMessenger& messenger, uint16 port)
    : FThread("Network Message Receiver")
    , m_messenger(messenger)
    , m_port(port)
{
}

uint32 NMessageReceiverThread::run()
{
    IPtr<NSocket> listener;
    {
        FLockGuard guard(&m_lock);
        // stop may have run before this thread got here; without the test a listener would be
        // opened that nobody closes.
        if (m_stopping.load())
            return kListenFailed;
        m_listener = adoptRef(new NSocket);
        listener = m_listener;
    }
    if (listener->create(platform::kAddressFamilyInet, platform::kSocketStream, platform::kProtocolTcp) != 0
        || listener->setReuseAddress(true) != 0 || listener->bind(m_port) != 0
        || listener->listen(NMessenger::kListenBacklog) != 0) {
        // A port value other than 0 ends the polling in NMessenger::start at once, instead of
        // after its full 2000 ms.
        m_messenger.setPort(NMessenger::kListenFailed);
        FLockGuard guard(&m_lock);
        m_listener = nullptr;
        return kListenFailed;
    }
    m_messenger.setPort(m_port);
    while (!m_stopping.load()) {
        NSocket* accepted = listener->accept(false);
        if (!accepted)
            continue;
        OPtr<NStream> connection = adoptRef(new NStream(accepted));
        {
            FLockGuard guard(&m_lock);
            // stop sets the flag and aborts m_connection under this same lock, so either this test
            // sees the flag or stop sees the connection.
            if (m_stopping.load())
                break;
            m_connection = connection;
        }
        handleConnection(*connection);
        FLockGuard guard(&m_lock);
        m_connection = nullptr;
    }
    FLockGuard guard(&m_lock);
    m_listener = nullptr;
    return kListened;
}

void NMessageReceiverThread::stop()
{
    FLockGuard guard(&m_lock);
    m_stopping.store(true);
    if (m_listener)
        m_listener->close();
    if (m_connection)
        m_connection->abort();
}

void NMessageReceiverThread::handleConnection(NStream& connection)
{
    NSocket* socket = connection.getSocket();
    if (!socket)
        return;
    const int64 arrivalTick = m_messenger.currentTick();
    // One deadline covers the whole connection, not each receive: after 1500 ms of slow data, the
    // next wait gets only the remaining 500 ms.
    const int64 deadline = platform::monotonicMicroseconds() / 1000 + NMessenger::kConnectionTimeoutMs;
    std::vector<uint8> data;
    String receiver;
    int32 nameBytes = 0;
    uint8 chunk[kReceiveChunk];
    for (;;) {
        int64 left = deadline - platform::monotonicMicroseconds() / 1000;
        if (left <= 0 || m_stopping.load() || !socket->wait(NSocket::kWaitReadable, int32(left)))
            return;
        int32 received = socket->receive(chunk, kReceiveChunk);
        if (received < 0)
            return;
        // The end of the stream marks the end of the message; the sender closes its connection
        // after writing.
        if (received == 0)
            break;
        data.insert(data.end(), chunk, chunk + received);
        if (data.size() > size_t(NLanCodec::kMaxNameBytes + NLanCodec::kMaxMessageBytes))
            return;
        if (nameBytes == 0) {
            // The result is negative for a name to refuse, 0 while more bytes are needed, and
            // otherwise the offset at which the message body starts.
            nameBytes = NLanCodec::decodeReceiverName(data.data(), int32(data.size()), receiver);
            if (nameBytes < 0 || (nameBytes > 0 && !m_messenger.acceptsFromNetwork(receiver)))
                return;
        }
    }
    if (nameBytes <= 0)
        return;
    OPtr<FMessage> message = NLanCodec::decodeMessage(data.data(), int32(data.size()), nameBytes);
    if (!message || m_stopping.load())
        return;
    // take passes the reference on to deliverReceived, which posts or releases the message.
    m_messenger.deliverReceived(
        receiver, message.take(), connection.getPeerAddressText(), connection.getPeerPort(), arrivalTick);
}

} // namespace Quillmark
