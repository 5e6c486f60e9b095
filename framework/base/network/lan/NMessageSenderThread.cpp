/*
 * Sends encoded messages from a bounded queue on a thread of their own, so that callers of enqueue
 * don't wait for the network. enqueue and stop run on other threads and share m_jobs and
 * m_connection with run and deliver under m_lock, while m_queued wakes the idle loop.
 */
#include "base/network/lan/NMessageSenderThread.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/network/lan/NMessenger.h"
#include "base/objects/sockets/NStream.h"

namespace Quillmark {

NMessageSenderThread::NMessageSenderThread(NMessenger& messenger)
    : FThread("Important Message")
    , m_messenger(messenger)
{
}

bool NMessageSenderThread::enqueue(const String& host, uint16 port, std::string bytes)
{
    {
        FLockGuard guard(&m_lock);
        if (m_stopping.load() || m_jobs.size() >= size_t(NMessenger::kMaxQueuedMessages))
            return false;
        m_jobs.push_back(Job { host, port, std::move(bytes) });
    }
    m_queued.signal();
    return true;
}

uint32 NMessageSenderThread::run()
{
    while (!m_stopping.load()) {
        Job job;
        {
            FLockGuard guard(&m_lock);
            if (!m_jobs.empty()) {
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
        }
        // Empty bytes stand for "no job taken"; NMessenger::queue keeps empty messages out. The
        // wait is outside m_lock, which enqueue and stop need.
        if (job.bytes.empty()) {
            m_queued.wait();
            continue;
        }
        deliver(job);
    }
    return 0;
}

void NMessageSenderThread::deliver(const Job& job)
{
    OPtr<NStream> connection = adoptRef(new NStream);
    {
        FLockGuard guard(&m_lock);
        if (m_stopping.load())
            return;
        m_connection = connection;
    }
    // A partial write counts as a failure, as the receiver needs the whole message.
    bool sent = connection->open(job.host.narrowText(), job.port, platform::kProtocolTcp)
        && connection->writeRaw(job.bytes.data(), int64(job.bytes.size())) == int64(job.bytes.size());
    connection->close();
    {
        FLockGuard guard(&m_lock);
        m_connection = nullptr;
    }
    // A failure during stop may come from its own abort and says nothing about the peer, which
    // therefore stays known.
    if (!sent && !m_stopping.load())
        m_messenger.removePeer(job.host, job.port);
}

void NMessageSenderThread::stop()
{
    {
        FLockGuard guard(&m_lock);
        m_stopping.store(true);
        m_jobs.clear();
        if (m_connection)
            m_connection->abort();
    }
    // Wakes a run that waits on an empty queue, so that it sees m_stopping.
    m_queued.signal();
}

} // namespace Quillmark
