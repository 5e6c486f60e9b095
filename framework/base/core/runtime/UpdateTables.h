#pragma once

#include "base/core/runtime/ChangeQueue.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TOrderedArray.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Quillmark {

class FUnknown;
class IDependent;
class QueuedChanges;
class QueuedMessages;

// The update handler's records, guarded by the handler's lock: who depends on which object,
// the queue of deferred changes, and the notification passes now running. Objects are known
// by identity, the pointer their queryInterface answers for FUnknown.
class UpdateTables {
public:
    UpdateTables();
    ~UpdateTables();

    // One dependent of one object. Entries compare and order by the object's address only,
    // so a bucket lookup finds the first entry of an object.
    struct Dependency {
        FUnknown* object = nullptr;
        IDependent* dependent = nullptr;

        bool operator==(const Dependency& other) const { return object == other.object; }
        bool operator<(const Dependency& other) const
        {
            return reinterpret_cast<std::uintptr_t>(object)
                < reinterpret_cast<std::uintptr_t>(other.object);
        }
    };

    struct DeferedChange {
        FUnknown* object = nullptr;
        int32 message = 0;
        // Whether, while it is queued, its bit in the queued messages tells so.
        bool byBit = false;
        // Whether object is a framework object of this module, which has an updateDone.
        bool framework = false;

        bool operator==(const DeferedChange& other) const
        {
            return object == other.object && message == other.message;
        }
    };

    // The record of a notification pass of one object: the dependents it tells, in order. A
    // slot that removeDependent empties while the pass runs is skipped; the pass reads the
    // slots without the lock. The pass ends by setting finished, without the lock; the record
    // then serves a later pass.
    struct UpdateData {
        FUnknown* object = nullptr;
        std::unique_ptr<std::atomic<IDependent*>[]> snapshot;
        int32 capacity = 0;
        int32 count = 0;
        std::atomic<bool> finished { true };
    };

    // Entries of one object keep their order of insertion. False when memory is short.
    bool addDependency(FUnknown* object, IDependent* dependent);
    bool hasDependents(FUnknown* object);
    // False when object surely has no dependents: no object of its bucket has any. Any
    // thread may ask without the lock; a dependent that another thread adds meanwhile may
    // be missed, as if the question came first.
    bool mayHaveDependents(FUnknown* object) const
    {
        return m_bucketSizes[bucketIndexOf(object)].load(std::memory_order_relaxed) != 0;
    }
    // Removes each entry of object with dependent, or every entry of object when dependent
    // is null; answers whether object has dependents left.
    bool removeDependents(FUnknown* object, IDependent* dependent);
    // Removes every entry of dependent, whatever its object.
    void removeDependentEverywhere(IDependent* dependent);

    // Queues the changes that append adds to the end of the queue it is given, in order,
    // each unless the same change is queued already; answers whether append added any.
    template<class Append>
    bool deferChanges(Append append)
    {
        std::size_t from = m_queue.size();
        append(m_queue);
        return keepNewChanges(from);
    }
    // Appends the change to the queue even when the same change is queued.
    void requeueChange(const DeferedChange& change);
    // Takes the first queued change of object, or the first of all when object is null; a
    // change with a null object when there is none. Answered by value, in registers.
    DeferedChange takeChange(FUnknown* object);
    void cancelChanges(FUnknown* object);

    // Begins a pass of object in a record that no running pass uses, taking its dependents
    // in; null when object has no dependents. Records are made as more passes run at once
    // than ever before, so a pass allocates nothing otherwise. Given running, it begins none
    // while a pass of object is running, and sets *running instead; the same walk over the
    // records finds that pass and a free record.
    UpdateData* beginPass(FUnknown* object, bool* running = nullptr);
    // Empties the slots holding dependent in the running passes of object (of every object
    // when object is null); a null dependent empties every slot of those passes.
    void clearPassSlots(FUnknown* object, IDependent* dependent);

private:
    static constexpr int32 kBucketCount = 1024;
    // Taken changes stay at the queue's front until they are this many and half the queue.
    static constexpr std::size_t kQueueSlack = 256;

    // Final, so that the lookups call the array's operations without the virtual table.
    class Bucket final : public TOrderedArray<Dependency> { };

    std::size_t bucketIndexOf(FUnknown* object) const;
    Bucket& bucketOf(FUnknown* object) { return m_buckets[bucketIndexOf(object)]; }
    // Records the bucket's number of entries for mayHaveDependents, after a change.
    void noteBucketSize(const Bucket& bucket)
    {
        m_bucketSizes[&bucket - m_buckets].store(bucket.count(), std::memory_order_relaxed);
    }
    // The index of object's first entry in bucket, -1 when it has none.
    static int32 firstIndexOf(Bucket& bucket, FUnknown* object);
    // The position of the queue index in the count of changes ever queued (modulo 2^32).
    uint32 positionOf(std::size_t index) const { return m_queueBase + static_cast<uint32>(index); }
    // Whether change stands at position, between the queue's front and end (excluded).
    bool standsBefore(const DeferedChange& change, uint32 position, std::size_t end) const;
    // Keeps the changes appended to the queue from from on that are not queued already;
    // answers whether any were appended.
    bool keepNewChanges(std::size_t from);
    // Puts change at the queue index end, and records that it stands there, unless the same
    // change stands before it; answers whether it put it. count is the number of changes that
    // may follow.
    bool putChange(DeferedChange change, std::size_t end, std::size_t count);
    // Forgets change, which leaves the queue.
    void forgetChange(const DeferedChange& change);
    // Makes room in the table of queued changes for one more, for count more when the table
    // is rebuilt: it is cleared and filled again from the queue up to end (excluded), which
    // sweeps out the changes taken since and lets it grow in place.
    void makeRoom(std::size_t count, std::size_t end);
    // The queue index of the first change of object, or the queue's end.
    std::size_t indexOfChange(FUnknown* object) const;
    // Asks the processor to fetch what the delivery of the change at the queue index will
    // read (its object and its entries), when there is one.
    void prefetchDelivery(std::size_t index);
    // Moves the front past the holes that changes taken from amid the queue left, and
    // gives back the room of the changes behind it.
    void tidyFront();
    // The entries of one object's dependents, in order.
    struct Run {
        const Dependency* entries = nullptr;
        int32 count = 0;
    };
    Run dependentsOf(FUnknown* object);
    // The index after the run of entries of one object that starts at first.
    static int32 endOfRun(Bucket& bucket, int32 first);
    // Removes the entries from begin up to end (excluded) that match, keeping the order of
    // the others; answers how many of that range are left.
    template<class Predicate>
    static int32 removeEntries(Bucket& bucket, int32 begin, int32 end, Predicate matches);

    Bucket m_buckets[kBucketCount];
    // The number of entries of each bucket, which mayHaveDependents reads without the lock.
    std::atomic<int32> m_bucketSizes[kBucketCount] = {};
    // For each bucket, the index after the entries of the object whose pass began last: the
    // entries of the object made after it, often told next, begin there. Written with the
    // lock only, apart from the buckets, which the deferring threads read without it.
    alignas(64) int32 m_nextRuns[kBucketCount] = {};
    // The queue is m_queue from m_queueHead on; a change with a null object is a hole
    // that a change taken from amid the queue left, and none stands at m_queueHead.
    ChangeQueue<DeferedChange> m_queue;
    std::size_t m_queueHead = 0;
    // The position of m_queue[0].
    uint32 m_queueBase = 0;
    // Which changes are queued, found without walking the queue: the bits of small messages
    // tell for the copy of a change queued while none was. The table tells where the others
    // stand: changes of other messages, and the spare copies, which a change kept back for
    // its running pass and deferred again meanwhile makes.
    std::unique_ptr<QueuedMessages> m_messages;
    std::unique_ptr<QueuedChanges> m_queued;
    // The spare copies in the queue; while there are none, a change of a small message with
    // its bit clear is not queued.
    std::size_t m_spareCopies = 0;
    std::vector<std::unique_ptr<UpdateData>> m_passes;
    // Where beginPass looks for a free record first.
    std::size_t m_passHint = 0;
};

} // namespace Quillmark
