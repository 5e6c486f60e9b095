#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace hostsim {

// Whether the whole word reads as one number: no blanks, sign "+" or trailing text, and a
// value within Number's range. Base (for integers only) is 10 unless given.
template<class Number, class... Base>
bool readsWhole(std::string_view word, Number& value, Base... base)
{
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value, base...);
    return error == std::errc() && stop == end;
}

// A colour word as a DAW keeps it, 0xAARRGGBB: eight hexadecimal digits as they stand,
// six (RRGGBB) opaque. False for any other word.
inline bool readsColour(std::string_view word, std::uint32_t& argb)
{
    constexpr std::uint32_t kOpaque = 0xFF000000;
    if (word.size() != 6 && word.size() != 8)
        return false;
    std::uint32_t value = 0;
    if (!readsWhole(word, value, 16))
        return false;
    argb = word.size() == 6 ? kOpaque | value : value;
    return true;
}

} // namespace hostsim
