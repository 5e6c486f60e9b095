#pragma once

#include "base/core/templates/TArrayBase.h"

#include <algorithm>

namespace Quillmark {

// An array that behaves as a TArray until it is switched to sorted, and as a
// TOrderedArray from then on.
template<typename T>
class TSortableArray : public TArrayBase<T> {
public:
    explicit TSortableArray(int32 capacity = 0, int32 delta = 10)
        : TArrayBase<T>(capacity, delta)
    {
    }

    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TSortableArray>();
    }

    int32 indexOf(const T& value) const override
    {
        return m_sorted ? this->orderedSearch(value) : this->linearSearch(value);
    }

    bool isSorted() const { return m_sorted; }

    // Switching on sorts the elements already held, equal ones keeping their order, so
    // that the sorted add and search can rely on the order.
    void setSorted(bool state)
    {
        if (state && !m_sorted)
            std::stable_sort(this->slot(0), this->slot(this->count()));
        m_sorted = state;
    }

protected:
    int32 insertPosition(const T& value) const override
    {
        return m_sorted ? this->sortedPosition(value) : this->count();
    }

private:
    bool m_sorted = false;
};

} // namespace Quillmark
