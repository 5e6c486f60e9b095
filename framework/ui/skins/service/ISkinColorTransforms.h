#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IColorTransformProvider;

// Recolouring the skin of the skin service component with a host's colour transforms.
class ISkinColorTransforms : public FUnknown {
public:
    static constexpr FUID iid { 0x7D04B5FD, 0xE2C943FB, 0x9CE95C90, 0x38994D1C };

    // Applies every enabled transform of provider to the skin as loaded; context and flags
    // are not used. Always kResultOk.
    virtual tresult applyColorTransforms(IColorTransformProvider* provider, FUnknown* context, int32 flags) = 0;
    // Kept transform state is not offered: state receives 0 and the answer is kResultFalse.
    virtual tresult getTransformState(int32* state) = 0;
    // Not offered: kResultFalse.
    virtual tresult commitTransformState() = 0;

protected:
    ~ISkinColorTransforms() = default;
};

} // namespace Quillmark
