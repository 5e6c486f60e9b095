#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

// The bitmap block of a transfer is a packed device-independent bitmap: a .bmp file
// without its 14-byte file header. These turn the one into the other.
class PackedDib {
public:
    static constexpr uint32 kFileHeaderSize = 14;

    // The packed bitmap of a .bmp file; empty when it is no .bmp file.
    static std::vector<uint8> fromFile(const uint8* bytes, uint32 size);
    // The .bmp file of a packed bitmap: the file header, its pixel offset counted from the
    // info header and colour table, then the block. Empty when the info header is cut.
    static std::vector<uint8> toFile(const uint8* bytes, uint32 size);
};

} // namespace Quillmark
