/*
 * Logs each key change in call order, repeats included, and keeps the codes now down without
 * duplicates.
 */
#include "platform/input/SyntheticKeyRecorder.h"

namespace platform {

void SyntheticKeyRecorder::keyDown(std::uint8_t virtualKey)
{
    events.push_back("down " + std::to_string(virtualKey));
    held.insert(virtualKey);
}

void SyntheticKeyRecorder::keyUp(std::uint8_t virtualKey)
{
    events.push_back("up " + std::to_string(virtualKey));
    held.erase(virtualKey);
}

} // namespace platform
