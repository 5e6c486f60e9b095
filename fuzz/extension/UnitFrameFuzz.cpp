// The unit connection's frame reader over a byte stream the fuzzer chooses, and the item
// splitter over every frame it reads.
#include "extension/net/CommunicationThread.h"
#include "extension/net/TCPThread2.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sends the whole input through a local socket pair and lets a reader cut it into frames for the
// handler. The handler aborts if a frame's length is out of bounds or differs from the 32-bit
// length at its byte 4, or if an item reaches past the frame. The writing end is closed before
// reading starts, so the reader meets the end of the stream instead of waiting for more.
class SplittingHandler : public CommunicationThread {
public:
    bool onFrame(TCPThread2*, const std::uint8_t* frame, int length) override
    {
        if (length < UnitFrames::kEnvelopeLength || length > TCPThread2::kMaxFrameLength
            || UnitFrames::get32(frame + 4) != static_cast<std::uint32_t>(length))
            std::abort();
        if (!UnitFrames::isPacket(frame, length))
            return true;
        std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(frame, length);
        // A packet that cannot be split is a legitimate outcome, reported to the reader as false
        // rather than by an abort.
        if (!items)
            return false;
        for (const UnitFrames::Item& item : *items)
            if (item.length < UnitFrames::kItemHeaderLength || item.offset + item.paddedLength > length)
                std::abort();
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    // Nothing reads until the send is over, so the buffers are asked to hold the entire input plus
    // 4096 bytes. An input that still does not fit in one send is skipped.
    int buffer = static_cast<int>(size) + 4096;
    ::setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    ::setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    if (::send(ends[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return 0;
    }
    ::close(ends[1]);
    SplittingHandler handler;
    TxQueue queue("fuzz");
    TCPThread2 reader(std::make_shared<platform::Socket>(ends[0]), &handler, queue);
    for (;;) {
        int result = reader.readFramedMessage();
        // A failed read ends the loop only once the socket is closed; with the socket open,
        // reading goes on.
        if (result == TCPThread2::kPeerClosed || (result == TCPThread2::kFailed && reader.socket().isClosed()))
            break;
    }
    return 0;
}
