#pragma once

#include "base/core/object/Types.h"
#include "platform/process/Thread.h"

namespace Quillmark {

// The threads of the process at one moment, and those that appeared since.
class FThreadSnapshot {
public:
    static constexpr int32 kMaxThreads = 256;
    static constexpr int32 kMaxNewThreads = 32;

    // Fills the ids of the process's threads (at most kMaxThreads); the count is -1 when
    // they cannot be listed.
    void take();
    // Lists the threads again and records every id that is neither in the last take()
    // nor recorded already (at most kMaxNewThreads).
    void recordNewThreads();
    // The recorded new thread at index, when it still runs; 0 otherwise. A thread id
    // is all that Linux needs to set a thread's priority or processors.
    platform::ThreadId openNewThread(int32 index) const;

    int32 getCount() const { return m_count; }
    platform::ThreadId getThread(int32 index) const;
    int32 getNewCount() const { return m_newCount; }

private:
    bool contains(platform::ThreadId thread) const;

    platform::ThreadId m_threads[kMaxThreads] {};
    int32 m_count { 0 };
    platform::ThreadId m_newThreads[kMaxNewThreads] {};
    int32 m_newCount { 0 };
};

} // namespace Quillmark
