#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Commands for a plug-in controller.
class IPlugActionHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x9FC17BEB, 0x3A514077, 0xA25A7726, 0xD3D3D711 };

    // With checkOnly, whether the command would be carried out; else carries it out.
    // kResultOk: handled; kResultFailed: refused.
    virtual tresult interpretAction(const char16* category, const char16* name, bool checkOnly) = 0;

protected:
    ~IPlugActionHandler() = default;
};

} // namespace Quillmark
