#pragma once

#include "ui/controls/bitmaptext/BitmapFontSet.h"
#include "ui/controls/switches/UTextSwitch.h"

namespace Quillmark {

// A text switch whose caption is drawn with bitmap fonts, one for each look: disabled,
// pointer over (pressed font when on, rollover font when off), on (pressed font) and off
// (normal font). Without bitmap fonts it shows no caption. The extra width is added to the
// caption's measured width and given to the font as its margin.
class UBitmapTextSwitch : public UTextSwitch {
    QM_CLASS(UBitmapTextSwitch, UTextSwitch)
public:
    UBitmapTextSwitch() = default;
    UBitmapTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style);
    UBitmapTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style, UValue* value);
    UBitmapTextSwitch(const URect& size, UBitmap* image, int32 style, UValue* value, UStringValue* titleValue);
    // Shares the fonts.
    UBitmapTextSwitch(const UBitmapTextSwitch& other) = default;
    ~UBitmapTextSwitch() override;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapTextSwitch(*this); }

    // The normal font's width of the title plus the extra width; 0 without fonts.
    int32 getTitleWidth() override;
    // The title in the font of the look, in the caption alignment; the colour is not used.
    void drawTitle(UDrawPort& port, const URect& rect, const UColor& color) override;

    // The fonts named by the properties BitmapFontSet::kPropertyNames.
    void readFonts(const BitmapFontSet::FontOfProperty& fontOf) { m_fonts.readFonts(fontOf); }
    const BitmapFontSet& getFonts() const { return m_fonts; }
    void setExtraWidth(int32 width) { m_extraWidth = width; }
    int32 getExtraWidth() const { return m_extraWidth; }

private:
    UBitmapFont* fontOfLook();

    BitmapFontSet m_fonts;
    int32 m_extraWidth = 0;
};

} // namespace Quillmark
