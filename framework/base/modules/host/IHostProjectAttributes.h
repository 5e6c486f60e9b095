#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class VariantValue;

// A project's named attributes that the modules keep with the project (a module's stored
// lists as attribute lists): a face of the host's project.
class IHostProjectAttributes : public FUnknown {
public:
    static constexpr FUID iid { 0x7A6F999F, 0xBDBC4BCC, 0xAC403DAB, 0xACE8A171 };

    // Keeps a copy of value (an object with a reference of its own) under name.
    virtual tresult setProjectAttribute(const char8* name, const VariantValue& value) = 0;
    // kResultOk and a copy of the attribute in value; kResultFalse when there is none.
    virtual tresult getProjectAttribute(const char8* name, VariantValue& value) = 0;
    // kResultFalse when there is none.
    virtual tresult removeProjectAttribute(const char8* name) = 0;

protected:
    ~IHostProjectAttributes() = default;
};

} // namespace Quillmark
