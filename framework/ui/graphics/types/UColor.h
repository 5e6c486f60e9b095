#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/StandardColor.h"

namespace Quillmark {

class String;

// The framework's colour value: four 16-bit components whose high bytes are the 8-bit
// channels. Colours made from 8-bit values store them shifted left by 8, so opaque is
// 0xFF00 from 8-bit sources and 0xFFFF where no alpha was given (streams, attribute trees
// without "Alpha", the by-name constructor); the text form tells the two apart.
class UColor : public CmObject {
    QM_CMOBJECT_CLASS(UColor, CmObject)
public:
    // Finds a colour element of the current skin by name: true with its four components in
    // color, false when the skin has none of that name.
    using NamedColorLookup = bool (*)(const char8* name, UColor& color);

    // Opaque black.
    UColor();
    // The raw 16-bit components.
    UColor(uint16 red, uint16 green, uint16 blue, uint16 alpha);
    // From 0xAARRGGBB.
    explicit UColor(uint32 argb);
    UColor(StandardColor index);
    UColor(const UColor& other) = default;
    // A skin colour of that name, else the parsed text, else fallback.
    UColor(const char8* name, const UColor& fallback);
    // from (its high bytes), red, green and blue moved toward to by factor.
    UColor(const UColor& from, const UColor& to, float factor);

    UColor& operator=(const UColor& other) = default;
    UColor& operator=(uint32 argb) { return setArgb(argb); }
    UColor& operator=(StandardColor index);

    UColor& set(uint16 red, uint16 green, uint16 blue, uint16 alpha);
    UColor& setArgb(uint32 argb);
    // 0xAARRGGBB of the high bytes.
    uint32 getArgb() const;
    uint32 toArgb() const { return getArgb(); }

    uint16 getRed() const { return m_red; }
    uint16 getGreen() const { return m_green; }
    uint16 getBlue() const { return m_blue; }
    uint16 getAlpha() const { return m_alpha; }

    // All four components as full 16-bit values.
    bool equals(const UColor& other) const;
    bool operator==(const UColor& other) const { return equals(other); }
    bool operator!=(const UColor& other) const { return !equals(other); }

    // Another colour with the same packed value (high bytes).
    bool isEqual(const CmObject* other) const override;
    // By luminance.
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;

    // 0 to just below 1, weighted for the eye.
    float getLuminance() const;
    bool isBrighterThan(float threshold) const { return threshold < getLuminance(); }
    // Weighted squared distance; black to white is about 0.983.
    float getDistance(const UColor& other) const;
    bool isSimilar(const UColor& other, float tolerance) const { return tolerance > getDistance(other); }

    // HSV and HSL on the 8-bit channels, every value 0..255; alpha is kept.
    void setHSV(int32 hue, int32 saturation, int32 value);
    int32 getHue() const;
    int32 getSaturation() const;
    void setHue(int32 hue);
    void setSaturation(int32 saturation);
    void setHSL(int32 hue, int32 saturation, int32 lightness);
    // The HSL analysis of the 8-bit channels, every value 0..255.
    void getHSL(int32& hue, int32& saturation, int32& lightness) const;
    int32 getHSLSaturation() const;
    void setLightness(int32 lightness);
    // Hue and scaled saturation kept, the lightness moved half-way round.
    UColor& contrast(float factor);
    UColor& scaleLightness(float factor);
    // Shifts hue by degrees, saturation and lightness by percentages.
    UColor& adjustHSL(int32 hueDegrees, int32 saturationPercent, int32 lightnessPercent);
    UColor& invert();
    // Red, green and blue moved toward other's by factor.
    UColor& blend(const UColor& other, float factor);
    // Degrees and percentages to 0..255 and back, rounded up.
    static void toByteScale(int32& hue, int32& saturation, int32& lightness);
    static void fromByteScale(int32& hue, int32& saturation, int32& lightness);

    // "#RRGGBB", "#RRGGBBAA", an HSV tuple "$h,s,v[,a]" or a standard colour's key name.
    // False, and the colour unchanged, for null, empty or unreadable text.
    static bool parse(const char8* text, UColor& color);
    // A standard colour's key name, else "#RRGGBB" for alpha 0xFFFF, else "#RRGGBBAA".
    void toString(String& text) const;
    static uint32 getStandardColor(int32 index);
    // The translated display name; "Unknown Color" outside the table.
    static const char16* getStandardColorName(int32 index);

    // The skin layer installs its colour lookup for the by-name constructor; null removes it.
    static void setNamedColorLookup(NamedColorLookup lookup);

    // Red, blue, green as uint16 (no alpha: a colour read has alpha 0xFFFF).
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // Integer attributes "Red", "Green", "Blue", "Alpha".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override { return new UColor(*this); }

private:
    struct HSL {
        int32 hue;
        int32 saturation;
        int32 lightness;
    };
    HSL analyseHSL() const;
    // The three high bytes.
    void channels(int32& red, int32& green, int32& blue) const;
    void setChannels(int32 red, int32 green, int32 blue);

    uint16 m_red = 0;
    uint16 m_green = 0;
    uint16 m_blue = 0;
    uint16 m_alpha = 0xFF00;
};

} // namespace Quillmark
