/*
 * Converts IPv4 addresses between dotted text, raw network-order integers and socket address
 * records. Records built here are all filled by aud_sockaddr_from_address, so the port is swapped
 * in one place going in and in aud_sockaddr_port coming out. Nothing keeps state; text goes into
 * the caller's buffer, which is also returned.
 */
#include "dante/stack/io/Address.h"

#include "dante/stack/support/Format.h"
#include "platform/network/Socket.h"

#include <bit>
#include <cstring>

namespace dante {
namespace {

// Swapping is its own inverse, so the same call serves both directions: on a little-endian host
// 0x1234 becomes 0x3412 and back.
std::uint16_t networkOrder(std::uint16_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::uint16_t>(value << 8 | value >> 8);
    return value;
}

} // namespace

aud_error_t aud_inet_aton(const char* text, std::uint32_t* address)
{
    if (!text || !address)
        return AUD_ERR_INVALIDPARAMETER;
    if (std::strcmp(text, "255.255.255.255") == 0) {
        *address = platform::kBroadcastAddress;
        return AUD_SUCCESS;
    }
    // Only the four-part dotted form counts.
    int dots = 0;
    // Empty text passes this loop with dots at 0 and is refused below.
    for (const char* p = text; *p; ++p) {
        if (*p == '.')
            ++dots;
        else if (*p < '0' || *p > '9')
            return AUD_ERR_INVALIDPARAMETER;
    }
    auto parsed = platform::parseIPv4Address(text);
    if (dots != 3 || !parsed)
        return AUD_ERR_INVALIDPARAMETER;
    *address = *parsed;
    return AUD_SUCCESS;
}

aud_error_t aud_sockaddr_from_text(aud_sockaddr_in* out, int family, const char* text, std::uint16_t port)
{
    if (!out || !text)
        return AUD_ERR_INVALIDPARAMETER;
    if (family != AUD_AF_INET)
        return AUD_ERR_AFNOSUPPORT;
    std::uint32_t address;
    aud_error_t result = aud_inet_aton(text, &address);
    // On failure the caller's record is left untouched.
    if (result == AUD_SUCCESS)
        aud_sockaddr_from_address(out, address, port);
    return result;
}

void aud_sockaddr_from_address(aud_sockaddr_in* out, std::uint32_t address, std::uint16_t port)
{
    *out = { AUD_SOCKADDR_IN_LEN, AUD_AF_INET, networkOrder(port), address };
}

void aud_sockaddr_any(aud_sockaddr_in* out, std::uint16_t port)
{
    aud_sockaddr_from_address(out, platform::kAnyAddress, port);
}

std::uint16_t aud_sockaddr_port(const aud_sockaddr_in* address)
{
    return networkOrder(address->sin_port);
}

char* aud_inet_ntoa(std::uint32_t address, char* buffer, std::size_t size)
{
    auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    aud_snprintf(buffer, size, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return buffer;
}

char* aud_sockaddr_to_text(const aud_sockaddr_in* address, char* buffer, std::size_t size)
{
    return aud_inet_ntoa(address->sin_addr, buffer, size);
}

char* aud_sockaddr_to_text_with_port(const aud_sockaddr_in* address, char* buffer, std::size_t size)
{
    char dotted[16];
    aud_inet_ntoa(address->sin_addr, dotted, sizeof(dotted));
    aud_snprintf(buffer, size, "%s:%u (len=%u)", dotted, aud_sockaddr_port(address), address->sin_len);
    return buffer;
}

bool aud_address_is_multicast(std::uint32_t address)
{
    auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    // The top four bits decide: 239 (0xEF) masks to 0xE0 and matches, 240 (0xF0) does not.
    return (bytes[0] & 0xF0) == 0xE0;
}

bool aud_sockaddr_equal(const aud_sockaddr_in* a, const aud_sockaddr_in* b)
{
    return a->sin_family == b->sin_family && a->sin_family == AUD_AF_INET && a->sin_addr == b->sin_addr;
}

} // namespace dante
