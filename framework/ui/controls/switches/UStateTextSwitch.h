#pragma once

#include "base/core/string/String.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"

namespace Quillmark {

// A film-strip switch that draws one of two texts over its frame, by its state: the on
// text while it looks on, the off text otherwise. Only plain styles ("push", "onoff",
// "on", "button" without options) draw texts.
class UStateTextSwitch : public USwitch {
    QM_CLASS(UStateTextSwitch, USwitch)
public:
    UStateTextSwitch() = default;
    // Its own on/off value; the text rectangle is the client area.
    UStateTextSwitch(const URect& size, UBitmap* image, const char16* offText, const char16* onText, int32 style);
    // value null: its own on/off value.
    UStateTextSwitch(const URect& size, UBitmap* image, const char16* offText, const char16* onText, UValue* value,
        int32 style);
    UStateTextSwitch(const UStateTextSwitch& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UStateTextSwitch(*this); }

    bool draw(const URect& update) override;
    // In client coordinates.
    void setTextRect(const URect& rect) { m_textRect = rect; }
    // Both fonts become the scheme's data-large font in black.
    void resetFonts();
    // Whether the on text shows now.
    bool showsOnText();

private:
    UFont m_onFont;
    UFont m_offFont;
    String m_onText;
    String m_offText;
    URect m_textRect;
};

} // namespace Quillmark
