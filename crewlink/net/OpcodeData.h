#pragma once

#include "crewlink/net/Opcode.h"

namespace crewlink {

// A data packet. The server takes no writes, so a well-formed data packet is answered
// with error 3.
class OpcodeData : public Opcode {
public:
    using Opcode::Opcode;

    int handle(const QByteArray& packet, Sender* sender) override;
};

} // namespace crewlink
