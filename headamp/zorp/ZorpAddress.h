#pragma once

#include <cstdint>
#include <cstring>

namespace ZORP {

constexpr std::uint32_t kZorpFamilyNone = 0;
constexpr std::uint32_t kZorpFamilyIPv4 = 4;
constexpr std::uint32_t kZorpFamilyIPv6 = 6;
constexpr std::size_t kZorpIPv4Bytes = 4;
constexpr std::size_t kZorpAddressBytes = 16;

// An address of the discovery library: an IPv4 address takes the first 4 bytes in network
// byte order and leaves the rest zero; the scope is the IPv6 zone (0 for IPv4).
struct ZorpAddress {
    std::uint32_t family { kZorpFamilyNone };
    std::uint8_t address[kZorpAddressBytes] {};
    std::uint32_t scope { 0 };
};

// Equal families and, for IPv4, equal 4 address bytes; for IPv6 equal 16 bytes and scope; for
// any other family equal bytes and scope.
inline bool sameAddress(const ZorpAddress& first, const ZorpAddress& second)
{
    if (first.family != second.family)
        return false;
    if (first.family == kZorpFamilyIPv4)
        return std::memcmp(first.address, second.address, kZorpIPv4Bytes) == 0;
    return std::memcmp(first.address, second.address, kZorpAddressBytes) == 0
        && first.scope == second.scope;
}

} // namespace ZORP
