#pragma once

#include "headamp/zorp/ZorpListElement.h"

#include <cstdint>

namespace ZORP {

// A walk over a ZorpList that may remove its current record:
//     for (auto it = list.begin(); it != list.end(); it.advance()) {
//         if (done(it.current())) { list.remove(it.current()); it.markRemoved(); }
//     }
// The next element is read before the current record is worked on; the index correction after
// a removal keeps the walk aligned with the shrinking count. Removing any record other than the
// current one during a walk is not allowed.
template<typename T>
class ZorpIterator : public ZorpListElement<T> {
public:
    ZorpIterator(ZorpListElement<T>* element, std::uint32_t index, std::uint32_t endIndex)
        : m_index(index)
        , m_endIndex(endIndex)
    {
        if (!element)
            return;
        this->record = element->record;
        this->next = element->next;
    }

    T* current() const { return this->record; }
    void markRemoved() { m_removed = true; }

    void advance()
    {
        if (m_index < m_endIndex)
            ++m_index;
        auto* following = this->next;
        this->record = following ? following->record : nullptr;
        this->next = following ? following->next : nullptr;
        if (!m_removed)
            return;
        if (m_index > 0) {
            --m_index;
            --m_endIndex;
        }
        m_removed = false;
    }

    bool operator==(const ZorpIterator& other) const
    {
        return m_index == other.m_index && this->record == other.record
            && this->next == other.next;
    }

private:
    std::uint32_t m_index { 0 };
    std::uint32_t m_endIndex { 0 };
    bool m_removed { false };
};

} // namespace ZORP
