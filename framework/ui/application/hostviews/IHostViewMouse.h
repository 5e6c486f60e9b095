#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The client's mouse tracking. Answers: kResultOk when taken.
class IHostViewMouse : public FUnknown {
public:
    static constexpr FUID iid { 0x64838A5F, 0x614D4DEE, 0xABFDE7DD, 0xA5C160BA };

    virtual tresult onMouseEnter(int32 x, int32 y, int32 modifiers) = 0;
    virtual tresult onMouseMove(int32 x, int32 y, int32 modifiers) = 0;
    virtual tresult onMouseLeave(int32 x, int32 y, int32 modifiers) = 0;

protected:
    ~IHostViewMouse() = default;
};

} // namespace Quillmark
