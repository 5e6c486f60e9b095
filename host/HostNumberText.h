#pragma once

#include <charconv>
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

} // namespace hostsim
