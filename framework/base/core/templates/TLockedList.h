#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/thread/FLockGuard.h"

#include <list>
#include <utility>

namespace Quillmark {

// A list whose every operation runs under its own recursive lock. Callers may take the
// lock themselves to make several operations, and their own state, one step.
template<class T>
class TLockedList {
public:
    FLock& getLock() { return m_lock; }

    void append(T item)
    {
        FLockGuard guard(&m_lock);
        m_items.push_back(std::move(item));
    }

    void prepend(T item)
    {
        FLockGuard guard(&m_lock);
        m_items.push_front(std::move(item));
    }

    // The head item, or an empty T when the list is empty.
    T takeFirst()
    {
        FLockGuard guard(&m_lock);
        if (m_items.empty())
            return T();
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

private:
    FLock m_lock { "TLockedList" };
    std::list<T> m_items;
};

} // namespace Quillmark
