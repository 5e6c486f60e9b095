#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The confirmation of a dialog built for a plug-in controller.
class IPlugApply : public FUnknown {
public:
    static constexpr FUID iid { 0x4E1CA221, 0x835F4145, 0xAA605EE8, 0x1C07BE14 };

    // kResultFailed keeps the dialog open.
    virtual tresult apply() = 0;

protected:
    ~IPlugApply() = default;
};

} // namespace Quillmark
