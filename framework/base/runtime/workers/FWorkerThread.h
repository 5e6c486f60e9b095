#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"
#include "base/core/templates/TLockedList.h"
#include "base/runtime/workers/IWorkerThread.h"
#include "base/runtime/workers/WorkerJobEntry.h"

#include <atomic>
#include <memory>

namespace Quillmark {

// A thread that runs queued jobs first in first out; postFirst puts a job at the head of
// the queue. It starts with the first job and sleeps while the queue is empty.
//
// Only terminate ends it: it cancels the running job, cancels and destroys the queued
// ones, waits up to kTerminateWaitMs for the thread and destroys the thread object. A job
// that runs on after that cannot be killed: the thread then destroys the job and itself
// once the job returns.
class FWorkerThread : public FThread, public IWorkerThread {
public:
    // A null name gives "Worker Thread"; priority is applied when the thread starts.
    explicit FWorkerThread(const char8* name = nullptr, int32 priority = kNormalPriority);

    bool post(IWorkerJob* job, void* argument) override;
    bool postFirst(IWorkerJob* job, void* argument);
    // The running job runs to its end; no further job starts until resume.
    void suspend() override;
    void resume() override;
    void terminate() override;

    // Cancels the running job, if any. Without discard its entry goes back to the head of
    // the queue, so that it runs once more and is destroyed only then; with discard it is
    // destroyed when its run returns, as after any job.
    void abortCurrent(bool discard);

protected:
    // Through terminate only.
    ~FWorkerThread() override = default;

    uint32 run() override;

private:
    using Entry = std::unique_ptr<WorkerJobEntry>;

    bool enqueue(IWorkerJob* job, void* argument, bool atHead);
    void waitWhileSuspended();
    // The thread object goes with whichever of terminate and the thread body ends last.
    void releaseThreadObject();

    FEvent m_work { "work" };
    FEvent m_resume { "resume" };
    TLockedList<Entry> m_queue;
    // Guarded by the queue lock: the running job and the entry that the thread destroys
    // after it (none once abortCurrent put it back).
    Entry m_current;
    IWorkerJob* m_running = nullptr;
    bool m_notStarted = true;
    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_suspended { false };
    std::atomic<bool> m_oneSideDone { false };
};

} // namespace Quillmark
