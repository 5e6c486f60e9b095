#pragma once

namespace Quillmark {

// A piece of work that a worker thread runs. The thread owns the job from posting on and
// calls destroy exactly once: after run returned, or when the job is discarded unrun.
class IWorkerJob {
public:
    // Does the work on the worker thread; argument is the pointer given when posting.
    virtual void run(void* argument) = 0;
    // The job frees itself.
    virtual void destroy() = 0;
    // Asks the job to stop or to drop its result. Called from another thread, also while
    // run executes, and on queued jobs before they are destroyed: run checks it as a flag.
    virtual void cancel() = 0;

protected:
    ~IWorkerJob() = default;
};

} // namespace Quillmark
