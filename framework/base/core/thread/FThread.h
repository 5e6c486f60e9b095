#pragma once

#include "base/core/string/String.h"
#include "base/core/object/Types.h"
#include "platform/process/Thread.h"

#include <atomic>
#include <memory>

namespace Quillmark {

class IThreadObserver;

// A worker thread: a subclass gives it a name and a run operation. It is made, started
// once, runs run to its end and is destroyed by its owner, who first stops it with stop
// and a bounded waitDone. The destructor neither stops nor waits for the thread.
class FThread {
public:
    static constexpr int32 kLowestPriority = 0;
    static constexpr int32 kNormalPriority = 2;
    static constexpr int32 kHighestPriority = 5;
    // How long terminate waits for the thread after asking it to stop.
    static constexpr int32 kTerminateWaitMs = 1000;

    explicit FThread(const char8* name);
    virtual ~FThread();

    // A record of the calling thread under name: started, with the thread's handle and
    // id, at kNormalPriority (not applied). It runs nothing; start does nothing and
    // waitDone answers false.
    static std::unique_ptr<FThread> describeCallingThread(const char8* name);

    FThread(const FThread&) = delete;
    FThread& operator=(const FThread&) = delete;

    // Level 0 (idle) to 5 (time critical), relative to the process's priority class. The
    // level is stored even when refused; before start it is applied at start. False for a
    // level out of range or when the system refuses it.
    virtual bool setPriority(int32 level);
    // Asks the thread to end; a subclass whose run loops overrides it.
    virtual void stop();
    // The thread's work; the result is its exit code.
    virtual uint32 run();

    // Starts the thread with the stored priority. When the system cannot make a thread,
    // there is no handle and waitDone answers true at once.
    void start();

    // Binds the running thread to processor index (taken modulo 64), or to all processors
    // of the process with -1. False without a thread, for other negative indexes, for a
    // processor outside the process's, or when the system refuses. The index is stored
    // anyway, but start does not apply it.
    bool setCPU(int32 index);

    // True when the thread ended within the time (negative: without limit), and at once
    // when it was never started.
    bool waitDone(int32 milliseconds);

    // Ends the thread object's hold on its thread. A thread cannot be killed safely, so it
    // is asked to stop and given kTerminateWaitMs to end; one that does not is reported
    // and left running on its own. Either way the handle is gone afterwards.
    void terminate();

    bool isCurrentThread() const;
    platform::Thread* getHandle() const { return m_handle.get(); }
    platform::ThreadId getThreadId() const { return m_threadId; }
    const String& getName() const { return m_name; }
    int32 getPriority() const { return m_priority; }
    int32 getCPU() const { return m_cpu; }
    bool isStarted() const { return m_started; }

    // Registers the calling thread with the system's multimedia scheduler. Linux has none,
    // so nothing is registered; the stored processor binding is applied again and its
    // result answered.
    bool setMMCSS(bool enable, bool critical);
    static bool isMMCSSAvailable();

    static void setObserver(IThreadObserver* observer);

    // Process priority class high when true, normal when false.
    static bool setProcessPriorityHigh(bool high);
    // Above normal when true, below normal when false.
    static bool setProcessPriorityAboveNormal(bool aboveNormal);
    // Linux has no priority boost to switch: false.
    static bool setPriorityBoost(bool enable);

private:
    void threadEntry();

    int32 m_priority { kNormalPriority };
    int32 m_cpu { -1 };
    bool m_started { false };
    bool m_terminating { false };
    std::unique_ptr<platform::Thread> m_handle;
    std::atomic<platform::ThreadId> m_threadId { 0 };
    String m_name;
};

} // namespace Quillmark
