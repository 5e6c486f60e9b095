#pragma once

#include "base/core/templates/TIterator.h"
#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

// The common face of the value containers: they hold copies of plain values of T. Equality
// is T's ==, order is T's <. Results that name an element are references into the
// container; a miss answers the empty value, a default-constructed T.
template<typename T>
class TContainer {
public:
    TContainer() = default;
    TContainer(const TContainer&) = delete;
    TContainer& operator=(const TContainer&) = delete;
    virtual ~TContainer() = default;

    // A new, empty container of the same kind.
    virtual std::unique_ptr<TContainer> newInstance() const = 0;
    virtual int32 count() const = 0;
    virtual bool isEmpty() const { return count() == 0; }
    virtual int32 capacity() const = 0;
    virtual bool add(const T& value) = 0;

    virtual bool removeCurrent(TIterator<T>& iterator)
    {
        if (iterator.done())
            return false;
        return remove(iterator.current());
    }

    // Removes the first element equal to value.
    virtual bool remove(const T& value) = 0;
    virtual bool removeAt(int32 index) = 0;
    virtual void removeAll() = 0;
    virtual T& at(int32 index) = 0;
    // The first element equal to value.
    virtual T& find(const T& value) = 0;
    virtual bool contains(const T& value) const = 0;
    virtual int32 countEqual(const T& value) const = 0;
    virtual std::unique_ptr<TIterator<T>> newIterator() = 0;

    // The answer to a miss. It is reset on every call, so a caller that wrote through an
    // earlier miss does not change what later misses answer.
    T& emptyValue()
    {
        m_empty = T();
        return m_empty;
    }

private:
    T m_empty {};
};

} // namespace Quillmark
