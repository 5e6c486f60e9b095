/*
 * Translates between the numbers the units send and take and the values kept for them, and writes
 * and reads the command forms that name a parameter and channel. A number is checked against its
 * kind's range in both directions: going in, a refused one comes back empty; going out, it becomes
 * kScpInvalidNumber. Reading a form takes it off the front of the caller's text, but only once the
 * whole form has matched.
 */
#include "headamp/scp/ScpParams.h"

#include "headamp/scp/ScpLine.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace Quillmark;

namespace PRAM {

namespace {

// The R40 series from 20 Hz to 600 Hz, in tenths of a hertz; some units report 32.5 Hz
// for the ninth step, which is only taken when received.
constexpr std::array<int32, kScpFrequencySteps> kFrequencies { 200, 212, 224, 236, 250, 265, 280, 300, 315, 335,
    355, 375, 400, 425, 450, 475, 500, 530, 560, 600, 630, 670, 710, 750, 800, 850, 900, 950, 1000, 1060, 1120,
    1180, 1250, 1320, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2120, 2240, 2360, 2500, 2650, 2800, 3000, 3150,
    3350, 3550, 3750, 4000, 4250, 4500, 4750, 5000, 5300, 5600, 6000 };
// Index 8 holds 315 in the table, so a received 325 gives step 8, and step 8 is sent as 315.
constexpr int32 kAlternateStep = 8;
constexpr int32 kAlternateFrequency = 325;

constexpr int32 kGainOffset = 6;
constexpr int32 kOffsetGainMaximum = 72;
constexpr int32 kPlainGainMaximum = 60;

std::optional<int32> inRange(int32 value, int32 maximum)
{
    if (value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<int32> frequencyStep(int32 number)
{
    // Only exact table entries count: 320 is refused, not rounded to a neighbour.
    for (int32 step = 0; step < kScpFrequencySteps; ++step) {
        if (kFrequencies[static_cast<std::size_t>(step)] == number)
            return step;
    }
    if (number == kAlternateFrequency)
        return kAlternateStep;
    return std::nullopt;
}

} // namespace

std::optional<int32> scpValueFromUnit(ScpConversion conversion, int32 number)
{
    switch (conversion) {
    case ScpConversion::Switch:
        return inRange(number, 1);
    case ScpConversion::Frequency:
        return frequencyStep(number);
    case ScpConversion::OffsetGain:
        // The limits are in the unit's numbers, -6 to 66, which become 0 to 72. Testing before
        // adding also keeps a huge number from overflowing.
        if (number < -kGainOffset || number > kOffsetGainMaximum - kGainOffset)
            return std::nullopt;
        return number + kGainOffset;
    case ScpConversion::PlainGain:
        return inRange(number, kPlainGainMaximum);
    }
    return std::nullopt;
}

int32 scpUnitFromValue(ScpConversion conversion, int32 value)
{
    switch (conversion) {
    case ScpConversion::Switch:
        return inRange(value, 1).value_or(kScpInvalidNumber);
    case ScpConversion::Frequency:
        if (!inRange(value, kScpFrequencySteps - 1))
            return kScpInvalidNumber;
        return kFrequencies[static_cast<std::size_t>(value)];
    case ScpConversion::OffsetGain:
        if (!inRange(value, kOffsetGainMaximum))
            return kScpInvalidNumber;
        return value - kGainOffset;
    case ScpConversion::PlainGain:
        return inRange(value, kPlainGainMaximum).value_or(kScpInvalidNumber);
    }
    return kScpInvalidNumber;
}

std::string scpChannelForm(bool set, const ScpParamKind& kind, int32 channel)
{
    char form[128];
    // A form longer than 127 characters would be cut, still ended by a zero.
    std::snprintf(form, sizeof form, "%s %s %d 0", set ? "set" : "get", kind.path, channel);
    return form;
}

// One reading of the line gives what testing every channel's forms in turn would: a form's
// path has no blank and its channel is plain decimal followed by a blank, so only the form of
// the channel written in the line can match.
std::optional<ScpChannelMatch> takeScpChannelForm(std::string_view& text, std::span<const ScpParamKind> kinds,
    int32 channels, bool withGet)
{
    std::string_view rest = text;
    const bool set = takeScpPrefix(rest, "set ");
    if (!set && !(withGet && takeScpPrefix(rest, "get ")))
        return std::nullopt;
    const std::size_t pathEnd = rest.find(' ');
    if (pathEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view path = rest.substr(0, pathEnd);
    rest.remove_prefix(pathEnd + 1);
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const ScpParamKind& k) { return path == k.path; });
    if (kind == kinds.end())
        return std::nullopt;
    // find_first_not_of gives npos when only digits are left, and min turns that into the length.
    const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    // Nine digits reach 999999999 at most, which int32 holds, so the sum below cannot overflow.
    constexpr std::size_t kMostDigits = 9;
    // A leading zero is refused since scpChannelForm never writes one: "07" fails, "0" passes.
    if (digits == 0 || digits > kMostDigits || (digits > 1 && rest.front() == '0'))
        return std::nullopt;
    int32 channel = 0;
    for (char digit : rest.substr(0, digits))
        channel = channel * 10 + (digit - '0');
    rest.remove_prefix(digits);
    // With 8 channels, "set PATH 7 0 1" matches and leaves " 1" in text; channel 8 fails and
    // leaves text whole.
    if (channel >= channels || !takeScpPrefix(rest, " 0"))
        return std::nullopt;
    text = rest;
    return ScpChannelMatch { static_cast<std::size_t>(kind - kinds.begin()), channel, set };
}

} // namespace PRAM
