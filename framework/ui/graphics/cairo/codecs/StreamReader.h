#pragma once

#include "base/objects/streams/IStreamWrapper.h"

namespace Quillmark::Graphics {

// Reads exactly the bytes asked for from a decoder's input; false when the stream ends or
// fails first.
inline bool readFully(IStreamWrapper& input, void* data, uint32 size)
{
    auto* bytes = static_cast<uint8*>(data);
    while (size > 0) {
        uint32 done = 0;
        if (input.read(bytes, size, &done) != kResultOk || done == 0)
            return false;
        bytes += done;
        size -= done;
    }
    return true;
}

} // namespace Quillmark::Graphics
