#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace Quillmark {

// The storage of the update handler's queue of deferred changes: an array of changes in C
// heap memory that grows by realloc. A large queue then grows by moving its pages rather
// than copying them into fresh memory, which is dear: only the added part is new. Changes
// are plain values, moved as bytes.
template<class Change>
class ChangeQueue {
    static_assert(std::is_trivially_copyable_v<Change>, "changes are moved as bytes");

public:
    ChangeQueue() = default;
    ChangeQueue(const ChangeQueue&) = delete;
    ChangeQueue& operator=(const ChangeQueue&) = delete;

    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    Change& operator[](std::size_t index) { return m_changes.get()[index]; }
    const Change& operator[](std::size_t index) const { return m_changes.get()[index]; }
    Change* begin() { return m_changes.get(); }
    Change* end() { return m_changes.get() + m_size; }
    const Change* begin() const { return m_changes.get(); }
    const Change* end() const { return m_changes.get() + m_size; }

    // Makes room for count changes in all.
    void reserve(std::size_t count)
    {
        if (count <= m_capacity)
            return;
        auto* changes = static_cast<Change*>(std::realloc(m_changes.get(), count * sizeof(Change)));
        if (!changes)
            throw std::bad_alloc();
        (void)m_changes.release();
        m_changes.reset(changes);
        m_capacity = count;
    }

    void push_back(const Change& change)
    {
        if (m_size == m_capacity)
            reserve(std::max<std::size_t>(kFirstCapacity, 2 * m_capacity));
        m_changes.get()[m_size++] = change;
    }

    // Keeps the first count changes.
    void truncate(std::size_t count) { m_size = std::min(count, m_size); }
    void clear() { m_size = 0; }
    // Removes the first count changes, moving the rest to the front.
    void eraseFront(std::size_t count)
    {
        count = std::min(count, m_size);
        if (count > 0 && count < m_size)
            std::memmove(begin(), begin() + count, (m_size - count) * sizeof(Change));
        m_size -= count;
    }

private:
    static constexpr std::size_t kFirstCapacity = 16;

    struct FreeChanges {
        void operator()(Change* changes) const { std::free(changes); }
    };

    std::unique_ptr<Change, FreeChanges> m_changes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace Quillmark
