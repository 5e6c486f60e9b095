/*
 * Ties a button to one host value from binding to destruction. A derived key finds the value,
 * passes it to bindValue and supplies showLed, which update calls on each change. The value is
 * stored only after the update handler is known to exist, so a bound value implies a handler.
 */
#include "extension/faderunit/buttons/automation/AutomationValueButton.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostAutomation.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JLU {

AutomationValueButton::AutomationValueButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 areaId, uint8 red, uint8 green, uint8 blue)
    : KIV_Button(hostContext, device, ledId, areaId, red, green, blue, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

AutomationValueButton::~AutomationValueButton()
{
    if (m_updateHandler && m_value)
        m_updateHandler->removeDependent(m_value.get(), this);
    m_value = nullptr;
    setLedState(kLedOff, 0);
}

OPtr<IHostAutomation> AutomationValueButton::settings() const
{
    return lookupHostService<IHostAutomation>(hostContext());
}

int32 AutomationValueButton::bindValue(IValue* value)
{
    if (!m_updateHandler)
        return 1;
    // Stored before the draw because showLed reads it through boundValue. A null value is drawn
    // too, which lets a key show its unbound state.
    m_value = value;
    if (value)
        m_updateHandler->addDependent(value, this);
    showLed();
    return value ? 0 : 1;
}

void AutomationValueButton::update(FUnknown* changed, int32 message)
{
    if (!m_value || identityOf(changed) != identityOf(m_value.get()))
        return;
    if (message == UValue::kDestroyed) {
        // Has to come before the reset below, which drops the pointer that this call needs.
        m_updateHandler->removeDependent(m_value.get(), this);
        m_value = nullptr;
        return;
    }
    if (message == UValue::kChanged)
        showLed();
}

} // namespace JLU
