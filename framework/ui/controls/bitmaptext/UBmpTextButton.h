#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/bitmaptext/BitmapFontSet.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

class UDrawPort;

// A push button with its own drawing: a background of three slices of a frame of its
// bitmap (frames 0 normal, 1 pressed, 2 pointer over, 3 more with the focus or the
// highlight; a film strip holds several), else a flat fill; a caption in the bitmap font
// of the look or else in its system font; and a keyboard mnemonic underlined in the
// caption. A click that ends over the button, Return and Enter set the value to its
// maximum.
class UBmpTextButton : public UControl {
    QM_CLASS(UBmpTextButton, UControl)
public:
    // Width of the left and of the right slice of a background frame.
    static constexpr int32 kSliceWidth = 16;
    // Room beside the caption that autoSize keeps.
    static constexpr int32 kCaptionRoom = 40;

    UBmpTextButton() = default;
    // An empty frame takes the scheme's button width and height; background may be null.
    UBmpTextButton(const URect& frame, const char16* name, UValue* value, uint32 style, UBitmap* background);
    // Shares the fonts and the background.
    UBmpTextButton(const UBmpTextButton& other) = default;
    ~UBmpTextButton() override;

    [[nodiscard]] CmObject* clone() const override { return new UBmpTextButton(*this); }

    // "Wheel" is left to others.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    // Pressed while the pointer is over it, until the button comes up. Always handled.
    bool onMouseDown(UPoint& p) override;
    bool onMouseUp(UPoint&) override { return true; }
    bool onMouseMove(UPoint&) override { return true; }
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    // Return and Enter, with a value.
    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    // The new title, then autoSize.
    void setName(const char16* name) override;
    // Widens the frame to the caption + kCaptionRoom; never narrows it.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    bool attached(UView* parent) override;
    // False without a key character.
    bool getKeyCode(UKeyCode& key) override;
    // Keeps the key, underlines its character in the title and adds the key's text to the
    // tool tip.
    bool setKeyCode(const UKeyCode& key) override;

    virtual void setHighlight(bool on);
    virtual bool isHighlighted() { return m_highlighted; }

    // The fonts named by the properties BitmapFontSet::kPropertyNames.
    void readFonts(const BitmapFontSet::FontOfProperty& fontOf) { m_fonts.readFonts(fontOf); }
    void setFont(const UFont& font) { m_font = font; }
    // The title, or "title (K)" with the key character in a double-byte UI language.
    String getCaption();
    // Empty without a mnemonic.
    const URect& getUnderline() const { return m_underline; }

private:
    // The bitmap font of the look; null without fonts.
    UBitmapFont* fontOfLook();
    int32 captionWidth(const char16* text);
    void paintBackground(UDrawPort& port, const URect& client);
    void paintCaption(UDrawPort& port, const URect& client);
    void placeUnderline();

    BitmapFontSet m_fonts;
    UFont m_font;
    IPtr<UBitmap> m_background;
    bool m_highlighted = false;
    UKeyCode m_key;
    URect m_underline;
};

} // namespace Quillmark
