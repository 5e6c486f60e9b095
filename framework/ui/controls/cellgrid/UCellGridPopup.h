#pragma once

#include "ui/controls/cellgrid/UCellGrid.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UPoint;

// The content of a cell-grid popup: a view as large as its grid, placed at 0, 0, that
// draws each cell through drawCell, which subclasses implement. trackPopup shows it in a
// popup window while the mouse button stays as it was, highlighting the cell under the
// mouse, and answers that cell. It keeps the class name of UView. UI thread only.
class UCellGridPopup : public UView, public UCellGrid {
public:
    // The index drawCell is given for no cell; it draws nothing then.
    static constexpr uint16 kNoCell = 0xFFFF;
    // How long the popup shows before the mouse button is read, in milliseconds.
    static constexpr int32 kSettleMs = 100;

    UCellGridPopup(int16 perLine, int16 count, int16 cellWidth, int16 cellHeight, int16 orientation);

    // Every cell, none highlighted. True.
    bool draw(const URect& update) override;
    // Draws the cell at index, highlighted or not; nothing for kNoCell.
    virtual void drawCell(uint16 index, bool highlighted) = 0;

    // Shows the grid at the screen point (moved inside the screen) until the mouse button
    // state changes and answers the cell under the mouse then; -1 for none, or when the
    // button state already changed while the popup opened.
    int16 trackPopup(const UPoint& where);

private:
    // The first cell containing the client point, or -1.
    int32 cellAt(const UPoint& point) const;
    // Moves the highlight from current to index (either -1 for none); answers index.
    int32 highlight(int32 current, int32 index);
};

} // namespace Quillmark
