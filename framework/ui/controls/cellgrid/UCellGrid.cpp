/*
 * Maps a cell index to its rectangle by splitting it into a line and a place in that line; the
 * orientation only swaps which of them runs across. totalRect joins the rectangles that cellRect
 * gives.
 */
#include "ui/controls/cellgrid/UCellGrid.h"

#include "platform/system/Assert.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

UCellGrid::UCellGrid(int16 perLine, int16 count, int16 cellWidth, int16 cellHeight, int16 orientation)
    : m_perLine(perLine)
    , m_count(count)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
    , m_orientation(orientation)
{
    // cellRect divides by perLine, so it must not be zero.
    QM_ASSERT(perLine > 0, "a cell grid needs at least one cell per line");
}

void UCellGrid::cellRect(URect& rect, uint16 index) const
{
    const int32 along = index % m_perLine;
    const int32 across = index / m_perLine;
    const bool columnsFirst = m_orientation == kColumnsFirst;
    rect.left = (columnsFirst ? across : along) * m_cellWidth;
    rect.top = (columnsFirst ? along : across) * m_cellHeight;
    rect.right = rect.left + m_cellWidth;
    rect.bottom = rect.top + m_cellHeight;
}

void UCellGrid::totalRect(URect& rect) const
{
    rect = URect();
    for (int32 index = 0; index < m_count; ++index) {
        URect cell;
        cellRect(cell, uint16(index));
        rect.join(cell);
    }
}

} // namespace Quillmark
