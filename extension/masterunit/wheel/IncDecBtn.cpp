/*
 * Steps the host's jog wheel value by one for a press and again while the key stays down. The
 * press steps at once and notes the time; onIdle, reached through the idle link, compares the
 * clock with that time and steps when the delay has passed. Without the idle service a press still
 * steps, but nothing here repeats it.
 */
#include "extension/masterunit/wheel/IncDecBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IdleLink.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

IncDecBtn::IncDecBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    uint8 elementId, IIdleClock* clock)
    : KIV_Button(hostContext, device, elementId, 0, 0, 0, 0, nullptr, nullptr)
    , JMU_WheeMode(hostContext, sharedValues)
    , m_sharedValues(sharedValues)
    , m_direction(elementId == kIncrement ? 1 : -1)
    , m_wheel(sharedValues ? sharedValues->value(JMU_SharedValues::kWheel) : nullptr)
    , m_clock(clock ? clock : &IIdleClock::system())
{
    QM_ASSERT(elementId == kIncrement || elementId == kDecrement, "an increment key is element 13 or 14");
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext)) {
        m_idleLink = adoptRef(new IdleLink<IncDecBtn>(this));
        idle->addIdleHandler(m_idleLink.get());
    }
}

IncDecBtn::~IncDecBtn()
{
    if (m_sharedValues)
        m_sharedValues->heldKeys.let(this);
    if (!m_idleLink)
        return;
    // This comes before the lookup so that it happens even when the idle service is no longer
    // found.
    m_idleLink->forget();
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(KIV_Button::hostContext()))
        idle->removeIdleHandler(m_idleLink.get());
}

int32 IncDecBtn::now() const
{
    return m_clock->ticks();
}

void IncDecBtn::step()
{
    if (m_wheel)
        m_wheel->setValueNotify(m_wheel->getValue() + m_direction, true);
}

void IncDecBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    if (m_sharedValues)
        m_sharedValues->heldKeys.follow(this, pressed);
    if (!pressed) {
        // Zero stands for no hold in progress, so the next press takes a fresh time.
        m_lastStep = 0;
        return;
    }
    if (m_lastStep == 0)
        m_lastStep = now();
    // The modes are set before the step so that whoever is notified of the wheel sees them.
    // Repeats call just step and don't apply them again.
    applyModifierFlags();
    step();
    m_repeatDelay = kFirstRepeatMs;
}

void IncDecBtn::onIdle()
{
    if (!m_pressed)
        return;
    if (isModal()) {
        // Ending the hold here keeps the steps from resuming when the dialog closes with the key
        // still down.
        m_pressed = false;
        m_lastStep = 0;
        return;
    }
    // After a press at 1000, an idle call at 1600 does nothing and one at 1601 steps; the next
    // step then needs a call after 1701.
    if (now() - m_lastStep <= m_repeatDelay)
        return;
    step();
    m_lastStep = now();
    m_repeatDelay = kRepeatMs;
}

} // namespace JMU
