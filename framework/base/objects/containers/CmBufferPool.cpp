/*
 * Keeps spare buffers in one shared list and hands them out again under a lock. Recycling adds a
 * block to the list, and acquiring scans from index 0 for the first one that is large enough. The
 * list is normally kNotOwned, so taking a block out passes its reference to the taker. The
 * destructor and trim switch to kOwned first, so that removal releases the buffers instead.
 */
#include "base/objects/containers/CmBufferPool.h"

#include "base/core/thread/FLockGuard.h"
#include "base/objects/containers/CmBuffer.h"

namespace Quillmark {

CmBufferPool& CmBufferPool::instance()
{
    static CmBufferPool pool;
    return pool;
}

CmBufferPool::~CmBufferPool()
{
    m_buffers.setOwnership(CmContainer::kOwned);
    m_buffers.removeAll();
}

CmBuffer* CmBufferPool::takeFitting(uint32 minimumSize)
{
    for (int32 i = 0; i < m_buffers.count(); ++i) {
        auto* buffer = static_cast<CmBuffer*>(m_buffers.at(i));
        if (buffer->getSize() >= minimumSize) {
            m_buffers.removeAt(i);
            return buffer;
        }
    }
    return nullptr;
}

void CmBufferPool::add(CmBuffer* buffer)
{
    FLockGuard guard(&m_lock);
    if (!m_buffers.add(buffer))
        buffer->release();
}

void CmBufferPool::acquire(Buffer& target, uint32 minimumSize)
{
    if (minimumSize == 0)
        return;
    if (target.getSize() == 0) {
        CmBufferPool& pool = instance();
        FLockGuard guard(&pool.m_lock);
        if (CmBuffer* pooled = pool.takeFitting(minimumSize)) {
            // The memory moves into target, so the release drops only the emptied wrapper.
            target.take(*pooled);
            pooled->release();
            return;
        }
    }
    target.setSize(minimumSize);
}

void CmBufferPool::recycle(Buffer& source)
{
    if (source.getSize() == 0)
        return;
    auto* buffer = new CmBuffer;
    buffer->take(source);
    instance().add(buffer);
}

CmBuffer* CmBufferPool::acquireObject(uint32 minimumSize)
{
    if (minimumSize > 0) {
        CmBufferPool& pool = instance();
        FLockGuard guard(&pool.m_lock);
        if (CmBuffer* pooled = pool.takeFitting(minimumSize))
            return pooled;
    }
    return new CmBuffer(minimumSize);
}

void CmBufferPool::recycleObject(CmBuffer* buffer)
{
    if (!buffer)
        return;
    if (buffer->getSize() == 0) {
        buffer->release();
        return;
    }
    instance().add(buffer);
}

void CmBufferPool::trim(int32 maximumCount)
{
    if (maximumCount < 0)
        return;
    CmBufferPool& pool = instance();
    FLockGuard guard(&pool.m_lock);
    pool.m_buffers.setOwnership(CmContainer::kOwned);
    // With five buffers pooled and a maximum of two, indexes 4, 3 and 2 go in that order. The mode
    // must be kNotOwned again before the guard unlocks, or the next buffer taken out would be
    // released under its taker.
    while (pool.m_buffers.count() > maximumCount)
        pool.m_buffers.removeAt(pool.m_buffers.count() - 1);
    pool.m_buffers.setOwnership(CmContainer::kNotOwned);
}

} // namespace Quillmark
