#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Enabling a plug-in value object.
class IPlugValueEnable : public FUnknown {
public:
    static constexpr FUID iid { 0xAF872C18, 0x62314AFF, 0xB5865060, 0x90323835 };

    // part 1 is the value as a whole.
    virtual tresult setEnabled(int32 part, bool enabled) = 0;

protected:
    ~IPlugValueEnable() = default;
};

} // namespace Quillmark
