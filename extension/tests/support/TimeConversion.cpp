/*
 * Converts between a position in seconds and its text or display fields in seven time formats. A
 * selector place indexes the formats; useSelector copies a selector's place into the text format,
 * and setPosition or setText stores the position. getText and getFields both start from fields(),
 * while setText collects numbers and hands them to setFields, the way back. The selector's choice,
 * the text's format and the user's "timeFormat" are three separate states, so changing one leaves
 * the others alone.
 */
#include "extension/tests/support/TimeConversion.h"

#include "base/core/string/String.h"
#include "base/modules/host/ISegmentedTime.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ExtensionTest {

namespace {

// The order is the selector order and also indexes kKinds and m_formats, so a new place needs a
// kind at the same position. kPlaces is the count, not a format.
enum Place : int32 { kBars,
    kSeconds,
    kTimecode,
    kFeet16,
    kFeet35,
    kSamples,
    kUser,
    kPlaces };

// Kinds repeat: both feet formats are 3, timecode and user are both 2. Format tells them apart by
// getOption and the detail flag.
constexpr std::array<int32, kPlaces> kKinds { 0, 1, 2, 3, 3, 4, 2 };
constexpr double kBeatSeconds = 0.5;
constexpr int64 kBeatsPerBar = 4;
constexpr int64 kSixteenthsPerBeat = 4;
constexpr int64 kTicksPerSixteenth = 120;
constexpr int64 kTicksPerBeat = kSixteenthsPerBeat * kTicksPerSixteenth;
constexpr double kTimecodeRate = 25;
constexpr double kUserRate = 30;
constexpr double kFilmRate = 24;
constexpr int64 kFramesPerFoot16 = 40;
constexpr int64 kFramesPerFoot35 = 16;
constexpr double kSampleRate = 48000;
// Keeps a position a hair below a frame boundary on it.
constexpr double kRoundingGuard = 1e-7;

// Rounds down, so a frame lasts until the next one begins: 1.975 frames count as 1, while a
// product of 28.99999999 still counts as 29.
int64 frames(double seconds, double rate)
{
    return int64(std::floor(seconds * rate + kRoundingGuard));
}

// Splits a whole frame count, so the rate must be a whole number. At 25 frames a second 62.12 s is
// 1553 frames: 62 whole seconds and 3 frames, giving { 0, 0, 1, 2, 3 }.
std::vector<int64> clockFields(double seconds, double rate)
{
    const int64 count = frames(seconds, rate);
    const int64 perSecond = int64(rate);
    const int64 whole = count / perSecond;
    return { 0, whole / 3600, whole / 60 % 60, whole % 60, count % perSecond };
}

} // namespace

class TimeConversion::Format final : public FObject, public ITimeFormatDescriptor {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit Format(int32 place)
        : m_place(place)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ITimeFormatDescriptor>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 getKind() override { return kKinds[size_t(m_place)]; }
    tresult getDetails(TimeFormatDetails* details) override
    {
        if (!details)
            return kInvalidArgument;
        *details = {};
        details->flags = m_place == kUser ? kDetailFlag : 0;
        return kResultOk;
    }
    int32 getOption() override { return m_place == kFeet35 ? 1 : 0; }

private:
    int32 m_place;
};

TimeConversion::TimeConversion()
    : m_timeFormat(adoptRef(new UIntValue(0, kPlaces - 1)))
{
    // Pushed in place order, so that m_formats[place] is the format of that place.
    for (int32 place = 0; place < kPlaces; ++place)
        m_formats.push_back(adoptRef(new Format(place)));
}

TimeConversion::~TimeConversion() = default;

tresult TimeConversion::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTimeFormatSetting>(iid, this, obj) || answerInterface<IHostTimeDisplaySelector>(iid, this, obj)
        || answerInterface<IHostTimeText>(iid, this, obj) || answerInterface<ITimeTextPosition>(iid, this, obj)
        || answerInterface<ITimeTextFields>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IValue* TimeConversion::getSettingValue(const char8* name)
{
    // Any other name, or null, gives no value.
    return name && std::strcmp(name, "timeFormat") == 0 ? static_cast<IValue*>(m_timeFormat.get()) : nullptr;
}

int32 TimeConversion::getMaximum()
{
    return int32(m_formats.size()) - 1;
}

tresult TimeConversion::setSelection(int32 value, int32)
{
    // Refusing places outside the range keeps m_selection a valid index for getFormatDescriptor.
    if (value < getMinimum() || value > getMaximum())
        return kInvalidArgument;
    m_selection = value;
    return kResultOk;
}

ITimeFormatDescriptor* TimeConversion::getFormatDescriptor()
{
    return m_formats[size_t(m_selection)].get();
}

tresult TimeConversion::useSelector(IHostTimeDisplaySelector* selector)
{
    if (!selector)
        return kInvalidArgument;
    // The place is copied, so a later setSelection does not reach the text until useSelector is
    // called again.
    m_textFormat = selector->getSelection();
    return kResultOk;
}

tresult TimeConversion::setPosition(double position, int32)
{
    m_position = position;
    return kResultOk;
}

std::vector<int64> TimeConversion::fields() const
{
    switch (m_textFormat) {
    case kBars: {
        const int64 ticks = int64(std::llround(m_position / kBeatSeconds * double(kTicksPerBeat)));
        const int64 beats = ticks / kTicksPerBeat;
        return { beats / kBeatsPerBar, beats % kBeatsPerBar, ticks % kTicksPerBeat / kTicksPerSixteenth,
            ticks % kTicksPerSixteenth };
    }
    case kSeconds: {
        const int64 ms = int64(std::llround(m_position * 1000));
        return { 0, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000 };
    }
    case kTimecode:
        return clockFields(m_position, kTimecodeRate);
    case kUser:
        return clockFields(m_position, kUserRate);
    case kFeet16:
    case kFeet35: {
        const int64 perFoot = m_textFormat == kFeet16 ? kFramesPerFoot16 : kFramesPerFoot35;
        const int64 count = frames(m_position, kFilmRate);
        return { count / perFoot, count % perFoot };
    }
    default:
        return { int64(std::llround(m_position * kSampleRate)) };
    }
}

void TimeConversion::setFields(const std::vector<int64>& values)
{
    auto at = [&values](size_t index, double missing = 0) {
        return index < values.size() ? double(values[index]) : missing;
    };
    switch (m_textFormat) {
    case kBars: {
        // Bars, beats and sixteenths count from 1.
        const double beats = (at(0, 1) - 1) * kBeatsPerBar + at(1, 1) - 1;
        const double ticks = beats * double(kTicksPerBeat) + (at(2, 1) - 1) * kTicksPerSixteenth + at(3);
        m_position = ticks / double(kTicksPerBeat) * kBeatSeconds;
        return;
    }
    case kSeconds:
        m_position = at(0) * 3600 + at(1) * 60 + at(2) + at(3) / 1000;
        return;
    case kTimecode:
    case kUser:
        m_position = at(0) * 3600 + at(1) * 60 + at(2) + at(3) / (m_textFormat == kUser ? kUserRate : kTimecodeRate);
        return;
    case kFeet16:
    case kFeet35:
        // "12'05" is 12 * 40 + 5 = 485 frames, about 20.21 s; "12+05" is 12 * 16 + 5 = 197 frames,
        // about 8.21 s.
        m_position = (at(0) * double(m_textFormat == kFeet16 ? kFramesPerFoot16 : kFramesPerFoot35) + at(1)) / kFilmRate;
        return;
    default:
        m_position = at(0) / kSampleRate;
    }
}

tresult TimeConversion::setText(const char16* text)
{
    String narrow(text ? text : u"");
    narrow.toMultiByte(kCodePageUtf8);
    std::vector<int64> values;
    for (const char* at = narrow.narrowText(); *at;) {
        // A minus counts only directly before a digit, so "12-05" reads as 12 and -5. The casts
        // are needed because std::isdigit is undefined for negative char values, which UTF-8 bytes
        // can be.
        const bool negative = *at == '-' && std::isdigit(static_cast<unsigned char>(at[1]));
        if (!negative && !std::isdigit(static_cast<unsigned char>(*at))) {
            ++at;
            continue;
        }
        char* end = nullptr;
        values.push_back(std::strtoll(at, &end, 10));
        // strtoll has consumed at least one digit here, so the loop always moves on.
        at = end;
    }
    setFields(values);
    return kResultOk;
}

// While it lives the time text works in the user's chosen format; its position and format
// come back after.
class TimeConversion::ChosenFormat {
public:
    explicit ChosenFormat(TimeConversion& conversion)
        : m_conversion(conversion)
        , m_format(conversion.m_textFormat)
        , m_position(conversion.m_position)
    {
        // Only the format is switched; the position stays until the caller sets it.
        conversion.m_textFormat = conversion.m_timeFormat->getValue();
    }
    ~ChosenFormat()
    {
        m_conversion.m_textFormat = m_format;
        m_conversion.m_position = m_position;
    }
    ChosenFormat(const ChosenFormat&) = delete;
    ChosenFormat& operator=(const ChosenFormat&) = delete;

private:
    TimeConversion& m_conversion;
    int32 m_format;
    double m_position;
};

String TimeConversion::textOfTime(double seconds)
{
    ChosenFormat chosen(*this);
    m_position = seconds;
    char16 text[128] {};
    getText(text, 128);
    return String(text);
}

double TimeConversion::timeOfText(const char16* text)
{
    ChosenFormat chosen(*this);
    setText(text);
    // The result is read before chosen is destroyed and puts the old position back.
    return m_position;
}

tresult TimeConversion::getText(char16* text, int32 size)
{
    if (!text || size <= 0)
        return kInvalidArgument;
    const std::vector<int64> values = fields();
    // Copied to long long to match %lld whatever type int64 is. The indices used below rely on the
    // number of fields that fields() returns for the same format.
    std::vector<long long> f(values.begin(), values.end());
    char narrow[128];
    switch (m_textFormat) {
    case kBars:
        std::snprintf(narrow, sizeof narrow, "%lld.%lld.%lld.%lld", f[0] + 1, f[1] + 1, f[2] + 1, f[3]);
        break;
    case kSeconds:
        std::snprintf(narrow, sizeof narrow, "%lld:%02lld:%02lld.%03lld", f[1], f[2], f[3], f[4]);
        break;
    case kTimecode:
        std::snprintf(narrow, sizeof narrow, "%02lld:%02lld:%02lld%c%02lld", f[1], f[2], f[3], m_frameSeparator, f[4]);
        break;
    case kUser:
        std::snprintf(narrow, sizeof narrow, "%02lld.%02lld.%02lld.%02lld", f[1], f[2], f[3], f[4]);
        break;
    case kFeet16:
    case kFeet35:
        std::snprintf(narrow, sizeof narrow, "%lld%c%02lld", f[0], m_textFormat == kFeet16 ? '\'' : '+', f[1]);
        break;
    default:
        std::snprintf(narrow, sizeof narrow, "%lld", f[0]);
    }
    int32 index = 0;
    for (; narrow[index] && index < size - 1; ++index)
        text[index] = char16(narrow[index]);
    text[index] = 0;
    return kResultOk;
}

tresult TimeConversion::getFields(ISegmentedTime* time)
{
    if (!time || m_failFields)
        return kResultFalse;
    std::vector<int64> values = fields();
    // Fields are dropped from the end; a limit of 0 delivers none, and one at or above the count
    // changes nothing.
    if (m_fieldLimit >= 0 && size_t(m_fieldLimit) < values.size())
        values.resize(size_t(m_fieldLimit));
    time->setTimeFormat(kKinds[size_t(m_textFormat)]);
    time->setSegmentCount(int32(values.size()));
    for (size_t index = 0; index < values.size(); ++index)
        time->setSegment(int32(index), values[index]);
    return kResultOk;
}

} // namespace ExtensionTest
