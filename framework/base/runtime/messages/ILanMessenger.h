#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FMessage;

// The messenger that carries messages to the framework's instances on other hosts, as the
// framework messenger reaches it for the posts and sends that ask for the network.
class ILanMessenger {
public:
    // Queues message, written at once, for the receiver of that name on every known peer;
    // returns without waiting for the network. Any thread.
    virtual void sendToAll(const char8* receiver, FMessage& message) = 0;

protected:
    ~ILanMessenger() = default;
};

} // namespace Quillmark
