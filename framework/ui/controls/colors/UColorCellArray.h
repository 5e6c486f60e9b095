#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

// The 33 standard colours as a two-row palette of colour cells, 0 to 15 in the first row
// and 16 to 32 in the second. A click sets the integer value to the index of the colour
// under it and tells the value's target.
class UColorCellArray : public UControl {
    QM_CLASS(UColorCellArray, UControl)
public:
    // value may be null (UControl's default value).
    UColorCellArray(const URect& size, UValue* value);
    // Copies the view part, the value (shared), the style and the cell width; no cells.
    UColorCellArray(const UColorCellArray& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UColorCellArray(*this); }

    bool onMouseDown(UPoint& p) override;

    // The index of the colour under p (client coordinates), kept inside its row.
    int32 indexAt(const UPoint& p) const;
    int32 getCellWidth() const { return m_cellWidth; }

    // Cells per row (the second row holds one more).
    static constexpr int32 kFirstRowCells = 16;
    static constexpr int32 kSecondRowCells = 17;

private:
    void buildPalette(const URect& size);

    int32 m_cellWidth = 0;
};

} // namespace Quillmark
