#pragma once

#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class UListBox;

// The matrix definition of a list box: rows are the states of the list box's value.
class ListBoxMatrixDef : public UMatrixDef {
public:
    explicit ListBoxMatrixDef(UListBox* listBox)
        : m_listBox(listBox)
    {
    }

    [[nodiscard]] CmObject* clone() const override { return new ListBoxMatrixDef(*this); }

    bool drawCell(UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    bool select(int32 row) override;
    bool getCellText(int32 row, String& text, int32 column) override;

private:
    UListBox* m_listBox;
};

} // namespace Quillmark
