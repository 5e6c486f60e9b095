#include "base/objects/containers/CmArray.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(CmArray, &CmContainer::metaClassRecord);

CmArray::CmArray(int32 capacity, int32 delta)
    : CmPointerArray(capacity, delta)
{
}

CmArray::CmArray(const CmArray& other)
    : CmPointerArray(other)
{
    copyFrom(other);
}

CmArray::CmArray(const CmContainer& other)
    : CmPointerArray(other.count(), 10)
{
    copyFrom(other);
}

CmArray& CmArray::operator=(const CmArray& other)
{
    assignArray(other);
    return *this;
}

CmObject* CmArray::clone() const
{
    return new CmArray(*this);
}

bool CmArray::add(CmObject* item)
{
    return insertSlot(count(), item);
}

bool CmArray::remove(CmObject* item)
{
    return removeAt(slotOf(item));
}

CmObject* CmArray::find(const CmObject* probe) const
{
    return at(indexOfEqual(probe));
}

bool CmArray::contains(const CmObject* probe) const
{
    return indexOfEqual(probe) >= 0;
}

bool CmArray::containsIdentical(const CmObject* item) const
{
    return slotOf(item) >= 0;
}

bool CmArray::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->writeInt32(delta() < 0 ? 10 : delta())
        && CmPointerArray::writeToStream(context);
}

bool CmArray::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 streamDelta = 0;
    if (!stream || !stream->readInt32(streamDelta))
        return false;
    // The slots grow with the items that arrive, and the stored step is kept only up to
    // what those items justify: a record cannot make an insertion, now or later, allocate
    // far beyond what it carried.
    setDelta(kDoubling);
    bool read = CmPointerArray::readFromStream(context);
    setDelta(std::min(streamDelta, std::max(count(), kMaxStreamedDelta)));
    return read;
}

bool CmArray::insertAt(int32 index, CmObject* item)
{
    return insertSlot(index, item);
}

bool CmArray::setAt(int32 index, CmObject* item)
{
    if (!item || index < 0 || index >= count())
        return false;
    CmObject*& slot = slots()[index];
    CmObject* old = std::exchange(slot, item);
    retainItem(item);
    releaseItem(old);
    return true;
}

bool CmArray::swap(int32 index1, int32 index2)
{
    if (index1 < 0 || index1 >= count() || index2 < 0 || index2 >= count())
        return false;
    std::swap(slots()[index1], slots()[index2]);
    return true;
}

int32 CmArray::indexOfEqual(const CmObject* probe) const
{
    if (!probe)
        return -1;
    for (int32 i = 0; i < count(); ++i) {
        if (slots()[i]->isEqual(probe))
            return i;
    }
    return -1;
}

int32 CmArray::indexOfIdentical(const CmObject* item) const
{
    return slotOf(item);
}

int32 CmArray::indexOfCurrent(CmIterator& iterator) const
{
    return slotOf(iterator.current());
}

bool CmArray::addSorted(CmObject* item)
{
    if (!item)
        return false;
    return insertSlot(sortedPosition(item, true), item);
}

bool CmArray::addAllSorted(const CmContainer& other)
{
    int32 added = other.count();
    if (added == 0)
        return true;
    int32 held = count();
    if (added > std::numeric_limits<int32>::max() - held || !ensureCapacity(held + added))
        return false;
    std::unique_ptr<CmObject*[]> incoming(new (std::nothrow) CmObject*[added]);
    std::unique_ptr<int32[]> positions(new (std::nothrow) int32[added]);
    if (!incoming || !positions)
        return false;
    auto it = other.newIterator();
    for (int32 j = 0; j < added; ++j) {
        incoming[j] = it->next();
        // An unsorted source would give falling positions; keeping them rising keeps the
        // merge inside the array.
        positions[j] = std::max(sortedPosition(incoming[j], true), j ? positions[j - 1] : 0);
    }
    // Backwards, each held item moves up by the number of incoming items placed before it.
    CmObject** items = slots();
    int32 i = held - 1;
    for (int32 j = added - 1; j >= 0; --j) {
        for (; i >= positions[j]; --i)
            items[i + j + 1] = items[i];
        items[positions[j] + j] = incoming[j];
        retainItem(incoming[j]);
    }
    setItemCount(held + added);
    return true;
}

} // namespace Quillmark
