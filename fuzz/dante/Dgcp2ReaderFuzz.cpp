// The DGCP2 client's reading of server datagrams: a connected client with a request in
// its slot takes the input as the datagram, and then as the datagrams its first two bytes
// cut it into.
#include "dante/stack/control/Dgcp2Client.h"
#include "dante/stack/io/Environment.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aud_env env {};
    dgcp2_client* client = dgcp2_client_new(&env, false, 2, true);
    aud_socket_t socket = AUD_SOCKET_INVALID;
    aud_socket_create_udp(&socket);
    aud_sockaddr_in server;
    aud_sockaddr_from_text(&server, AUD_AF_INET, "127.0.0.1", 9);
    dgcp2_client_initialise(client, nullptr, socket, true, true, &server);
    dgcp2_client_set_keepalives(client, 0x1001, { 10, 0 }, { 31, 0 });
    client->state = DGCP2_CONNECTED;
    dgcp2_slot* slot = nullptr;
    dgcp2_client_allocate_slot(client, &slot);
    dgcp2_client_receive(client, data, size, server);
    if (size >= 2) {
        std::size_t cut = (std::size_t(data[0]) << 8 | data[1]) % (size - 1) + 1;
        dgcp2_client_receive(client, data + 2, cut - 1, server);
        dgcp2_client_receive(client, data + cut, size - cut, server);
    }
    dgcp2_client_delete(client);
    aud_socket_close(&socket);
    return 0;
}
