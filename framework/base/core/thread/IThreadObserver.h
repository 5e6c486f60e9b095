#pragma once

namespace Quillmark {

class FThread;

// Told of every thread object made and destroyed in the module, on the thread that makes
// or destroys it.
class IThreadObserver {
public:
    virtual void threadCreated(FThread* thread) = 0;
    virtual void threadDestroyed(FThread* thread) = 0;

protected:
    ~IThreadObserver() = default;
};

} // namespace Quillmark
