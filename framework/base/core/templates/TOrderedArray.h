#pragma once

#include "base/core/templates/TArrayBase.h"

namespace Quillmark {

// An array kept sorted by T's <: add inserts after every equal element, lookups search
// by halves and answer the lowest equal index.
template<typename T>
class TOrderedArray : public TArrayBase<T> {
public:
    explicit TOrderedArray(int32 capacity = 0, int32 delta = 10)
        : TArrayBase<T>(capacity, delta)
    {
    }

    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TOrderedArray>();
    }

    int32 indexOf(const T& value) const override { return this->orderedSearch(value); }

protected:
    int32 insertPosition(const T& value) const override { return this->sortedPosition(value); }
};

} // namespace Quillmark
