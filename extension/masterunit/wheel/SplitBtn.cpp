/*
 * Runs one of two edit commands on a press and keeps the key's LED in step with what follows.
 * input() publishes this key's id in the shared last-key value and lights the LED, update() dims
 * it once that value names another key, and projectEnded() turns it off.
 */
#include "extension/masterunit/wheel/SplitBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

namespace {

constexpr int32 kSplitRangeModifiers = 2;

} // namespace

SplitBtn::SplitBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    IValue* lastKey)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, "Edit", "Split at Cursor")
    , m_lastKey(lastKey)
    , m_modifiers(sharedValues ? sharedValues->value(JMU_SharedValues::kModifiers) : nullptr)
{
    setColour(0, 255, 0);
    watch(m_lastKey.get());
    m_projectLink = adoptRef(new ProjectLink(hostContext, nullptr, nullptr, [this] { projectEnded(); }));
    refreshLed();
}

SplitBtn::~SplitBtn()
{
    // The link's callback captures this, so the link is left before the key goes.
    m_projectLink->leave(hostContext());
    unwatch(m_lastKey.get());
}

void SplitBtn::projectEnded()
{
    // The callback alone does not turn the LED off, since another project may still be active.
    if (!projectActive())
        setLedState(kLedOff, 0);
}

void SplitBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive() || (pressed && isModal()))
        return;
    // An exact comparison, not a bit test: modifiers 2 give "Split Range", but 2 with 1 makes 3
    // and falls back to name().
    const bool range = m_modifiers && m_modifiers->getValue() == kSplitRangeModifiers;
    const char8* command = range ? "Split Range" : name();
    if (!commandAvailable(command))
        return;
    if (!pressed) {
        setLedState(kLedDim, 0);
        return;
    }
    runCommand(command);
    if (m_lastKey)
        m_lastKey->setValueNotify(kLedId, true);
    setLedState(kLedOn, 0);
}

void SplitBtn::update(FUnknown* changed, int32)
{
    if (!m_lastKey || !changed || identityOf(changed) != identityOf(m_lastKey.get()))
        return;
    if (ledState() == kLedOn && m_lastKey->getValue() != kLedId)
        setLedState(kLedDim, 0);
}

void SplitBtn::refreshLed()
{
    setLedState(projectActive() ? kLedDim : kLedOff, 0);
}

} // namespace JMU
