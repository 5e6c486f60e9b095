/*
 * Passes "Wheel" messages to the owning range slider view and returns its result; other messages,
 * and wheel messages without an owner, take the normal view handling.
 */
#include "ui/controls/sliders/RangeSliderMouseWheelOverlay.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/controls/sliders/URangeSliderView.h"

namespace Quillmark {

RangeSliderMouseWheelOverlay::RangeSliderMouseWheelOverlay(const URect& frame, URangeSliderView* owner)
    : UView(frame, nullptr)
    , m_owner(owner)
{
}

int32 RangeSliderMouseWheelOverlay::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel") || !m_owner)
        return UView::handleMessage(message);
    return m_owner->moveNearerEndByWheel(message);
}

} // namespace Quillmark
