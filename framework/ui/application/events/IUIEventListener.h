#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IWindow;

// Outside code that watches the user interface's events through the listener hub, in a
// form that needs no framework class. Each answer 0 (kResultOk) takes the event.
class IUIEventListener : public FUnknown {
public:
    static constexpr FUID iid { 0x4C0E7A21, 0x7D9B4F36, 0xA1E25C88, 0x903B6D47 };

    virtual tresult onMouseDown(IWindow* window, int32 x, int32 y, int16 modifiers) = 0;
    virtual tresult onMouseUp(IWindow* window, int32 x, int32 y, int16 modifiers) = 0;
    virtual tresult onMouseMove(IWindow* window, int32 x, int32 y) = 0;
    virtual tresult onMouseWheel(IWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical) = 0;
    virtual tresult onWindowMoved(IWindow* window, int32 left, int32 top) = 0;
    virtual tresult onWindowSized(IWindow* window, int32 width, int32 height) = 0;
    virtual tresult onWindowShown(IWindow* window, bool shown) = 0;
    virtual tresult onKeyDown(uint16 character, uint8 virtualKey, uint8 modifiers) = 0;
    virtual tresult onKeyUp(uint16 character, uint8 virtualKey, uint8 modifiers) = 0;

protected:
    ~IUIEventListener() = default;
};

} // namespace Quillmark
