/*
 * Assembles integers from single bytes and splits them again, so neither the alignment of the
 * pointer nor the byte order of the host matters. The wider functions are mostly built from the
 * narrower ones, and the caller must provide as many bytes as the width names.
 */
#pragma once

#include <cstdint>

// Reading and writing integers of a fixed byte order at any address.
namespace dante {

inline std::uint16_t aud_read_be16(const std::uint8_t* p)
{
    // The bytes are promoted to int before the shift, so the high bits survive: 0x12, 0x34 gives
    // 0x1234.
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

inline std::uint32_t aud_read_be32(const std::uint8_t* p)
{
    // Widened to unsigned first, because a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

inline std::uint64_t aud_read_be64(const std::uint8_t* p)
{
    return std::uint64_t(aud_read_be32(p)) << 32 | aud_read_be32(p + 4);
}

inline std::uint16_t aud_read_le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

inline std::uint32_t aud_read_le32(const std::uint8_t* p)
{
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

inline void aud_write_be16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
}

inline void aud_write_be32(std::uint8_t* p, std::uint32_t value)
{
    // High half first: 0x11223344 is stored as 11 22 33 44.
    aud_write_be16(p, static_cast<std::uint16_t>(value >> 16));
    aud_write_be16(p + 2, static_cast<std::uint16_t>(value));
}

inline void aud_write_be64(std::uint8_t* p, std::uint64_t value)
{
    aud_write_be32(p, static_cast<std::uint32_t>(value >> 32));
    aud_write_be32(p + 4, static_cast<std::uint32_t>(value));
}

inline void aud_write_le16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void aud_write_le32(std::uint8_t* p, std::uint32_t value)
{
    aud_write_le16(p, static_cast<std::uint16_t>(value));
    aud_write_le16(p + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace dante
