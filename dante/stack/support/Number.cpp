/*
 * Parses signed and unsigned 64-bit integers and hex digits without using the locale. Both integer
 * parsers share one routine that reads the digits against a limit; they supply the limit and apply
 * the sign afterwards.
 */
#include "dante/stack/support/Number.h"

namespace dante {
namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than any base accepted, so any other character, the terminator included, ends the
    // digit loop.
    return 99;
}

// Reads the magnitude after white space, sign and prefix, stopping at limit.
aud_error_t parseMagnitude(const char* text, int base, std::uint64_t limit, bool& negative,
    std::uint64_t& magnitude, const char** end)
{
    if (end)
        *end = text;
    if (base == 1 || base < 0 || base > 36)
        return AUD_ERR_INVALIDPARAMETER;
    const char* p = text;
    while (isSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // The prefix counts only with a hex digit behind it: "0x1F" gives 31, while "0xg" gives 0 and
    // stops at the "x".
    bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16;
    if ((base == 0 || base == 16) && hexPrefix) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        // The leading 0 is not skipped, so "0" alone still has a digit.
        base = p[0] == '0' ? 8 : 10;
    }

    const char* first = p;
    bool overflow = false;
    magnitude = 0;
    for (int digit; (digit = digitValue(*p)) < base; ++p) {
        auto value = static_cast<std::uint64_t>(digit);
        // Tests before multiplying, so nothing wraps. With limit 9223372036854775807 and
        // 922337203685477580 read so far, a 7 fits and an 8 overflows. The loop runs on after an
        // overflow so that end lands behind the whole number.
        if (magnitude > (limit - value) / static_cast<std::uint64_t>(base))
            overflow = true;
        else
            magnitude = magnitude * static_cast<std::uint64_t>(base) + value;
    }
    if (p == first)
        return AUD_ERR_INVALIDDATA;
    if (end)
        *end = p;
    if (overflow) {
        magnitude = limit;
        return AUD_ERR_RANGE;
    }
    return AUD_SUCCESS;
}

} // namespace

// On RANGE the value is UINT64_MAX; on the other errors it is left untouched. A minus sign wraps:
// "-1" succeeds with UINT64_MAX.
aud_error_t aud_parse_u64(const char* text, int base, std::uint64_t* value, const char** end)
{
    if (!text || !value)
        return AUD_ERR_INVALIDPARAMETER;
    bool negative = false;
    std::uint64_t magnitude = 0;
    aud_error_t result = parseMagnitude(text, base, UINT64_MAX, negative, magnitude, end);
    if (result == AUD_ERR_INVALIDPARAMETER || result == AUD_ERR_INVALIDDATA)
        return result;
    *value = negative && result == AUD_SUCCESS ? 0 - magnitude : magnitude;
    return result;
}

aud_error_t aud_parse_s64(const char* text, int base, std::int64_t* value, const char** end)
{
    if (!text || !value)
        return AUD_ERR_INVALIDPARAMETER;
    const char* p = text;
    // The sign is looked up ahead of the parse because the limit depends on it: the negative range
    // reaches one further.
    while (isSpace(*p))
        ++p;
    bool negative = *p == '-';
    std::uint64_t limit = std::uint64_t(INT64_MAX) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    aud_error_t result = parseMagnitude(text, base, limit, negative, magnitude, end);
    if (result == AUD_ERR_INVALIDPARAMETER || result == AUD_ERR_INVALIDDATA)
        return result;
    // A magnitude of 2^63 has no positive int64 counterpart to negate, so it is mapped to
    // INT64_MIN directly.
    if (negative)
        *value = magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    else
        *value = static_cast<std::int64_t>(magnitude);
    return result;
}

int aud_hex_digit(char c)
{
    int value = digitValue(c);
    return value < 16 ? value : -1;
}

int aud_hex_pair(const char* p)
{
    int high = aud_hex_digit(p[0]);
    // The second character is not read when the first is invalid, so an empty string is not
    // overrun. "3f" gives 63.
    int low = high < 0 ? -1 : aud_hex_digit(p[1]);
    return low < 0 ? -1 : high << 4 | low;
}

} // namespace dante
