/*
 * Turns presses of the transport keys into host commands or, for the two winding keys, into writes
 * to the transport's wind values. input filters what comes in, press carries out what passes, and
 * drop ends a press that modal mode cuts off. m_pressed ties a release to an accepted press. The
 * shared values supply the touched value, the wheel's state, the message group for the wheel's
 * stop and the list of held keys.
 */
#include "extension/masterunit/keys/Jmu_Btn2.h"

#include "extension/masterunit/core/JMU_HeldKeys.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTransport.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <new>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kCategory = "Transport";

} // namespace

OPtr<IValue> Jmu_Btn2::transportValue(IHostServiceDirectory* hostContext, const char8* name)
{
    const OPtr<IHostTransport> transport = lookupHostService<IHostTransport>(hostContext);
    if (!transport || !name)
        return nullptr;
    return adoptRef(queryInterfaceOf<IValue>(transport->getValue(name)));
}

Jmu_Btn2::Jmu_Btn2(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 elementId,
    JMU_SharedValues* sharedValues, const char8* name)
    : KIV_Button(hostContext, device, elementId, kAreaId, 0, 0, 0, kCategory, name)
    , m_elementId(elementId)
    , m_touched(sharedValues ? sharedValues->value(JMU_SharedValues::kTransportTouched) : nullptr)
    , m_stopGroup(sharedValues ? sharedValues->messageGroup : -1)
    , m_sharedValues(sharedValues)
{
    // The timer is stopped as soon as it is made; press starts it.
    m_holdTimer = adoptRef(new UTimer(this, kHoldTimerTag, kTouchedMs));
    m_holdTimer->stop();
    if (elementId == kRewind || elementId == kForward) {
        m_ownWind = transportValue(hostContext, elementId == kRewind ? "rewind" : "forward");
        m_otherWind = transportValue(hostContext, elementId == kRewind ? "forward" : "rewind");
    }
}

Jmu_Btn2::~Jmu_Btn2()
{
    // The key leaves the list before it goes, so that the list holds no pointer to a dead key.
    if (m_sharedValues)
        m_sharedValues->heldKeys.let(this);
    m_holdTimer->stop();
}

bool Jmu_Btn2::winds() const
{
    return m_elementId == kRewind || m_elementId == kForward;
}

void Jmu_Btn2::input(int32 value, uint8 modifier)
{
    // A press dropped while modal leaves m_pressed false, so its later release is dropped too.
    if (isModal() || (value == 0 && !m_pressed))
        return;
    if (value != 0 && m_elementId == kStop && m_sharedValues && wheelBusy()) {
        postStop();
        // With the transport at rest the press ends here and m_pressed stays false, so the release
        // does nothing either.
        if (!transportPlays())
            return;
    }
    press(value, modifier);
}

bool Jmu_Btn2::wheelBusy() const
{
    // Pending steps count in whatever mode the wheel is.
    if (m_sharedValues->wheelPending.load())
        return true;
    IValue* mode = m_sharedValues->value(JMU_SharedValues::kWheelMode);
    IValue* wheel = m_sharedValues->value(JMU_SharedValues::kWheel);
    return mode && wheel && mode->getValue() == kShuttleMode && wheel->getValue() != 0;
}

bool Jmu_Btn2::transportPlays() const
{
    const OPtr<IValue> start = transportValue(hostContext(), "start");
    return start && start->getValue() != 0;
}

void Jmu_Btn2::postStop() const
{
    FMessenger* messenger = FMessenger::instance();
    OPtr<FMessage> message = adoptRef(new (std::nothrow) FMessage(kStopMessage));
    if (!messenger || !message)
        return;
    // take hands the message over; on the early return above, the OPtr still owns and frees it.
    messenger->postToGroup(m_stopGroup, message.take());
}

void Jmu_Btn2::press(int32 value, uint8 modifier)
{
    m_pressed = value != 0;
    if (m_sharedValues)
        m_sharedValues->heldKeys.follow(this, m_pressed);
    setTouched(m_pressed ? 1 : 0);
    if (m_pressed)
        m_holdTimer->start(kTouchedMs);
    else
        m_holdTimer->stop();
    if (!winds()) {
        KIV_Button::onSwitch(value, modifier);
        return;
    }
    if (!m_pressed) {
        setWind(m_ownWind.get(), 0);
        return;
    }
    // The other direction ends before this one starts. If Forward is pressed while Rewind is held,
    // rewind goes to 0 and forward to 1; releasing Rewind then writes nothing, as its value is 0
    // already.
    setWind(m_otherWind.get(), 0);
    setWind(m_ownWind.get(), 1);
}

void Jmu_Btn2::setTouched(int32 value)
{
    if (m_touched)
        m_touched->setValueNotify(value, true);
}

// Only a change is written, so that dependents hear of no wind that did not change.
void Jmu_Btn2::setWind(IValue* wind, int32 value)
{
    if (wind && wind->getValue() != value)
        wind->setValueNotify(value, true);
}

int32 Jmu_Btn2::handleMessage(FMessage& message)
{
    const int32 handled = KIV_Button::handleMessage(message);
    if (!message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(m_holdTimer.get()))
        return handled;
    // Only the touched value falls after 500 ms. m_pressed and the wind value stay as they are
    // until the release.
    m_holdTimer->stop();
    setTouched(0);
    return 1;
}

void Jmu_Btn2::enterModalMode()
{
    KIV_Button::enterModalMode();
    // The release goes through drop because input returns at once while the key is modal.
    if (m_pressed)
        drop();
}

void Jmu_Btn2::drop()
{
    m_pressed = false;
    if (m_sharedValues)
        m_sharedValues->heldKeys.let(this);
    setTouched(0);
    m_holdTimer->stop();
    if (!winds()) {
        KIV_Button::onSwitch(0, 0);
        return;
    }
    setWind(m_ownWind.get(), 0);
}

} // namespace JMU
