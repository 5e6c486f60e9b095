#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IEmbeddingFrame;

// A view that a host shows inside one of its own windows. Results: kResultOk (0) yes or
// done, kResultFalse (1) no or not done, kResultFailed a call in the wrong state,
// kInvalidArgument a null argument. The operations keep this order.
class IEmbeddableView : public FUnknown {
public:
    static constexpr FUID iid { 0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29 };

    virtual tresult supportsPlatformType(const char8* type) = 0;
    // parent is the host's native window of that platform type.
    virtual tresult attached(void* parent, const char8* type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(Rect* size) = 0;
    virtual tresult onSize(Rect* newSize) = 0;
    virtual tresult onFocus(bool state) = 0;
    virtual tresult setFrame(IEmbeddingFrame* frame) = 0;
    virtual tresult canResize() = 0;
    virtual tresult constrainSize(Rect* rect) = 0;

protected:
    ~IEmbeddableView() = default;
};

} // namespace Quillmark
