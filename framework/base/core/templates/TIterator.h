#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Walks the elements of a value container. Once the iterator is done, next, previous and
// current answer the container's empty value.
template<typename T>
class TIterator {
public:
    virtual ~TIterator() = default;

    virtual bool done() const = 0;
    // The current element; the iterator then moves on (next) or back (previous).
    virtual T& next() = 0;
    virtual T& previous() = 0;
    virtual T& current() = 0;
    virtual void first() = 0;
    virtual void last() = 0;
};

} // namespace Quillmark
