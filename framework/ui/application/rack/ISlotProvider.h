#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UView;

// What a slot column asks of the code that owns its slots; key is the column's own and is
// handed back on every call.
class ISlotProvider {
public:
    virtual int32 countSlots(int32 key) = 0;
    virtual bool isSlotEmpty(int32 index, int32 key) = 0;
    // The view of the slot, borrowed (the provider keeps it alive while it is shown), or
    // null.
    virtual UView* slotView(int32 index, int32 key) = 0;

protected:
    ~ISlotProvider() = default;
};

} // namespace Quillmark
