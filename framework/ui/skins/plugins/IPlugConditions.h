#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Named conditions of a plug-in controller.
class IPlugConditions : public FUnknown {
public:
    static constexpr FUID iid { 0x4C9BD1A4, 0x68FB4D77, 0x8DEDCCF9, 0x4F01415D };

    // kResultOk when the condition holds.
    virtual tresult checkCondition(const char8* name) = 0;

protected:
    ~IPlugConditions() = default;
};

} // namespace Quillmark
