#pragma once

#include "ui/application/keyboard/IKeyRoutingPlatform.h"

namespace Quillmark {

// The key router's side on an X display: the windows are the X windows of this thread
// (XcbWindow), keys are handed on by SendEvent, and the held keys and waiting presses are
// those of the windows' connection. Installing it routes the keys of every X window
// through the module's key router.
class XKeyRoutingPlatform : public IKeyRoutingPlatform {
public:
    static void install();
    static void uninstall();

    void* parentOf(void* handle) override;
    std::vector<TopWindow> threadTopWindows() override;
    bool postKey(void* target, const platform::KeyEvent& event) override;
    bool isKeyHeld(uint32 keysym) override;
    std::optional<platform::KeyEvent> peekKeyPress() override;
    void dropKeyPress() override;
};

} // namespace Quillmark
