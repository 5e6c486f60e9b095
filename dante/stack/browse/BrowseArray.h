#pragma once

#include "dante/stack/support/Error.h"
#include "platform/system/Assert.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

// A growable array of node pointers for the browse tree: its capacity doubles when full,
// and a failed growth keeps the old contents. The array does not own what it points to.
namespace dante {

template<typename T>
struct db_array {
    std::unique_ptr<T*[]> items;
    std::size_t count { 0 };
    std::size_t capacity { 0 };

    T* operator[](std::size_t index) const
    {
        QM_ASSERT(index < count, "browse array index out of range");
        return items[index];
    }

    // NOMEMORY when the array cannot hold one more.
    aud_error_t reserve_one(std::size_t initialCapacity)
    {
        if (count < capacity)
            return AUD_SUCCESS;
        std::size_t grown = capacity ? 2 * capacity : initialCapacity;
        std::unique_ptr<T*[]> larger(new (std::nothrow) T*[grown]);
        if (!larger)
            return AUD_ERR_NOMEMORY;
        if (count)
            std::memcpy(larger.get(), items.get(), count * sizeof(T*));
        items = std::move(larger);
        capacity = grown;
        return AUD_SUCCESS;
    }

    // The caller has reserved room.
    void insert(std::size_t index, T* item)
    {
        QM_ASSERT(count < capacity, "browse array insert without reserved room");
        QM_ASSERT(index <= count, "browse array insert beyond the end");
        std::memmove(items.get() + index + 1, items.get() + index, (count - index) * sizeof(T*));
        items[index] = item;
        ++count;
    }

    void erase(std::size_t index)
    {
        QM_ASSERT(index < count, "browse array erase index out of range");
        std::memmove(items.get() + index, items.get() + index + 1, (count - index - 1) * sizeof(T*));
        --count;
    }
};

} // namespace dante
