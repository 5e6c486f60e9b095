/*
 * Converts between a position in seconds, the display fields of a time format and its text.
 * Writing goes from fieldsOf through textOf, reading from numbersOf through secondsOf, and both
 * directions choose their arithmetic with clockOf. Three format choices are kept apart: the user's
 * setting m_timeFormat serves textOfTime and timeOfText, m_selection is the selector's own, and
 * m_textFormat, copied from a selector by useSelector, governs setText, getText and getFields. All
 * three are places in m_formats, and a place without a format counts as seconds.
 */
#include "host/transport/HostTimeDisplay.h"

#include "host/project/HostProject.h"

#include "base/core/string/String.h"
#include "base/modules/host/ISegmentedTime.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr int32 kBarsKind = 0;
constexpr int32 kTimecodeKind = 2;
constexpr int32 kFeetAndFramesKind = 3;
constexpr int32 kSamplesKind = 4;
// Only the upper end of the "timeFormat" value's range; it may exceed the number of formats, which
// formatAt answers with null.
constexpr int32 kMostFormats = 64;

constexpr int64 kTicksPerSixteenth = 120;
// 1920 ticks a whole note, hence 480 a quarter note.
constexpr int64 kTicksPerWholeNote = 16 * kTicksPerSixteenth;
constexpr int64 kTicksPerQuarterNote = kTicksPerWholeNote / 4;
constexpr double kSecondsPerMinute = 60;
constexpr double kTimecodeRate = 25;
constexpr double kUserRate = 30;
constexpr double kFilmRate = 24;
constexpr int64 kFramesPerFoot16 = 40;
constexpr int64 kFramesPerFoot35 = 16;
constexpr int64 kSecondsPerHour = 3600;
constexpr int64 kSecondsPerMinuteWhole = 60;
constexpr int64 kMillisecondsPerSecond = 1000;
// Keeps a position a hair below a frame boundary on it.
constexpr double kRoundingGuard = 1e-7;
constexpr int32 kMostTextNumbers = 8;

enum class Clock { kBars,
    kSeconds,
    kFrames,
    kFeet,
    kSamples };

Clock clockOf(const HostTimeFormat* format)
{
    // A null format counts as kind 1, which like every kind not listed here ends in the default,
    // seconds.
    switch (format ? format->kind() : 1) {
    case kBarsKind:
        return Clock::kBars;
    case kTimecodeKind:
        return Clock::kFrames;
    case kFeetAndFramesKind:
        return Clock::kFeet;
    case kSamplesKind:
        return Clock::kSamples;
    default:
        return Clock::kSeconds;
    }
}

bool isUserTime(const HostTimeFormat* format)
{
    // Reads format without a null check: callers get here only for Clock::kFrames, which clockOf
    // never gives for null.
    return (format->detailFlags() & ITimeFormatDescriptor::kDetailFlag) != 0;
}

double frameRateOf(const HostTimeFormat* format)
{
    return isUserTime(format) ? kUserRate : kTimecodeRate;
}

int64 framesPerFootOf(const HostTimeFormat* format)
{
    return format->option() != 0 ? kFramesPerFoot35 : kFramesPerFoot16;
}

int64 wholeFrames(double seconds, double rate)
{
    // Rounds down, since a frame shows until the next one begins; with the guard a product of
    // 28.9999999999 still gives frame 29 and not 28.
    return int64(std::floor(seconds * rate + kRoundingGuard));
}

// The numbers of a text in order; a "-" right before a digit makes its number negative.
std::vector<int64> numbersOf(const char16* text)
{
    // Null reads as an empty text, which yields no numbers.
    String narrow(text ? text : u"");
    narrow.toMultiByte(kCodePageUtf8);
    std::vector<int64> numbers;
    for (const char* at = narrow.narrowText(); *at && numbers.size() < size_t(kMostTextNumbers);) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes of
        // non-ASCII UTF-8 can be.
        const bool negative = *at == '-' && std::isdigit(static_cast<unsigned char>(at[1]));
        if (!negative && !std::isdigit(static_cast<unsigned char>(*at))) {
            ++at;
            continue;
        }
        char* end = nullptr;
        // strtoll takes the sign along and leaves end behind the last digit, so the loop moves on
        // each time. "12'05" gives 12 and 5, and "1-2" gives 1 and -2.
        numbers.push_back(std::strtoll(at, &end, 10));
        at = end;
    }
    return numbers;
}

} // namespace

HostTimeDisplay::HostTimeDisplay(HostProject& project)
    : m_project(project)
    , m_timeFormat(adoptRef<UValue>(new UIntValue(0, kMostFormats)))
{
    setFormatKinds({ 0, 1, 2, 3, 3, 4, 2 });
}

// Defined here because the header only declares UValue, whose full type the release of
// m_timeFormat needs.
HostTimeDisplay::~HostTimeDisplay() = default;

tresult HostTimeDisplay::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostTimeFormatSetting>(iid, this, obj) || answerInterface<IHostTimeDisplaySelector>(iid, this, obj)
        || answerInterface<IHostTimeText>(iid, this, obj) || answerInterface<ITimeTextPosition>(iid, this, obj)
        || answerInterface<ITimeTextFields>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostTimeDisplay::setFormatKinds(const std::vector<int32>& kinds)
{
    // Drops the display's references to the old descriptors. Both places go back to 0 below, as
    // old ones could lie past the new end; the user's "timeFormat" and the position stay.
    m_formats.clear();
    for (size_t index = 0; index < kinds.size(); ++index) {
        // True for every repeat of a kind, so a third one gets the same option or flag as the
        // second.
        bool second = false;
        for (size_t before = 0; before < index; ++before)
            second = second || kinds[before] == kinds[index];
        const int32 option = second && kinds[index] == kFeetAndFramesKind ? 1 : 0;
        const int32 flags = second && kinds[index] == kTimecodeKind ? ITimeFormatDescriptor::kDetailFlag : 0;
        m_formats.push_back(adoptRef(new HostTimeFormat(kinds[index], option, flags)));
    }
    m_selection = 0;
    m_textFormat = 0;
}

void HostTimeDisplay::setTimeFormat(int32 selection)
{
    m_timeFormat->setValueNotify(selection, true);
}

IValue* HostTimeDisplay::getSettingValue(const char8* name)
{
    return name && std::strcmp(name, "timeFormat") == 0 ? static_cast<IValue*>(m_timeFormat.get()) : nullptr;
}

tresult HostTimeDisplay::setSelection(int32 value, int32)
{
    // Keeps m_selection a valid place, which getFormatDescriptor relies on. Without formats the
    // maximum is -1 and every value is refused.
    if (value < getMinimum() || value > getMaximum())
        return kInvalidArgument;
    m_selection = value;
    return kResultOk;
}

ITimeFormatDescriptor* HostTimeDisplay::getFormatDescriptor()
{
    return m_formats.empty() ? nullptr : m_formats[static_cast<size_t>(m_selection)].get();
}

const HostTimeFormat* HostTimeDisplay::formatAt(int32 place) const
{
    return place >= 0 && size_t(place) < m_formats.size() ? m_formats[size_t(place)].get() : nullptr;
}

double HostTimeDisplay::tickSeconds() const
{
    // The tempo counts quarter notes a minute: at 120 a tick lasts 60 / (120 * 480) = 1/960
    // second.
    return kSecondsPerMinute / (m_project.tempo() * double(kTicksPerQuarterNote));
}

std::vector<int64> HostTimeDisplay::fieldsOf(double seconds, const HostTimeFormat* format) const
{
    const double position = std::max(seconds, 0.0);
    switch (clockOf(format)) {
    case Clock::kBars: {
        const HostProject::Signature signature = m_project.signature();
        const int64 beatTicks = kTicksPerWholeNote / signature.note;
        const int64 barTicks = beatTicks * signature.beats;
        // In 4/4 at 120, 2.5 seconds are 2400 ticks. With 480 ticks a beat and 1920 a bar that is
        // bar 1, beat 1, sixteenth 0, tick 0, counted from 0.
        const auto ticks = int64(std::llround(position / tickSeconds()));
        return { ticks / barTicks, ticks % barTicks / beatTicks, ticks % beatTicks / kTicksPerSixteenth,
            ticks % kTicksPerSixteenth };
    }
    case Clock::kFrames: {
        const double rate = frameRateOf(format);
        // All fields come from one whole frame count, so they cannot disagree: 3661.48 seconds at
        // 25 are 91537 frames, split into 1 hour, 1 minute, 1 second and 12 frames.
        const int64 frames = wholeFrames(position, rate);
        const auto perSecond = int64(rate);
        const int64 whole = frames / perSecond;
        return { 0, whole / kSecondsPerHour, whole / kSecondsPerMinuteWhole % kSecondsPerMinuteWhole,
            whole % kSecondsPerMinuteWhole, frames % perSecond };
    }
    case Clock::kFeet: {
        const int64 frames = wholeFrames(position, kFilmRate);
        return { frames / framesPerFootOf(format), frames % framesPerFootOf(format) };
    }
    case Clock::kSamples:
        return { int64(std::llround(position * double(m_project.sampleRate()))) };
    case Clock::kSeconds:
        break;
    }
    // Rounded once before the split, so that a carry reaches the higher fields: 59.9996 seconds
    // become 60000 ms and show as one minute, not as 59 seconds and 1000 ms.
    const auto ms = int64(std::llround(position * double(kMillisecondsPerSecond)));
    const int64 whole = ms / kMillisecondsPerSecond;
    return { 0, whole / kSecondsPerHour, whole / kSecondsPerMinuteWhole % kSecondsPerMinuteWhole,
        whole % kSecondsPerMinuteWhole, ms % kMillisecondsPerSecond };
}

// numbers are a text's: bars, beats and sixteenths from 1, no field before the hours.
double HostTimeDisplay::secondsOf(const std::vector<int64>& numbers, const HostTimeFormat* format) const
{
    // A number the text lacks takes the value missing, so a short text is read from its most
    // significant field down.
    auto at = [&numbers](size_t index, double missing = 0) {
        return index < numbers.size() ? double(numbers[index]) : missing;
    };
    switch (clockOf(format)) {
    case Clock::kBars: {
        const HostProject::Signature signature = m_project.signature();
        const double beatTicks = double(kTicksPerWholeNote / signature.note);
        const double beats = (at(0, 1) - 1) * signature.beats + at(1, 1) - 1;
        const double ticks = beats * beatTicks + (at(2, 1) - 1) * double(kTicksPerSixteenth) + at(3);
        return ticks * tickSeconds();
    }
    case Clock::kFrames:
        // Hours are number 0 here but field 1 in fieldsOf, whose leading field is never written to
        // the text. Frames may pass the rate: "00:00:01:30" at 25 is 2.2 seconds.
        return at(0) * double(kSecondsPerHour) + at(1) * double(kSecondsPerMinuteWhole) + at(2) + at(3) / frameRateOf(format);
    case Clock::kFeet:
        return (at(0) * double(framesPerFootOf(format)) + at(1)) / kFilmRate;
    case Clock::kSamples: {
        const double rate = m_project.sampleRate();
        return rate > 0 ? at(0) / rate : 0;
    }
    case Clock::kSeconds:
        break;
    }
    // The last number is a whole count of milliseconds, as textOf writes it with three digits.
    return at(0) * double(kSecondsPerHour) + at(1) * double(kSecondsPerMinuteWhole) + at(2)
        + at(3) / double(kMillisecondsPerSecond);
}

String HostTimeDisplay::textOf(double seconds, const HostTimeFormat* format) const
{
    const std::vector<int64> values = fieldsOf(seconds, format);
    // %lld needs long long, which int64 need not be on every platform.
    const std::vector<long long> f(values.begin(), values.end());
    char narrow[128];
    switch (clockOf(format)) {
    case Clock::kBars:
        // The fields count from 0 but the text from 1, except for the ticks. The indexes used in
        // each case rely on fieldsOf having split by the same clock.
        std::snprintf(narrow, sizeof narrow, "%lld.%lld.%lld.%lld", f[0] + 1, f[1] + 1, f[2] + 1, f[3]);
        break;
    case Clock::kFrames:
        std::snprintf(narrow, sizeof narrow, isUserTime(format) ? "%02lld.%02lld.%02lld.%02lld" : "%02lld:%02lld:%02lld:%02lld",
            f[1], f[2], f[3], f[4]);
        break;
    case Clock::kFeet:
        std::snprintf(narrow, sizeof narrow, "%lld%c%02lld", f[0], format->option() != 0 ? '+' : '\'', f[1]);
        break;
    case Clock::kSamples:
        std::snprintf(narrow, sizeof narrow, "%lld", f[0]);
        break;
    case Clock::kSeconds:
        std::snprintf(narrow, sizeof narrow, "%lld:%02lld:%02lld.%03lld", f[1], f[2], f[3], f[4]);
        break;
    }
    return String(narrow);
}

String HostTimeDisplay::textOfTime(double seconds) const
{
    return textOf(seconds, formatAt(m_timeFormat->getValue()));
}

double HostTimeDisplay::timeOfText(const char16* text) const
{
    return secondsOf(numbersOf(text), formatAt(m_timeFormat->getValue()));
}

tresult HostTimeDisplay::setText(const char16* text)
{
    // Replaces the position that setPosition sets too; a text without numbers, or null, puts it at
    // 0.
    m_position = secondsOf(numbersOf(text), formatAt(m_textFormat));
    return kResultOk;
}

tresult HostTimeDisplay::getText(char16* text, int32 size)
{
    if (!text || size <= 0)
        return kInvalidArgument;
    const String written = textOf(m_position, formatAt(m_textFormat));
    const char16* wide = written.wideText();
    int32 index = 0;
    // Stops one short of size to leave room for the terminator; a longer text is cut and still
    // answers kResultOk.
    for (; wide && wide[index] && index < size - 1; ++index)
        text[index] = wide[index];
    text[index] = 0;
    return kResultOk;
}

tresult HostTimeDisplay::useSelector(IHostTimeDisplaySelector* selector)
{
    if (!selector)
        return kInvalidArgument;
    // Copies the place and keeps no hold on the selector, so a later setSelection reaches the text
    // only after another call. The place is looked up in this display's formats, whichever
    // selector it came from.
    m_textFormat = selector->getSelection();
    return kResultOk;
}

tresult HostTimeDisplay::setPosition(double position, int32)
{
    // A negative position is kept and getPosition returns it, though its text and fields show 0.
    m_position = position;
    return kResultOk;
}

tresult HostTimeDisplay::getFields(ISegmentedTime* time)
{
    if (!time)
        return kInvalidArgument;
    const HostTimeFormat* format = formatAt(m_textFormat);
    const std::vector<int64> values = fieldsOf(m_position, format);
    // Kind 1 without a format matches the seconds split that fieldsOf then makes.
    time->setTimeFormat(format ? format->kind() : 1);
    time->setSegmentCount(int32(values.size()));
    for (size_t index = 0; index < values.size(); ++index)
        time->setSegment(int32(index), values[index]);
    return kResultOk;
}

tresult HostTimeFormat::getDetails(TimeFormatDetails* details)
{
    if (!details)
        return kInvalidArgument;
    *details = {};
    // The flag is how a caller tells the user format from plain timecode, as both answer the same
    // kind.
    details->flags = m_detailFlags;
    return kResultOk;
}

} // namespace hostsim
