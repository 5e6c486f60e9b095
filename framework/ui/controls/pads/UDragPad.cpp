/*
 * Lets the user drag one pad onto another and reports the outcome through value changes alone. On
 * the source, onMouseDown enters runDrag, which waits in doDrag until the drag has ended.
 * Meanwhile a pad under the pointer judges the session's object with acceptsDrag, raises its value
 * on enter and lowers it on leave. onDrop stores the target in the session, where runDrag finds it
 * afterwards and pulses both values. Drawing follows the value, so the highlight needs no state of
 * its own.
 */
#include "ui/controls/pads/UDragPad.h"

#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/dragdrop/UDragSession.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

void splitDragPadTypes(const char8* text, CmArray& types)
{
    // The array owns the strings that the split creates. Null text leaves it empty, and a pad with
    // no drag types never starts a drag from a click.
    types.setOwnership(CmContainer::kOwned);
    if (text)
        CmString::split8(text, types, '|', false, true);
}

UDragSession* dragSessionOf(CmObject* data)
{
    return data && data->isTypeOf("UDragSession", true) ? static_cast<UDragSession*>(data) : nullptr;
}

int32 dragPadModifiers()
{
    UController* controller = UController::instance();
    return controller ? controller->getModifierState() : 0;
}

} // namespace

UDragPad::UDragPad(const URect& frame, UValue* value, const char8* dragTypes, const char8* acceptTypes, uint32 style,
    const UColor& highlightColor, const URect& highlightInsets)
    : UControl(frame, nullptr, value, style)
    , m_highlightColor(highlightColor)
    , m_highlightInsets(highlightInsets)
{
    splitDragPadTypes(dragTypes, m_dragTypes);
    splitDragPadTypes(acceptTypes, m_acceptTypes);
}

UDragPad::UDragPad(const UDragPad& other)
    : UControl(other)
    , m_dragTypes(other.m_dragTypes)
    , m_acceptTypes(other.m_acceptTypes)
    , m_highlightColor(other.m_highlightColor)
    , m_highlightInsets(other.m_highlightInsets)
{
}

// Accepting

bool UDragPad::acceptsDrag(CmObject* data)
{
    UDragSession* session = dragSessionOf(data);
    // The static_cast below relies on the class name asked for here.
    CmObject* object = session ? session->getObject(0, "UDragPad") : nullptr;
    if (!object)
        return false;
    auto& source = *static_cast<UDragPad*>(object);
    if (!acceptsTypesOf(source))
        return false;
    return !isNear(source);
}

bool UDragPad::acceptsTypesOf(UDragPad& source) const
{
    // Every offered type must be accepted, not just one: a source with "a|b" fits a pad accepting
    // "a|b|c" but not one accepting only "a".
    for (CmObject* offered : source.m_dragTypes) {
        const char8* type = static_cast<CmString*>(offered)->getText8();
        bool found = false;
        for (CmObject* accepted : m_acceptTypes) {
            if (static_cast<CmString*>(accepted)->compare(ConstString(type), ConstString::kCaseSensitive) == 0) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

bool UDragPad::isNear(UDragPad& source)
{
    if (!((getStyle() | source.getStyle()) & kRefuseNear))
        return false;
    Rect own = windowArea();
    Rect other = source.windowArea();
    // A negative inset grows the area. A pad ending at x = 100 and another starting at 115 grow to
    // 110 and 105 and overlap, so side by side a gap of 15 counts as near.
    own.inset(-kNearDistance);
    other.inset(-kNearDistance);
    return own.rectOverlap(other);
}

Rect UDragPad::windowArea()
{
    // Both corners are converted to window coordinates, so that pads under different parents can
    // be compared.
    UPoint topLeft(0, 0);
    UPoint bottomRight(getWidth(), getHeight());
    clientToWindow(topLeft);
    clientToWindow(bottomRight);
    return Rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Drop target

bool UDragPad::onDragEnter(CmObject* data)
{
    if (!acceptsDrag(data))
        return false;
    // The source has already been raised by runDrag, which also lowers it, so entering or leaving
    // its own area must not change its value.
    if (!dragSessionOf(data)->isSource(this))
        setToMax();
    return true;
}

bool UDragPad::onDragLeave(CmObject* data)
{
    UDragSession* session = dragSessionOf(data);
    if (!session || !session->isSource(this))
        setToMin();
    return true;
}

bool UDragPad::onDragOver(CmObject* data)
{
    return acceptsDrag(data);
}

int32 UDragPad::onDrop(CmObject* data)
{
    if (!acceptsDrag(data))
        return UDragSession::kNothingDropped;
    UDragSession* session = dragSessionOf(data);
    session->setDropTarget(this);
    // Here the target's own kCopyDrop counts, while runDrag takes the source's to allow copies in
    // the session.
    if ((getStyle() & kCopyDrop) && session->isCopyKey(dragPadModifiers()))
        return UDragSession::kCopied;
    return UDragSession::kMoved;
}

// Source

bool UDragPad::onMouseDown(UPoint& p)
{
    UController* controller = UController::instance();
    if (m_dragTypes.isEmpty() || !controller || !controller->isDrag())
        return UControl::onMouseDown(p);
    // The click is used up whether or not the drag ends in a drop, so runDrag's answer is ignored.
    runDrag();
    return true;
}

// The drop is told through the two values: source up, target up, target down, source
// down.
bool UDragPad::runDrag()
{
    uint16 startFlags = (getStyle() & kCopyDrop) ? UDragSession::kCopyAllowed : 0;
    OPtr<UDragSession> session = UDragSession::create(this, this, startFlags);
    if (!session)
        return false;
    URect dragRect(0, 0, getWidth(), getHeight());
    dragRect.inset(2);
    session->setDragRect(dragRect);
    // The pad starts as its own target. If a drop is taken by something that sets no target, the
    // check after the drag still finds this pad and sends no pulse.
    session->setDropTarget(this);
    setToMax();
    bool dropped = session->doDrag() != UDragSession::kNothingDropped;
    // Ends the dragging highlight first, so that the source's rise in the pulse below is a change
    // of its own.
    setToMin();
    CmObject* target = session->getDropTarget();
    if (!dropped || target == this || !target || !target->isTypeOf("UDragPad", true))
        return false;
    auto* targetPad = static_cast<UDragPad*>(target);
    // The source stays at its maximum around the target's whole pulse, so whoever reacts to the
    // target's change can tell from the values which pad was dragged.
    setToMax();
    targetPad->setToMax();
    targetPad->setToMin();
    setToMin();
    return true;
}

// Messages

int32 UDragPad::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UControl::handleMessage(message);
}

// Drawing

bool UDragPad::draw(const URect& update)
{
    uint32 style = getStyle();
    if (getValue() == getMax() && (style & (kFillHighlight | kFrameHighlight))) {
        UDrawPort port(this);
        Rect area(0, 0, getWidth(), getHeight());
        area.inset(m_highlightInsets.left, m_highlightInsets.top, m_highlightInsets.right, m_highlightInsets.bottom);
        if (style & kFillHighlight) {
            port.setBrush(UBrush(m_highlightColor));
            port.fillRect(area);
        } else {
            port.setPen(UPen(m_highlightColor));
            port.drawRect(area);
            area.inset(1);
            port.drawRect(area);
        }
    }
    // The base control draws last, so whatever it paints lies over the highlight.
    return UControl::draw(update);
}

} // namespace Quillmark
