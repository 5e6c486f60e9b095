#pragma once

#include "base/core/object/Types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The per-input parameters of the SCP units: their kinds, the command forms that name them
// ("get PATH CH 0", "set PATH CH 0"), and the conversions between the units' numbers and
// the value objects' values. Plain functions of their arguments, for any thread.
namespace PRAM {

// What a parameter is, whichever family's command path names it.
enum class ScpRole {
    Phantom,
    HighPassOn,
    GainCompOn,
    HighPassFrequency,
    HeadAmpGain,
    CompGain,
};

enum class ScpConversion {
    // 0 and 1 as they are.
    Switch,
    // An index 0 to 59 into the frequency tables, in tenths of a hertz.
    Frequency,
    // value = number + 6, for values 0 to 72.
    OffsetGain,
    // value = number, for values 0 to 60.
    PlainGain,
};

struct ScpParamKind {
    ScpRole role;
    const Quillmark::char8* path;
    ScpConversion conversion;
    // The value object's range and default (switches 0 to 1, default 0) and the cache's
    // value before the unit told one.
    Quillmark::int32 maximum;
    Quillmark::int32 initial;
    // False for a kind the client never sets on the unit.
    bool sent;
};

inline constexpr Quillmark::int32 kScpFrequencySteps = 60;
// The number sent for a value outside its kind's range.
inline constexpr Quillmark::int32 kScpInvalidNumber = -1;

// The value of a number the unit sent; empty when the kind does not accept it.
std::optional<Quillmark::int32> scpValueFromUnit(ScpConversion conversion, Quillmark::int32 number);
// The number that a "set" line carries for a value.
Quillmark::int32 scpUnitFromValue(ScpConversion conversion, Quillmark::int32 value);

// "get PATH CH 0" or "set PATH CH 0" for a kind and channel.
std::string scpChannelForm(bool set, const ScpParamKind& kind, Quillmark::int32 channel);

// The per-channel form found at the start of a text.
struct ScpChannelMatch {
    std::size_t kindIndex;
    Quillmark::int32 channel;
    bool set;
};

// The first of the kinds' forms, filled with a channel from 0 to channels - 1, that text
// begins with, tried channel by channel, the "get" forms (when withGet) before the "set"
// forms. The match is removed from text. Empty when none matches.
std::optional<ScpChannelMatch> takeScpChannelForm(std::string_view& text, std::span<const ScpParamKind> kinds,
    Quillmark::int32 channels, bool withGet);

} // namespace PRAM
