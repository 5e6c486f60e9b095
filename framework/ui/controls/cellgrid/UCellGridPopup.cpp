/*
 * Sizes a view to its grid, finds cells by testing their rectangles in index order, and runs a
 * nested event loop while the view is lent to a temporary popup window. In that loop each mouse
 * position goes through cellAt into highlight, and the index that comes back is the tracking state
 * carried into the next round.
 */
#include "ui/controls/cellgrid/UCellGridPopup.h"

#include "platform/loop/SystemClock.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

UCellGridPopup::UCellGridPopup(int16 perLine, int16 count, int16 cellWidth, int16 cellHeight, int16 orientation)
    : UView(URect(), nullptr)
    , UCellGrid(perLine, count, cellWidth, cellHeight, orientation)
{
    URect total;
    totalRect(total);
    total.moveTo(Point(0, 0));
    setSize(total, false);
}

bool UCellGridPopup::draw(const URect&)
{
    UDrawPort port(this);
    for (int32 index = 0; index < getCount(); ++index)
        drawCell(uint16(index), false);
    return true;
}

int32 UCellGridPopup::cellAt(const UPoint& point) const
{
    for (int32 index = 0; index < getCount(); ++index) {
        URect cell;
        cellRect(cell, uint16(index));
        if (cell.pointInside(point))
            return index;
    }
    return -1;
}

int32 UCellGridPopup::highlight(int32 current, int32 index)
{
    if (index == current)
        return current;
    // With no current cell the first call passes kNoCell, so drawCell has to accept 0xFFFF as well
    // as real indices.
    drawCell(current < 0 ? kNoCell : uint16(current), false);
    if (index >= 0)
        drawCell(uint16(index), true);
    return index;
}

int16 UCellGridPopup::trackPopup(const UPoint& where)
{
    IViewEventController* controller = viewEventController();
    if (!controller)
        return -1;
    URect frame(where.x, where.y, where.x + width(getClientRect()), where.y + height(getClientRect()));
    if (UDesktop* desktop = UDesktop::instance())
        frame.moveInside(desktop->getScreenRect());
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(&frame, 0, nullptr));
    popup->setBackground(UBrush(UColor(kWhite)));
    // The window's subview list holds a reference of its own until the view is taken back.
    addRef();
    popup->addSubview(this);
    popup->show();

    platform::sleepMilliseconds(kSettleMs);
    const int32 pressed = controller->getMouseButtonState();
    int32 current = -1;
    if (controller->getMouseButtonState() == pressed) {
        // The body runs once before the button is compared again; if processPendingEvent fails,
        // the cell highlighted last is the answer.
        do {
            if (!controller->processPendingEvent())
                break;
            UPoint mouse(controller->getCursorPosition());
            // The cursor position is in screen coordinates, while cellAt compares client ones.
            screenToClient(mouse);
            current = highlight(current, cellAt(mouse));
        } while (controller->getMouseButtonState() == pressed);
    }

    popup->hide();
    // The extra reference is given back only if the window really let go of the view. This happens
    // before closeNow, so the window closes without the view in it.
    if (popup->removeSubview(this))
        release();
    popup->closeNow();
    controller->flushDisplay();
    return int16(current);
}

} // namespace Quillmark
