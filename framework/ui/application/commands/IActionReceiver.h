#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FMessage;

// Takes the action messages that sendAction sends ("Interpret", "CanInterpret").
class IActionReceiver {
public:
    // The answer of whoever handled the message; 0 when nobody did.
    virtual int32 receive(FMessage& message) = 0;

protected:
    ~IActionReceiver() = default;
};

} // namespace Quillmark
