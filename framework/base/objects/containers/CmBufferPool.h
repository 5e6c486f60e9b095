#pragma once

#include "base/core/thread/FLock.h"
#include "base/objects/containers/CmArray.h"

namespace Quillmark {

class Buffer;
class CmBuffer;

// The module's one pool of spare buffer memory: code that needs a large temporary buffer
// again and again takes a pooled block instead of allocating, and gives it back when done.
// Blocks are never split or joined: the first pooled block that is large enough is handed
// out whole, with the fill size it had when it was given back. Any thread may use the pool.
class CmBufferPool {
public:
    // Gives target memory of at least minimumSize bytes: a target without memory takes the
    // first pooled block that fits; a target with memory, or one that no block fits, is
    // reallocated to exactly minimumSize. Nothing for a minimum of 0.
    static void acquire(Buffer& target, uint32 minimumSize);
    // Pools the memory of source, which is left empty; a source without memory stays as it
    // is.
    static void recycle(Buffer& source);
    // The first pooled buffer of at least minimumSize bytes, taken out of the pool, or a new
    // buffer of minimumSize bytes (always new for a minimum of 0). The caller owns it.
    [[nodiscard]] static CmBuffer* acquireObject(uint32 minimumSize);
    // Takes over the caller's reference: a buffer with memory is pooled, one without is
    // released. Nothing for null.
    static void recycleObject(CmBuffer* buffer);
    // Releases the most recently pooled buffers until at most maximumCount remain; nothing
    // for a negative maximum.
    static void trim(int32 maximumCount);

    CmBufferPool(const CmBufferPool&) = delete;
    CmBufferPool& operator=(const CmBufferPool&) = delete;

private:
    CmBufferPool() = default;
    ~CmBufferPool();

    static CmBufferPool& instance();

    // Takes the first pooled buffer of at least minimumSize bytes out of the pool, with the
    // pool's reference; null when none fits. The caller holds the lock.
    CmBuffer* takeFitting(uint32 minimumSize);
    void add(CmBuffer* buffer);

    // Not owning, so that taking a buffer out hands its reference on; owning only while
    // buffers are dropped.
    CmArray m_buffers { 0, 10 };
    FLock m_lock { "FLock" };
};

} // namespace Quillmark
