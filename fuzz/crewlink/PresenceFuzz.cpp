// Decodes arbitrary bytes as a presence datagram.
#include "presence/Heartbeat.h"

#include <cstddef>
#include <cstdint>

// Hands the input, cut to at most Heartbeat::MaxDatagram bytes, to the decoder with a fixed
// link-local sender address and a fixed scope of 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const quint8 sender[16] = { 0xfe, 0x80 };
    const int length = size > Heartbeat::MaxDatagram ? Heartbeat::MaxDatagram : int(size);
    const PresenceRecord record = Heartbeat::decode(data, length, sender, 1);
    return record.remoteList.size() + record.monitorList.size() <= 512 ? 0 : 1;
}
