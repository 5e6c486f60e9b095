#pragma once

#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class CmLinkedList;
class UFont;

// Draws the rows of a UStringList: the text of each string in the list's font, bold for
// the list's bold row, and a separator line for the text "~-~".
class UStringListDef : public UMatrixDef {
    QM_CLASS(UStringListDef, UMatrixDef)
public:
    // The text that draws as a separator line.
    static constexpr const char16* kSeparatorText = u"~-~";

    // Borrows the list's items and font.
    UStringListDef(const CmLinkedList* items, const UFont* font, bool translate);
    UStringListDef(const UStringListDef& other) = default;
    UStringListDef& operator=(const UStringListDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UStringListDef(*this); }

    bool drawCell(UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    bool getCellText(int32 row, String& text, int32 column) override;

    void setBoldRow(int32 row) { m_boldRow = row; }
    int32 getBoldRow() const { return m_boldRow; }

private:
    const CmLinkedList* m_items;
    const UFont* m_font;
    bool m_translate;
    int32 m_boldRow = -1;
};

} // namespace Quillmark
