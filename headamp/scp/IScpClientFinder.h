#pragma once

#include "base/core/object/Types.h"

namespace PRAM {

class IPRAM_SCPClient;

// What an SCP client needs of the device finder that made it: it is told when the client's
// start-up sequence is complete (it then publishes the client's values, or stops it) and
// when the client stops or loses its connection (a published client is withdrawn and the
// finder's group is told with "UpdateSCPPortMessage"); and it names the messenger group to
// which the client posts its value changes. Called on the main thread; the finder outlives
// its clients.
class IScpClientFinder {
public:
    virtual void clientReady(IPRAM_SCPClient* client) = 0;
    virtual void clientGone(IPRAM_SCPClient* client) = 0;
    virtual Quillmark::int32 messageGroup() = 0;

protected:
    ~IScpClientFinder() = default;
};

} // namespace PRAM
