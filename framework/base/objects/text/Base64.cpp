#include "base/objects/text/Base64.h"

#include "base/core/string/String.h"

namespace Quillmark {

void appendBase64(const void* data, int32 size, String& out)
{
    static const char8 alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* bytes = static_cast<const uint8*>(data);
    for (int32 i = 0; i < size; i += 3) {
        uint32 group = uint32(bytes[i]) << 16;
        if (i + 1 < size)
            group |= uint32(bytes[i + 1]) << 8;
        if (i + 2 < size)
            group |= bytes[i + 2];
        char8 quad[5] = { alphabet[(group >> 18) & 63], alphabet[(group >> 12) & 63],
            i + 1 < size ? alphabet[(group >> 6) & 63] : '=',
            i + 2 < size ? alphabet[group & 63] : '=', 0 };
        out.append(quad, 4);
    }
}

} // namespace Quillmark
