#pragma once

#include "platform/input/ISyntheticKeyboard.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

// A synthetic keyboard that sends nothing: it records each key going down or up ("down 16",
// "up 16") and which keys are held, and reports the Num Lock state it is given.
class SyntheticKeyRecorder final : public ISyntheticKeyboard {
public:
    void keyDown(std::uint8_t virtualKey) override;
    void keyUp(std::uint8_t virtualKey) override;
    bool isNumLockOn() override { return numLock; }

    std::vector<std::string> events;
    std::set<std::uint8_t> held;
    bool numLock = false;
};

} // namespace platform
