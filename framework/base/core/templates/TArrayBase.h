#pragma once

#include "base/core/runtime/Assert.h"
#include "base/core/templates/TArrayIterator.h"
#include "base/core/templates/TContainer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace Quillmark {

// A contiguous array of values. Subclasses decide where add stores a value
// (insertPosition) and how a value is looked up (indexOf).
//
// The growth rule (delta), applied when an insertion finds the array full: 0 refuses,
// negative doubles the capacity (10 from an empty array), positive adds that many slots.
template<typename T>
class TArrayBase : public TContainer<T> {
public:
    int32 count() const override { return m_itemCount; }
    int32 capacity() const override { return m_size; }

    // Range-for over the values in index order; adding or removing invalidates the walk.
    T* begin() { return slot(0); }
    T* end() { return slot(m_itemCount); }
    const T* begin() const { return slot(0); }
    const T* end() const { return slot(m_itemCount); }

    bool add(const T& value) override
    {
        int32 position = insertPosition(value);
        if (position < 0 || position > m_itemCount)
            return false;
        // Copied first: value may refer to a slot that growing moves.
        T item(value);
        if (m_itemCount >= m_size && !grow())
            return false;
        std::move_backward(slot(position), slot(m_itemCount), slot(m_itemCount + 1));
        m_storage[position] = std::move(item);
        ++m_itemCount;
        return true;
    }

    bool remove(const T& value) override
    {
        int32 index = indexOf(value);
        return index >= 0 && removeAt(index);
    }

    bool removeAt(int32 index) override
    {
        if (index < 0 || index >= m_itemCount)
            return false;
        std::move(slot(index + 1), slot(m_itemCount), slot(index));
        m_storage[--m_itemCount] = T();
        return true;
    }

    void removeAll() override
    {
        std::fill(slot(0), slot(m_itemCount), T());
        m_itemCount = 0;
    }

    T& at(int32 index) override
    {
        QM_ASSERT(index >= 0 && index < m_itemCount);
        if (index < 0 || index >= m_itemCount)
            return this->emptyValue();
        return m_storage[index];
    }

    T& find(const T& value) override
    {
        int32 index = indexOf(value);
        return index < 0 ? this->emptyValue() : m_storage[index];
    }

    bool contains(const T& value) const override { return indexOf(value) >= 0; }

    int32 countEqual(const T& value) const override
    {
        return static_cast<int32>(std::count(slot(0), slot(m_itemCount), value));
    }

    std::unique_ptr<TIterator<T>> newIterator() override
    {
        return std::make_unique<TArrayIterator<T>>(*this);
    }

    // The index of value, -1 when absent.
    virtual int32 indexOf(const T& value) const = 0;

    // Reallocates to n slots, keeping the first min(count, n) elements. False only when
    // the allocation fails; the array is then unchanged.
    bool setCapacity(int32 n)
    {
        if (n < 0)
            return false;
        if (n == 0) {
            m_storage.reset();
            m_size = m_itemCount = 0;
            return true;
        }
        std::unique_ptr<T[]> block(new (std::nothrow) T[n]());
        if (!block)
            return false;
        int32 kept = std::min(m_itemCount, n);
        std::move(slot(0), slot(kept), block.get());
        m_storage = std::move(block);
        m_size = n;
        m_itemCount = kept;
        return true;
    }

    // Hands the room over to the caller, leaving the array empty and without room; size gets
    // its number of slots. For a caller that keeps blocks to use again (adoptRoom).
    std::unique_ptr<T[]> releaseRoom(int32& size)
    {
        size = m_size;
        m_size = m_itemCount = 0;
        return std::move(m_storage);
    }

    // Takes a block of size slots as the array's room; the values that were there are gone.
    void adoptRoom(std::unique_ptr<T[]> block, int32 size)
    {
        QM_ASSERT(block || size == 0, "a block has the slots it says");
        m_storage = std::move(block);
        m_size = size;
        m_itemCount = 0;
    }

    // Replaces the values by the n at values (which lie outside the array), in their order
    // and without the insertion rule; the capacity grows to n when smaller and is kept
    // otherwise. False only when the allocation fails; the array is then unchanged.
    bool assign(const T* values, int32 n)
    {
        QM_ASSERT(n >= 0, "a count is not negative");
        if (n > m_size) {
            std::unique_ptr<T[]> block(new (std::nothrow) T[n]);
            if (!block)
                return false;
            m_storage = std::move(block);
            m_size = n;
            m_itemCount = 0;
        }
        std::copy(values, values + n, slot(0));
        std::fill(slot(n), slot(std::max(n, m_itemCount)), T());
        m_itemCount = n;
        return true;
    }

protected:
    TArrayBase(int32 capacity, int32 delta)
        : m_delta(delta)
    {
        setCapacity(capacity);
    }

    // The index at which add stores value.
    virtual int32 insertPosition(const T& value) const = 0;

    int32 linearSearch(const T& value) const
    {
        const T* found = std::find(slot(0), slot(m_itemCount), value);
        return found == slot(m_itemCount) ? -1 : static_cast<int32>(found - slot(0));
    }

    // The position that keeps the array sorted, after every element equal to x.
    int32 sortedPosition(const T& x) const
    {
        int32 n = m_itemCount;
        if (n == 0 || x < m_storage[0])
            return 0;
        if (!(x < m_storage[n - 1]))
            return n;
        int32 lo = 0;
        int32 hi = n - 1;
        int32 mid = hi / 2;
        while (lo <= hi) {
            if (m_storage[mid] == x)
                break;
            if (x < m_storage[mid])
                hi = mid - 1;
            else
                lo = mid + 1;
            mid = (lo + hi) / 2;
        }
        for (int32 i = std::max(mid, 0); i < n; ++i) {
            if (x < m_storage[i])
                return i;
        }
        return n;
    }

    // The lowest index of an element equal to x in a sorted array, -1 when absent.
    int32 orderedSearch(const T& x) const
    {
        if (m_itemCount <= 3)
            return linearSearch(x);
        int32 lo = 0;
        int32 hi = m_itemCount - 1;
        while (lo <= hi) {
            int32 mid = (lo + hi) / 2;
            if (m_storage[mid] == x) {
                while (mid > 0 && m_storage[mid - 1] == x)
                    --mid;
                return mid;
            }
            if (m_storage[mid] < x)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return -1;
    }

    T* slot(int32 index) { return m_storage.get() + index; }
    const T* slot(int32 index) const { return m_storage.get() + index; }

private:
    bool grow()
    {
        if (m_delta == 0)
            return false;
        int64 grown = m_delta < 0 ? (m_size > 0 ? int64(m_size) * 2 : 10) : int64(m_size) + m_delta;
        if (grown > std::numeric_limits<int32>::max())
            return false;
        return setCapacity(static_cast<int32>(grown));
    }

    std::unique_ptr<T[]> m_storage;
    int32 m_size = 0;
    int32 m_delta;
    int32 m_itemCount = 0;
};

} // namespace Quillmark
