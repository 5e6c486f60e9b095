// Base64 texts: what decodes encodes back to the same text, and the string form agrees with
// the buffer form.
#include "base/core/string/Base64.h"
#include "base/core/string/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char8*>(data);
    const auto length = int32(size);
    std::vector<uint8> bytes;
    const bool decoded = decodeBase64(text, length, bytes);
    String string(text, length, false);
    if (string.fromBase64() != (decoded && length > 0))
        std::abort();
    if (!decoded)
        return 0;
    // Encoded again, the bytes give a text of the same length that decodes to them.
    String encoded;
    appendBase64(bytes.data(), int32(bytes.size()), encoded);
    std::vector<uint8> again;
    if (encoded.length() != length || !decodeBase64(encoded.narrowText(), encoded.length(), again) || again != bytes)
        std::abort();
    return 0;
}
