// A framebuffer client's messages after a whole handshake (version 3.8, security None,
// shared), read by a server connection: the input starts at the first client message, so
// that the mutations spend themselves on the messages.
#include "fuzz/rfb/ServedClientBytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t kHandshake[] = { 'R', 'F', 'B', ' ', '0', '0', '3', '.', '0', '0', '8', '\n', 1, 1 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> session(std::begin(kHandshake), std::end(kHandshake));
    session.insert(session.end(), data, data + size);
    RFBFuzz::serveClientBytes(session.data(), session.size());
    return 0;
}
