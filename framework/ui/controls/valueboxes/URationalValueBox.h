#pragma once

#include "ui/controls/text/UTextDisplay.h"

namespace Quillmark {

class URationalValue;
class UTextEdit;
class UUpDownBox;

// Shows and edits a fraction: a text field in the middle for typing it, an arrow box at the
// left that steps the numerator and one at the right that steps the denominator. The three
// parts are subviews of the box, which owns them as it owns every subview; the arrow boxes
// have values of their own that tell the box of each step.
class URationalValueBox : public UTextDisplay {
    QM_CMOBJECT_CLASS(URationalValueBox, UTextDisplay)
public:
    // The tags of the arrow boxes' values, and their range.
    static constexpr int32 kNumeratorTag = 6;
    static constexpr int32 kDenominatorTag = 7;
    static constexpr int32 kLargestPart = 10000;

    URationalValueBox() = default;
    // value null: a new rational value 1/1.
    URationalValueBox(const URect& frame, uint32 style, const char16* title, UValue* value);
    // Shares the value and builds parts of its own.
    URationalValueBox(const URationalValueBox& other);

    [[nodiscard]] CmObject* clone() const override { return new URationalValueBox(*this); }

    // Keeps the fraction and the arrow boxes in step.
    void notify(CmObject* sender, int32 message) override;
    // Only the parts: the box paints no text of its own.
    bool draw(const URect& update) override;
    // The parts redraw themselves.
    bool redraw(const URect&) override { return true; }
    // The text field takes the style without "border".
    void setStyle(uint32 style) override;
    void setFont(const UFont& font) override;
    void setJustification(int32 flags) override;
    // The text field's, and its background for the arrow boxes.
    void setBackgroundColor(const UColor& color) override;

    // Makes the text field and the two arrow boxes for the box's size.
    void buildParts();

    // Borrowed; null before the parts are built.
    UTextEdit* getTextField() const { return m_textField; }
    UUpDownBox* getNumeratorBox() const { return m_numeratorBox; }
    UUpDownBox* getDenominatorBox() const { return m_denominatorBox; }

private:
    // The fraction: the value, or the value behind a proxy; null when neither is one.
    URationalValue* rational();
    UUpDownBox* addArrowBox(const URect& frame, uint32 attachments, int32 tag, int32 minimum, int32 number);
    void copyBackgroundToArrowBoxes();

    UTextEdit* m_textField = nullptr;
    UUpDownBox* m_numeratorBox = nullptr;
    UUpDownBox* m_denominatorBox = nullptr;
};

} // namespace Quillmark
