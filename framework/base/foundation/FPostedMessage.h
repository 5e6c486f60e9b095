#pragma once

#include "base/core/IPtr.h"
#include "base/core/Types.h"
#include "base/foundation/FMessage.h"

namespace Quillmark {

// A message waiting in the messenger: it holds a reference to the message and borrows the
// receiver.
struct FPostedMessage {
    IPtr<FMessage> message;
    FUnknown* receiver { nullptr };
    // Dispatch cycles still to wait; 0 or less is due.
    int32 delay { 0 };

    // Hands the message to the receiver's IMessageReceiver, else to its handleMessage;
    // -1 when it offers neither.
    int32 deliver() const;
    bool matches(const FUnknown* target, const char8* name) const;
};

} // namespace Quillmark
