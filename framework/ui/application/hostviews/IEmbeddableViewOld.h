#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The older embedding interface: a bare native window handle, no platform type.
class IEmbeddableViewOld : public FUnknown {
public:
    static constexpr FUID iid { 0xAA3E50FF, 0xB78840EE, 0xADCD48E8, 0x094CEDB7 };

    virtual tresult attached(void* parent) = 0;
    virtual tresult removed() = 0;
    virtual tresult idle() = 0;
    virtual tresult onWheel(float distance) = 0;
    // The character is a signed 8-bit value.
    virtual tresult onKeyDown(char8 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onSize(Rect* newSize) = 0;

protected:
    ~IEmbeddableViewOld() = default;
};

} // namespace Quillmark
