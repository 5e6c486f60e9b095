#pragma once

#include "ui/graphics/text/UFont.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UColor;

// A single text, the view's name, drawn with an alignment in the label's font; it can
// size itself to the text in width, height or both.
class ULabel : public UView {
    QM_CLASS(ULabel, UView)
public:
    // Alignment bits: horizontally left, right or (neither) centred; vertically top,
    // bottom or (neither) centred; kWordWrap lets the renderer break lines.
    enum Alignment : int32 {
        kLeft = 0x1,
        kRight = 0x2,
        kTop = 0x10,
        kBottom = 0x20,
        kWordWrap = 0x40,
    };
    // Sizing bits.
    enum Sizing : int32 {
        kAutoWidth = 0x1,
        kAutoHeight = 0x2,
    };

    // The scheme's label font in the scheme's label colour; sizes itself at once when the
    // sizing asks for it. text may be null.
    ULabel(const URect& frame, const char16* text, int32 alignment, int32 sizing);
    // Font, alignment and sizing; always a plain label.
    ULabel(const ULabel& other);
    ULabel& operator=(const ULabel&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new ULabel(*this); }

    bool draw(const URect& update) override;
    // A new text is stored, sized to and redrawn; the same text changes nothing.
    void setName(const char16* name) override;
    // Invalidates where the text moves with the size (see the alignment).
    void onSize(const URect& oldClient) override;
    // Fits the frame to the text extent plus the extra size along the sizing's axes,
    // keeping the edge the alignment holds; nothing for an empty text.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // Font index of the current scheme with the colour and the style flags.
    virtual void setSchemeFont(int32 fontIndex, const UColor& color, uint16 style);
    virtual void setFont(const UFont& font);

    const UFont& getFont() const { return m_font; }
    int32 getAlignment() const { return m_alignment; }
    int32 getSizing() const { return m_sizing; }

private:
    void autoSizeIfAsked();
    bool needsRedrawOnResize(const URect& oldClient) const;

    UFont m_font;
    int32 m_alignment;
    int32 m_sizing;
};

} // namespace Quillmark
