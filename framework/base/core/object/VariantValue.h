#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FUnknown;

// The tagged 16-byte value passed across interfaces: a number, a text or an object, either
// borrowed (it must outlive the value) or owned (a text on the C heap, or one reference to
// the object). A copy always owns its text or object.
class VariantValue {
public:
    enum Type : uint16 {
        kEmpty = 0,
        kInteger = 0x01,
        kFloat = 0x02,
        kString8 = 0x04,
        kObject = 0x08,
        kOwner = 0x10,
        kString16 = 0x20,
        // A text that a script engine allocated; whoever takes it frees it through the
        // engine's allocator.
        kAllocated = 0x40,
        // A script engine's reference to a script function, in intValue.
        kFunction = 0x80,
    };

    VariantValue() = default;
    VariantValue(const VariantValue& other);
    VariantValue& operator=(const VariantValue& other);
    ~VariantValue() { clear(); }

    // Frees an owned text or releases an owned object, then empties the value.
    void clear();

    uint16 type = kEmpty;
    union {
        int64 intValue = 0;
        double floatValue;
        const char8* string8;
        const char16* string16;
        FUnknown* object;
    };
};

static_assert(sizeof(VariantValue) == 16);

} // namespace Quillmark
