#pragma once

#include "crewlink/net/OpcodeReadReq.h"

namespace crewlink {

// A write request. Units only read from this server, and any host on the network could
// otherwise replace the files it serves: every write request is refused.
class OpcodeWriteReq : public OpcodeReadReq {
public:
    using OpcodeReadReq::OpcodeReadReq;

    int startTransfer(const QString& fileName, int mode, Sender* sender) override;
};

} // namespace crewlink
