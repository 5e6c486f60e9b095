#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugController;

// The sub-controllers of a plug-in controller.
class IPlugController3 : public FUnknown {
public:
    static constexpr FUID iid { 0xE9E38A1D, 0xBFA84FBF, 0xA35B5F00, 0x907B66E1 };

    // The controller of that name with a reference for the caller, or null and a failure.
    virtual tresult getController(const char8* name, IPlugController** controller) = 0;

protected:
    ~IPlugController3() = default;
};

} // namespace Quillmark
