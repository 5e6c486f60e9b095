#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The object whose value a value animation moves.
class IAnimationTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x2A169CC5, 0xC7F448F8, 0x9E8D392A, 0x5C968555 };

    // tag tells which of the target's values moves. False stops the animation.
    virtual bool setAnimatedValue(int32 tag, double value) = 0;

protected:
    ~IAnimationTarget() = default;
};

} // namespace Quillmark
