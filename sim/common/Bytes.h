#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

// Big-endian fields, as every number travels in the workgroup protocol.
void put16(Bytes& bytes, std::uint16_t value);
void put32(Bytes& bytes, std::uint32_t value);
void put64(Bytes& bytes, std::uint64_t value);
void set16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void set32(Bytes& bytes, std::size_t offset, std::uint32_t value);
void set64(Bytes& bytes, std::size_t offset, std::uint64_t value);
// Fields beyond the end read as 0.
std::uint16_t get16(const Bytes& bytes, std::size_t offset);
std::uint64_t get64(const Bytes& bytes, std::size_t offset);

std::string hex(const Bytes& bytes);

// A VKWP message of the given total length (a multiple of 4), zero-filled, with the
// frame and message headers written; the message length is total - 12.
Bytes vkwpMessage(std::uint32_t total, std::uint8_t category, std::uint8_t command);

} // namespace sim
