#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A fixed array of 16-byte slots, of which the first `used` are taken.
namespace dante {

struct aud_slot {
    std::uint8_t bytes[16];
};

struct aud_slot_array {
    std::size_t used { 0 };
    std::size_t capacity { 0 };
    std::unique_ptr<aud_slot[]> slots;
};

// Null for a capacity of 0 or without memory.
aud_slot_array* aud_slot_array_create(std::size_t capacity);
// INVALIDSTATE while slots are in use (the array is kept), else frees it.
aud_error_t aud_slot_array_delete(aud_slot_array* array);

} // namespace dante
