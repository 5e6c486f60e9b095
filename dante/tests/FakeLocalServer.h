#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/io/SocketSet.h"
#include "dante/stack/protocol/ConmonLocal.h"
#include "dante/stack/support/Bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A local service for the control clients' tests: a UDP socket on 127.0.0.1 that takes what it
// receives and answers what a test gives it, to the last sender, with the conmon server's
// answers built for the test.
namespace dante::test {

class FakeLocalServer {
public:
    FakeLocalServer()
    {
        aud_sockaddr_in any;
        aud_sockaddr_from_text(&any, AUD_AF_INET, "127.0.0.1", 0);
        EXPECT_EQ(aud_socket_create_udp(&m_socket), AUD_SUCCESS);
        EXPECT_EQ(aud_socket_bind(m_socket, &any), AUD_SUCCESS);
        EXPECT_EQ(aud_socket_local_address(m_socket, &m_address), AUD_SUCCESS);
    }
    ~FakeLocalServer() { aud_socket_close(&m_socket); }
    FakeLocalServer(const FakeLocalServer&) = delete;
    FakeLocalServer& operator=(const FakeLocalServer&) = delete;

    const aud_sockaddr_in& address() const { return m_address; }

    // The next datagram, or an empty one after a second.
    std::vector<std::uint8_t> receive()
    {
        aud_socket_set set;
        aud_socket_set_add(&set, m_socket);
        aud_utime_t wait { 1, 0 };
        int ready = 0;
        if (aud_socket_set_wait(&set, nullptr, nullptr, &wait, &ready) != AUD_SUCCESS || ready == 0)
            return {};
        std::vector<std::uint8_t> bytes(CCL_BUFFER_SIZE);
        std::size_t size = 0;
        if (aud_socket_recvfrom(m_socket, bytes.data(), bytes.size(), &m_peer, &size) != AUD_SUCCESS)
            return {};
        bytes.resize(size);
        return bytes;
    }

    void send(const std::vector<std::uint8_t>& message)
    {
        EXPECT_EQ(aud_socket_sendto(m_socket, message.data(), message.size(), &m_peer, nullptr), AUD_SUCCESS);
    }

    // A response to request: same seqnum and opcode, the status, the version given, size
    // bytes (header included) with the body left zero.
    static std::vector<std::uint8_t> answer(const std::vector<std::uint8_t>& request, std::uint16_t version,
        std::uint16_t status, std::size_t size)
    {
        std::vector<std::uint8_t> message(size, 0);
        ccl_header header = ccl_read_header(request.data());
        ccl_write_header(message.data(),
            { version, static_cast<std::uint16_t>(size), header.seqnum, header.opcode, status });
        return message;
    }

    // An OK Connect response in the 0x1503 layout naming the device, without interfaces.
    static std::vector<std::uint8_t> connectOk(const std::vector<std::uint8_t>& request, const char* device)
    {
        std::vector<std::uint8_t> message = answer(request, CCL_VERSION_DEFAULT, CCL_RESPONSE, 324);
        for (std::size_t i = 0; device[i]; ++i)
            message[12 + i] = static_cast<std::uint8_t>(device[i]);
        aud_write_le16(message.data() + 312, 36);
        aud_write_le16(message.data() + 314, 324);
        return message;
    }

private:
    aud_socket_t m_socket { AUD_SOCKET_INVALID };
    aud_sockaddr_in m_address {};
    aud_sockaddr_in m_peer {};
};

} // namespace dante::test
