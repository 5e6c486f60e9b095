/*
 * Runs queued jobs in order on one thread, with one event for new work and another for the end of
 * a suspension. While a job runs, m_running names it for cancelling, and m_current holds its entry
 * as the duty to destroy it; the two are separate because an aborted job can go back into the
 * queue while it still runs. Both are changed under the queue lock.
 */
#include "base/runtime/workers/FWorkerThread.h"

#include "base/core/thread/FLockGuard.h"
#include "base/runtime/workers/IWorkerJob.h"
#include "platform/system/DebugOutput.h"

namespace Quillmark {

FWorkerThread::FWorkerThread(const char8* name, int32 priority)
    : FThread(name ? name : "Worker Thread")
{
    setPriority(priority);
}

bool FWorkerThread::post(IWorkerJob* job, void* argument)
{
    return enqueue(job, argument, false);
}

bool FWorkerThread::postFirst(IWorkerJob* job, void* argument)
{
    return enqueue(job, argument, true);
}

bool FWorkerThread::enqueue(IWorkerJob* job, void* argument, bool atHead)
{
    Entry entry(new WorkerJobEntry { job, argument });
    {
        FLockGuard guard(&m_queue.getLock());
        if (atHead)
            m_queue.prepend(std::move(entry));
        else
            m_queue.append(std::move(entry));
        // Under the lock, so that two first posts cannot both start the thread.
        if (m_notStarted) {
            m_notStarted = false;
            start();
        }
    }
    m_work.signal();
    return true;
}

void FWorkerThread::suspend()
{
    if (m_suspended)
        return;
    // Clears the signal of an earlier resume before the flag is set. In the other order, a resume
    // coming in between would have its signal wiped out and the thread would sleep on.
    m_resume.reset();
    m_suspended = true;
}

void FWorkerThread::resume()
{
    if (!m_suspended)
        return;
    m_suspended = false;
    m_resume.signal();
}

void FWorkerThread::abortCurrent(bool discard)
{
    FLockGuard guard(&m_queue.getLock());
    if (!m_running)
        return;
    m_running->cancel();
    // Moving the entry out leaves m_current empty, which tells run not to destroy the job when it
    // returns. m_running stays set, so the job can still be cancelled.
    if (!discard && m_current)
        m_queue.prepend(std::move(m_current));
}

void FWorkerThread::waitWhileSuspended()
{
    while (m_suspended && !m_stopRequested)
        m_resume.wait();
}

uint32 FWorkerThread::run()
{
    while (!m_stopRequested) {
        waitWhileSuspended();
        WorkerJobEntry next {};
        {
            FLockGuard guard(&m_queue.getLock());
            m_current = m_queue.takeFirst();
            if (m_current)
                next = *m_current;
            m_running = next.job;
        }
        if (!next.job) {
            if (!m_stopRequested)
                m_work.wait();
            continue;
        }
        next.job->run(next.argument);
        {
            FLockGuard guard(&m_queue.getLock());
            m_running = nullptr;
            // An empty m_current means that the job waits in the queue again and must stay alive.
            // Destroying under the lock keeps the other threads from cancelling a job that is
            // already gone.
            if (m_current) {
                m_current->job->destroy();
                m_current.reset();
            }
        }
        waitWhileSuspended();
    }
    releaseThreadObject();
    return 0;
}

void FWorkerThread::terminate()
{
    m_stopRequested = true;
    m_suspended = false;
    {
        FLockGuard guard(&m_queue.getLock());
        if (m_running)
            m_running->cancel();
        // Ends at the null entry that an empty queue gives.
        while (Entry entry = m_queue.takeFirst()) {
            // The running job, put back by abortCurrent: the thread destroys it when it
            // returns.
            if (entry->job == m_running && !m_current) {
                m_current = std::move(entry);
                continue;
            }
            entry->job->cancel();
            entry->job->destroy();
        }
    }
    // The thread may be sleeping on either event, so both are signalled.
    m_work.signal();
    m_resume.signal();
    if (!waitDone(kTerminateWaitMs)) {
        String report;
        report.printf("FWorkerThread \"%s\": the running job did not stop when terminated; "
                      "the thread ends when it returns\n",
            getName().narrowText());
        platform::debugOutput(report.narrowText());
    }
    releaseThreadObject();
}

// The first side to arrive finds false in the flag and leaves; the second finds true and deletes
// the object, which must not be used after this call.
void FWorkerThread::releaseThreadObject()
{
    // A thread that never ran has no body to wait for.
    if (!getHandle() || m_oneSideDone.exchange(true))
        delete this;
}

} // namespace Quillmark
