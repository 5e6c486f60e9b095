#include "ui/controls/switches/UBlinkSwitch.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/PointerTracking.h"
#include "ui/views/environment/IViewEventController.h"

namespace Quillmark {

UBlinkSwitch::UBlinkSwitch(const URect& size, UBitmap* image, UValue* value, UValue* blinkValue, UValue* rateValue,
    int32 rate)
    : USwitch(size, value, image, kOnOff | kImmediate)
    , m_blinkValue(blinkValue)
    , m_rateValue(rateValue)
{
    setRate(rate);
    follow();
}

UBlinkSwitch::UBlinkSwitch(const UBlinkSwitch& other)
    : USwitch(other)
    , m_blinkValue(other.m_blinkValue)
    , m_rateValue(other.m_rateValue)
    , m_period(other.m_period)
{
    follow();
}

UBlinkSwitch::~UBlinkSwitch()
{
    stopBlinking();
    if (m_blinkValue)
        m_blinkValue->removeDependent(this);
    if (m_rateValue)
        m_rateValue->removeDependent(this);
}

void UBlinkSwitch::follow()
{
    for (UValue* value : { m_rateValue, m_blinkValue }) {
        if (!value)
            continue;
        value->addDependent(this);
        notify(value, UValue::kChanged);
    }
}

void UBlinkSwitch::setRate(int32 rate)
{
    m_period = rate > 0 ? kMillisecondsPerMinute / rate : 0;
}

void UBlinkSwitch::notify(CmObject* sender, int32 message)
{
    if (message == UValue::kDestroyed && sender && (sender == m_blinkValue || sender == m_rateValue)) {
        if (sender == m_blinkValue) {
            stopBlinking();
            std::exchange(m_blinkValue, nullptr)->removeDependent(this);
        } else {
            std::exchange(m_rateValue, nullptr)->removeDependent(this);
        }
        return;
    }
    if (sender == m_rateValue && message == UValue::kChanged)
        setRate(m_rateValue->getValue());
    if (m_blinkValue && message == UValue::kChanged)
        updateBlinking();
    USwitch::notify(sender, message);
}

void UBlinkSwitch::updateBlinking()
{
    bool wanted = getValue() != getMin() && m_blinkValue->getValue() == m_blinkValue->getMin();
    if (wanted == m_blinking)
        return;
    IViewEventController* controller = viewEventController();
    if (wanted) {
        if (!controller)
            return;
        controller->addIdleHandler(this);
        m_blinking = true;
        return;
    }
    stopBlinking();
    setPressed(false);
    PointerTracking::redrawNow(*this);
}

void UBlinkSwitch::stopBlinking()
{
    if (!m_blinking)
        return;
    if (IViewEventController* controller = viewEventController())
        controller->removeIdleHandler(this);
    m_blinking = false;
}

int32 UBlinkSwitch::handleMessage(FMessage& message)
{
    if (!message.isMessage("Idle"))
        return USwitch::handleMessage(message);
    if (m_period <= 0)
        return 1;
    IViewEventController* controller = viewEventController();
    uint32 now = controller ? controller->getTickCount() : 0;
    bool pressed = uint32(m_period / 2) < now % uint32(m_period);
    uint32 flags = getFlags();
    setPressed(pressed);
    if (flags != getFlags())
        PointerTracking::redrawNow(*this);
    return 1;
}

} // namespace Quillmark
