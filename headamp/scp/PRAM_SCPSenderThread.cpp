/*
 * Callers append to one string under the lock, while run swaps that string out and sends it after
 * the lock is released, so a slow send never holds up queue. A stop request takes effect between
 * sends, and text still queued at that moment is not sent.
 */
#include "headamp/scp/PRAM_SCPSenderThread.h"

#include "base/core/thread/FLockGuard.h"
#include "platform/network/Socket.h"

using namespace Quillmark;

namespace PRAM {

PRAM_SCPSenderThread::PRAM_SCPSenderThread(const char8* name, platform::Socket& socket)
    : FThread(name)
    , m_socket(socket)
{
}

uint32 PRAM_SCPSenderThread::run()
{
    while (!m_stopRequested.load()) {
        std::string buffer;
        {
            FLockGuard guard(&m_lock);
            buffer.swap(m_sendQueue);
        }
        if (buffer.empty()) {
            m_wake.waitTimeout(kIdleMilliseconds);
            continue;
        }
        const int size = static_cast<int>(buffer.size());
        if (m_socket.send(buffer.data(), size) != size) {
            m_failed.store(true);
            // Closing the shared socket makes the connection's receive loop leave, which then
            // waits for this thread and reads m_failed.
            m_socket.close();
            return 0;
        }
    }
    return 0;
}

void PRAM_SCPSenderThread::stop()
{
    m_stopRequested.store(true);
    m_wake.signal();
}

void PRAM_SCPSenderThread::queue(const std::string& bytes)
{
    {
        FLockGuard guard(&m_lock);
        m_sendQueue += bytes;
    }
    m_wake.signal();
}

} // namespace PRAM
