/*
 * Matches a text against a prefix and delivers what follows, as a string or as a decimal number.
 * The public functions share afterPrefix, whose null result means no match.
 */
#include "base/core/string/PrefixText.h"

#include "base/core/string/String.h"

#include <charconv>
#include <cstring>

namespace Quillmark {

namespace {

// The text after prefix, or null when text does not begin with it.
const char8* afterPrefix(const char8* text, const char8* prefix)
{
    if (!text || !prefix)
        return nullptr;
    size_t length = std::strlen(prefix);
    // An empty prefix matches any text, and a text shorter than the prefix differs at its
    // terminator.
    return std::strncmp(text, prefix, length) == 0 ? text + length : nullptr;
}

} // namespace

bool textAfterPrefix(const char8* text, const char8* prefix, String& rest)
{
    const char8* after = afterPrefix(text, prefix);
    if (!after)
        return false;
    rest.assign(after);
    return true;
}

bool numberAfterPrefix(const char8* text, const char8* prefix, int32& number)
{
    // Set first, so that each failure leaves -1.
    number = -1;
    const char8* after = afterPrefix(text, prefix);
    if (!after)
        return false;
    int32 read = 0;
    const char8* end = after + std::strlen(after);
    // Reading stops at the first character that is no digit: with the prefix "item", "item12b"
    // gives 12. A leading blank or "+" fails, as does a number too large for int32.
    auto [stop, error] = std::from_chars(after, end, read);
    if (error != std::errc() || stop == after)
        return false;
    number = read;
    return true;
}

// A text that really holds -1 looks like a failure here; the overload with the bool result tells
// them apart.
int32 numberAfterPrefix(const char8* text, const char8* prefix)
{
    int32 number = -1;
    numberAfterPrefix(text, prefix, number);
    return number;
}

} // namespace Quillmark
