#include "base/core/runtime/UpdateTables.h"

namespace Quillmark {

UpdateTables::Bucket& UpdateTables::bucketOf(FUnknown* object)
{
    auto address = reinterpret_cast<std::uintptr_t>(object);
    return m_buckets[(address >> 12) & 0xFF];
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

int32 UpdateTables::countDependents(FUnknown* object)
{
    Bucket& bucket = bucketOf(object);
    int32 first = firstIndexOf(bucket, object);
    if (first < 0)
        return 0;
    return endOfRun(bucket, first) - first;
}

void UpdateTables::copyDependents(FUnknown* object, std::atomic<IDependent*>* slots)
{
    Bucket& bucket = bucketOf(object);
    int32 first = firstIndexOf(bucket, object);
    if (first < 0)
        return;
    int32 end = endOfRun(bucket, first);
    for (int32 i = first; i < end; ++i)
        (slots++)->store(bucket.at(i).dependent, std::memory_order_relaxed);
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
    if (m_queue.add(change))
        m_queued.insert(change);
}

bool UpdateTables::takeChange(FUnknown* object, DeferedChange& change)
{
    int32 index = object ? indexOfChange(object) : 0;
    if (index < 0 || index >= m_queue.count())
        return false;
    change = m_queue.at(index);
    m_queue.removeAt(index);
    m_queued.erase(m_queued.find(change));
    return true;
}

int32 UpdateTables::indexOfChange(FUnknown* object)
{
    std::unique_ptr<TIterator<DeferedChange>> entries = m_queue.newIterator();
    for (int32 index = 0; !entries->done(); ++index) {
        if (entries->next().object == object)
            return index;
    }
    return -1;
}

void UpdateTables::cancelChanges(FUnknown* object)
{
    DeferedChange change;
    while (takeChange(object, change)) { }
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
        if (m_passes.at(i)->object == object)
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
