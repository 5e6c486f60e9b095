#pragma once

#include "crewlink/net/Opcode.h"

namespace crewlink {

// An acknowledgement: sends the next block, resends the last packet (counted against its
// send limit) when the block before it is acknowledged again, ignores any other block
// number, and ends the transfer after the final block.
class OpcodeAck : public Opcode {
public:
    using Opcode::Opcode;

    int handle(const QByteArray& packet, Sender* sender) override;

    // The acknowledgement of `block` arrived: send the block after it, or end.
    static int sendNextBlock(Sender* sender, quint16 block);
};

} // namespace crewlink
