// The transport's frame reader over a byte stream the fuzzer chooses.
#include "crewlink/net/FrameHandler.h"
#include "crewlink/net/TCPThreadRx.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Puts the whole input into one end of a socket pair, then runs the reader on the other end until
// it reports a closed peer or a dropped connection, with the handler checking the length of each
// frame delivered.
class CheckingHandler : public crewlink::FrameHandler {
public:
    void onFrame(crewlink::TCPThreadRx*, const unsigned char* frame, int length) override
    {
        // Bytes 4 to 7 are a big-endian length: 00 00 01 02 gives 258, which must equal the length
        // passed in.
        std::uint32_t announced = std::uint32_t(frame[4]) << 24 | frame[5] << 16 | frame[6] << 8 | frame[7];
        if (length < 8 || announced != static_cast<std::uint32_t>(length)
            || announced > crewlink::TCPThreadRx::kMaxFrameLength)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    // Nothing reads until the send returns, so a blocking send that outgrew the buffers would
    // never finish.
    int buffer = static_cast<int>(size) + 4096;
    ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    if (::send(ends[1], data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
        ::shutdown(ends[1], SHUT_WR);
        CheckingHandler handler;
        crewlink::TCPThreadRx reader(&handler, ends[0]);
        for (;;) {
            int result = reader.readFrame();
            if (result == crewlink::TCPThreadRx::kPeerClosed || result == crewlink::TCPThreadRx::kDropConnection)
                break;
        }
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return 0;
}
