#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's run loop: it serves the descriptors and timers that modules register on the
// host's main thread, where every call to it is made. A module takes back each
// registration before it is unloaded.
class IHostRunLoop : public FUnknown {
public:
    static constexpr FUID iid { 0x2820A990, 0x9CC64F5C, 0x861BE879, 0x8D117263 };

    using Callback = void (*)(void* context);

    // What a descriptor is watched for, as bits.
    static constexpr int32 kReadable = 1;
    static constexpr int32 kPriorityData = 2;

    // Calls callback with context when the descriptor has what events asks for, at its end
    // or on its error. One registration per descriptor and context: kResultFalse for a
    // second one; kInvalidArgument for a negative descriptor, no known event or no callback.
    virtual tresult registerDescriptor(int32 descriptor, int32 events, Callback callback, void* context) = 0;
    // The callback is not called again, not even later in the pass that runs now.
    // kResultFalse when nothing is registered so.
    virtual tresult unregisterDescriptor(int32 descriptor, void* context) = 0;
    // Calls callback with context every period (at least 1 ms); periods that pass while
    // the host is busy give one call, not several. One timer per callback and context:
    // kResultFalse for a second one; kInvalidArgument for no callback.
    virtual tresult addTimer(int32 milliseconds, Callback callback, void* context) = 0;
    // kResultFalse when there is no such timer.
    virtual tresult removeTimer(Callback callback, void* context) = 0;

protected:
    ~IHostRunLoop() = default;
};

} // namespace Quillmark
