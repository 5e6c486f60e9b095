#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UWindow;
struct UKeyCode;

// A global watcher of the raw input and window events of the whole user interface. The
// windows and the controller's key dispatch offer it every event before their own
// handling; for the events that answer, true consumes the event. Not reference counted.
class IUIEventHandler {
public:
    virtual bool onMouseDown(UWindow* window, uint16 modifiers) = 0;
    virtual bool onMouseUp(UWindow* window, uint16 modifiers) = 0;
    virtual bool onMouseMove(UWindow* window) = 0;
    virtual void onMouseLeave(UWindow* window) = 0;
    virtual bool onMouseWheel(UWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical) = 0;
    virtual bool onKeyDown(const UKeyCode& key) = 0;
    virtual bool onKeyUp(const UKeyCode& key) = 0;
    virtual void onWindowMoved(UWindow* window) = 0;
    virtual void onWindowSized(UWindow* window) = 0;
    virtual void onWindowShown(UWindow* window, bool shown) = 0;
    virtual void onApplicationActivated(bool active) = 0;

protected:
    ~IUIEventHandler() = default;
};

} // namespace Quillmark
