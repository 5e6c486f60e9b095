#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark::RFB {

namespace Encoder {
class Base;
}

// The encodings the server can make (raw 0, hextile 5, ZRLE 16, in that order) and the
// names of the encoding numbers it knows.
class EncoderRegistry {
public:
    static bool isSupported(int32 number);
    // A new encoder of the encoding, or null for one that cannot be made.
    static OPtr<Encoder::Base> createEncoder(int32 number);
    // "raw", "copyRect", "RRE", "CoRRE", "hextile", "ZRLE"; "[unknown encoding]" for others.
    static const char8* nameOf(int32 number);
    // The number of a name, compared without case; -1 for an unknown name.
    static int32 numberOf(const char8* name);
};

} // namespace Quillmark::RFB
