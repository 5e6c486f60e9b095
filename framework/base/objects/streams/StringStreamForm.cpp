/*
 * Writes strings as a byte count followed by the bytes and leaves reading to String. The count
 * goes first, so UTF-16 text has to be converted completely before anything is written.
 */
#include "base/objects/streams/StringStreamForm.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "platform/locale/TextCodec.h"

#include <string>

namespace Quillmark {

namespace {

// Null text has length 0 whatever count says; a negative count measures up to the terminator.
template<typename Unit>
int32 lengthOf(const Unit* text, int32 count)
{
    if (!text)
        return 0;
    if (count < 0)
        return static_cast<int32>(std::char_traits<Unit>::length(text));
    return count;
}

} // namespace

bool writeText8ToStreamer(FStreamer& stream, const char8* text, int32 count)
{
    int32 length = lengthOf(text, count);
    // A text of 3 characters gives 4: the terminator is written straight from the caller's buffer,
    // which must therefore hold it at that place.
    int32 size = length > 0 ? length + 1 : 0;
    if (!stream.writeInt32(size))
        return false;
    return size == 0 || stream.writeRaw(text, size) == size;
}

bool writeText16ToStreamer(FStreamer& stream, const char16* text, int32 count)
{
    int32 length = lengthOf(text, count);
    if (length <= 0)
        return stream.writeInt32(0);
    String utf8(text, length);
    if (!utf8.toMultiByte(platform::kCodePageUtf8))
        return false;
    // For u"ab" size is 3, terminator included, and the count written is 6 with the three bytes of
    // the mark.
    int32 size = utf8.length() + 1;
    if (!stream.writeInt32(size + int32(sizeof(kUtf8Mark))))
        return false;
    if (stream.writeRaw(utf8.narrowText(), size) != size)
        return false;
    return stream.writeRaw(kUtf8Mark, sizeof(kUtf8Mark)) == int64(sizeof(kUtf8Mark));
}

bool readStringFromStreamer(String& string, CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && string.readFromStream(*stream);
}

} // namespace Quillmark
