#include "base/network/lan/NBroadcastReceiverThread.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/network/lan/NLanCodec.h"
#include "base/network/lan/NMessenger.h"
#include "base/objects/sockets/NBroadcastStream.h"
#include "platform/loop/SystemClock.h"

#include <string>

namespace Quillmark {

NBroadcastReceiverThread::NBroadcastReceiverThread(NMessenger& messenger, uint16 port)
    : FThread("Network Broadcast Receiver")
    , m_messenger(messenger)
    , m_port(port)
{
}

void NBroadcastReceiverThread::announce(bool hello)
{
    if (m_messenger.getPort() != NMessenger::kMessagePort)
        return;
    OPtr<NBroadcastStream> sender = adoptRef(new NBroadcastStream(NBroadcastStream::kSender));
    if (!sender->openBroadcast(m_port))
        return;
    const std::string text = m_messenger.makeAnnouncement(hello);
    sender->writeRaw(text.data(), int64(text.size()));
    sender->close();
}

uint32 NBroadcastReceiverThread::run()
{
    IPtr<NBroadcastStream> stream;
    {
        FLockGuard guard(&m_lock);
        if (m_stopping.load())
            return kOpenFailed;
        m_stream = adoptRef(new NBroadcastStream(NBroadcastStream::kReceiver));
        if (!m_stream->openBroadcast(m_port)) {
            m_stream = nullptr;
            return kOpenFailed;
        }
        stream = m_stream;
    }
    m_receiving.store(true);
    announce(true);
    // One byte more than a datagram may have tells a longer one.
    uint8 buffer[NLanCodec::kDatagramSize + 1];
    while (!m_stopping.load()) {
        int64 received = stream->readRaw(buffer, int64(sizeof(buffer)));
        if (received <= 0 && !m_stopping.load())
            platform::sleepMilliseconds(NMessenger::kPollStepMs);
        if (received <= 0 || received > NLanCodec::kDatagramSize || m_stopping.load())
            continue;
        m_messenger.handleDatagram(buffer, int32(received), stream->getPeerAddressText());
    }
    announce(false);
    FLockGuard guard(&m_lock);
    m_stream = nullptr;
    return kDone;
}

void NBroadcastReceiverThread::stop()
{
    FLockGuard guard(&m_lock);
    m_stopping.store(true);
    if (m_stream)
        m_stream->abort();
}

} // namespace Quillmark
