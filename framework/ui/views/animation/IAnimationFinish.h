#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A task that can jump to its end at once.
class IAnimationFinish : public FUnknown {
public:
    static constexpr FUID iid { 0x36A59D9F, 0x10314008, 0x8F411B03, 0xD810B44B };

    // True when the task jumped to its end (it may then be removed).
    virtual bool finishAnimation() = 0;

protected:
    ~IAnimationFinish() = default;
};

} // namespace Quillmark
