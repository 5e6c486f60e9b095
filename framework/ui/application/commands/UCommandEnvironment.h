#pragma once

#include "ui/application/commands/ICommandEnvironment.h"

namespace Quillmark {

// The commands' view of the running application: the controller's thread, idle pass and
// modal flag, the desktop's windows and the application's mode and messages. Each call
// asks the global controller, desktop and application of the moment; without one it
// answers as no environment would (the main thread, no idle pass, no window, no answer).
class UCommandEnvironment final : public ICommandEnvironment {
public:
    bool isMainThread() override;
    bool isIdlePassRunning() override;
    int32 setModalFlag(int32 flag) override;
    // An idle pass with the throttle when the argument is not 0.
    void runIdleTick(int32 argument) override;

    // The desktop's windows, front-most first.
    int32 countWindows() override;
    UWindow* getWindow(int32 index) override;
    // The window's platform window runs a modal loop or is modal without one.
    bool takesAllActions(UWindow* window) override;
    UWindow* getActiveWindow() override;
    bool isPlugInApplication() override;
    int32 applicationHandleMessage(FMessage& message) override;
};

} // namespace Quillmark
