#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

// A text edit that shows a hint text and a hint icon while it is empty, the pointer is
// over it and it has no focus. Only the style "hover" sets the pointer-over state, so an
// edit without it never shows the hint.
class ULabeledTextEdit : public UTextEdit {
    QM_CMOBJECT_CLASS(ULabeledTextEdit, UTextEdit)
public:
    // The only style of an edit made by class name.
    static constexpr uint32 kHover = 0x1000000;

    ULabeledTextEdit() = default;
    // icon may be null; the edit keeps a reference to it.
    ULabeledTextEdit(const URect& rect, uint32 style, UValue* value, const char16* title, int32 displayWidth,
        UBitmap* icon, const char16* hint);
    ULabeledTextEdit(const URect& rect, uint32 style, const char16* text, const char16* title, int32 displayWidth,
        UBitmap* icon, const char16* hint);
    ULabeledTextEdit(const ULabeledTextEdit& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new ULabeledTextEdit(*this); }

    bool draw(const URect& update) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;

    // Stored and measured: the text in capitals with "allcaps", in the scheme's data font.
    void setHintText(const char16* text);
    void setHintIcon(UBitmap* icon);
    const String& getHintText() const { return m_hintText; }
    int32 getHintWidth() const { return m_hintWidth; }
    int32 getIconWidth() const { return m_iconWidth; }

private:
    void start(UBitmap* icon, const char16* hint);
    // The scheme's data font, or the default one.
    UFont hintFont();
    bool isEmpty();
    void drawHint();

    IPtr<UBitmap> m_hintIcon;
    String m_hintText;
    int32 m_iconWidth = 0;
    int32 m_hintWidth = 0;
};

} // namespace Quillmark
