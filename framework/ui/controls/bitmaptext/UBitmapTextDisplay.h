#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/text/UBitmapFont.h"

namespace Quillmark {

class Rect;
class UDrawDevice;

// A text display whose text is drawn with a bitmap font, in the whole frame, without a
// frame or a background of its own (a colour value, when set, fills behind the text). The
// alignment byte is the font's format (UBitmapFont's flags) and the text keeps a margin of
// 4 pixels. Its style words: kSizeDisplay sizes the display to its text after every new
// text or alignment; kFitString shortens a text too wide with "..." in its middle;
// kAllCaps draws (and shortens) in upper case; kHideInactive as in UTextDisplay.
class UBitmapTextDisplay : public UTextDisplay {
    QM_CLASS(UBitmapTextDisplay, UTextDisplay)
public:
    static constexpr int32 kTextMargin = 4;
    // Texts shorter than this are never shortened.
    static constexpr int32 kShortestFitted = 8;

    UBitmapTextDisplay() = default;
    // font is shared and may be null; without a value the title becomes the text of the
    // display's own text value.
    UBitmapTextDisplay(const URect& frame, uint32 style, UValue* value, UBitmapFont* font, const char16* title,
        int32 textWidth);
    // Shares the font.
    UBitmapTextDisplay(const UBitmapTextDisplay& other) = default;
    ~UBitmapTextDisplay() override;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapTextDisplay(*this); }

    // The text through a draw port on the client area.
    bool draw(const URect& update) override;
    // No frame and no title.
    bool drawBackground(const URect& update) override;
    // Sizes the frame to the text in the font (wrapped text: the height only), then adds
    // extraWidth + 4 and extraHeight. False without a font.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // The whole frame.
    void updateClientRect() override;
    void setJustification(int32 flags) override;
    void setText(const char16* text) override;
    void drawText(UDrawPort& port, const URect& rect) override;

    // The text with its units, shortened and in capitals as the style asks, drawn in rect
    // by the font; device may be any draw device.
    virtual void drawText(UDrawDevice& device, const Rect& rect);
    // Shortens text in place to less than rect's width with "..." in its middle; false,
    // and text unchanged, for a text shorter than kShortestFitted.
    virtual bool fitText(String& text, const Rect& rect);
    // Tells the dependents (UValue::kChanged); neither redraws nor resizes.
    virtual void setBitmapFont(UBitmapFont* font);
    // Borrowed; null without one.
    UBitmapFont* getBitmapFont() const { return m_font.get(); }

private:
    IPtr<UBitmapFont> m_font;
};

} // namespace Quillmark
