/*
 * Recomputes the value from the parent's frame when the pad is attached or resized, before the
 * base control handles the event.
 */
#include "ui/controls/pads/UClippingPad.h"

#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

UClippingPad::UClippingPad(const URect& frame, const URect& initialRect, UValue* value, uint32 style)
    : UControl(frame, nullptr, value, style)
    , m_initialRect(initialRect)
{
}

UClippingPad::UClippingPad(const UClippingPad& other)
    : UControl(other)
    , m_initialRect(other.m_initialRect)
{
}

int32 UClippingPad::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UControl::handleMessage(message);
}

void UClippingPad::followParent()
{
    UView* parent = getParent();
    if (!parent)
        return;
    const URect& frame = parent->getFrame();
    // One smaller dimension is enough, and equal sizes do not clip: for an initial 200 by 100, a
    // parent of 200 by 99 gives the maximum, one of 200 by 100 the minimum.
    bool clipped = width(frame) < width(m_initialRect) || height(frame) < height(m_initialRect);
    setValue(clipped ? getMax() : getMin());
}

void UClippingPad::onSize(const URect& oldClient)
{
    followParent();
    UControl::onSize(oldClient);
}

bool UClippingPad::attached(UView* parent)
{
    followParent();
    return UControl::attached(parent);
}

} // namespace Quillmark
