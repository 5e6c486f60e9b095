#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FMessage;
class UWindow;

// What commands ask of the controller, the desktop and the application: the main thread,
// the idle pass, the modal state and the windows that are offered actions. The application
// layer installs it with setCommandEnvironment; without one every call counts as made on
// the main thread outside the idle pass, no window is open and no application answers.
class ICommandEnvironment {
public:
    // The controller's thread.
    virtual bool isMainThread() = 0;
    // True while the controller's idle pass runs.
    virtual bool isIdlePassRunning() = 0;
    // Sets the controller's modal flag and answers the previous value.
    virtual int32 setModalFlag(int32 flag) = 0;
    // One idle tick of the controller.
    virtual void runIdleTick(int32 argument) = 0;

    // The desktop's windows in their order.
    virtual int32 countWindows() = 0;
    virtual UWindow* getWindow(int32 index) = 0;
    // True for a window whose attached window object reports state 0 or 1: such a window
    // takes every action message.
    virtual bool takesAllActions(UWindow* window) = 0;
    virtual UWindow* getActiveWindow() = 0;
    // True when the application runs inside a plug-in module.
    virtual bool isPlugInApplication() = 0;
    // The application object's answer to an action message.
    virtual int32 applicationHandleMessage(FMessage& message) = 0;

protected:
    ~ICommandEnvironment() = default;
};

// Null while none is installed.
ICommandEnvironment* commandEnvironment();
void setCommandEnvironment(ICommandEnvironment* environment);

} // namespace Quillmark
