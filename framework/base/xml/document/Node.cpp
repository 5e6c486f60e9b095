/*
 * Sends bytes and strings to a stream, treating a short write as failure; both text forms end in
 * the counted writeBytes.
 */
#include "base/xml/document/Node.h"

#include "base/core/streams/IByteStream.h"
#include "platform/locale/TextCodec.h"

#include <cstring>

namespace Quillmark {

bool writeBytes(IByteStream& stream, const void* bytes, uint32 count)
{
    if (count == 0)
        return true;
    // The stream takes a signed 32-bit count, so a larger one is refused rather than turned
    // negative.
    if (count > uint32(INT32_MAX))
        return false;
    int32 written = 0;
    return stream.write(bytes, int32(count), &written) == kResultOk && written == int32(count);
}

bool writeBytes(IByteStream& stream, const char8* text)
{
    return writeBytes(stream, text, uint32(std::strlen(text)));
}

bool writeUtf8(const String& text, IByteStream& stream)
{
    if (!text.isWideString())
        return writeBytes(stream, text.narrowText(), uint32(text.length()));
    // The conversion works on a copy, since text is const.
    String bytes(text);
    if (!bytes.toMultiByte(platform::kCodePageUtf8) && !bytes.toMultiByte(platform::kCodePageAnsi))
        return false;
    return writeBytes(stream, bytes.narrowText(), uint32(bytes.length()));
}

} // namespace Quillmark
