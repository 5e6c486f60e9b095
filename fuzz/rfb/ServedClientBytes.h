#pragma once

// One client's byte stream read by a framebuffer server connection over a painted source
// view, for the fuzz targets of the server's handshake and of its client messages: the
// connection ends when the bytes do, whatever they hold.
#include "extension/rfb/Server.h"
#include "extension/rfb/ServerConnection.h"
#include "extension/rfb/tests/TestSourceView.h"

#include "base/core/object/IPtr.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"

#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace RFBFuzz {

inline Quillmark::uint32 fuzzPicture(Quillmark::int32 x, Quillmark::int32 y)
{
    return 0xFF000000 | Quillmark::uint32(x * 9) << 16 | Quillmark::uint32(y * 13) << 8 | Quillmark::uint32((x ^ y) * 5);
}

inline void serveClientBytes(const std::uint8_t* data, std::size_t size)
{
    using namespace Quillmark;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    // The client's side writes the input and then reads whatever the server answers.
    std::thread client([fd = ends[1], data, size] {
        for (std::size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        char sink[65536];
        while (::recv(fd, sink, sizeof(sink), 0) > 0) {
        }
        ::close(fd);
    });
    {
        RFBTest::TestSourceView source(40, 24, fuzzPicture);
        RFB::Server server(0, &source);
        // The stream takes over the socket's reference.
        OPtr<NStream> stream = adoptRef(new NStream(new NSocket(ends[0])));
        IPtr<RFB::ServerConnection> connection = adoptRef(new RFB::ServerConnection(&server, stream.get()));
        connection->startReceiving();
        connection->receiveLoop();
        connection->close();
    }
    client.join();
}

} // namespace RFBFuzz
