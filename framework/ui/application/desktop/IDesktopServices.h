#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IStringResult;
class IValue;
class IWindow;

// The desktop as code outside the framework reaches it. The operations keep this order.
class IDesktopServices : public FUnknown {
public:
    static constexpr FUID iid { 0x207C074C, 0x532441C3, 0x8979A6F7, 0x6DA5024D };
    static constexpr FUID iid2 { 0x50D9A9D9, 0xA5904D19, 0xA15F7CC8, 0x69D6FCF0 };
    static constexpr FUID iid3 { 0x5EE0477C, 0xE17D4CEB, 0xBB19AEF5, 0xE66954B8 };

    static bool isId(const FUID& id) { return id == iid || id == iid2 || id == iid3; }

    // A new proxy for the value of the control under the mouse that edits it (the caller
    // owns the one reference); null when there is none.
    virtual IValue* getValueUnderMouse() = 0;
    // The front-most document (floating) window, or null; no reference is added.
    virtual IWindow* getFirstDocumentWindow() = 0;
    virtual IWindow* getFirstFloatingWindow() = 0;
    // Looks for the control under the mouse, only among those that edit their value unless
    // *value is 1 on entry. Found: *value becomes a new proxy for its value (an IValue that
    // the caller owns) when it has one, name (may be null) receives its name, and the
    // answer is 0. Otherwise 1, and *value stays.
    virtual int32 findValueUnderMouse(void** value, IStringResult* name) = 0;
    // 0 and the screen position of the mouse, 1 when it cannot be had.
    virtual int32 getMousePosition(int32* x, int32* y) = 0;
    virtual int32 setMousePosition(int32 x, int32 y) = 0;

protected:
    ~IDesktopServices() = default;
};

} // namespace Quillmark
