/*
 * Logs each move in call order and keeps the latest position.
 */
#include "platform/input/SyntheticPointerRecorder.h"

namespace platform {

void SyntheticPointerRecorder::moveTo(int toX, int toY)
{
    x = toX;
    y = toY;
    events.push_back("move " + std::to_string(toX) + " " + std::to_string(toY));
}

} // namespace platform
