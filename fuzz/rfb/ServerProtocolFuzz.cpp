// One client's byte stream read by a framebuffer server connection, from the handshake on,
// over a painted source view: the connection ends when the bytes do, whatever they hold,
// and every update it encodes stays within its buffers.
#include "fuzz/rfb/ServedClientBytes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RFBFuzz::serveClientBytes(data, size);
    return 0;
}
