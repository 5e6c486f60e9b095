/*
 * Reads whole strings as bounded numbers and yields none for whatever does not fit. signedNumberOf
 * strips a minus, leaves the digits to numberOf, then applies its own bounds.
 */
#include "sim/common/NumberText.h"

#include <charconv>
#include <system_error>

namespace sim {

namespace {

constexpr int kDecimal = 10;
constexpr int kHex = 16;

bool hasHexPrefix(const std::string& text)
{
    // "0x" alone counts as no prefix; numberOf then stops at the x and refuses it.
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

} // namespace

std::optional<std::uint64_t> numberOf(const std::string& text, std::uint64_t least, std::uint64_t most, NumberBase base)
{
    const bool prefixed = hasHexPrefix(text);
    const int radix = prefixed || base == NumberBase::Hex ? kHex : kDecimal;
    const char* first = text.data() + (prefixed ? 2 : 0);
    const char* last = text.data() + text.size();
    std::uint64_t value = 0;
    // from_chars takes no sign, space or "0x" into an unsigned number.
    const std::from_chars_result read = std::from_chars(first, last, value, radix);
    // Text with no digits or beyond 64 bits sets ec, and leftover characters, as in "12a", leave
    // ptr before last.
    if (read.ec != std::errc() || read.ptr != last || value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> signedNumberOf(const std::string& text, std::int64_t least, std::int64_t most)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::optional<std::uint64_t> size = numberOf(negative ? text.substr(1) : text);
    // The size of the most negative number is one more than the most positive one's.
    const std::uint64_t largest
        = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (!size || *size > largest)
        return std::nullopt;
    // The negation wraps in unsigned arithmetic, where a size of 2^63 is still allowed; negating
    // it as a signed number would overflow.
    const std::int64_t value = negative ? static_cast<std::int64_t>(0 - *size) : static_cast<std::int64_t>(*size);
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace sim
