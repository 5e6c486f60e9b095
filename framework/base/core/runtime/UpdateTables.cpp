#include "base/core/runtime/UpdateTables.h"

#include "base/core/runtime/QueuedChanges.h"

#include <algorithm>
#include <bit>

namespace Quillmark {

UpdateTables::UpdateTables()
    : m_messages(std::make_unique<QueuedMessages>())
    , m_queued(std::make_unique<QueuedChanges>())
{
}

UpdateTables::~UpdateTables() = default;

// Objects made together lie close together, so their addresses are mixed before they choose
// a bucket. The few objects of one 256-byte block share a bucket: objects made together are
// often told of changes one after another, and then find their entries side by side.
std::size_t UpdateTables::bucketIndexOf(FUnknown* object) const
{
    constexpr int kBucketBits = std::countr_zero(static_cast<uint32>(kBucketCount));
    static_assert(kBucketCount == 1 << kBucketBits);
    auto address = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(object));
    return static_cast<std::size_t>(((address >> 8) * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
}

// A binary search whose steps choose by a conditional move instead of a branch: which way
// an address compares is as good as random, and the mispredicted branches of the array's own
// search cost more than its loads from a bucket in the cache.
int32 UpdateTables::firstIndexOf(Bucket& bucket, FUnknown* object)
{
    const Dependency key { object, nullptr };
    const Dependency* first = bucket.begin();
    int32 count = bucket.count();
    if (count == 0)
        return -1;
    while (count > 1) {
        int32 half = count / 2;
        first = first[half] < key ? first + half : first;
        count -= half;
    }
    if (*first < key)
        ++first;
    return first != bucket.end() && first->object == object ? int32(first - bucket.begin()) : -1;
}

int32 UpdateTables::endOfRun(Bucket& bucket, int32 first)
{
    const Dependency* entries = bucket.begin();
    int32 end = first + 1;
    while (end < bucket.count() && entries[end].object == entries[first].object)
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
    Bucket& bucket = bucketOf(object);
    bool added = bucket.add({ object, dependent });
    noteBucketSize(bucket);
    return added;
}

bool UpdateTables::hasDependents(FUnknown* object)
{
    return firstIndexOf(bucketOf(object), object) >= 0;
}

// Inline in beginPass, its one caller, which every notification runs.
inline UpdateTables::Run UpdateTables::dependentsOf(FUnknown* object)
{
    std::size_t index = bucketIndexOf(object);
    Bucket& bucket = m_buckets[index];
    const Dependency* entries = bucket.begin();
    int32 first = m_nextRuns[index];
    if (first >= bucket.count() || entries[first].object != object
        || (first > 0 && entries[first - 1].object == object))
        first = firstIndexOf(bucket, object);
    if (first < 0)
        return Run();
    int32 end = endOfRun(bucket, first);
    m_nextRuns[index] = end;
    return { entries + first, end - first };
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
    bool left = removeEntries(bucket, first, endOfRun(bucket, first), matches) > 0;
    noteBucketSize(bucket);
    return left;
}

void UpdateTables::removeDependentEverywhere(IDependent* dependent)
{
    for (Bucket& bucket : m_buckets) {
        removeEntries(bucket, 0, bucket.count(), [&](const Dependency& entry) {
            return entry.dependent == dependent;
        });
        noteBucketSize(bucket);
    }
}

bool UpdateTables::standsBefore(const DeferedChange& change, uint32 position, std::size_t end) const
{
    // Positions count round through 32 bits, so an old position may name a place in the
    // queue again: the change standing there tells.
    std::size_t index = static_cast<uint32>(position - m_queueBase);
    return index >= m_queueHead && index < end && m_queue[index] == change;
}

bool UpdateTables::keepNewChanges(std::size_t from)
{
    // The lookups of a long run may miss the caches, so each is asked for well before it is
    // made. The changes are appended to the queue itself and the repeated ones dropped from
    // there, so that no further copy of them takes fresh memory.
    constexpr std::size_t kAhead = 48;
    std::size_t end = m_queue.size();
    std::size_t kept = from;
    for (std::size_t i = from; i < end; ++i) {
        if (i + kAhead < end) {
            const DeferedChange& ahead = m_queue[i + kAhead];
            if (QueuedMessages::isSmall(ahead.message))
                m_messages->prefetch(ahead.object);
            else
                m_queued->prefetch(ahead);
        }
        if (putChange(m_queue[i], kept, end - i))
            ++kept;
    }
    m_queue.truncate(kept);
    return end > from;
}

bool UpdateTables::putChange(DeferedChange change, std::size_t end, std::size_t count)
{
    auto queued = [&](uint32 position) { return standsBefore(change, position, end); };
    change.byBit = QueuedMessages::isSmall(change.message);
    if (change.byBit) {
        if ((m_spareCopies > 0 && m_queued->stands(change, queued)) || !m_messages->insert(change))
            return false;
    } else {
        makeRoom(count, end);
        if (!m_queued->addIfAbsent(change, positionOf(end), queued))
            return false;
    }
    m_queue[end] = change;
    return true;
}

void UpdateTables::forgetChange(const DeferedChange& change)
{
    if (change.byBit)
        m_messages->erase(change);
    else if (QueuedMessages::isSmall(change.message))
        --m_spareCopies;
}

void UpdateTables::makeRoom(std::size_t count, std::size_t end)
{
    if (m_queued->hasRoomFor(1))
        return;
    m_queued->clear(end - m_queueHead + count);
    for (std::size_t i = m_queueHead; i < end; ++i) {
        if (m_queue[i].object && !m_queue[i].byBit)
            m_queued->place(m_queue[i], positionOf(i));
    }
}

void UpdateTables::requeueChange(const DeferedChange& change)
{
    // Appended even when the same change is queued: then it is a spare copy.
    DeferedChange copy = change;
    copy.byBit = QueuedMessages::isSmall(copy.message) && m_messages->insert(copy);
    if (!copy.byBit) {
        if (QueuedMessages::isSmall(copy.message))
            ++m_spareCopies;
        makeRoom(1, m_queue.size());
        m_queued->place(copy, positionOf(m_queue.size()));
    }
    m_queue.push_back(copy);
}

std::size_t UpdateTables::indexOfChange(FUnknown* object) const
{
    auto first = std::find_if(m_queue.begin() + std::ptrdiff_t(m_queueHead), m_queue.end(),
        [object](const DeferedChange& change) { return change.object == object; });
    return std::size_t(first - m_queue.begin());
}

void UpdateTables::tidyFront()
{
    while (m_queueHead < m_queue.size() && !m_queue[m_queueHead].object)
        ++m_queueHead;
    if (m_queueHead == m_queue.size()) {
        m_queueBase = positionOf(m_queue.size());
        m_queue.clear();
        m_queueHead = 0;
    } else if (m_queueHead >= kQueueSlack && m_queueHead * 2 >= m_queue.size()) {
        m_queueBase = positionOf(m_queueHead);
        m_queue.eraseFront(m_queueHead);
        m_queueHead = 0;
    }
}

// Changes are delivered in queue order one after another, and each delivery misses the caches
// on its object, which the deferring thread wrote last, and on its entries; asking a few
// changes ahead lets those loads overlap.
void UpdateTables::prefetchDelivery(std::size_t index)
{
    if (index >= m_queue.size() || !m_queue[index].object)
        return;
    FUnknown* object = m_queue[index].object;
    __builtin_prefetch(object, 1);
    if (m_queue[index].byBit)
        m_messages->prefetch(object);
    const Bucket& bucket = bucketOf(object);
    if (bucket.count() == 0)
        return;
    const auto* first = reinterpret_cast<const char*>(bucket.begin());
    const auto* last = reinterpret_cast<const char*>(bucket.end()) - 1;
    for (const char* line = first; line <= last; line += 64)
        __builtin_prefetch(line);
    __builtin_prefetch(last);
}

UpdateTables::DeferedChange UpdateTables::takeChange(FUnknown* object)
{
    constexpr std::size_t kDeliveryAhead = 32;
    std::size_t index = object ? indexOfChange(object) : m_queueHead;
    if (index == m_queue.size())
        return DeferedChange();
    DeferedChange change = m_queue[index];
    forgetChange(change);
    if (!object)
        prefetchDelivery(index + kDeliveryAhead);
    if (index == m_queueHead)
        ++m_queueHead;
    else
        m_queue[index] = DeferedChange();
    tidyFront();
    return change;
}

void UpdateTables::cancelChanges(FUnknown* object)
{
    for (std::size_t i = m_queueHead; i < m_queue.size(); ++i) {
        if (m_queue[i].object == object) {
            forgetChange(m_queue[i]);
            m_queue[i] = DeferedChange();
        }
    }
    tidyFront();
}

UpdateTables::UpdateData* UpdateTables::beginPass(FUnknown* object, bool* running)
{
    // Passes of one thread nest and finish in reverse order, so the record after the last
    // one taken is the likeliest to be free.
    constexpr int32 kFirstSlots = 32;
    UpdateData* pass = nullptr;
    std::size_t records = m_passes.size();
    for (std::size_t n = 0; n < records; ++n) {
        // The hint is below the size, so one subtraction wraps the index round (a division
        // would cost as much as the rest of a short notification).
        std::size_t index = m_passHint + n;
        if (index >= records)
            index -= records;
        UpdateData& record = *m_passes[index];
        if (record.finished.load(std::memory_order_acquire)) {
            if (!pass) {
                pass = &record;
                m_passHint = index;
                if (!running)
                    break;
            }
        } else if (running && record.object == object) {
            *running = true;
            return nullptr;
        }
    }
    const Run run = dependentsOf(object);
    if (run.count == 0)
        return nullptr;
    if (!pass) {
        m_passes.push_back(std::make_unique<UpdateData>());
        pass = m_passes.back().get();
        pass->snapshot = std::make_unique<std::atomic<IDependent*>[]>(kFirstSlots);
        pass->capacity = kFirstSlots;
        m_passHint = m_passes.size() - 1;
    }
    if (run.count > pass->capacity) {
        pass->snapshot = std::make_unique<std::atomic<IDependent*>[]>(std::size_t(run.count));
        pass->capacity = run.count;
    }
    std::atomic<IDependent*>* slots = pass->snapshot.get();
    for (int32 i = 0; i < run.count; ++i)
        slots[i].store(run.entries[i].dependent, std::memory_order_relaxed);
    pass->object = object;
    pass->count = run.count;
    pass->finished.store(false, std::memory_order_relaxed);
    return pass;
}

void UpdateTables::clearPassSlots(FUnknown* object, IDependent* dependent)
{
    for (const std::unique_ptr<UpdateData>& pass : m_passes) {
        if ((object && pass->object != object) || pass->finished.load(std::memory_order_acquire))
            continue;
        for (int32 slot = 0; slot < pass->count; ++slot) {
            if (!dependent || pass->snapshot[slot].load(std::memory_order_relaxed) == dependent)
                pass->snapshot[slot].store(nullptr, std::memory_order_release);
        }
    }
}

} // namespace Quillmark
