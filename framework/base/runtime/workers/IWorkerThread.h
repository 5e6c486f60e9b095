#pragma once

namespace Quillmark {

class IWorkerJob;

// A thread that runs posted jobs one after the other. All operations may be called from
// any thread.
class IWorkerThread {
public:
    // Queues the job with its argument and starts the thread on the first post.
    virtual bool post(IWorkerJob* job, void* argument) = 0;
    // Cancels and destroys the queued jobs, ends the thread and destroys the thread object.
    virtual void terminate() = 0;
    // No further job starts until resume.
    virtual void suspend() = 0;
    virtual void resume() = 0;

protected:
    ~IWorkerThread() = default;
};

} // namespace Quillmark
