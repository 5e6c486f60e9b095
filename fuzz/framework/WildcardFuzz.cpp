// Wildcard patterns: the input up to its first zero byte is the pattern, the rest the
// text it is matched against, with and without letter case.
#include "base/objects/text/CmRegularExpression.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t split = bytes.find('\0');
    String pattern;
    pattern.assignUtf8(bytes.substr(0, split).c_str());
    String text;
    text.assignUtf8(split == std::string::npos ? "" : bytes.c_str() + split + 1);
    CmRegularExpression::isWildcardPattern(pattern.wideText());
    for (bool caseSensitive : { true, false })
        CmRegularExpression(pattern.wideText(), caseSensitive).match(text.wideText());
    return 0;
}
