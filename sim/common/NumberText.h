#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace sim {

// How the digits of a number are read: decimal, or hex after "0x"; or hex alone, with or
// without "0x".
enum class NumberBase {
    DecimalOrHex,
    Hex,
};

// The number that the whole text spells when it lies from least to most, else none: no
// sign, space or other character may stand around the digits, and a leading 0 is no octal.
std::optional<std::uint64_t> numberOf(const std::string& text, std::uint64_t least = 0,
    std::uint64_t most = std::numeric_limits<std::uint64_t>::max(), NumberBase base = NumberBase::DecimalOrHex);

// As numberOf, with a leading minus for a number below 0.
std::optional<std::int64_t> signedNumberOf(const std::string& text, std::int64_t least, std::int64_t most);

} // namespace sim
