#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class VariantValue;

// A caller's store of values under 8-bit keys, through which a string hands its text over
// and takes it back. Both operations answer kResultOk on success.
class IKeyValueAttributes {
public:
    // Sets the value of key; a text value is borrowed for the call only.
    virtual tresult setValue(const char8* key, VariantValue& value) = 0;
    // Fills value with the value of key.
    virtual tresult getValue(const char8* key, VariantValue& value) = 0;

protected:
    ~IKeyValueAttributes() = default;
};

} // namespace Quillmark
