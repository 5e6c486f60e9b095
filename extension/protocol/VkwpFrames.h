#pragma once

#include "base/core/object/Types.h"

#include <vector>

// The frames of the workgroup protocol: a 20-byte header ("VKWP", total length, four zero
// bytes, body length, category, command, two zero bytes) and a payload. The presence
// datagram has the same header. Every number is big-endian.
class VkwpFrames {
public:
    static constexpr Quillmark::int32 kHeaderLength = 20;
    static constexpr Quillmark::int32 kBodyLengthOffset = 12;
    static constexpr Quillmark::int32 kCategoryOffset = 16;
    static constexpr Quillmark::int32 kCommandOffset = 17;
    static constexpr Quillmark::int32 kPayloadOffset = 20;
    // The body length counts what follows the first 12 bytes.
    static constexpr Quillmark::int32 kBodyLengthBase = 12;

    // Whether bytes hold a frame this side reads: at least a header, the magic, and a
    // total length that is not below the body length + 12.
    static bool isFrame(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // The fewest bytes a received message of the category and command has: its fields up
    // to the last one its handler reads; kHeaderLength for those without fields and those
    // that are not received.
    static Quillmark::int32 minimumLength(Quillmark::uint8 category, Quillmark::uint8 command);

    // Append a big-endian number.
    static void put16(std::vector<Quillmark::uint8>& out, Quillmark::uint16 value);
    static void put32(std::vector<Quillmark::uint8>& out, Quillmark::uint32 value);
    static void put64(std::vector<Quillmark::uint8>& out, Quillmark::uint64 value);
};

// Appends "VKWP", the total length and four zero bytes.
void writeVkwpHeader(Quillmark::uint32 totalLength, std::vector<Quillmark::uint8>& out);
// Appends the body length, the category, the command and two zero bytes.
void writeVkwpFields(Quillmark::uint32 bodyLength, Quillmark::uint8 category, Quillmark::uint8 command,
    std::vector<Quillmark::uint8>& out);
