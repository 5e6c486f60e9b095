#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class URect;

// The geometry of a grid of equal cells: perLine cells make one row (or, with orientation
// kColumnsFirst, one column), count cells in all, each cellWidth by cellHeight pixels,
// the first at 0, 0.
class UCellGrid {
public:
    // Cells fill columns first (down, then right); any other orientation fills rows first.
    static constexpr int16 kColumnsFirst = 1;

    UCellGrid(int16 perLine, int16 count, int16 cellWidth, int16 cellHeight, int16 orientation);
    virtual ~UCellGrid() = default;
    UCellGrid(const UCellGrid&) = default;
    UCellGrid& operator=(const UCellGrid&) = default;

    // The rectangle of the cell at index.
    virtual void cellRect(URect& rect, uint16 index) const;
    // The union of every cell's rectangle; empty without cells.
    virtual void totalRect(URect& rect) const;

    int16 getPerLine() const { return m_perLine; }
    int16 getCount() const { return m_count; }
    int16 getCellWidth() const { return m_cellWidth; }
    int16 getCellHeight() const { return m_cellHeight; }
    int16 getOrientation() const { return m_orientation; }

private:
    int16 m_perLine;
    int16 m_count;
    int16 m_cellWidth;
    int16 m_cellHeight;
    int16 m_orientation;
};

} // namespace Quillmark
