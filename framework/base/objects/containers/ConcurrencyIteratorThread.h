#pragma once

#include "base/core/thread/FThread.h"

#include <atomic>

namespace Quillmark {

class CmContainer;
class CmObjectFilter;

// One worker of a parallel visit: walks count items of a container from index first with
// its own iterator, calling the filter on each, until the filter refuses one or another
// visitor has set the shared stop flag. A refusal sets the flag.
class ConcurrencyIteratorThread : public FThread {
public:
    ConcurrencyIteratorThread(const CmContainer& container, CmObjectFilter& filter,
        std::atomic<bool>& stop, int32 first, int32 count);

    uint32 run() override;

    // Visits count items from first on the calling thread; false when the filter refused
    // one.
    static bool visit(const CmContainer& container, CmObjectFilter& filter,
        std::atomic<bool>& stop, int32 first, int32 count);

private:
    const CmContainer& m_container;
    CmObjectFilter& m_filter;
    std::atomic<bool>& m_stop;
    int32 m_first;
    int32 m_count;
};

} // namespace Quillmark
