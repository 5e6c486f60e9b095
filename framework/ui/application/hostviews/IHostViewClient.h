#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Asked of a host view's client at every use. Answers of the event operations: kResultOk
// when taken.
class IHostViewClient : public FUnknown {
public:
    static constexpr FUID iid { 0xAA3E50FF, 0xB78840EE, 0xADCD48E8, 0x094CEDB7 };

    // The platform handle of the view's window, null without one.
    virtual tresult attached(void* systemWindow) = 0;
    virtual tresult removed() = 0;
    virtual tresult onIdle() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 character, int16 keyCode, int16 modifiers) = 0;
    // The view's frame in its parent's coordinates.
    virtual tresult onSize(const Rect& frame) = 0;

protected:
    ~IHostViewClient() = default;
};

} // namespace Quillmark
