#pragma once

#include "ui/controls/popups/UPopupSelector.h"

namespace Quillmark {

class IPopupRows;

// The popup selector of a tree: the cells are the rows of the content (the first
// coordinate), highlighted by selecting them; clicks go to the content first (an
// expansion box opens or closes a folder without choosing it).
class UTreePopupSelector : public UPopupSelector {
public:
    // rows is the content's row interface (usually the content itself); not owned.
    UTreePopupSelector(UView* content, IPopupRows* rows, UView* owner, CmObject* listener);

    bool cellAt(const UPoint& point, int32& first, int32& second) override;
    void setHighlight(int32 first, int32 second, bool on) override;
    // The content's current row.
    bool getSelection(int32& first, int32& second) override;
    bool handleClick(UPoint& point) override;

private:
    IPopupRows* m_rows;
};

} // namespace Quillmark
