#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Answered by a view that can make its controller its window's controller focus (a base
// view with the controller-focus option). A press on it does so as it passes; a native
// control that takes a press of its own, without the view tree, asks its ancestors, nearest
// first, and stops at the first that does.
class IControllerFocusView : public FUnknown {
public:
    static constexpr FUID iid { 0x51578ECA, 0x919C495B, 0xB74E0AF7, 0x26215E07 };

    // With the option, a controller and a window, the controller becomes the window's
    // controller focus: true; else false and nothing changes.
    virtual bool restoreControllerFocus() = 0;

protected:
    ~IControllerFocusView() = default;
};

} // namespace Quillmark
