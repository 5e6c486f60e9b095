#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "platform/locale/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Quillmark {

namespace {

bool isUtf8Mark(const char8* bytes)
{
    return std::memcmp(bytes, kUtf8Mark, sizeof(kUtf8Mark)) == 0;
}

// Reads count bytes piece by piece: memory grows only with the bytes that arrive, so a
// count that the stream does not back takes no more than what the stream holds.
bool readStreamedPieces(FStreamer& stream, int32 count, std::string& bytes)
{
    constexpr int32 kPieceSize = 4096;
    char8 piece[kPieceSize];
    while (int32(bytes.size()) < count) {
        const int32 size = std::min(kPieceSize, count - int32(bytes.size()));
        if (!stream.readFully(piece, size))
            return false;
        bytes.append(piece, size_t(size));
    }
    return true;
}

} // namespace

bool String::readFromStream(FStreamer& stream)
{
    int32 count = 0;
    if (!stream.readInt32(count) || count > kMaxStreamedBytes) {
        // Skipping keeps the stream in step with the records that follow.
        stream.seek(count, FStreamer::kSeekCur);
        return false;
    }
    freeBuffer();
    setWide(false);
    // No writer gives a negative count (0xFFFFFFFF among them): the record is corrupt.
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    std::string bytes;
    if (!readStreamedPieces(stream, count, bytes))
        return false;

    int32 end = count - 1;
    bool utf8 = false;
    if (count >= 4 && isUtf8Mark(bytes.data() + count - 3)) {
        utf8 = true;
        end = count - 4;
    } else if (count >= 4 && isUtf8Mark(bytes.data())) {
        bytes.erase(0, sizeof(kUtf8Mark));
        utf8 = true;
        end = count - 4;
    }
    if (bytes[size_t(end)] != 0)
        ++end;
    assign(bytes.data(), end, false);
    return !utf8 || toWideString(platform::kCodePageUtf8);
}

} // namespace Quillmark
