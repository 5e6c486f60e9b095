/*
 * Runs posted jobs one after the other, sleeping on a single event while the queue is empty or the
 * thread is suspended. The run loop moves each item from the queue into m_current under the queue
 * lock, and the callers that cancel reach the running job there under the same lock. Termination
 * sets the stop flag, empties the queue, wakes the thread and waits for it.
 */
#include "base/runtime/workers/FPreferWorkerThread.h"

#include "base/core/thread/FLockGuard.h"
#include "base/runtime/workers/IWorkerJob.h"
#include "platform/system/DebugOutput.h"

namespace Quillmark {

FPreferWorkerThread::FPreferWorkerThread(const char8* name)
    : FThread(name ? name : "Prefer Worker Thread")
{
    setPriority(kLowestPriority);
}

bool FPreferWorkerThread::post(IWorkerJob* job, void* argument)
{
    return enqueue(job, nullptr, argument);
}

bool FPreferWorkerThread::postForOwner(IWorkerJob* job, FUnknown* owner, void* argument)
{
    return enqueue(job, owner, argument);
}

bool FPreferWorkerThread::enqueue(IWorkerJob* job, FUnknown* owner, void* argument)
{
    bool wake;
    {
        FLockGuard guard(&m_queue.getLock());
        // This covers queued jobs alone: the running one has left the queue, so its owner can
        // queue another meanwhile.
        if (owner && m_queue.contains(owner))
            return false;
        m_queue.append({ std::make_unique<WorkerJobEntry>(WorkerJobEntry { job, argument }), owner });
        // Tested and cleared under the lock, so that two first posts cannot both start the thread.
        if (m_notStarted) {
            m_notStarted = false;
            start();
        }
        // A running job is followed by the next without a wait.
        wake = !m_suspended && !m_current.entry;
    }
    // No signal is needed while suspended, as resume gives one.
    if (wake)
        m_event.signal();
    return true;
}

bool FPreferWorkerThread::prefer(FUnknown* owner)
{
    FLockGuard guard(&m_queue.getLock());
    // The running job is no longer in the queue, so it is compared here. The null test keeps a
    // running job without an owner from matching.
    if (owner && m_current.owner == owner)
        return true;
    return m_queue.moveToHead(owner);
}

void FPreferWorkerThread::suspend()
{
    FLockGuard guard(&m_queue.getLock());
    if (m_current.entry)
        m_current.entry->job->cancel();
    m_suspended = true;
}

void FPreferWorkerThread::resume()
{
    if (!m_suspended)
        return;
    m_suspended = false;
    m_event.signal();
}

void FPreferWorkerThread::cancelAll()
{
    m_suspended = false;
    {
        FLockGuard guard(&m_queue.getLock());
        cancelJobs();
    }
    m_event.signal();
}

void FPreferWorkerThread::cancelJobs()
{
    // The running job is cancelled but not destroyed; run does that once the job returns.
    if (m_current.entry)
        m_current.entry->job->cancel();
    while (FPreferJobQueue::Item item = m_queue.takeFirst()) {
        item.entry->job->cancel();
        item.entry->job->destroy();
    }
}

uint32 FPreferWorkerThread::run()
{
    while (!m_stopRequested) {
        while (m_suspended && !m_stopRequested)
            m_event.wait();
        WorkerJobEntry next {};
        {
            FLockGuard guard(&m_queue.getLock());
            m_current = m_queue.takeFirst();
            if (m_current.entry)
                next = *m_current.entry;
        }
        if (!next.job) {
            if (!m_stopRequested)
                m_event.wait();
            continue;
        }
        next.job->run(next.argument);
        FPreferJobQueue::Item done;
        {
            // Out of reach of cancel before it is destroyed.
            FLockGuard guard(&m_queue.getLock());
            // The item outlives the destroy call below, so the owner's reference is dropped after
            // the job is gone, and outside the lock.
            done = std::move(m_current);
            m_current = {};
        }
        next.job->destroy();
    }
    releaseThreadObject();
    return 0;
}

void FPreferWorkerThread::terminate()
{
    m_stopRequested = true;
    m_suspended = false;
    {
        FLockGuard guard(&m_queue.getLock());
        cancelJobs();
    }
    m_event.signal();
    if (!waitDone(kTerminateWaitMs)) {
        String report;
        report.printf("FPreferWorkerThread \"%s\": the running job did not stop when terminated; "
                      "the thread ends when it returns\n",
            getName().narrowText());
        platform::debugOutput(report.narrowText());
    }
    releaseThreadObject();
}

// Both sides call this as their last step: the first exchange gives false and leaves the object,
// the second gives true and deletes it. No member may be touched afterwards.
void FPreferWorkerThread::releaseThreadObject()
{
    // A thread that never ran has no body to wait for.
    if (!getHandle() || m_oneSideDone.exchange(true))
        delete this;
}

} // namespace Quillmark
