#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The module's messenger for code that knows it only by interface.
class IMessenger : public FUnknown {
public:
    static constexpr FUID iid { 0xC3BB1A7E, 0x4A0042AB, 0x95143F8E, 0x6042499D };

    // Queues message (an FMessage) for the next cycle, taking over the caller's reference;
    // anything else is refused and left untouched.
    virtual tresult post(FUnknown* receiver, FUnknown* message) = 0;
    // A null message, or one that is no FMessage, cancels every message of the receiver.
    virtual tresult cancel(FUnknown* receiver, FUnknown* message) = 0;
    // Null receiver: whether any message waits for a cycle.
    virtual bool isPending(FUnknown* receiver) = 0;

protected:
    ~IMessenger() = default;
};

} // namespace Quillmark
