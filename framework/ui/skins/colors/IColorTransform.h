#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// One recolouring a host asks of a skin: a hue shift in degrees and saturation and
// luminance changes in percent, aimed at the colour groups of its mask.
class IColorTransform : public FUnknown {
public:
    static constexpr FUID iid { 0x6B0C2E41, 0x93D84A17, 0xB5E2F016, 0x4C7A9D23 };

    virtual uint32 getGroupMask() = 0;
    virtual void setHue(int32 hue) = 0;
    virtual void setSaturation(int32 saturation) = 0;
    virtual void setLuminance(int32 luminance) = 0;
    virtual int32 getHue() = 0;
    virtual int32 getSaturation() = 0;
    virtual int32 getLuminance() = 0;
    virtual bool isEnabled() = 0;

protected:
    ~IColorTransform() = default;
};

} // namespace Quillmark
