/*
 * Applies a filter to one range of a container, either as a thread's body or directly on the
 * caller's thread through the static visit. Visitors of other ranges share only the container, the
 * filter and the stop flag.
 */
#include "base/objects/containers/ConcurrencyIteratorThread.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

ConcurrencyIteratorThread::ConcurrencyIteratorThread(const CmContainer& container,
    CmObjectFilter& filter, std::atomic<bool>& stop, int32 first, int32 count)
    : FThread("ConcurrencyIteratorThread")
    , m_container(container)
    , m_filter(filter)
    , m_stop(stop)
    , m_first(first)
    , m_count(count)
{
}

uint32 ConcurrencyIteratorThread::run()
{
    visit(m_container, m_filter, m_stop, m_first, m_count);
    return 0;
}

bool ConcurrencyIteratorThread::visit(const CmContainer& container, CmObjectFilter& filter,
    std::atomic<bool>& stop, int32 first, int32 count)
{
    auto it = container.newIterator();
    it->forward(first);
    // The flag is polled before each item, so another visitor's refusal ends this walk early yet
    // still answers true.
    for (; count > 0 && !it->done() && !stop.load(); --count) {
        if (!filter.matches(it->next())) {
            stop.store(true);
            return false;
        }
    }
    return true;
}

} // namespace Quillmark
