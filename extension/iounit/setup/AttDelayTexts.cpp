/*
 * Converts attenuations and delays between typed or shown texts, held numbers and positions in the
 * choice lists. Typed texts pass through leadingNumber and are rounded and clamped to a held
 * level, which the shown texts and list positions are then made from. Delays are held as half of
 * the milliseconds, so the functions on held delays double or halve, while delayLevel returns
 * plain milliseconds. The choice lists and their wide copies are built on first use and then kept,
 * so the references and pointers handed out stay valid while the program runs.
 */
#include "extension/iounit/setup/AttDelayTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

// The lists are counted in whole hundredths so that no rounding error builds up over the steps and
// zero comes out as "0.0", never "-0.0".
constexpr int32 kNumberTextLength = 64;
// The steps of the choice lists, in hundredths.
constexpr int32 kAttenuationStep = 10;
constexpr int32 kAttenuationFirst = -1200;
constexpr int32 kAttenuationLast = 1200;
constexpr int32 kDelayStep = 2;
constexpr int32 kDelayLast = 3000;
// An attenuation typed at or beyond these hundredths is clamped.
constexpr int32 kAttenuationOffHundredths = -1210;
constexpr int32 kAttenuationMostHundredths = 1200;

// The ASCII start of the text; a text of other units ends there.
std::string narrow(const String& text)
{
    std::string out;
    for (int32 index = 0; index < text.length(); ++index) {
        const char16 unit = text.getChar16(uint32(index));
        if (unit == 0 || unit >= 0x80)
            break;
        out.push_back(char(unit));
    }
    return out;
}

// The format must hold exactly one conversion, for a double.
String formatted(const char* format, double value)
{
    char text[kNumberTextLength] {};
    std::snprintf(text, sizeof text, format, value);
    return String(text);
}

} // namespace

String AttDelayTexts::numberText(double value)
{
    char text[kNumberTextLength] {};
    std::snprintf(text, sizeof text, "%lf", value);
    std::string out(text);
    const size_t point = out.find('.');
    if (point == std::string::npos)
        return String(out.c_str());
    // Stops one digit after the point: "1.250000" becomes "1.25" and "0.000000" becomes "0.0".
    while (out.size() > point + 2 && out.back() == '0')
        out.pop_back();
    return String(out.c_str());
}

// Text after the number is ignored, so "3.5 dB" gives 3.5. Infinities and NaN, which strtod also
// reads, count as no number.
std::optional<double> AttDelayTexts::leadingNumber(const String& text)
{
    const std::string start = narrow(text);
    char* end = nullptr;
    const double value = std::strtod(start.c_str(), &end);
    if (end == start.c_str() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

const std::vector<String>& AttDelayTexts::attenuationChoices()
{
    static const std::vector<String> choices = [] {
        std::vector<String> made { String(kOffText) };
        for (int32 hundredths = kAttenuationFirst; hundredths <= kAttenuationLast; hundredths += kAttenuationStep)
            made.push_back(formatted("%.1f", hundredths / 100.0));
        return made;
    }();
    return choices;
}

const std::vector<String>& AttDelayTexts::delayChoices()
{
    static const std::vector<String> choices = [] {
        std::vector<String> made;
        for (int32 hundredths = 0; hundredths <= kDelayLast; hundredths += kDelayStep) {
            char text[kNumberTextLength] {};
            std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
            std::string shown(text);
            // At most one zero goes: "0.10" becomes "0.1" and "30.00" becomes "30.0", while "0.02"
            // stays.
            if (shown.back() == '0')
                shown.pop_back();
            made.push_back(String(shown.c_str()));
        }
        return made;
    }();
    return choices;
}

namespace {

// The texts of a list as wide texts, with the null text that ends them.
struct WideItems {
    explicit WideItems(const std::vector<String>& list)
    {
        for (const String& text : list) {
            String wide(text);
            wide.toWideString();
            texts.emplace_back(wide.wideText());
        }
        // The pointers are taken only once texts is complete; growing the vector moves its strings
        // and would leave earlier pointers dangling. For the same reason texts must not change
        // afterwards.
        for (const std::u16string& text : texts)
            items.push_back(text.c_str());
        items.push_back(nullptr);
    }
    std::vector<std::u16string> texts;
    std::vector<const char16*> items;
};

} // namespace

const char16* const* AttDelayTexts::attenuationItems()
{
    static const WideItems items(attenuationChoices());
    return items.items.data();
}

const char16* const* AttDelayTexts::delayItems()
{
    static const WideItems items(delayChoices());
    return items.items.data();
}

// "3.46" gives 3.5 and "12.7" gives 12. "-12.05" passes the lower clamp but rounds to -12.1, so it
// is muted as well.
std::optional<double> AttDelayTexts::attenuationOfText(const String& text)
{
    const std::optional<double> number = leadingNumber(text);
    if (!number)
        return narrow(text) == kOffText ? std::optional<double>(kAttenuationOff) : std::nullopt;
    const double hundredths = std::trunc(*number * 100.0);
    if (hundredths <= kAttenuationOffHundredths)
        return kAttenuationOff;
    if (hundredths >= kAttenuationMostHundredths)
        return kAttenuationMost;
    // Adding 0 turns a rounded -0 into 0, which shows as "0.0".
    return std::round(*number * 10.0) / 10.0 + 0.0;
}

// "2.51" is 251 hundredths, which is odd, so it becomes 2.52 and is held as about 1.26. "-1" is
// held as 0 and "40" as 15.
std::optional<double> AttDelayTexts::heldDelayOfText(const String& text)
{
    const std::optional<double> milliseconds = leadingNumber(text);
    if (!milliseconds)
        return std::nullopt;
    const double hundredths = std::floor(*milliseconds * 100.0 + 0.5);
    const bool odd = std::fmod(std::fabs(hundredths), 2.0) == 1.0;
    const double even = odd ? *milliseconds + 0.01 : *milliseconds;
    // The detour through float leaves the held value with single precision; two decimals still
    // show it correctly.
    return std::clamp(double(float(even / 2.0)), 0.0, kDelayHeldMost);
}

String AttDelayTexts::attenuationShown(double attenuation)
{
    if (attenuation < kAttenuationLeast)
        return String(kOffText);
    return formatted("%.1f", attenuation);
}

String AttDelayTexts::delayShown(double heldDelay)
{
    return formatted("%3.2f", heldDelay * 2.0);
}

// Position 0 is "-oo", so -12 is at 1, 0 at 121 and 12 at 241. Rounding absorbs the binary error
// of tenths, which a plain cast would cut to the position below.
int32 AttDelayTexts::attenuationIndex(double attenuation)
{
    if (attenuation < kAttenuationLeast)
        return 0;
    const double steps = std::round((std::min(attenuation, kAttenuationMost) - kAttenuationLeast) * 10.0);
    return 1 + int32(steps);
}

// Inverse of attenuationIndex: 121 gives 0 and 122 gives 0.1. Positions above the list are not
// clamped, unlike those of the delays.
double AttDelayTexts::attenuationOfIndex(int32 index)
{
    if (index <= 0)
        return kAttenuationOff;
    return std::round((kAttenuationLeast + (index - 1) / 10.0) * 10.0) / 10.0 + 0.0;
}

// A held delay of 1.25 is position 125, the choice "2.5".
int32 AttDelayTexts::delayIndex(double heldDelay)
{
    return int32(std::round(std::clamp(heldDelay, 0.0, kDelayHeldMost) * 100.0));
}

double AttDelayTexts::heldDelayOfIndex(int32 index)
{
    return std::clamp(index, 0, kDelayLast / kDelayStep) / 100.0;
}

// Unlike attenuationOfText this neither rounds nor refuses: a text without a number gives 0. "-oo"
// therefore has to be tested first, or it would read as 0 dB instead of muted.
double AttDelayTexts::attenuationLevel(const String& text)
{
    if (narrow(text) == kOffText)
        return kAttenuationOff;
    return std::clamp(leadingNumber(text).value_or(0.0), kAttenuationOff, kAttenuationMost);
}

double AttDelayTexts::delayLevel(const String& text)
{
    return leadingNumber(text).value_or(0.0);
}

} // namespace RUX_HardwareSetup
