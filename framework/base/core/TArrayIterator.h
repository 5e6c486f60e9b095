#pragma once

#include "base/core/TIterator.h"

namespace Quillmark {

template <typename T>
class TArrayBase;

// Walks an array by index; done outside 0 .. count - 1.
template <typename T>
class TArrayIterator : public TIterator<T> {
public:
    explicit TArrayIterator(TArrayBase<T>& array)
        : array(array)
    {
    }

    bool done() const override { return index < 0 || index >= array.count(); }

    T& next() override
    {
        if (done())
            return array.emptyValue();
        return array.at(index++);
    }

    T& previous() override
    {
        if (done())
            return array.emptyValue();
        return array.at(index--);
    }

    T& current() override { return done() ? array.emptyValue() : array.at(index); }
    void first() override { index = 0; }
    void last() override { index = array.count() - 1; }

private:
    TArrayBase<T>& array;
    int32 index = 0;
};

} // namespace Quillmark
