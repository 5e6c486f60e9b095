#include "ui/controls/colors/UColorCellArray.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/panes/UFrame.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The frame kind around each palette cell.
constexpr int32 kSlotFrameKind = UFrame::kGroupFrame;
// How much smaller than its slot a palette cell is.
constexpr int32 kSlotMargin = 5;

} // namespace

UColorCellArray::UColorCellArray(const URect& size, UValue* value)
    : UControl(size, nullptr, value, 0)
{
    buildPalette(size);
}

// The second row holds one cell more than the first, so the width is shared out by the
// second row's count and no cell is clipped.
void UColorCellArray::buildPalette(const URect& size)
{
    m_cellWidth = getWidth() / kSecondRowCells;
    int32 rowHeight = (size.bottom - size.top) / 2;
    URect slot(0, 0, m_cellWidth, rowHeight);
    URect cellRect(0, 0, m_cellWidth - kSlotMargin, rowHeight - kSlotMargin);
    for (int32 index = 0; index < kStandardColorCount; ++index) {
        OPtr<UFrame> made = adoptRef(new UFrame(slot, kSlotFrameKind, nullptr));
        UFrame* frame = made.get();
        addSubview(made.take());
        slot.left = slot.right;
        slot.right += m_cellWidth;
        OPtr<UColorCell> cell = adoptRef(new UColorCell(cellRect, UColor(StandardColor(index)), 0, 0));
        frame->addSubview(cell.take());
        if (index == kFirstRowCells - 1)
            slot = URect(0, slot.top + rowHeight, m_cellWidth, slot.bottom + rowHeight);
    }
}

int32 UColorCellArray::indexAt(const UPoint& p) const
{
    bool secondRow = p.y > getHeight() / 2;
    int32 cells = secondRow ? kSecondRowCells : kFirstRowCells;
    int32 column = m_cellWidth > 0 ? std::clamp(p.x / m_cellWidth, 0, cells - 1) : 0;
    return (secondRow ? kFirstRowCells : 0) + column;
}

bool UColorCellArray::onMouseDown(UPoint& p)
{
    getValueObject()->setValueNotify(indexAt(p), true);
    return true;
}

} // namespace Quillmark
