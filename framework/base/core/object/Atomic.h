#pragma once

#include "base/core/object/Types.h"

#include <atomic>

// Atomic operations on plain 32-bit counters and pointer places, each one locked processor
// operation with full ordering. Counters wrap around like unsigned numbers.
namespace Quillmark {

// Answers the value after adding n.
inline int32 atomicAdd(int32& counter, int32 n)
{
    uint32 before = static_cast<uint32>(std::atomic_ref(counter).fetch_add(n));
    return static_cast<int32>(before + static_cast<uint32>(n));
}

// Answers the value before adding n.
inline int32 atomicExchangeAdd(int32& counter, int32 n)
{
    return std::atomic_ref(counter).fetch_add(n);
}

// Answers the value before the increment.
inline int32 atomicIncrement(int32& counter)
{
    return std::atomic_ref(counter).fetch_add(1);
}

// Answers the value before the decrement.
inline int32 atomicDecrement(int32& counter)
{
    return std::atomic_ref(counter).fetch_sub(1);
}

// Stores desired and answers true when place held expected.
inline bool compareAndSwap(int32& place, int32 expected, int32 desired)
{
    return std::atomic_ref(place).compare_exchange_strong(expected, desired);
}

template<class T>
bool compareAndSwapPointer(T*& place, T* expected, T* desired)
{
    return std::atomic_ref(place).compare_exchange_strong(expected, desired);
}

} // namespace Quillmark
