#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UMatrixView;

// A control that shows the states of its integer value as the rows of a matrix view, its
// only child, and the current state as the selected row. A click on a row sets the value.
class UListBox : public UControl {
    QM_CLASS(UListBox, UControl)
public:
    static constexpr int32 kTitleHeight = 16;

    // A title shows a header over the one column; value may be null (0..100).
    UListBox(const URect& frame, uint32 style, const char16* title, UValue* value);
    UListBox(const UListBox&) = delete;
    UListBox& operator=(const UListBox&) = delete;

    // A change of the value selects its row and redraws, unless the list set the value.
    void notify(CmObject* sender, int32 message) override;

    // Row count from the value's states; selects the value's row when asked; widens the
    // column to the widest state text.
    void updateFromValue(bool selectRow);
    // Sets the value to the state of the row, marking the change as the list's own.
    void selectRow(int32 row);
    // The value's text for the state of the row.
    void stateText(int32 row, String& text);
    UMatrixView* getMatrixView() const;

private:
    int32 stateCount();
    int32 widestStateText();

    bool m_changing = false;
};

} // namespace Quillmark
