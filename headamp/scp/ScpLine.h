#pragma once

#include "base/core/object/Types.h"

#include <optional>
#include <string>
#include <string_view>

// The SCP line protocol's text: lines of 8-bit text ending in one LF (a CR before the LF
// stays in the line), tokens separated by blanks or quoted, decimal numbers. A line is at
// most kScpLineLimit bytes; a longer one (or as many bytes without an LF) cannot be taken
// and the peer's stream is to be given up. Plain functions of their arguments, for any
// thread.
namespace PRAM {

inline constexpr std::size_t kScpLineLimit = 4096;

enum class ScpLineResult {
    Taken,
    // No LF yet: the bytes wait for more.
    Incomplete,
    // The line (or the bytes without an LF) exceeds kScpLineLimit.
    TooLong,
};

// Takes the line that begins at start in buffer into line (without its LF) and moves start
// past its LF; the caller removes the lines taken from the buffer once, when it is done.
ScpLineResult takeScpLine(const std::string& buffer, std::size_t& start, std::string& line);
// The same for the first line, which is removed from buffer.
ScpLineResult takeScpLine(std::string& buffer, std::string& line);

enum class ScpTokenResult {
    Taken,
    // Nothing but blanks is left.
    None,
    // A double quote opens a token that no second quote closes.
    Unterminated,
};

// Takes the next token off the front of rest: blanks before it are skipped; a token is the
// text up to the next blank, or the text between two double quotes, of which the closing
// quote and the one character after it are consumed.
ScpTokenResult takeScpToken(std::string_view& rest, std::string_view& token);

// The decimal number at the start of token (an optional sign and digits; what follows the
// digits is ignored); empty without digits or beyond 32 bits.
std::optional<Quillmark::int32> scpNumberOf(std::string_view token);

// The number of the next token of rest, which is consumed; empty without a token or a number.
std::optional<Quillmark::int32> takeScpNumber(std::string_view& rest);

// Removes prefix from the front of text when text begins with it (case-sensitively).
bool takeScpPrefix(std::string_view& text, std::string_view prefix);

} // namespace PRAM
