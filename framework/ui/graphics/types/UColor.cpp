/*
 * Implements a colour of four 16-bit components together with its conversions to packed bytes,
 * HSV, HSL, text, streams and attributes. Byte values go into the high byte of a component, and
 * the byte-based calculations read that high byte back, so low bytes are lost on the way. The HSL
 * adjustments analyse the current colour, change the result and write it back through setHSL.
 * Names are resolved through the standard table, whose order must match StandardColor.
 */
#include "ui/graphics/types/UColor.h"

#include "base/core/runtime/Assert.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/graphics/types/ValueStreamForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(UColor, &CmObject::metaClassRecord);

namespace {

struct StandardEntry {
    const char8* key;
    uint32 argb;
};

// Indexed by StandardColor, so a new entry must take the same place here, in the enum and in
// s_displayNames. The key is both what parse accepts and what toString writes.
constexpr StandardEntry kStandardColors[kStandardColorCount] = {
    { "black", 0xFF000000 },
    { "white", 0xFFFFFFFF },
    { "gray5", 0xFFEBEBEB },
    { "gray10", 0xFFEBEBEB },
    { "gray20", 0xFFDEDEDE },
    { "gray30", 0xFFC8C8C8 },
    { "gray40", 0xFFB4B4B4 },
    { "gray50", 0xFFA0A0A0 },
    { "gray60", 0xFF8C8C8C },
    { "gray70", 0xFF787878 },
    { "gray80", 0xFF6E6E6E },
    { "gray90", 0xFF505050 },
    { "red", 0xFFFF0000 },
    { "lightred", 0xFFFF7D7D },
    { "darkred", 0xFF5A0000 },
    { "green", 0xFF00FF00 },
    { "lightgreen", 0xFF8CFF8C },
    { "darkgreen", 0xFF005A00 },
    { "blue", 0xFF0000FF },
    { "lightblue", 0xFF99C1FF },
    { "darkblue", 0xFF00005A },
    { "magenta", 0xFFFF00FF },
    { "lightmagenta", 0xFFFFA3FF },
    { "darkmagenta", 0xFF700070 },
    { "yellow", 0xFFFFFF00 },
    { "lightyellow", 0xFFFFFFC8 },
    { "darkyellow", 0xFF646400 },
    { "orange", 0xFFFFA500 },
    { "lightorange", 0xFFFFD564 },
    { "darkorange", 0xFF9F6700 },
    { "gold", 0xFFFFCC66 },
    { "black50", 0xFF323232 },
    { "black70", 0xFF464646 },
};

TranslatableText s_displayNames[kStandardColorCount] = {
    { u"Black" },
    { u"White" },
    { u"Gray 5" },
    { u"Gray 10" },
    { u"Gray 20" },
    { u"Gray 30" },
    { u"Gray 40" },
    { u"Gray 50" },
    { u"Gray 60" },
    { u"Gray 70" },
    { u"Gray 80" },
    { u"Gray 90" },
    { u"Red" },
    { u"Light Red" },
    { u"Dark Red" },
    { u"Green" },
    { u"Light Green" },
    { u"Dark Green" },
    { u"Blue" },
    { u"Light Blue" },
    { u"Dark Blue" },
    { u"Magenta" },
    { u"Light Magenta" },
    { u"Dark Magenta" },
    { u"Yellow" },
    { u"Light Yellow" },
    { u"Dark Yellow" },
    { u"Orange" },
    { u"Light Orange" },
    { u"Dark Orange" },
    { u"Gold" },
    { u"Black 50" },
    { u"Black 70" },
};

// Asked before parse by the constructor that takes a name; null means no lookup is installed.
UColor::NamedColorLookup s_namedColorLookup = nullptr;

bool isStandardIndex(int32 index)
{
    // The unsigned comparison also rejects negative indexes: -1 turns into 4294967295.
    return static_cast<uint32>(index) < static_cast<uint32>(kStandardColorCount);
}

// An 8-bit value in the high byte of a component.
uint16 fromByte(int32 value)
{
    // 0x80 becomes 0x8000. The mask wraps larger values instead of clamping them, so 256 becomes
    // 0.
    return static_cast<uint16>((value & 0xFF) << 8);
}

uint16 fromByte(uint32 argb, int32 shift)
{
    return fromByte(static_cast<int32>(argb >> shift));
}

int32 highByte(uint16 component)
{
    return component >> 8;
}

// A component moved toward target by factor, in single precision, truncated.
uint16 blendComponent(uint16 value, uint16 target, float factor)
{
    // The difference is taken as int, so it may be negative. From 0 to 0xFF00 (65280) by 0.5 gives
    // 32640, whose high byte is 127.
    float moved = static_cast<float>(value) + static_cast<float>(target - value) * factor;
    return static_cast<uint16>(static_cast<int32>(moved));
}

// One channel of the HSL to RGB conversion at the angle (degrees).
double hslChannel(double t1, double t2, double angle)
{
    // Callers pass angles shifted by 120 degrees either way, so they are first brought back into
    // 0..360.
    while (angle < 0)
        angle += 360;
    while (angle > 360)
        angle -= 360;
    // The channel rises from t1 to t2 over the first 60 degrees, stays at t2 until 180, falls back
    // by 240 and rests at t1.
    if (angle < 60)
        return t1 + (t2 - t1) * angle / 60;
    if (angle < 180)
        return t2;
    if (angle < 240)
        return t1 + (t2 - t1) * (240 - angle) / 60;
    return t1;
}

bool parseHex(const char8* text, UColor& color)
{
    unsigned int red = 0;
    unsigned int green = 0;
    unsigned int blue = 0;
    unsigned int alpha = 255;
    // The first character is skipped. With six digits the fourth conversion finds nothing and
    // alpha keeps its 255.
    std::sscanf(text, "%*c%2x%2x%2x%2x", &red, &green, &blue, &alpha);
    size_t length = std::strlen(text);
    // Accepts the lead character plus six or eight digits; for other lengths color stays
    // untouched.
    if (length != 7 && length != 9)
        return false;
    color.set(fromByte(static_cast<int32>(red)), fromByte(static_cast<int32>(green)),
        fromByte(static_cast<int32>(blue)), fromByte(static_cast<int32>(alpha)));
    return true;
}

// "$hue,saturation,value[,alpha]": hue in degrees, the others in percent.
bool parseHSVTuple(const char8* text, UColor& color)
{
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int alpha = 100;
    // Each %*c swallows one separator: the lead character, then the commas. read counts the
    // numbers alone, so 4 means that an alpha was given.
    int read = std::sscanf(text, " %*c %d %*c %d %*c %d %*c %d", &hue, &saturation, &value, &alpha);
    saturation = std::clamp(saturation, 0, 100);
    value = std::clamp(value, 0, 100);
    alpha = std::clamp(alpha, 0, 100);
    // Percent and degrees are rounded up to the byte scale: "$180,100,100" gives hue 128 (from
    // 127.5), saturation 255 and value 255, which setHSV turns into red 0, green 255, blue 255.
    int32 hueByte = static_cast<int32>(std::ceil(static_cast<double>(hue % 360) / 360 * 255));
    int32 saturationByte = static_cast<int32>(std::ceil(saturation * 255 / 100.0));
    int32 valueByte = static_cast<int32>(std::ceil(value * 255 / 100.0));
    color.setHSV(hueByte, saturationByte, valueByte);
    // Without an alpha in the text, color keeps the one it had, because setHSV does not touch it.
    if (read == 4) {
        float opacity = static_cast<float>(alpha) / 100.0f;
        color.set(color.getRed(), color.getGreen(), color.getBlue(),
            static_cast<uint16>(static_cast<int32>(opacity * 65535.0f)));
    }
    return true;
}

bool parseKeyName(const char8* text, UColor& color)
{
    for (int32 index = 0; index < kStandardColorCount; ++index) {
        // The match is exact and case-sensitive.
        if (std::strcmp(text, kStandardColors[index].key) == 0) {
            color = static_cast<StandardColor>(index);
            return true;
        }
    }
    return false;
}

} // namespace

UColor::UColor() = default;

UColor::UColor(uint16 red, uint16 green, uint16 blue, uint16 alpha)
    : m_red(red)
    , m_green(green)
    , m_blue(blue)
    , m_alpha(alpha)
{
}

UColor::UColor(uint32 argb)
{
    setArgb(argb);
}

UColor::UColor(StandardColor index)
{
    *this = index;
}

// The alpha starts opaque because an HSV text without an alpha leaves it alone. The installed
// lookup goes first and can therefore override a standard name; fallback is used when both fail.
UColor::UColor(const char8* name, const UColor& fallback)
    : m_alpha(0xFFFF)
{
    if (s_namedColorLookup && name && s_namedColorLookup(name, *this))
        return;
    if (parse(name, *this))
        return;
    *this = fallback;
}

// Starts from the high bytes of from, then moves red, green and blue toward the full 16-bit values
// of to. The alpha comes from from and is not blended.
UColor::UColor(const UColor& from, const UColor& to, float factor)
    : m_red(fromByte(highByte(from.m_red)))
    , m_green(fromByte(highByte(from.m_green)))
    , m_blue(fromByte(highByte(from.m_blue)))
    , m_alpha(fromByte(highByte(from.m_alpha)))
{
    m_red = blendComponent(m_red, to.m_red, factor);
    m_green = blendComponent(m_green, to.m_green, factor);
    m_blue = blendComponent(m_blue, to.m_blue, factor);
}

UColor& UColor::operator=(StandardColor index)
{
    return setArgb(getStandardColor(index));
}

UColor& UColor::set(uint16 red, uint16 green, uint16 blue, uint16 alpha)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_alpha = alpha;
    return *this;
}

UColor& UColor::setArgb(uint32 argb)
{
    // Opaque white becomes 0xFF00 in each component, not 0xFFFF, which matters wherever full
    // values are compared.
    return set(fromByte(argb, 16), fromByte(argb, 8), fromByte(argb, 0), fromByte(argb, 24));
}

uint32 UColor::getArgb() const
{
    return static_cast<uint32>(highByte(m_alpha)) << 24 | static_cast<uint32>(highByte(m_red)) << 16
        | static_cast<uint32>(highByte(m_green)) << 8 | static_cast<uint32>(highByte(m_blue));
}

bool UColor::equals(const UColor& other) const
{
    return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue
        && m_alpha == other.m_alpha;
}

bool UColor::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UColor", true))
        return false;
    // Compares packed bytes, so it is looser than equals: alphas 0xFF00 and 0xFFFF count as the
    // same here.
    return getArgb() == static_cast<const UColor*>(other)->getArgb();
}

int32 UColor::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UColor", true))
        return CmObject::compare(other);
    // Orders by brightness, so two different colours of equal luminance compare as 0.
    float mine = getLuminance();
    float theirs = static_cast<const UColor*>(other)->getLuminance();
    if (mine < theirs)
        return -1;
    return mine > theirs ? 1 : 0;
}

uint32 UColor::hash(uint32 tableSize) const
{
    QM_ASSERT(tableSize != 0);
    // Built from the same packed value as isEqual, so colours equal there share a hash.
    return getArgb() % tableSize;
}

float UColor::getLuminance() const
{
    // The weights add up to 1, and dividing by 65536 keeps the result below 1: white from bytes
    // (65280 each) gives about 0.996.
    double sum = 0.587 * m_green;
    sum += 0.299 * m_red;
    sum += 0.114 * m_blue;
    return static_cast<float>(sum) * (1.0f / 65536.0f);
}

float UColor::getDistance(const UColor& other) const
{
    // A weighted squared distance without the square root. Between black and white from bytes the
    // terms are 15104, 7680 and 2816; their squares add up to 295043072, which gives about 0.98.
    double green = 59.0 / 255 * (m_green - other.m_green);
    double red = 30.0 / 255 * (m_red - other.m_red);
    double blue = 11.0 / 255 * (m_blue - other.m_blue);
    double sum = green * green;
    sum += red * red;
    sum += blue * blue;
    return static_cast<float>(sum / 300000000.0);
}

void UColor::channels(int32& red, int32& green, int32& blue) const
{
    red = highByte(m_red);
    green = highByte(m_green);
    blue = highByte(m_blue);
}

void UColor::setChannels(int32 red, int32 green, int32 blue)
{
    // The alpha stays as it is, and with it the alpha of every HSV and HSL change built on this
    // method.
    m_red = fromByte(red);
    m_green = fromByte(green);
    m_blue = fromByte(blue);
}

void UColor::setHSV(int32 hue, int32 saturation, int32 value)
{
    if (saturation == 0) {
        setChannels(value, value, value);
        return;
    }
    // Maps hue 0..255 onto six sectors: 128 gives 3.0, so sector 3 with f = 0. Hue 256 already
    // gives sector 6 and ends in the default case, black.
    double e = hue * 6.0 / 256;
    int32 sector = static_cast<int32>(e);
    double f = e - sector;
    // p is the lowest channel, q one that falls across the sector and t one that rises; the
    // highest is value itself.
    auto p = static_cast<int32>((1 - saturation / 255.0) * value);
    auto q = static_cast<int32>((1 - saturation * f / 255) * value);
    auto t = static_cast<int32>((1 - (1 - f) * saturation / 255) * value);
    switch (sector) {
    case 0:
        return setChannels(value, t, p);
    case 1:
        return setChannels(q, value, p);
    case 2:
        return setChannels(p, value, t);
    case 3:
        return setChannels(p, q, value);
    case 4:
        return setChannels(t, p, value);
    case 5:
        return setChannels(value, p, q);
    default:
        return setChannels(0, 0, 0);
    }
}

int32 UColor::getSaturation() const
{
    int32 red, green, blue;
    channels(red, green, blue);
    int32 maximum = std::max({ red, green, blue });
    int32 minimum = std::min({ red, green, blue });
    // Black would divide by zero. Otherwise RGB (200, 100, 50) gives 150 * 255 / 200 = 191.
    if (maximum == 0)
        return 0;
    return static_cast<int32>(static_cast<float>(maximum - minimum) * 255.0f / static_cast<float>(maximum));
}

int32 UColor::getHue() const
{
    // Saturation is 0 exactly when the three bytes are equal, so d below cannot be 0.
    if (getSaturation() == 0)
        return 0;
    int32 red, green, blue;
    channels(red, green, blue);
    int32 maximum = std::max({ red, green, blue });
    auto d = static_cast<float>(maximum - std::min({ red, green, blue }));
    float h;
    if (red == maximum)
        h = static_cast<float>(green - blue) / d;
    else if (green == maximum)
        h = 2 + static_cast<float>(blue - red) / d;
    else
        h = 4 + static_cast<float>(red - green) / d;
    // Hues between magenta and red come out negative. RGB (255, 0, 128) gives -0.5, then about
    // 5.5, and the result is 233.
    if (h < 0)
        h += 6;
    return static_cast<int32>(h / 6 * 255);
}

void UColor::setHue(int32 hue)
{
    int32 red, green, blue;
    channels(red, green, blue);
    // Saturation and value, the largest channel, are read from the current colour before setHSV
    // overwrites it.
    setHSV(hue, getSaturation(), std::max({ red, green, blue }));
}

void UColor::setSaturation(int32 saturation)
{
    int32 red, green, blue;
    channels(red, green, blue);
    setHSV(getHue(), saturation, std::max({ red, green, blue }));
}

void UColor::setHSL(int32 hue, int32 saturation, int32 lightness)
{
    double l = lightness / 255.0;
    double s = saturation / 255.0;
    // t2 is the upper and t1 the lower bound of the channels, placed evenly around the lightness
    // because t1 = 2 * l - t2.
    double t2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    if (s == 0) {
        auto value = static_cast<int32>(l * 255);
        setChannels(value, value, value);
        return;
    }
    // 255 stands for the full circle here, unlike in setHSV, which divides by 256.
    double h = hue / 255.0 * 360;
    double t1 = 2 * l - t2;
    // The channels sample one curve 120 degrees apart. At hue 0 red reads it at 120 and gets t2;
    // green at 0 and blue at 240 get t1, which makes a red.
    setChannels(static_cast<int32>(hslChannel(t1, t2, h + 120) * 255),
        static_cast<int32>(hslChannel(t1, t2, h) * 255),
        static_cast<int32>(hslChannel(t1, t2, h - 120) * 255));
}

UColor::HSL UColor::analyseHSL() const
{
    int32 redByte, greenByte, blueByte;
    channels(redByte, greenByte, blueByte);
    double red = redByte / 255.0;
    double green = greenByte / 255.0;
    double blue = blueByte / 255.0;
    double maximum = std::max({ red, green, blue });
    double minimum = std::min({ red, green, blue });
    double lightness = (maximum + minimum) / 2;
    double hue = 0;
    double saturation = 0;
    // Greys keep hue and saturation 0, as d would be a zero divisor.
    if (maximum != minimum) {
        double d = maximum - minimum;
        saturation = lightness <= 0.5 ? d / (maximum + minimum) : d / (2 - maximum - minimum);
        if (red == maximum)
            hue = (green - blue) / d;
        else if (green == maximum)
            hue = 2 + (blue - red) / d;
        else
            hue = 4 + (red - green) / d;
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    // The fractions are truncated to 0..255. Pure blue has hue 4 / 6, saturation 1 and lightness
    // 0.5, which gives 170, 255 and 127.
    return { static_cast<int32>(hue * 255), static_cast<int32>(saturation * 255),
        static_cast<int32>(lightness * 255) };
}

void UColor::getHSL(int32& hue, int32& saturation, int32& lightness) const
{
    HSL hsl = analyseHSL();
    hue = hsl.hue;
    saturation = hsl.saturation;
    lightness = hsl.lightness;
}

int32 UColor::getHSLSaturation() const
{
    return analyseHSL().saturation;
}

void UColor::setLightness(int32 lightness)
{
    HSL hsl = analyseHSL();
    setHSL(hsl.hue, hsl.saturation, lightness);
}

UColor& UColor::contrast(float factor)
{
    HSL hsl = analyseHSL();
    // The lightness moves on by 175 and wraps at 256: 50 becomes 225, and 100 becomes 19.
    setHSL(hsl.hue, static_cast<int32>(static_cast<float>(hsl.saturation) * factor),
        (hsl.lightness + 175) % 256);
    return *this;
}

UColor& UColor::scaleLightness(float factor)
{
    HSL hsl = analyseHSL();
    // Multiplying cannot brighten a lightness of 0, so a factor above 1 is turned into an absolute
    // lightness there: 1.5 gives 127.
    float scaled = hsl.lightness == 0 && factor > 1 ? (factor - 1) * 255 : static_cast<float>(hsl.lightness) * factor;
    setHSL(hsl.hue, hsl.saturation, std::min(static_cast<int32>(scaled), 255));
    return *this;
}

UColor& UColor::adjustHSL(int32 hueDegrees, int32 saturationPercent, int32 lightnessPercent)
{
    HSL hsl = analyseHSL();
    auto hueShift = static_cast<int32>(static_cast<float>(hueDegrees) / 360.0f * 255.0f);
    // The sign of lightnessPercent chooses the branch below and its size sets k, from 1 at 0
    // percent to 1.5 at 100 or more.
    float amount = std::clamp(static_cast<float>(std::abs(lightnessPercent)) / 100.0f, 0.0f, 1.0f);
    float k = amount * 0.5f + 1;
    // -100 percent gives factor 0, a grey, and +100 gives 2, doubling the saturation up to the cap
    // of 255.
    float saturationFactor = std::clamp(static_cast<float>(saturationPercent) / 100.0f, -1.0f, 1.0f) + 1;
    float lightness = static_cast<float>(hsl.lightness) / 255.0f;
    float g;
    float exponent;
    if (lightnessPercent < 0) {
        g = (1 - lightness) * 0.9f + 0.1f;
        exponent = 1 / (k * k);
    } else {
        g = 1 - lightness;
        exponent = k * k;
    }
    // At 0 percent the exponent is 1 and the lightness stays. At +100 the exponent is 2.25, so 127
    // rises to 200; at -100 it is 1 / 2.25, and 127 falls to 71.
    auto newLightness = static_cast<int32>((g - std::pow(g, exponent)) * 255 + static_cast<float>(hsl.lightness));
    int32 newSaturation = std::clamp(static_cast<int32>(static_cast<float>(hsl.saturation) * saturationFactor), 0, 255);
    // The shifted hue needs no wrapping, since hslChannel brings the angle back into the circle.
    setHSL(hsl.hue + hueShift, newSaturation, newLightness);
    return *this;
}

UColor& UColor::invert()
{
    // Subtracting from 0xFF00 complements a component made from a byte: 0x4000 becomes 0xBF00. The
    // alpha is kept.
    m_red = static_cast<uint16>(0xFF00 - m_red);
    m_green = static_cast<uint16>(0xFF00 - m_green);
    m_blue = static_cast<uint16>(0xFF00 - m_blue);
    return *this;
}

UColor& UColor::blend(const UColor& other, float factor)
{
    // Unlike the blending constructor, this keeps the low bytes of the starting components.
    m_red = blendComponent(m_red, other.m_red, factor);
    m_green = blendComponent(m_green, other.m_green, factor);
    m_blue = blendComponent(m_blue, other.m_blue, factor);
    return *this;
}

void UColor::toByteScale(int32& hue, int32& saturation, int32& lightness)
{
    // Works in place on degrees and percent and rounds up: 50 percent is 127.5 and becomes 128.
    hue = static_cast<int32>(std::ceil(hue / 360.0 * 255));
    saturation = static_cast<int32>(std::ceil(saturation * 255 / 100.0));
    lightness = static_cast<int32>(std::ceil(lightness * 255 / 100.0));
}

void UColor::fromByteScale(int32& hue, int32& saturation, int32& lightness)
{
    // The opposite direction also rounds up: 128 of 255 is about 50.2 percent and becomes 51.
    hue = static_cast<int32>(std::ceil(hue * 360 / 255.0));
    saturation = static_cast<int32>(std::ceil(saturation / 255.0 * 100));
    lightness = static_cast<int32>(std::ceil(lightness / 255.0 * 100));
}

bool UColor::parse(const char8* text, UColor& color)
{
    if (!text || !text[0])
        return false;
    // The first character picks the form: '#' for hex digits, '$' for an HSV tuple, anything else
    // for a standard key.
    if (text[0] == '#')
        return parseHex(text, color);
    if (text[0] == '$')
        return parseHSVTuple(text, color);
    return parseKeyName(text, color);
}

void UColor::toString(String& text) const
{
    for (int32 index = 0; index < kStandardColorCount; ++index) {
        // Compares full components, so a key is written just for an exact match, alpha 0xFF00
        // included. gray5 and gray10 share one value, and the lower index wins, giving "gray5".
        if (equals(UColor(static_cast<StandardColor>(index)))) {
            text.assign(kStandardColors[index].key);
            return;
        }
    }
    // The short form is kept for alpha 0xFFFF. An alpha of 0xFF00, as setArgb sets for opaque
    // colours, is written out as a final FF.
    if (m_alpha == 0xFFFF) {
        text.printf("#%02X%02X%02X", highByte(m_red), highByte(m_green), highByte(m_blue));
        return;
    }
    text.printf("#%02X%02X%02X%02X", highByte(m_red), highByte(m_green), highByte(m_blue),
        highByte(m_alpha));
}

uint32 UColor::getStandardColor(int32 index)
{
    return kStandardColors[isStandardIndex(index) ? index : 0].argb;
}

const char16* UColor::getStandardColorName(int32 index)
{
    if (!isStandardIndex(index))
        return u"Unknown Color";
    return s_displayNames[index].get();
}

void UColor::setNamedColorLookup(NamedColorLookup lookup)
{
    s_namedColorLookup = lookup;
}

bool UColor::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    // The order is red, blue, green, the same as in writeToStream; changing one side alone would
    // swap channels. The stream holds no alpha, so the colour becomes opaque.
    bool complete = stream->readInt16u(m_red);
    complete = stream->readInt16u(m_blue) && complete;
    complete = stream->readInt16u(m_green) && complete;
    m_alpha = 0xFFFF;
    return finishValueRead(context, complete);
}

bool UColor::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    stream->writeInt16u(m_red);
    stream->writeInt16u(m_blue);
    stream->writeInt16u(m_green);
    return context.checkError() == 0;
}

bool UColor::storeAttributes(FAttributes& attributes)
{
    // Stores the full 16-bit components, alpha included, so this form keeps more than the stream
    // does.
    attributes.setInt64("Red", m_red);
    attributes.setInt64("Green", m_green);
    attributes.setInt64("Blue", m_blue);
    attributes.setInt64("Alpha", m_alpha);
    return true;
}

bool UColor::restoreAttributes(FAttributes& attributes)
{
    attributes.getUInt16("Red", m_red);
    attributes.getUInt16("Green", m_green);
    attributes.getUInt16("Blue", m_blue);
    // Attributes without an alpha stand for an opaque colour.
    if (!attributes.getUInt16("Alpha", m_alpha))
        m_alpha = 0xFFFF;
    return true;
}

} // namespace Quillmark
