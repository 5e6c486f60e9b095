#pragma once

#include "base/core/templates/TArray.h"
#include "base/core/templates/TLinkedList.h"
#include "base/core/templates/TOrderedArray.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace Quillmark {

class FUnknown;
class IDependent;

// The update handler's records, guarded by the handler's lock: who depends on which object,
// the queue of deferred changes, and the notification passes now running. Objects are known
// by identity, the pointer their queryInterface answers for FUnknown.
class UpdateTables {
public:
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

        bool operator==(const DeferedChange&) const = default;
    };

    // A notification pass of one object: the dependents it tells, in order. A slot that
    // removeDependent empties while the pass runs is skipped; the pass reads the slots
    // without the lock.
    struct UpdateData {
        FUnknown* object = nullptr;
        std::atomic<IDependent*>* snapshot = nullptr;
        int32 count = 0;
    };

    // Entries of one object keep their order of insertion. False when memory is short.
    bool addDependency(FUnknown* object, IDependent* dependent);
    bool hasDependents(FUnknown* object);
    int32 countDependents(FUnknown* object);
    // Fills slots with the countDependents(object) dependents of object, in order.
    void copyDependents(FUnknown* object, std::atomic<IDependent*>* slots);
    // Removes each entry of object with dependent, or every entry of object when dependent
    // is null; answers whether object has dependents left.
    bool removeDependents(FUnknown* object, IDependent* dependent);
    // Removes every entry of dependent, whatever its object.
    void removeDependentEverywhere(IDependent* dependent);

    // Queues the change unless the same change is queued already.
    void deferChange(const DeferedChange& change);
    // Appends the change to the queue even when the same change is queued.
    void requeueChange(const DeferedChange& change);
    // Takes the first queued change of object, or the first of all when object is null;
    // false when there is none.
    bool takeChange(FUnknown* object, DeferedChange& change);
    void cancelChanges(FUnknown* object);

    // False when memory is short; the pass then runs without a record.
    bool addPass(UpdateData* pass);
    void removePass(UpdateData* pass);
    bool isPassRunning(FUnknown* object);
    // Empties the slots holding dependent in the running passes of object (of every object
    // when object is null); a null dependent empties every slot of those passes.
    void clearPassSlots(FUnknown* object, IDependent* dependent);

private:
    static constexpr int32 kBucketCount = 256;

    struct ChangeHash {
        std::size_t operator()(const DeferedChange& change) const
        {
            return std::hash<FUnknown*>()(change.object) * 31
                + static_cast<std::size_t>(change.message);
        }
    };

    using Bucket = TOrderedArray<Dependency>;

    Bucket& bucketOf(FUnknown* object);
    // The index of object's first entry in bucket, -1 when it has none.
    static int32 firstIndexOf(Bucket& bucket, FUnknown* object);
    // The queue index of the first change of object, -1 when it has none.
    int32 indexOfChange(FUnknown* object);
    // The index after the run of entries of one object that starts at first.
    static int32 endOfRun(Bucket& bucket, int32 first);
    // Removes the entries from begin up to end (excluded) that match, keeping the order of
    // the others; answers how many of that range are left.
    template<class Predicate>
    static int32 removeEntries(Bucket& bucket, int32 begin, int32 end, Predicate matches);

    Bucket m_buckets[kBucketCount];
    TLinkedList<DeferedChange> m_queue;
    // The queued changes again, found without walking the queue.
    std::unordered_multiset<DeferedChange, ChangeHash> m_queued;
    TArray<UpdateData*> m_passes { 0, 10 };
};

} // namespace Quillmark
