/*
 * Supplies searching, bulk adding, copying, persistence and visiting for the framework's
 * containers, built on the virtual add, remove and newIterator of the concrete class. Reference
 * counts follow m_ownership, which copyItem, retainItem and releaseItem consult at the moment of
 * each call. Code that changes the mode therefore has to do so at the right point: copying sets it
 * before adding, while reading sets it after. Loops that would change the container they walk go
 * through a snapshot or removeAll instead.
 */
#include "base/objects/containers/CmContainer.h"

#include "base/core/thread/ProcessorInfo.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/containers/ConcurrencyIteratorThread.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Quillmark {

// Known by name so that streams can name it; it cannot be created.
MetaClass CmContainer::metaClassRecord {
    "CmContainer", nullptr, nullptr, &CmObject::metaClassRecord
};

namespace {

// The modes are the consecutive values 0 to 2, so a range check is enough to screen a value that
// comes from a stream or an attribute.
bool isOwnershipMode(int16 mode)
{
    return mode >= CmContainer::kNotOwned && mode <= CmContainer::kShared;
}

} // namespace

CmObject* CmContainer::at(int32 index) const
{
    if (index < 0 || index >= capacity())
        return nullptr;
    return newIterator()->forward(index);
}

CmObject* CmContainer::find(const CmObject* probe) const
{
    if (!probe)
        return nullptr;
    return newIterator()->nextEqual(probe);
}

bool CmContainer::contains(const CmObject* probe) const
{
    return find(probe) != nullptr;
}

bool CmContainer::containsIdentical(const CmObject* item) const
{
    if (!item)
        return false;
    for (auto it = newIterator(); !it->done();) {
        if (it->next() == item)
            return true;
    }
    return false;
}

int32 CmContainer::countEqual(const CmObject* probe) const
{
    if (!probe)
        return 0;
    int32 equal = 0;
    for (auto it = newIterator(); it->nextEqual(probe);)
        ++equal;
    return equal;
}

int32 CmContainer::indexOf(const CmObject* probe) const
{
    if (!probe)
        return -1;
    // The index moves on only after a mismatch, so among equal items the lowest position is
    // returned. Here probe's isEqual is asked, whereas selectEqual asks each item's.
    int32 index = 0;
    for (auto it = newIterator(); !it->done(); ++index) {
        if (probe->isEqual(it->next()))
            return index;
    }
    return -1;
}

void CmContainer::copyFrom(const CmContainer& other)
{
    // The mode must be set before adding, because copyItem reads it to choose between a clone and
    // the same pointer.
    m_ownership = other.m_ownership;
    addAll(other);
}

void CmContainer::assignFrom(const CmContainer& other)
{
    // Without this check, assigning a container to itself would empty the source before it is
    // copied.
    if (&other == this)
        return;
    removeAll();
    copyFrom(other);
}

void CmContainer::retainItem(CmObject* item) const
{
    if (m_ownership == kShared)
        item->addRef();
}

void CmContainer::releaseItem(CmObject* item) const
{
    if (m_ownership == kOwned || m_ownership == kShared)
        item->release();
}

CmObject* CmContainer::copyItem(CmObject* item) const
{
    return m_ownership == kOwned ? item->clone() : item;
}

bool CmContainer::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !stream->writeInt16(m_ownership) || !stream->writeInt32(count()))
        return false;
    for (auto it = newIterator(); !it->done();) {
        if (!context.writeObject(it->next(), true))
            return false;
    }
    return true;
}

int16 CmContainer::ownershipAfterReading(int16 mode)
{
    // The items were made by the reading and hold the one reference it gave them: in mode
    // kNotOwned nobody would ever release them, so the container shares them instead.
    return mode == kNotOwned ? kShared : mode;
}

bool CmContainer::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int16 mode = kNotOwned;
    int32 itemCount = 0;
    // The fields come in the order writeToStream wrote them. A failure up to here leaves the
    // container's mode and items as they were.
    if (!stream || !stream->readInt16(mode) || !isOwnershipMode(mode)
        || !stream->readInt32(itemCount))
        return false;
    // Added in mode kNotOwned, each item keeps the reference that reading it made.
    m_ownership = kNotOwned;
    bool complete = true;
    for (int32 i = 0; i < itemCount; ++i) {
        CmObject* item = context.readObject("CmObject", true);
        // A refused item still holds the reference its reading made, so it is released here. Items
        // added earlier stay in the container, although the result is false.
        if (!item || !add(item)) {
            if (item)
                item->release();
            complete = false;
            break;
        }
    }
    // The mode is set even after a failed item, so that the items already added are released when
    // they leave.
    m_ownership = ownershipAfterReading(mode);
    return complete;
}

bool CmContainer::storeAttributes(FAttributes& attributes)
{
    if (m_ownership != kNotOwned)
        attributes.setInt64("ownership", m_ownership);
    for (auto it = newIterator(); !it->done();) {
        if (!attributes.appendToObjectList("obj", it->next(), false))
            return false;
    }
    return true;
}

bool CmContainer::restoreAttributes(FAttributes& attributes)
{
    m_ownership = kNotOwned;
    int16 mode = kNotOwned;
    attributes.getInt16("ownership", mode);
    while (CmObject* item = attributes.nextFromObjectList("obj", nullptr)) {
        if (!add(item))
            item->release();
    }
    // An ownership value of 7 falls back to kNotOwned, which ownershipAfterReading turns into
    // kShared, whereas readFromStream rejects such a record. The mode comes last because adding in
    // kShared would put a second reference on each item.
    m_ownership = ownershipAfterReading(isOwnershipMode(mode) ? mode : kNotOwned);
    return true;
}

bool CmContainer::addAll(const CmContainer& other)
{
    // Walking this container while adding to it could keep meeting the new items. The snapshot is
    // a different object, so the nested call takes the ordinary path, and the temporary lives
    // until that call returns.
    if (&other == this)
        return addAll(*snapshot());
    for (auto it = other.newIterator(); !it->done();) {
        CmObject* item = copyItem(it->next());
        // Only in kOwned is the item a clone made for this call, so only then does a refusal leave
        // a reference to drop. In the other modes the item still belongs to whoever holds it in
        // other.
        if (!add(item) && item && m_ownership == kOwned)
            item->release();
    }
    return true;
}

bool CmContainer::addAll(const CmContainer& other, bool addReference)
{
    if (&other == this)
        return addAll(*snapshot(), addReference);
    for (auto it = other.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!add(item))
            continue;
        // In kShared add has already raised the count by one, so without addReference that one is
        // taken back. In the other modes add left the count alone, so addReference has to raise
        // it. An item that went in with a count of 1 ends at 2 or 1 accordingly, whatever the
        // mode.
        if (m_ownership == kShared && !addReference)
            item->release();
        else if (m_ownership != kShared && addReference)
            item->addRef();
    }
    return true;
}

OPtr<CmLinkedList> CmContainer::snapshot() const
{
    OPtr<CmLinkedList> items = adoptRef(new CmLinkedList);
    items->appendAll(*this);
    return items;
}

bool CmContainer::removeAllOf(const CmContainer& other)
{
    // Removing items one by one would change the very container being walked. In the loop below,
    // items that are not held are passed over, and the result is true either way.
    if (&other == this) {
        removeAll();
        return true;
    }
    for (auto it = other.newIterator(); !it->done();)
        remove(it->next());
    return true;
}

void CmContainer::forEach(CmObjectFilter& filter) const
{
    for (auto it = newIterator(); !it->done();) {
        if (!filter.matches(it->next()))
            return;
    }
}

CmObject* CmContainer::findFirst(CmObjectFilter& filter) const
{
    for (auto it = newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (filter.matches(item))
            return item;
    }
    return nullptr;
}

CmObject* CmContainer::findLast(CmObjectFilter& filter) const
{
    auto it = newIterator();
    for (it->last(); !it->done();) {
        CmObject* item = it->previous();
        if (filter.matches(item))
            return item;
    }
    return nullptr;
}

bool CmContainer::collect(CmObjectFilter& filter, CmContainer& target) const
{
    bool matched = false;
    for (auto it = newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!filter.matches(item))
            continue;
        // The result reports matches, not insertions: it is true even when target refuses the
        // item.
        target.add(item);
        matched = true;
    }
    return matched;
}

OPtr<CmLinkedList> CmContainer::selectEqual(const CmObject* probe) const
{
    OPtr<CmLinkedList> selected = adoptRef(new CmLinkedList);
    if (!probe)
        return selected;
    for (auto it = newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (item->isEqual(probe))
            selected->add(item);
    }
    return selected;
}

bool CmContainer::iterateConcurrently(CmObjectFilter& filter, int32 threadCount,
    int32 minPerThread) const
{
    if (threadCount < 1)
        threadCount = std::max(ProcessorInfo().getAvailableCount(), 1);
    int32 total = count();
    // Threads are given up until each share is large enough. For 10 items, 4 threads and a minimum
    // of 4, the share goes from 2 to 3 to 5, which leaves 2 threads. If even one thread falls
    // short of the minimum, the calling thread visits everything itself.
    int32 per = total / threadCount;
    while (per < minPerThread && threadCount >= 2) {
        --threadCount;
        per = total / threadCount;
    }
    std::atomic<bool> stop { false };
    if (threadCount == 1 || per < minPerThread)
        return ConcurrencyIteratorThread::visit(*this, filter, stop, 0, total);

    std::vector<std::unique_ptr<ConcurrencyIteratorThread>> workers;
    // Starts at 1 because the calling thread takes a share too. Once a refusal has set stop, no
    // further workers are started.
    for (int32 i = 1; i < threadCount && !stop.load(); ++i) {
        int32 first = (i - 1) * per;
        auto worker = std::make_unique<ConcurrencyIteratorThread>(*this, filter, stop, first, per);
        worker->start();
        // A range whose thread the system would not make is visited here.
        if (!worker->getHandle())
            ConcurrencyIteratorThread::visit(*this, filter, stop, first, per);
        workers.push_back(std::move(worker));
    }
    // The last range also takes the remainder of the division: 10 items on 3 threads give the
    // workers items 0 to 2 and 3 to 5, and this thread the four from 6 on.
    int32 own = (threadCount - 1) * per;
    ConcurrencyIteratorThread::visit(*this, filter, stop, own, total - own);
    // The workers use stop and filter by reference, so they have to finish before this function
    // returns and stop goes out of scope.
    for (auto& worker : workers)
        worker->waitDone(-1);
    return !stop.load();
}

} // namespace Quillmark
