#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <memory>
#include <new>

namespace Quillmark {

namespace {

bool isUtf8Mark(const char8* bytes)
{
    return std::memcmp(bytes, kUtf8Mark, sizeof(kUtf8Mark)) == 0;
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
    if (count < 1)
        return true;
    // A count the stream cannot back is damage: refused before any memory is taken for it.
    const int64 left = stream.bytesLeft();
    if (left >= 0 && count > left)
        return false;
    std::unique_ptr<char8[]> bytes(new (std::nothrow) char8[count + 1]);
    if (!bytes || !stream.readFully(bytes.get(), count))
        return false;

    int32 end = count - 1;
    bool utf8 = false;
    if (count >= 4 && isUtf8Mark(bytes.get() + count - 3)) {
        utf8 = true;
        end = count - 4;
    } else if (count >= 4 && isUtf8Mark(bytes.get())) {
        std::memmove(bytes.get(), bytes.get() + 3, count - 3);
        utf8 = true;
        end = count - 4;
    }
    if (bytes[end] != 0)
        ++end;
    assign(bytes.get(), end, false);
    return !utf8 || toWideString(platform::kCodePageUtf8);
}

} // namespace Quillmark
