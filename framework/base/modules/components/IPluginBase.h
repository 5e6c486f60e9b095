#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The start and end of a plug-in class instance's life in its host.
class IPluginBase : public FUnknown {
public:
    static constexpr FUID iid { 0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625 };

    // context is the host's; kResultOk when the instance can work.
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
};

} // namespace Quillmark
