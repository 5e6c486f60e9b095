#include "base/objects/containers/CmPointerArray.h"

#include "base/objects/containers/CmArrayIterator.h"

#include <algorithm>
#include <limits>
#include <new>

namespace Quillmark {

CmPointerArray::CmPointerArray(int32 capacity, int32 delta)
    : m_delta(delta)
{
    if (capacity > 0)
        setCapacity(capacity);
}

CmPointerArray::CmPointerArray(const CmPointerArray& other)
    : CmContainer(other)
    , m_delta(other.m_delta)
{
    setCapacity(other.m_size);
}

CmPointerArray::~CmPointerArray()
{
    setCapacity(0);
}

void CmPointerArray::assignArray(const CmPointerArray& other)
{
    if (&other == this)
        return;
    setCapacity(0);
    m_delta = other.m_delta;
    setCapacity(other.m_size);
    copyFrom(other);
}

bool CmPointerArray::removeCurrent(CmIterator& iterator)
{
    CmObject* item = iterator.current();
    return item && removeAt(slotOf(item));
}

bool CmPointerArray::removeAt(int32 index)
{
    if (index < 0 || index >= m_itemCount)
        return false;
    CmObject** items = slots();
    CmObject* item = items[index];
    std::copy(items + index + 1, items + m_itemCount, items + index);
    items[--m_itemCount] = nullptr;
    releaseItem(item);
    return true;
}

void CmPointerArray::removeAll()
{
    while (m_itemCount > 0)
        removeAt(m_itemCount - 1);
}

CmObject* CmPointerArray::at(int32 index) const
{
    if (index < 0 || index >= m_itemCount)
        return nullptr;
    return m_storage[index];
}

int32 CmPointerArray::countEqual(const CmObject* probe) const
{
    if (!probe)
        return 0;
    return static_cast<int32>(std::count_if(slots(), slots() + m_itemCount,
        [probe](const CmObject* item) { return item->isEqual(probe); }));
}

std::unique_ptr<CmIterator> CmPointerArray::newIterator() const
{
    return std::make_unique<CmArrayIterator>(*this);
}

bool CmPointerArray::setCapacity(int32 n)
{
    if (n < 0)
        return false;
    if (n == 0) {
        removeAll();
        m_storage.reset();
        m_size = 0;
        return true;
    }
    std::unique_ptr<CmObject*[]> block(new (std::nothrow) CmObject*[n]());
    if (!block)
        return false;
    while (m_itemCount > n)
        removeAt(m_itemCount - 1);
    std::copy(slots(), slots() + m_itemCount, block.get());
    m_storage = std::move(block);
    m_size = n;
    return true;
}

void CmPointerArray::sort()
{
    std::sort(slots(), slots() + m_itemCount,
        [](const CmObject* a, const CmObject* b) { return a->compare(b) < 0; });
}

bool CmPointerArray::grow()
{
    if (m_delta == kFixedSize)
        return false;
    int32 limit = std::numeric_limits<int32>::max();
    if (m_delta < 0) {
        if (m_size > limit / 2)
            return false;
        return setCapacity(m_size <= 0 ? 10 : m_size * 2);
    }
    if (m_size > limit - m_delta)
        return false;
    return setCapacity(m_size + m_delta);
}

bool CmPointerArray::insertSlot(int32 position, CmObject* item)
{
    if (!item || position < 0 || position > m_itemCount)
        return false;
    if (m_itemCount >= m_size && !grow())
        return false;
    CmObject** items = slots();
    std::copy_backward(items + position, items + m_itemCount, items + m_itemCount + 1);
    items[position] = item;
    ++m_itemCount;
    retainItem(item);
    return true;
}

int32 CmPointerArray::slotOf(const CmObject* item, int32 start) const
{
    if (!item)
        return -1;
    for (int32 i = std::max(start, 0); i < m_itemCount; ++i) {
        if (m_storage[i] == item)
            return i;
    }
    return -1;
}

int32 CmPointerArray::sortedPosition(const CmObject* item, bool frontOnEqualFirst) const
{
    CmObject** items = slots();
    if (m_itemCount == 0)
        return 0;
    int32 first = item->compare(items[0]);
    if (first < 0 || (frontOnEqualFirst && first == 0))
        return 0;
    if (item->compare(items[m_itemCount - 1]) >= 0)
        return m_itemCount;
    return static_cast<int32>(std::upper_bound(items, items + m_itemCount, item,
                                  [](const CmObject* x, const CmObject* held) {
                                      return x->compare(held) < 0;
                                  })
        - items);
}

} // namespace Quillmark
