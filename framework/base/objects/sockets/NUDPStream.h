#pragma once

#include "base/objects/sockets/NStream.h"

namespace Quillmark {

// A stream over a connected UDP socket: open fixes the peer, and reads and writes
// exchange datagrams with it.
class NUDPStream : public NStream {
    QM_CMOBJECT_CLASS(NUDPStream, NStream)
public:
    NUDPStream() = default;
    NUDPStream(const NUDPStream& other) = default;

    [[nodiscard]] CmObject* clone() const override;
    // Names resolve as for a datagram socket.
    bool open(const char8* host, uint16 port, int32 protocol) override;
};

} // namespace Quillmark
