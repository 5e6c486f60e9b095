/*
 * Draws a list box's rows and reports selections by handing each row number to the list box, which
 * maps it to a state of its value.
 */
#include "ui/views/matrix/ListBoxMatrixDef.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/matrix/UListBox.h"

namespace Quillmark {

namespace {

constexpr int32 kListBoxTextMargin = 3;

} // namespace

bool ListBoxMatrixDef::drawCell(UDrawPort& port, const URect& cell, int32 column, int32 row)
{
    // Only column 0 has content; any other is left undrawn and answers false.
    if (column != 0)
        return false;
    String text;
    m_listBox->stateText(row, text);
    port.drawString(text.wideText(), Rect(cell.left, cell.top, cell.right, cell.bottom), 1, kListBoxTextMargin);
    return true;
}

bool ListBoxMatrixDef::select(int32 row)
{
    m_listBox->selectRow(row);
    return true;
}

bool ListBoxMatrixDef::getCellText(int32 row, String& text, int32)
{
    m_listBox->stateText(row, text);
    return !text.isEmpty();
}

} // namespace Quillmark
