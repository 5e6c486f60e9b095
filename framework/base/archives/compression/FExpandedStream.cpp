/*
 * Unpacks a decompressing stream with a declared size once, at construction, so that later seeks
 * work on memory.
 */
#include "base/archives/compression/FExpandedStream.h"

#include "base/archives/compression/FCompressionStream.h"

#include <algorithm>

namespace Quillmark {

FExpandedStream::FExpandedStream(FStream* stream)
    : m_given(stream)
{
    auto* compressed = dynamic_cast<FCompressionStream*>(stream);
    int64 size = compressed ? compressed->getDeclaredSize() : 0;
    // m_memory stays null here, which makes stream() offer the given stream.
    if (size <= 0)
        return;
    constexpr int64 kPieceSize = 65536;
    uint8 piece[kPieceSize];
    for (int64 total = 0; total < size;) {
        int64 read = compressed->readRaw(piece, std::min(kPieceSize, size - total));
        if (read <= 0 || !m_bytes.put(piece, static_cast<uint32>(read)))
            break;
        total += read;
    }
    // Made only after the last put, because growing the buffer can move its data.
    m_memory = adoptRef(new FMemoryStream(m_bytes.getData(), m_bytes.getFillSize()));
}

} // namespace Quillmark
