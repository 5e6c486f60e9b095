#pragma once

#include "headamp/zorp/ZorpIterator.h"
#include "headamp/zorp/ZorpListElement.h"
#include "headamp/zorp/ZorpResults.h"
#include "platform/system/Assert.h"

#include <cstdint>
#include <new>

namespace ZORP {

// A singly linked list of fixed capacity over an element array allocated once, so that nothing
// is allocated while discovery runs. The records live elsewhere; the list holds pointers. As a
// pool it starts full with the records of one array: take a record with first() and
// dropFirst(), give it back with append(). As an active list it starts empty. Every element is
// in one of two chains: the active chain (count elements) or the free chain; elements freed go
// to the end of the free chain. Not thread-safe: its owner's lock guards it.
template<typename T>
class ZorpList {
public:
    // An empty active list for capacity records.
    explicit ZorpList(std::uint32_t capacity)
        : m_elements(new (std::nothrow) ZorpListElement<T>[capacity])
        , m_capacity(m_elements ? capacity : 0)
    {
        for (std::uint32_t index = 0; index < m_capacity; ++index)
            chainFree(&m_elements[index]);
    }

    // A pool holding every record of the array, in array order.
    ZorpList(T* records, std::uint32_t count)
        : m_elements(new (std::nothrow) ZorpListElement<T>[count])
        , m_capacity(m_elements ? count : 0)
    {
        for (std::uint32_t index = 0; index < m_capacity; ++index)
            chainActive(&m_elements[index], &records[index]);
    }

    virtual ~ZorpList() { delete[] m_elements; }

    ZorpList(const ZorpList&) = delete;
    ZorpList& operator=(const ZorpList&) = delete;

    std::uint32_t count() const { return m_count; }
    std::uint32_t capacity() const { return m_capacity; }

    // The record of the first active element; null when the list is empty.
    T* first() const { return m_first ? m_first->record : nullptr; }

    void dropFirst()
    {
        auto* element = m_first;
        if (!element)
            return;
        m_first = element->next;
        if (!m_first)
            m_last = nullptr;
        --m_count;
        chainFree(element);
    }

    // kZorpFailed, changing nothing, when the list is full.
    ZorpResult append(T* record)
    {
        QM_ASSERT(record, "a null record appended");
        auto* element = m_freeFirst;
        if (m_count >= m_capacity || !element)
            return kZorpFailed;
        m_freeFirst = element->next;
        if (!m_freeFirst)
            m_freeLast = nullptr;
        chainActive(element, record);
        return kZorpOk;
    }

    // Removes the first element holding the record; kZorpFailed when there is none.
    ZorpResult remove(T* record)
    {
        ZorpListElement<T>* previous = nullptr;
        for (auto* element = m_first; element; previous = element, element = element->next) {
            if (element->record != record)
                continue;
            (previous ? previous->next : m_first) = element->next;
            if (m_last == element)
                m_last = previous;
            --m_count;
            chainFree(element);
            return kZorpOk;
        }
        return kZorpFailed;
    }

    ZorpIterator<T> begin() const { return ZorpIterator<T>(m_first, 0, m_count); }
    ZorpIterator<T> end() const { return ZorpIterator<T>(nullptr, m_count, m_count); }

private:
    void chainActive(ZorpListElement<T>* element, T* record)
    {
        element->record = record;
        element->next = nullptr;
        (m_last ? m_last->next : m_first) = element;
        m_last = element;
        ++m_count;
    }

    void chainFree(ZorpListElement<T>* element)
    {
        element->record = nullptr;
        element->next = nullptr;
        (m_freeLast ? m_freeLast->next : m_freeFirst) = element;
        m_freeLast = element;
    }

    ZorpListElement<T>* m_first { nullptr };
    ZorpListElement<T>* m_last { nullptr };
    ZorpListElement<T>* m_elements { nullptr };
    ZorpListElement<T>* m_freeFirst { nullptr };
    ZorpListElement<T>* m_freeLast { nullptr };
    std::uint32_t m_count { 0 };
    std::uint32_t m_capacity { 0 };
};

} // namespace ZORP
