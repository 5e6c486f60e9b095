#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FThread.h"
#include "base/runtime/workers/FPreferJobQueue.h"
#include "base/runtime/workers/IWorkerThread.h"

#include <atomic>

namespace Quillmark {

// A worker thread whose jobs may be posted on behalf of an owner object: an owner has at
// most one job queued, and prefer moves an owner's queued job to the head of the queue.
// Suspending cancels the running job. It starts with the first job, at the lowest
// priority, and ends only through terminate, as FWorkerThread does.
class FPreferWorkerThread : public FThread, public IWorkerThread {
public:
    // A null name gives "Prefer Worker Thread".
    explicit FPreferWorkerThread(const char8* name = nullptr);

    bool post(IWorkerJob* job, void* argument) override;
    // False, nothing queued, when owner already has a queued job. The queue holds a
    // reference to the owner until the job is destroyed.
    bool postForOwner(IWorkerJob* job, FUnknown* owner, void* argument);
    // Makes the owner's queued job the next to run; true also when it is running. False
    // when the owner has no job.
    bool prefer(FUnknown* owner);
    // Cancels the running job and sets the suspended state.
    void suspend() override;
    void resume() override;
    // Resumes, cancels the running job and cancels and destroys every queued one.
    void cancelAll();
    void terminate() override;

protected:
    // Through terminate only.
    ~FPreferWorkerThread() override = default;

    uint32 run() override;

private:
    bool enqueue(IWorkerJob* job, FUnknown* owner, void* argument);
    // Under the queue lock.
    void cancelJobs();
    // The thread object goes with whichever of terminate and the thread body ends last.
    void releaseThreadObject();

    // Signalled for work and for resuming.
    FEvent m_event { "work" };
    FPreferJobQueue m_queue;
    // Guarded by the queue lock.
    FPreferJobQueue::Item m_current;
    bool m_notStarted = true;
    std::atomic<bool> m_stopRequested { false };
    std::atomic<bool> m_suspended { false };
    std::atomic<bool> m_oneSideDone { false };
};

} // namespace Quillmark
