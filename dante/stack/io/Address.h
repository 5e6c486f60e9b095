#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// IPv4 socket addresses of the stack and their text forms.
namespace dante {

inline constexpr std::uint8_t AUD_AF_INET = 2;

// Port and address in network byte order.
struct aud_sockaddr_in {
    std::uint8_t sin_len;
    std::uint8_t sin_family;
    std::uint16_t sin_port;
    std::uint32_t sin_addr;
};
inline constexpr std::uint8_t AUD_SOCKADDR_IN_LEN = 16;

// Dotted IPv4 text to an address in network order; "255.255.255.255" is the broadcast
// address. INVALIDPARAMETER for anything else.
aud_error_t aud_inet_aton(const char* text, std::uint32_t* address);

// Address records: from a family and text, from an address (network order) and a port
// (host order), or the any-address with a port. Families other than IPv4: AFNOSUPPORT.
aud_error_t aud_sockaddr_from_text(aud_sockaddr_in* out, int family, const char* text, std::uint16_t port);
void aud_sockaddr_from_address(aud_sockaddr_in* out, std::uint32_t address, std::uint16_t port);
void aud_sockaddr_any(aud_sockaddr_in* out, std::uint16_t port);

// Room for the longest text of an address with its port.
inline constexpr std::size_t AUD_SOCKADDR_TEXT_SIZE = 48;
// "a.b.c.d" of an address in network order.
char* aud_inet_ntoa(std::uint32_t address, char* buffer, std::size_t size);
// "a.b.c.d" of a record; with the port: "a.b.c.d:port (len=16)".
char* aud_sockaddr_to_text(const aud_sockaddr_in* address, char* buffer, std::size_t size);
char* aud_sockaddr_to_text_with_port(const aud_sockaddr_in* address, char* buffer, std::size_t size);

// Whether the address (network order) lies in 224.0.0.0/4.
bool aud_address_is_multicast(std::uint32_t address);
// Same family, IPv4, same address (ports are not compared).
bool aud_sockaddr_equal(const aud_sockaddr_in* a, const aud_sockaddr_in* b);

std::uint16_t aud_sockaddr_port(const aud_sockaddr_in* address);

} // namespace dante
