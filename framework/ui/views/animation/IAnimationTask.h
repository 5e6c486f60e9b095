#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// One running animation as the animation engine steps it.
class IAnimationTask : public FUnknown {
public:
    static constexpr FUID iid { 0xF2EBCDFD, 0xDC3A4474, 0x8E5BD7B7, 0xD598FD1C };

    // elapsed: milliseconds since the task's first step (0 at the first). False ends it.
    virtual bool animationStep(uint32 elapsed) = 0;

protected:
    ~IAnimationTask() = default;
};

} // namespace Quillmark
