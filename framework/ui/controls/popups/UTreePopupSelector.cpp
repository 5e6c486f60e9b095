/*
 * Presents the rows of a tree as popup cells by passing each request on to the row interface. The
 * row number travels as the first coordinate, and the second is written as -1.
 */
#include "ui/controls/popups/UTreePopupSelector.h"

#include "platform/system/Assert.h"
#include "ui/controls/popups/IPopupRows.h"

namespace Quillmark {

UTreePopupSelector::UTreePopupSelector(UView* content, IPopupRows* rows, UView* owner, CmObject* listener)
    : UPopupSelector(content, owner, listener)
    , m_rows(rows)
{
    QM_ASSERT(rows, "a tree popup selector needs the rows of its content");
}

bool UTreePopupSelector::cellAt(const UPoint& point, int32& first, int32& second)
{
    int32 row = m_rows->popupRowAt(point);
    if (row < 0)
        return false;
    first = row;
    second = -1;
    return true;
}

void UTreePopupSelector::setHighlight(int32 first, int32, bool on)
{
    m_rows->selectPopupRow(first, on);
}

bool UTreePopupSelector::getSelection(int32& first, int32& second)
{
    // Both coordinates are written even when the answer is false, so a caller that ignores the
    // result still gets -1, -1.
    first = m_rows->getPopupCurrentRow();
    second = -1;
    return first != -1;
}

bool UTreePopupSelector::handleClick(UPoint& point)
{
    return m_rows->popupClick(point);
}

} // namespace Quillmark
