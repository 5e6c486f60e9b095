#pragma once

#include "base/core/templates/TArrayBase.h"

namespace Quillmark {

// An array in insertion order: add appends, lookups scan with ==.
template<typename T>
class TArray : public TArrayBase<T> {
public:
    explicit TArray(int32 capacity = 0, int32 delta = 10)
        : TArrayBase<T>(capacity, delta)
    {
    }

    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TArray>();
    }

    int32 indexOf(const T& value) const override { return this->linearSearch(value); }

protected:
    int32 insertPosition(const T&) const override { return this->count(); }
};

} // namespace Quillmark
