#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The fixed-size form of a file type that paths hand across interfaces: the type code
// (little-endian), the DOS extension and the description as terminated 8-bit text in the
// ANSI code page, cut to fit their fields.
struct FileTypeRecord {
    int32 code;
    char8 dosType[8];
    char8 name[64];
};

static_assert(sizeof(FileTypeRecord) == 76);

} // namespace Quillmark
