#include "ui/controls/popups/UListPopupSelector.h"

#include "ui/views/matrix/UMatrixView.h"

namespace Quillmark {

UListPopupSelector::UListPopupSelector(UMatrixView* list, UView* owner, CmObject* listener)
    : UPopupSelector(list, owner, listener)
    , m_list(list)
{
}

bool UListPopupSelector::cellAt(const UPoint& point, int32& first, int32& second)
{
    int32 column = -1;
    int32 row = -1;
    if (!m_list->hitTestCell(point, column, row))
        return false;
    first = row;
    second = -1;
    return true;
}

void UListPopupSelector::setHighlight(int32 first, int32, bool on)
{
    if (on)
        m_list->select(first);
    else
        m_list->deselect(first);
}

bool UListPopupSelector::getSelection(int32& first, int32& second)
{
    first = m_list->getSelectedIndex();
    second = -1;
    return first != -1;
}

} // namespace Quillmark
