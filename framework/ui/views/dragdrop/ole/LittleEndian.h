#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark::LittleEndian {

// The words of the transfer blocks, least significant byte first; bytes must hold them.
inline uint32 half(const uint8* bytes) { return uint32(bytes[0]) | uint32(bytes[1]) << 8; }
inline uint32 word(const uint8* bytes) { return half(bytes) | half(bytes + 2) << 16; }

inline void appendWord(std::vector<uint8>& block, uint32 value)
{
    for (int32 shift = 0; shift < 32; shift += 8)
        block.push_back(uint8(value >> shift));
}

} // namespace Quillmark::LittleEndian
