#pragma once

#include "ui/controls/popups/UPopupSelector.h"

namespace Quillmark {

class UMatrixView;

// The popup selector of a list: the cells are the rows of a matrix view (the first
// coordinate), highlighted by selecting them.
class UListPopupSelector : public UPopupSelector {
public:
    UListPopupSelector(UMatrixView* list, UView* owner, CmObject* listener);

    bool cellAt(const UPoint& point, int32& first, int32& second) override;
    void setHighlight(int32 first, int32 second, bool on) override;
    // The list's selected row.
    bool getSelection(int32& first, int32& second) override;

private:
    UMatrixView* m_list;
};

} // namespace Quillmark
