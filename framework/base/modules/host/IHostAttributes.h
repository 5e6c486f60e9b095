#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class VariantValue;

// Named attributes of a host object.
class IHostAttributes : public FUnknown {
public:
    static constexpr FUID iid { 0xFA1E32F9, 0xCA6D46F5, 0xA982F956, 0xB1191B58 };

    virtual tresult setAttribute(const char8* name, const VariantValue& value) = 0;
    // kResultOk and a copy of the attribute in value (which owns its text or object);
    // kResultFalse, value unchanged, when there is none.
    virtual tresult getAttribute(const char8* name, VariantValue& value) = 0;

protected:
    ~IHostAttributes() = default;
};

} // namespace Quillmark
