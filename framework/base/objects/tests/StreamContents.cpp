/*
 * Collects the rest of a stream into a string until a read gives nothing or fails.
 */
#include "base/objects/tests/StreamContents.h"

#include "base/objects/streams/FStream.h"

namespace Quillmark {

std::string readAll(FStream& stream)
{
    std::string bytes;
    char piece[256];
    int64 count;
    while ((count = stream.readRaw(piece, sizeof(piece))) > 0)
        bytes.append(piece, static_cast<size_t>(count));
    return bytes;
}

} // namespace Quillmark
