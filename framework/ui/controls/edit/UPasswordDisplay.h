#pragma once

#include "ui/controls/edit/UTextEdit.h"

namespace Quillmark {

// The password field: a text edit whose text is drawn as one "*" per character while its
// value, its editor and every other reader of the text see the real characters. Every
// constructor given a style marks it with kPassword. Skins make it for the control class
// "password".
class UPasswordDisplay : public UTextEdit {
    QM_CMOBJECT_CLASS(UPasswordDisplay, UTextEdit)
public:
    static constexpr char16 kMaskCharacter = u'*';

    // A plain text edit; no style bit is added.
    UPasswordDisplay() = default;
    // On a new string value holding text.
    UPasswordDisplay(const URect& rect, uint32 style, const char16* text, const char16* name, int32 displayWidth);
    UPasswordDisplay(const URect& rect, uint32 style, UValue* value, const char16* name, int32 displayWidth);
    // Shares the value; the copy is not drawing.
    UPasswordDisplay(const UPasswordDisplay& other);

    [[nodiscard]] CmObject* clone() const override { return new UPasswordDisplay(*this); }

    // The text edit's text, masked while the text is being drawn.
    void getText(String& out) override;
    // Draws the masked text.
    void drawText(UDrawPort& port, const URect& rect) override;

private:
    // Set only for the duration of drawText.
    bool m_drawing = false;
};

} // namespace Quillmark
