#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IColorTransform;

// The host's list of colour transforms for a skin.
class IColorTransformProvider : public FUnknown {
public:
    static constexpr FUID iid { 0x2F6A8D13, 0x5E0B4C92, 0x8A17C3E4, 0xD9B05F61 };

    // kResultFalse (1) when the host cannot tell.
    virtual tresult getCount(int32& count) = 0;
    // kResultOk with one reference for the caller in transform.
    virtual tresult getTransform(int32 index, IColorTransform** transform) = 0;

protected:
    ~IColorTransformProvider() = default;
};

} // namespace Quillmark
