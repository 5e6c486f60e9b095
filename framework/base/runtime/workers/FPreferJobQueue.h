#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/object/FUnknown.h"
#include "base/core/object/IPtr.h"
#include "base/runtime/workers/WorkerJobEntry.h"

#include <list>
#include <memory>

namespace Quillmark {

// The queue of a prefer worker thread: job entries, each with the owner it was posted
// for (or none), which holds a reference to it. The caller takes the lock around every
// operation.
class FPreferJobQueue {
public:
    struct Item {
        std::unique_ptr<WorkerJobEntry> entry;
        IPtr<FUnknown> owner;

        explicit operator bool() const { return entry != nullptr; }
    };

    FLock& getLock() { return m_lock; }

    void append(Item item) { m_items.push_back(std::move(item)); }
    // The head item; an empty one when the queue is empty.
    Item takeFirst();
    // The tail item; an empty one when the queue is empty.
    Item takeLast();
    bool contains(FUnknown* owner) const;
    // Moves the owner's item to the head; false when the owner has none.
    bool moveToHead(FUnknown* owner);

private:
    std::list<Item>::iterator findOwner(FUnknown* owner);

    FLock m_lock { "FPreferJobQueue" };
    std::list<Item> m_items;
};

} // namespace Quillmark
