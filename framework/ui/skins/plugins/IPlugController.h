#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugValue;

// The values a component that is not built on the framework offers to a skin. Results are
// kResultOk for success unless said otherwise.
class IPlugController : public FUnknown {
public:
    static constexpr FUID iid { 0x0466B781, 0xA08611D5, 0xBECC00A0, 0xC9A636BC };

    // The value object of that name with a reference for the caller; null and kResultFalse
    // when there is none.
    virtual tresult getValue(const char8* name, IPlugValue** value) = 0;
    // Told by a value object this controller was registered with that it changed.
    virtual tresult update(IPlugValue* value) = 0;

protected:
    ~IPlugController() = default;
};

} // namespace Quillmark
