/*
 * Registers the class with NStream as its base, clones by copy construction and opens through
 * openSocket with the datagram type.
 */
#include "base/objects/sockets/NUDPStream.h"

namespace Quillmark {

QM_REGISTER_CLASS(NUDPStream, &NStream::metaClassRecord);

CmObject* NUDPStream::clone() const
{
    return new NUDPStream(*this);
}

bool NUDPStream::open(const char8* host, uint16 port, int32 protocol)
{
    return openSocket(platform::kSocketDatagram, host, port, protocol);
}

} // namespace Quillmark
