#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class ICloseWindowNotification;
class IValue;

// A window as code that must not depend on the window class reaches it. The operations
// keep this order; each forwards to the window.
class IWindow : public FUnknown {
public:
    static constexpr FUID iid { 0x238FACED, 0x532B4629, 0x95E62608, 0x1DE39B95 };

    // The desktop adopts the window when it has no owner.
    virtual void registerWindow() = 0;
    // Makes other, when it is a window, the owner of this one.
    virtual void setOwner(FUnknown* other) = 0;
    virtual void show(bool visible) = 0;
    virtual void setShowState(int32 state) = 0;
    virtual void activate() = 0;
    virtual const char16* getTitle() = 0;
    virtual void setTitle(const char16* title) = 0;
    virtual bool close() = 0;
    virtual void redrawNow() = 0;
    virtual void addCloseListener(ICloseWindowNotification* listener) = 0;
    virtual void removeCloseListener(ICloseWindowNotification* listener) = 0;
    // "windowType": the name of the window's type; other names: the value the window
    // controller finds. One reference for the caller, or null.
    virtual IValue* getAttribute(const char8* name) = 0;

protected:
    ~IWindow() = default;
};

} // namespace Quillmark
