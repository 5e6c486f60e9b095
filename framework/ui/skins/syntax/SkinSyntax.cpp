#include "ui/skins/syntax/SkinSyntax.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/string/CharClasses.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/skins/syntax/SkinWordTables.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Quillmark {

namespace {

// A character that ends a word: the end of the text, or neither a letter nor "-".
bool endsWord(char8 c)
{
    return !isCharAlpha8(c) && c != '-';
}

// The pairs of neighbouring bytes of a text, hashed into a set of bits: a word whose first two
// bytes are no pair of the text cannot stand in it, so that a value is searched only for the few
// table words that may. A hash shared by two pairs only costs a search; a value's few words
// leave most of 256 bits clear, which a few stores clear again for the next value.
class BytePairs {
public:
    explicit BytePairs(const char8* text)
    {
        for (const char8* at = text; at[0] && at[1]; ++at)
            m_bits[indexOf(at) / kWordBits] |= uint64(1) << (indexOf(at) % kWordBits);
    }

    bool mayContain(const char8* word) const
    {
        if (!word[0] || !word[1])
            return true;
        return (m_bits[indexOf(word) / kWordBits] >> (indexOf(word) % kWordBits)) & 1;
    }

private:
    static constexpr size_t kBits = 256;
    static constexpr size_t kWordBits = 64;

    static size_t indexOf(const char8* pair) { return (uint8(pair[0]) * 31u + uint8(pair[1])) % kBits; }

    uint64 m_bits[kBits / kWordBits] = {};
};

// The first entry from entry on whose word stands in text, or null.
const SkinWord* nextWordIn(const char8* text, const BytePairs& pairs, const SkinWord* entry)
{
    for (; entry->word; ++entry) {
        if (pairs.mayContain(entry->word) && SkinSyntax::containsWord(text, entry->word))
            return entry;
    }
    return nullptr;
}

bool startsNumber(const char8* p, bool hex)
{
    auto isNumberDigit = [hex](char8 c) { return hex ? hexDigitValue(c) >= 0 : isCharDigit8(c); };
    if (isNumberDigit(p[0]))
        return true;
    return (p[0] == '-' || p[0] == '+') && isNumberDigit(p[1]);
}

// The first number of text in base 10 or 16, wrapping like an unsigned 32-bit value;
// false when text holds none.
bool scanFirstNumber(const char8* text, bool hex, uint32& value)
{
    const char8* p = text;
    while (*p && !startsNumber(p, hex))
        ++p;
    if (!*p)
        return false;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    uint32 base = hex ? 16 : 10;
    uint32 number = 0;
    for (int32 digit = hexDigitValue(*p); digit >= 0 && static_cast<uint32>(digit) < base; digit = hexDigitValue(*++p))
        number = number * base + static_cast<uint32>(digit);
    value = negative ? 0u - number : number;
    return true;
}

bool isFieldDigit(char8 c, bool stars)
{
    return isCharDigit8(c) || (stars && c == '*');
}

// One field of a "%d,%d,..." value: blanks, an optional sign and at least one digit, read
// with saturation at the 32-bit limits. With stars, a "*" reads as the digits of the
// largest value written in its place, joined with the digits beside it: "*" and "0*" are
// the largest value, "1*" (12147483647) and "*5" lie beyond it. Answers the position behind
// the field, or null (value unchanged) when p holds none; the position is kept in a local,
// so that the loop does not store it through a reference at every digit.
[[gnu::noinline]] const char8* readAnyField(const char8* p, int32& value, bool stars)
{
    constexpr int64 kLargest = std::numeric_limits<int32>::max();
    while (isCharSpace8(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    char8 c = *p;
    if (!isFieldDigit(c, stars))
        return nullptr;
    int64 number = 0;
    for (; isFieldDigit(c, stars); c = *++p) {
        if (number > kLargest)
            continue;
        if (c == '*')
            number = number == 0 ? kLargest : kLargest + 1;
        else
            number = number * 10 + (c - '0');
    }
    // At most kLargest * 10 + 9: the sign and the limits apply once.
    if (negative)
        number = -number;
    value = static_cast<int32>(std::clamp<int64>(number, std::numeric_limits<int32>::min(), kLargest));
    return p;
}

// readAnyField, inline for the fields most values hold: a few plain digits, which cannot
// reach the limits, or a lone star.
inline const char8* readField(const char8* p, int32& value, bool stars)
{
    constexpr int32 kPlainDigits = 9;
    if (stars && p[0] == '*' && !isFieldDigit(p[1], stars)) {
        value = std::numeric_limits<int32>::max();
        return p + 1;
    }
    uint32 plain = 0;
    const char8* q = p;
    for (; isCharDigit8(*q) && q - p < kPlainDigits; ++q)
        plain = plain * 10 + uint32(*q - '0');
    if (q != p && !isFieldDigit(*q, stars)) {
        value = int32(plain);
        return q;
    }
    return readAnyField(p, value, stars);
}

// count comma-separated integers at p; answers the position behind the last one, or null.
const char8* readFieldsAt(const char8* p, int32* values, int32 count, bool stars)
{
    for (int32 i = 0; i < count; ++i) {
        if (i > 0 && *p++ != ',')
            return nullptr;
        p = readField(p, values[i], stars);
        if (!p)
            return nullptr;
    }
    return p;
}

// count comma-separated integers at the start of text.
bool readFields(const char8* text, int32* values, int32 count, bool stars)
{
    return readFieldsAt(text, values, count, stars) != nullptr;
}

bool isHexColor(const char8* text)
{
    size_t length = std::strlen(text);
    if (length != 7 && length != 9)
        return false;
    for (size_t i = 1; i < length; ++i) {
        if (hexDigitValue(text[i]) < 0)
            return false;
    }
    return true;
}

// Four numbers 0 to 255 (red, green, blue, alpha), each after one separator character,
// the first of which is no digit, sign or letter: "(255,0,0,255".
bool parseColorTuple(const char8* text, UColor& color)
{
    if (isCharDigit8(text[0]) || isCharAlpha8(text[0]) || text[0] == '-' || text[0] == '+' || isCharSpace8(text[0]))
        return false;
    int32 channels[4] = {};
    const char8* p = text;
    for (int32& channel : channels) {
        if (!*p++ || !(p = readField(p, channel, false)) || channel < 0 || channel > 255)
            return false;
    }
    color.set(static_cast<uint16>(channels[0] << 8), static_cast<uint16>(channels[1] << 8),
        static_cast<uint16>(channels[2] << 8), static_cast<uint16>(channels[3] << 8));
    return true;
}

bool parseSchemeColor(const char8* text, UColor& color)
{
    UScheme* scheme = UApplicationSchemes::getMainScheme();
    if (!scheme)
        return false;
    int32 index = UScheme::colorKeyIndex(text);
    if (index >= 0) {
        color = scheme->getColor(index);
        return true;
    }
    return scheme->findNamedColor(text, color);
}

} // namespace

bool SkinSyntax::containsWord(const char8* text, const char8* word)
{
    if (!text || !word || !word[0])
        return false;
    const char8* found = std::strstr(text, word);
    if (!found)
        return false;
    if (found != text && !endsWord(found[-1]))
        return false;
    return endsWord(found[std::strlen(word)]);
}

uint32 SkinSyntax::parseStyle(const char8* text, const SkinWord* table)
{
    return static_cast<uint32>(parseWideStyle(text, table));
}

uint64 SkinSyntax::parseWideStyle(const char8* text, const SkinWord* table)
{
    if (!text)
        return 0;
    const BytePairs pairs(text);
    uint64 flags = 0;
    for (const SkinWord* entry = nextWordIn(text, pairs, table); entry; entry = nextWordIn(text, pairs, entry + 1))
        flags |= static_cast<uint64>(entry->value);
    return flags;
}

int32 SkinSyntax::parseChoice(const char8* text, const SkinWord* table)
{
    if (!text)
        return 0;
    const SkinWord* entry = nextWordIn(text, BytePairs(text), table);
    return entry ? static_cast<int32>(entry->value) : 0;
}

void SkinSyntax::formatChoice(int64 value, const SkinWord* table, String& text)
{
    text.assign("");
    for (const SkinWord* entry = table; entry->word; ++entry) {
        if (entry->value == value) {
            text.assign(entry->word);
            return;
        }
    }
}

void SkinSyntax::formatStyle(uint64 flags, const SkinWord* table, String& text)
{
    text.assign("");
    for (const SkinWord* entry = table; entry->word; ++entry) {
        if (static_cast<uint64>(entry->value) & flags) {
            text.append(entry->word);
            text.append("|");
        }
    }
    removeTrailingBar(text);
}

void SkinSyntax::removeTrailingBar(String& text)
{
    int32 length = text.length();
    if (length > 0 && text.getChar16(static_cast<uint32>(length - 1)) == u'|')
        text.remove(static_cast<uint32>(length - 1), 1);
}

int32 SkinSyntax::parseAlignment(const char8* text, int32 defaultValue)
{
    if (!text)
        return defaultValue;
    if (std::strcmp(text, "center") == 0)
        return 0;
    uint32 alignment = parseStyle(text, SkinWordTables::kAlignment);
    return alignment ? static_cast<int32>(alignment) : defaultValue;
}

void SkinSyntax::formatAlignment(int32 alignment, int32 defaultValue, String& text)
{
    if (alignment == defaultValue) {
        text.assign("");
        return;
    }
    if (alignment == 0) {
        text.assign("center");
        return;
    }
    formatStyle(static_cast<uint32>(alignment), SkinWordTables::kAlignment, text);
}

int32 SkinSyntax::parseAttachment(const char8* text)
{
    if (text && std::strcmp(text, "all") == 0)
        return static_cast<int32>(SkinWordTables::kAttachAll);
    return static_cast<int32>(parseStyle(text, SkinWordTables::kAttachment));
}

int16 SkinSyntax::parseAnimationMode(const char8* text)
{
    return static_cast<int16>(parseStyle(text, SkinWordTables::kAnimationMode));
}

int32 SkinSyntax::parseTextureStyle(const char8* text)
{
    return parseChoice(text, SkinWordTables::kTextureStyle);
}

int32 SkinSyntax::parseTextureAlign(const char8* text)
{
    return parseChoice(text, SkinWordTables::kTextureAlign);
}

int32 SkinSyntax::parseGroup(const char8* text)
{
    return static_cast<int32>(parseStyle(text, SkinWordTables::kColorGroup))
        | parseChoice(text, SkinWordTables::kGroup);
}

void SkinSyntax::formatGroup(int32 group, String& text)
{
    formatStyle(static_cast<uint32>(group), SkinWordTables::kColorGroup, text);
    String word;
    formatChoice(group & (UScheme::kGroupChassis | UScheme::kGroupDisplay), SkinWordTables::kGroup, word);
    if (word.isEmpty())
        return;
    if (!text.isEmpty())
        text.append("|");
    text.append(word);
}

int32 SkinSyntax::parseExtensibleStyle(const char8* text)
{
    return parseChoice(text, SkinWordTables::kExtensibleSide)
        | static_cast<int32>(parseStyle(text, SkinWordTables::kExtensibleFlags));
}

uint32 SkinSyntax::parseTextStyle(const char8* text)
{
    return parseStyle(text, SkinWordTables::kTextStyle);
}

uint32 SkinSyntax::parseValueBoxStyle(const char8* text)
{
    return parseTextStyle(text) | parseStyle(text, SkinWordTables::kValueBoxStyle);
}

uint32 SkinSyntax::parseButtonStyle(const char8* text)
{
    if (!text)
        return 1; // onoff
    return static_cast<uint32>(parseChoice(text, SkinWordTables::kButtonType))
        | parseStyle(text, SkinWordTables::kControlStyle);
}

int32 SkinSyntax::parseInteger(const char8* text, int32 defaultValue)
{
    if (!text || !text[0])
        return defaultValue;
    uint32 value = 0;
    if (text[0] == '#')
        return scanFirstNumber(text + 1, true, value) ? static_cast<int32>(value & 0xFF) : defaultValue;
    return scanFirstNumber(text, false, value) ? static_cast<int32>(value) : 0;
}

bool SkinSyntax::parseDecimal(const char8* text, int32& value)
{
    if (!text || !text[0])
        return false;
    uint32 number = 0;
    value = scanFirstNumber(text, false, number) ? static_cast<int32>(number) : 0;
    return true;
}

bool SkinSyntax::parseRect(const char8* text, Rect& rect)
{
    if (!text)
        return false;
    int32 values[4] = {};
    if (!readFields(text, values, 4, true))
        return false;
    rect = Rect(values[0], values[1], values[2], values[3]);
    return true;
}

bool SkinSyntax::parseSize(const char8* text, Point& position, int32& width, int32& height)
{
    if (!text)
        return false;
    // A letter anywhere makes the text an expression; the fields hold none, so that only the
    // text behind them is searched.
    int32 values[4] = {};
    const char8* p = readFieldsAt(text, values, 4, true);
    if (!p)
        return false;
    for (; *p; ++p) {
        if (isCharAlpha8(*p))
            return false;
    }
    position = Point(values[0], values[1]);
    width = values[2];
    height = values[3];
    return true;
}

bool SkinSyntax::parsePoint(const char8* text, Point& point)
{
    int32 values[2] = {};
    if (!text || !readFields(text, values, 2, false))
        return false;
    point = Point(values[0], values[1]);
    return true;
}

bool SkinSyntax::parseColor(const char8* text, UColor& color)
{
    if (!text || !text[0])
        return false;
    if (text[0] == '#')
        return isHexColor(text) && UColor::parse(text, color);
    if (UColor::parse(text, color) || parseColorTuple(text, color))
        return true;
    return parseSchemeColor(text, color);
}

int16 SkinSyntax::parseAlpha(const char8* text)
{
    if (!text || !text[0])
        return 255;
    if (text[0] == '#')
        return static_cast<int16>(parseInteger(text, 255));
    return static_cast<int16>(parseInteger(text, 0));
}

const char16* SkinSyntax::translateSkinText(const char8* text)
{
    if (!text)
        return nullptr;
    static String buffer;
    buffer.assign(text);
    if (!buffer.toWideString(kCodePageAnsi))
        buffer.assign(u"");
    const char16* converted = buffer.wideText();
    if (!converted)
        converted = u"";
    if (SkinOptions::isSet(SkinOptions::kTranslateTexts))
        return TranslationTable::translateText(converted);
    return converted;
}

void SkinSyntax::replaceStars(String& text, const char8* replacement)
{
    text.replaceText("*", replacement ? replacement : "", true);
}

} // namespace Quillmark
