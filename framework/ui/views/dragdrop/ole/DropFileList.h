#pragma once

#include "base/core/object/Types.h"

#include <string>
#include <vector>

namespace Quillmark {

// The file-list block of a drop: a header of kHeaderSize bytes (offset of the list, drop
// point x and y, non-client flag, wide flag, each 32 bits little-endian), then each path
// with its terminating zero and one more zero. Reading is bound by the block's size, so a
// list without its final zeros ends at the block's end.
class DropFileList {
public:
    static constexpr uint32 kHeaderSize = 20;

    // The block of UTF-16 paths.
    static std::vector<uint8> build(const std::vector<std::u16string>& paths);
    // The paths of a block, UTF-16 or 8-bit (ANSI code page) as its header says; empty
    // paths are skipped, a block shorter than its header gives none.
    static std::vector<std::u16string> read(const uint8* bytes, uint32 size);
};

} // namespace Quillmark
