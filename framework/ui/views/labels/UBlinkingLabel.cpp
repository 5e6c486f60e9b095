/*
 * Blinks by registering the label as an idle handler and deriving its visibility from the tick
 * count. No phase is stored, so labels with the same period switch together.
 */
#include "ui/views/labels/UBlinkingLabel.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

UBlinkingLabel::UBlinkingLabel(const URect& frame, const char16* text, int32 alignment, int32 sizing)
    : ULabel(frame, text, alignment, sizing)
{
}

UBlinkingLabel::~UBlinkingLabel()
{
    IViewEventController* controller = viewEventController();
    if (m_blinking && controller)
        controller->removeIdleHandler(this);
}

void UBlinkingLabel::setBlinking(bool on)
{
    if (on == m_blinking)
        return;
    m_blinking = on;
    IViewEventController* controller = viewEventController();
    if (on) {
        if (controller)
            controller->addIdleHandler(this);
        return;
    }
    if (controller)
        controller->removeIdleHandler(this);
    show();
}

int32 UBlinkingLabel::handleMessage(FMessage& message)
{
    if (!message.isMessage("Idle"))
        return 0;
    IViewEventController* controller = viewEventController();
    uint32 tick = controller ? controller->getTickCount() : 0;
    // With a period of 500, tick 1200 leaves 200 and hides the label, and tick 1300 leaves 300 and
    // shows it. setPeriod() keeps the divisor above zero.
    if (uint32(m_period) / 2 < tick % uint32(m_period))
        show();
    else
        hide();
    return 1;
}

} // namespace Quillmark
