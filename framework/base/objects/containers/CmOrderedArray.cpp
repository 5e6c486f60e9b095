#include "base/objects/containers/CmOrderedArray.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmOrderedArray, &CmContainer::metaClassRecord);

CmOrderedArray::CmOrderedArray(int32 capacity, int32 delta)
    : CmPointerArray(capacity, delta)
{
}

CmOrderedArray::CmOrderedArray(const CmOrderedArray& other)
    : CmPointerArray(other)
{
    copyFrom(other);
}

CmOrderedArray::CmOrderedArray(const CmContainer& other)
    : CmPointerArray(other.count(), 10)
{
    copyFrom(other);
}

CmOrderedArray& CmOrderedArray::operator=(const CmOrderedArray& other)
{
    assignArray(other);
    return *this;
}

CmObject* CmOrderedArray::clone() const
{
    return new CmOrderedArray(*this);
}

bool CmOrderedArray::add(CmObject* item)
{
    if (!item)
        return false;
    return insertSlot(sortedPosition(item, false), item);
}

bool CmOrderedArray::remove(CmObject* item)
{
    int32 index = search(item);
    if (index < 0)
        return false;
    for (; index < count(); ++index) {
        if (at(index)->isEqual(item))
            return removeAt(index);
    }
    return false;
}

CmObject* CmOrderedArray::find(const CmObject* probe) const
{
    return at(search(probe));
}

bool CmOrderedArray::contains(const CmObject* probe) const
{
    return search(probe) >= 0;
}

int32 CmOrderedArray::search(const CmObject* probe) const
{
    int32 n = count();
    if (!probe || n == 0)
        return -1;
    if (n <= 2) {
        for (int32 i = 0; i < n; ++i) {
            if (at(i)->isEqual(probe))
                return i;
        }
        return -1;
    }
    int32 low = 0;
    int32 high = n - 1;
    while (low <= high) {
        int32 middle = low + (high - low) / 2;
        int32 order = at(middle)->compare(probe);
        if (order < 0) {
            low = middle + 1;
        } else if (order > 0) {
            high = middle - 1;
        } else {
            while (middle > 0 && at(middle - 1)->compare(probe) == 0)
                --middle;
            return middle;
        }
    }
    return -1;
}

bool CmOrderedArray::removeIdentical(CmObject* item)
{
    int32 index = search(item);
    return index >= 0 && removeAt(slotOf(item, index));
}

} // namespace Quillmark
