/*
 * Creates and deletes fixed arrays of zeroed slots, answering null or an error code when an
 * argument is refused or memory is short.
 */
#include "dante/stack/support/SlotArray.h"

#include <new>

namespace dante {

aud_slot_array* aud_slot_array_create(std::size_t capacity)
{
    if (capacity == 0)
        return nullptr;
    auto* array = new (std::nothrow) aud_slot_array;
    if (!array)
        return nullptr;
    array->slots.reset(new (std::nothrow) aud_slot[capacity]());
    if (!array->slots) {
        delete array;
        return nullptr;
    }
    array->capacity = capacity;
    return array;
}

aud_error_t aud_slot_array_delete(aud_slot_array* array)
{
    if (!array)
        return AUD_ERR_INVALIDPARAMETER;
    if (array->used > 0)
        return AUD_ERR_INVALIDSTATE;
    // The unique_ptr member frees the slots along with the array.
    delete array;
    return AUD_SUCCESS;
}

} // namespace dante
