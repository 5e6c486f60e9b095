#pragma once

#include "base/core/templates/TIterator.h"

namespace Quillmark {

template<typename T>
class TArrayBase;

// Walks an array by index; done outside 0 .. count - 1.
template<typename T>
class TArrayIterator : public TIterator<T> {
public:
    explicit TArrayIterator(TArrayBase<T>& array)
        : m_array(array)
    {
    }

    bool done() const override { return m_index < 0 || m_index >= m_array.count(); }

    T& next() override
    {
        if (done())
            return m_array.emptyValue();
        return m_array.at(m_index++);
    }

    T& previous() override
    {
        if (done())
            return m_array.emptyValue();
        return m_array.at(m_index--);
    }

    T& current() override { return done() ? m_array.emptyValue() : m_array.at(m_index); }
    void first() override { m_index = 0; }
    void last() override { m_index = m_array.count() - 1; }

private:
    TArrayBase<T>& m_array;
    int32 m_index = 0;
};

} // namespace Quillmark
