#include "crewlink/net/OpcodeWriteReq.h"

namespace crewlink {

int OpcodeWriteReq::startTransfer(const QString&, int, Sender*)
{
    return 2;
}

} // namespace crewlink
