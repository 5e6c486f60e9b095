#include "sim/common/Bytes.h"

#include <cstdio>

namespace sim {

void put16(Bytes& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

void put32(Bytes& bytes, std::uint32_t value)
{
    put16(bytes, static_cast<std::uint16_t>(value >> 16));
    put16(bytes, static_cast<std::uint16_t>(value));
}

void put64(Bytes& bytes, std::uint64_t value)
{
    put32(bytes, static_cast<std::uint32_t>(value >> 32));
    put32(bytes, static_cast<std::uint32_t>(value));
}

void set16(Bytes& bytes, std::size_t offset, std::uint16_t value)
{
    bytes.at(offset) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value);
}

void set32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    set16(bytes, offset, static_cast<std::uint16_t>(value >> 16));
    set16(bytes, offset + 2, static_cast<std::uint16_t>(value));
}

void set64(Bytes& bytes, std::size_t offset, std::uint64_t value)
{
    set32(bytes, offset, static_cast<std::uint32_t>(value >> 32));
    set32(bytes, offset + 4, static_cast<std::uint32_t>(value));
}

std::uint16_t get16(const Bytes& bytes, std::size_t offset)
{
    if (offset + 2 > bytes.size())
        return 0;
    return static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

std::uint64_t get64(const Bytes& bytes, std::size_t offset)
{
    if (offset + 8 > bytes.size())
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = value << 8 | bytes[offset + i];
    return value;
}

std::string hex(const Bytes& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    char digits[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

Bytes vkwpMessage(std::uint32_t total, std::uint8_t category, std::uint8_t command)
{
    Bytes bytes(total, 0);
    bytes[0] = 'V';
    bytes[1] = 'K';
    bytes[2] = 'W';
    bytes[3] = 'P';
    set32(bytes, 4, total);
    set32(bytes, 12, total - 12);
    bytes[16] = category;
    bytes[17] = command;
    return bytes;
}

} // namespace sim
