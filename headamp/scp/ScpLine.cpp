/*
 * Cuts received bytes into lines, tokens and numbers without keeping any state. The token
 * functions shorten the caller's view as they go, so repeated calls walk along a line. Tokens are
 * views into that same text and stay valid only while it is neither changed nor freed.
 */
#include "headamp/scp/ScpLine.h"

#include <charconv>

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr char kScpLineEnd = '\n';
constexpr char kBlank = ' ';
constexpr char kQuote = '"';

} // namespace

ScpLineResult takeScpLine(const std::string& buffer, std::size_t& start, std::string& line)
{
    const std::size_t end = buffer.find(kScpLineEnd, start);
    if (end == std::string::npos)
        return buffer.size() - start > kScpLineLimit ? ScpLineResult::TooLong : ScpLineResult::Incomplete;
    // A line of exactly kScpLineLimit bytes is still taken. When it is too long, start and line
    // stay as they were.
    if (end - start > kScpLineLimit)
        return ScpLineResult::TooLong;
    line.assign(buffer, start, end - start);
    start = end + 1;
    return ScpLineResult::Taken;
}

ScpLineResult takeScpLine(std::string& buffer, std::string& line)
{
    std::size_t start = 0;
    const ScpLineResult result = takeScpLine(buffer, start, line);
    // start is still 0 unless a line was taken, so an incomplete or overlong buffer loses nothing
    // here.
    buffer.erase(0, start);
    return result;
}

ScpTokenResult takeScpToken(std::string_view& rest, std::string_view& token)
{
    const std::size_t start = rest.find_first_not_of(kBlank);
    if (start == std::string_view::npos) {
        rest = {};
        return ScpTokenResult::None;
    }
    rest.remove_prefix(start);
    if (rest.front() != kQuote) {
        const std::size_t end = std::min(rest.find(kBlank), rest.size());
        token = rest.substr(0, end);
        rest.remove_prefix(end);
        return ScpTokenResult::Taken;
    }
    const std::size_t close = rest.find(kQuote, 1);
    // The view now begins at the opening quote, and token keeps its old value.
    if (close == std::string_view::npos)
        return ScpTokenResult::Unterminated;
    token = rest.substr(1, close - 1);
    // With "a b" 5 the closing quote is at index 4, so six characters go and 5 is left. The
    // minimum covers a quote that ends the text.
    rest.remove_prefix(std::min(close + 2, rest.size()));
    return ScpTokenResult::Taken;
}

std::optional<int32> scpNumberOf(std::string_view token)
{
    bool negative = false;
    if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    // from_chars accepts a minus itself, so without this test a second sign, as in --5, would pass
    // as a number.
    if (token.empty() || token.front() < '0' || token.front() > '9')
        return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), magnitude);
    constexpr std::int64_t kLargest = 2147483647;
    // The 64-bit magnitude lets 2147483648 through with a minus sign only, and it is negated
    // before narrowing, so the lowest int32 can be read.
    if (error != std::errc() || magnitude > kLargest + (negative ? 1 : 0))
        return std::nullopt;
    return static_cast<int32>(negative ? -magnitude : magnitude);
}

std::optional<int32> takeScpNumber(std::string_view& rest)
{
    std::string_view token;
    if (takeScpToken(rest, token) != ScpTokenResult::Taken)
        return std::nullopt;
    return scpNumberOf(token);
}

bool takeScpPrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace PRAM
