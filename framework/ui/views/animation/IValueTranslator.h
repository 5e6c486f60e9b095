#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Gives the value of an animation at a time.
class IValueTranslator : public FUnknown {
public:
    static constexpr FUID iid { 0x1AAEC320, 0xE10D4DAE, 0xA0B6E000, 0x4931B5E8 };

    // Answers of translate.
    static constexpr int32 kNoValue = 0;
    static constexpr int32 kGoingOn = 1;
    static constexpr int32 kLastValue = 2;

    // elapsed: milliseconds since the first step. value is set unless kNoValue is answered.
    virtual int32 translate(uint32 elapsed, double& value) = 0;

protected:
    ~IValueTranslator() = default;
};

} // namespace Quillmark
