/*
 * Draws a decorative rectangle, either as a scheme element or as a plain shape, and derives the
 * client area from its kind and title. Kinds from 0 up are scheme elements and take their
 * background from the parent, while negative kinds use their own brush. The client area depends on
 * frame, kind and name, so it is computed at construction and again when the name changes.
 */
#include "ui/views/panes/UFrame.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UFrame::UFrame(const URect& frame, int32 kind, const char16* title)
    : UFrame(frame, kind, UScheme::kWindowBack, title)
{
}

// The type of the third argument picks the constructor: int32 is a scheme brush index, uint32 a
// colour. Without a scheme the brush stays default-constructed.
UFrame::UFrame(const URect& frame, int32 kind, int32 brushIndex, const char16* title)
    : UView(frame, title)
    , m_kind(kind)
{
    if (UScheme* scheme = UScheme::resolve(getScheme()))
        m_brush = scheme->getBrush(brushIndex);
    // The base constructor cannot reach this class's override, so the call has to be made here.
    updateClientRect();
}

UFrame::UFrame(const URect& frame, int32 kind, uint32 argb, const char16* title)
    : UView(frame, title)
    , m_kind(kind)
    , m_brush(UColor(argb))
{
    updateClientRect();
}

UFrame::UFrame(const UFrame& other)
    : UView(other)
    , m_kind(other.m_kind)
    , m_brush(other.m_brush)
{
}

int32 UFrame::handleMessage(FMessage& message)
{
    if (m_kind == kWheelMoveTrue && message.isMessage("Wheel"))
        return 1;
    return 0;
}

bool UFrame::drawBackground(const URect&)
{
    UDrawPort port(this);
    port.attachToView();
    port.setBrush(m_brush);
    // These line-drawing kinds take their pen from the brush, so one colour setting covers both.
    if (m_kind == kSeparator || m_kind == kMenuArrow || m_kind == kFrameRoundRect || m_kind == kFrameRect)
        port.setPen(UPen(m_brush.getColor()));
    if (m_kind == kInvisible)
        return true;
    const Rect& frame = getFrame();
    // The frame is moved to the origin, since the port is attached to this view.
    const URect area(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    UScheme* scheme = getScheme();
    // A solid or outlined frame needs only its brush, also in a window without a scheme.
    if (!scheme) {
        UScheme::drawPlainFrame(port, area, m_kind);
        return true;
    }
    const String& title = getName();
    return scheme->drawFrame(port, area, m_kind, title.isEmpty() ? nullptr : title.wideText());
}

UBrush UFrame::getBackgroundBrush()
{
    if (m_kind >= 0 && getParent())
        return getParent()->getBackgroundBrush();
    return m_brush;
}

bool UFrame::onMouseDown(UPoint& p)
{
    if (m_kind == kMouseDownTrue)
        return true;
    return UView::onMouseDown(p);
}

void UFrame::setName(const char16* name)
{
    UView::setName(name);
    updateClientRect();
}

void UFrame::updateClientRect()
{
    const Rect& frame = getFrame();
    int32 width = frame.right - frame.left;
    int32 height = frame.bottom - frame.top;
    // The range covers -4 to -1, the four plain shapes, whose client area is the full frame.
    // Renumbering the kinds would break this test.
    if (m_kind >= kFrameRoundRect && m_kind <= kSolidRect) {
        setClientRectValue(Rect(0, 0, width, height));
    } else if ((m_kind == kDialogFrame || m_kind == kGroupFrame) && !getName().isEmpty()) {
        Rect extent;
        if (UScheme* scheme = getScheme())
            UFont(scheme->getFont(UScheme::kLabelFont)).getStringExtent(getName().wideText(), extent);
        // The title's height is added to the border of 2: a 200 by 100 frame with a title 14 high
        // gets the client area (2, 16, 198, 98).
        setClientRectValue(Rect(2, extent.bottom - extent.top + 2, width - 2, height - 2));
    } else {
        setClientRectValue(Rect(2, 2, width - 2, height - 2));
    }
    invalidateFrame();
}

} // namespace Quillmark
