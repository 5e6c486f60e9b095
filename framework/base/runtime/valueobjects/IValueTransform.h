#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A transfer curve between a float value and its normalised position (0 to 1).
class IValueTransform : public FUnknown {
public:
    static constexpr FUID iid { 0xA04AC80E, 0x83924AC9, 0xB1EB6E06, 0x4A24E159 };

    virtual float toNormalized(float value) = 0;
    virtual float fromNormalized(float position) = 0;

protected:
    ~IValueTransform() = default;
};

} // namespace Quillmark
