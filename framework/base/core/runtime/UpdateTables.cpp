#include "base/core/runtime/UpdateTables.h"

#include <algorithm>
#include <bit>

namespace Quillmark {

// Objects made together lie close together, so their addresses are mixed before they choose
// a bucket.
UpdateTables::Bucket& UpdateTables::bucketOf(FUnknown* object)
{
    constexpr int kBucketBits = std::countr_zero(static_cast<uint32>(kBucketCount));
    static_assert(kBucketCount == 1 << kBucketBits);
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
    return m_buckets[((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits)];
}

int32 UpdateTables::firstIndexOf(Bucket& bucket, FUnknown* object)
{
    return bucket.indexOf({ object, nullptr });
}

int32 UpdateTables::endOfRun(Bucket& bucket, int32 first)
{
    FUnknown* object = bucket.at(first).object;
    int32 end = first + 1;
    while (end < bucket.count() && bucket.at(end).object == object)
        ++end;
    return end;
}

template<class Predicate>
int32 UpdateTables::removeEntries(Bucket& bucket, int32 begin, int32 end, Predicate matches)
{
    // Slides the kept entries down over the removed ones in one sweep, then drops the
    // surplus at the array's end, where removal moves nothing.
    int32 kept = begin;
    for (int32 i = begin; i < bucket.count(); ++i) {
        if (i < end && matches(bucket.at(i)))
            continue;
        bucket.at(kept++) = bucket.at(i);
    }
    int32 removed = bucket.count() - kept;
    for (int32 i = 0; i < removed; ++i)
        bucket.removeAt(bucket.count() - 1);
    return end - begin - removed;
}

bool UpdateTables::addDependency(FUnknown* object, IDependent* dependent)
{
    return bucketOf(object).add({ object, dependent });
}

bool UpdateTables::hasDependents(FUnknown* object)
{
    return firstIndexOf(bucketOf(object), object) >= 0;
}

int32 UpdateTables::copyDependents(FUnknown* object, std::atomic<IDependent*>* slots, int32 capacity)
{
    Bucket& bucket = bucketOf(object);
    int32 first = firstIndexOf(bucket, object);
    if (first < 0)
        return 0;
    int32 end = endOfRun(bucket, first);
    if (end - first > capacity)
        return end - first;
    for (int32 i = first; i < end; ++i)
        (slots++)->store(bucket.at(i).dependent, std::memory_order_relaxed);
    return end - first;
}

bool UpdateTables::removeDependents(FUnknown* object, IDependent* dependent)
{
    Bucket& bucket = bucketOf(object);
    int32 first = firstIndexOf(bucket, object);
    if (first < 0)
        return false;
    auto matches = [&](const Dependency& entry) {
        return !dependent || entry.dependent == dependent;
    };
    return removeEntries(bucket, first, endOfRun(bucket, first), matches) > 0;
}

void UpdateTables::removeDependentEverywhere(IDependent* dependent)
{
    for (Bucket& bucket : m_buckets) {
        removeEntries(bucket, 0, bucket.count(), [&](const Dependency& entry) {
            return entry.dependent == dependent;
        });
    }
}

void UpdateTables::deferChange(const DeferedChange& change)
{
    if (m_queued.contains(change))
        return;
    requeueChange(change);
}

void UpdateTables::requeueChange(const DeferedChange& change)
{
    m_queue.push_back(change);
    m_queued.insert(change);
}

std::size_t UpdateTables::indexOfChange(FUnknown* object) const
{
    if (!object)
        return m_queueHead;
    auto first = std::find_if(m_queue.begin() + std::ptrdiff_t(m_queueHead), m_queue.end(),
        [object](const DeferedChange& change) { return change.object == object; });
    return std::size_t(first - m_queue.begin());
}

void UpdateTables::forgetQueued(const DeferedChange& change)
{
    m_queued.erase(m_queued.find(change));
}

bool UpdateTables::takeChange(FUnknown* object, DeferedChange& change)
{
    std::size_t index = indexOfChange(object);
    if (index == m_queue.size())
        return false;
    change = m_queue[index];
    forgetQueued(change);
    if (index != m_queueHead) {
        m_queue.erase(m_queue.begin() + std::ptrdiff_t(index));
        return true;
    }
    ++m_queueHead;
    if (m_queueHead == m_queue.size()) {
        m_queue.clear();
        m_queueHead = 0;
    } else if (m_queueHead >= kQueueSlack && m_queueHead * 2 >= m_queue.size()) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_queueHead));
        m_queueHead = 0;
    }
    return true;
}

void UpdateTables::cancelChanges(FUnknown* object)
{
    auto queued = m_queue.begin() + std::ptrdiff_t(m_queueHead);
    auto kept = std::remove_if(queued, m_queue.end(), [&](const DeferedChange& change) {
        if (change.object != object)
            return false;
        forgetQueued(change);
        return true;
    });
    m_queue.erase(kept, m_queue.end());
}

bool UpdateTables::addPass(UpdateData* pass)
{
    return m_passes.add(pass);
}

void UpdateTables::removePass(UpdateData* pass)
{
    m_passes.remove(pass);
}

bool UpdateTables::isPassRunning(FUnknown* object)
{
    for (int32 i = 0; i < m_passes.count(); ++i) {
        UpdateData* pass = m_passes.at(i);
        if (pass->object == object && !pass->finished.load(std::memory_order_acquire))
            return true;
    }
    return false;
}

void UpdateTables::clearPassSlots(FUnknown* object, IDependent* dependent)
{
    for (int32 i = 0; i < m_passes.count(); ++i) {
        UpdateData* pass = m_passes.at(i);
        if (object && pass->object != object)
            continue;
        for (int32 slot = 0; slot < pass->count; ++slot) {
            if (!dependent || pass->snapshot[slot].load(std::memory_order_relaxed) == dependent)
                pass->snapshot[slot].store(nullptr, std::memory_order_release);
        }
    }
}

} // namespace Quillmark
