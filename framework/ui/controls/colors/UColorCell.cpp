/*
 * Paints a colour value as a swatch by working inwards: optional rings and bevels are drawn on the
 * current rectangle, which shrinks before the next layer, and the swatch fills what is left. The
 * colour is kept in the value object alone, so setColor, getColor and draw all go through it. A
 * click builds a message for the value's target and leaves the colour untouched.
 */
#include "ui/controls/colors/UColorCell.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

namespace {

UColorValue* colorValueOf(UControl& control)
{
    // The cast is unchecked. It holds because both constructors install a UColorValue, so a value
    // object set later has to be one too.
    return static_cast<UColorValue*>(control.getValueObject());
}

void shrink(URect& r, int32 by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
}

void outline(UDrawPort& port, const URect& r, StandardColor color)
{
    port.setPen(UPen(color));
    port.drawRect(r);
}

} // namespace

UColorCell::UColorCell(const URect& size, const UColor& color, uint32 style, int32 radius)
    : UColorCell(size, adoptRef(new UColorValue(color)).get(), style, radius)
{
}

UColorCell::UColorCell(const URect& size, UColorValue* value, uint32 style, int32 radius)
    : UControl(size, nullptr, value, style)
    , m_radius(radius)
{
    QM_ASSERT(value, "a colour cell needs a colour value");
    setWantsFocus(!(style & kClickThrough));
}

void UColorCell::setColor(const UColor& color)
{
    colorValueOf(*this)->setColor(color, false);
}

const UColor& UColorCell::getColor()
{
    static UColor scratch;
    colorValueOf(*this)->getColor(scratch);
    return scratch;
}

void UColorCell::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    redraw();
}

int32 UColorCell::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return -1;
    return UControl::handleMessage(message);
}

void UColorCell::drawBevel(UDrawPort& port, URect& r, StandardColor light, StandardColor dark)
{
    // The light pen draws the left and top edges, the dark one the right and bottom. Right and
    // bottom are exclusive, so for 0 to 20 the dark lines lie at 19. Shrinking r makes a second
    // call land just inside the first.
    port.setPen(UPen(light));
    port.moveTo(Point(r.left, r.bottom - 1));
    port.lineTo(Point(r.left, r.top));
    port.lineTo(Point(r.right - 2, r.top));
    port.setPen(UPen(dark));
    port.moveTo(Point(r.right - 1, r.top));
    port.lineTo(Point(r.right - 1, r.bottom - 1));
    port.lineTo(Point(r.left + 1, r.bottom - 1));
    shrink(r, 1);
}

bool UColorCell::draw(const URect& update)
{
    uint32 style = getStyle();
    if ((style & kHideInactive) && !isValueEnabled())
        return UView::draw(update);
    UDrawPort port(this);
    URect r(0, 0, getWidth(), getHeight());
    if (style & kSelection) {
        port.setBrush(UBrush(dialogBackColor()));
        port.fillRect(r);
        if (m_selected)
            outline(port, r, kBlack);
        // Shrinks whether or not the cell is selected, so the swatch keeps its size when the
        // selection changes.
        shrink(r, 1);
    }
    if (style & kBorder) {
        drawBevel(port, r, kGray70, kWhite);
        drawBevel(port, r, kGray90, kGray30);
    }
    if (!(style & kBorder) && m_radius == 0) {
        port.setBrush(UBrush(kGray40));
        port.fillRect(r);
    }
    if (style & kOutline) {
        outline(port, r, kBlack);
        shrink(r, 1);
    }
    // With radius 0 this leaves one pixel of the grey fill visible around the swatch. With
    // kSelection alone, a side of 20 becomes 18 after the ring and 16 here.
    if ((style & kSelection) && !(style & kBorder))
        shrink(r, 1);
    port.setBrush(UBrush(getColor()));
    if (m_radius != 0)
        port.fillRoundRect(r, m_radius);
    else
        port.fillRect(r);
    return UView::draw(update);
}

bool UColorCell::onMouseDown(UPoint& p)
{
    if (getStyle() & kClickThrough)
        return UView::onMouseDown(p);
    // Without a target there is nothing to notify, but the click still counts as handled.
    CmObject* target = getValueObject()->getTarget();
    if (!target)
        return true;
    OPtr<FMessage> message = adoptRef(new FMessage(kSelectedMessage));
    message->setObject(kCellAttribute, this, false);
    // The point is the cell's lower left corner, converted to screen coordinates for the target.
    OPtr<UPoint> where = adoptRef(new UPoint(0, getHeight()));
    clientToScreen(*where);
    // take gives up the local reference, so the point is handed over to the message; the cell
    // above is passed without a handover.
    message->setObject(kWhereAttribute, where.take(), true);
    if (getStyle() & kDoubleClick) {
        IViewEventController* controller = viewEventController();
        // The attribute is present even without a controller, and is then 0.
        message->setInt(kDoubleClickAttribute, controller && controller->isDoubleClick() ? 1 : 0);
    }
    target->handleMessage(*message);
    return true;
}

UColor& UColorCell::dialogBackColor()
{
    // One colour serves all cells, and callers change it through the returned reference. Nothing
    // is redrawn by that, so a cell shows the new colour at its next draw.
    static UColor color;
    return color;
}

} // namespace Quillmark
