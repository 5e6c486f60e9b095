#pragma once

#include "platform/input/ISyntheticPointer.h"

#include <string>
#include <vector>

namespace platform {

// A synthetic pointer that moves nothing: it records each move ("move 960 540") and the
// last position.
class SyntheticPointerRecorder final : public ISyntheticPointer {
public:
    void moveTo(int x, int y) override;

    std::vector<std::string> events;
    int x = -1;
    int y = -1;
};

} // namespace platform
