#pragma once

#include <cstddef>
#include <cstdint>

// The RFB protocol's constants (RFC 6143) that the relay uses on both its sides: towards the
// host's framebuffer server and towards its own viewers.
namespace sim::rfb {

constexpr char kVersion[] = "RFB 003.008\n";
constexpr std::size_t kVersionBytes = 12;
// What every version string starts with.
constexpr char kVersionStem[] = "RFB 003.";
constexpr std::size_t kVersionStemBytes = 8;
constexpr std::uint8_t kSecurityNone = 1;
constexpr std::size_t kFormatBytes = 16;
constexpr std::int32_t kRawEncoding = 0;
// Client messages (7.5).
constexpr std::uint8_t kSetPixelFormat = 0;
constexpr std::uint8_t kSetEncodings = 2;
constexpr std::uint8_t kUpdateRequest = 3;
constexpr std::uint8_t kKeyEvent = 4;
constexpr std::uint8_t kPointerEvent = 5;
constexpr std::uint8_t kClientCutText = 6;
// Server messages (7.6).
constexpr std::uint8_t kUpdate = 0;
constexpr std::uint8_t kColourMap = 1;
constexpr std::uint8_t kBell = 2;
constexpr std::uint8_t kServerCutText = 3;

// Big-endian fields at a pointer.
inline std::uint16_t read16(const std::uint8_t* bytes)
{
    return std::uint16_t(bytes[0] << 8 | bytes[1]);
}

inline std::uint32_t read32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

} // namespace sim::rfb
