/*
 * Merges one key's bit into the shared modifier value on press and release, then lets the base
 * class handle the same input.
 */
#include "extension/masterunit/wheel/ModifierBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

ModifierBtn::ModifierBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, int32 modifierBit)
    : EnumlateBtn(hostContext, unit, elementId, 0, 255, 0)
    , m_modifierBit(modifierBit)
{
    QM_ASSERT(elementId >= kCtrl && elementId <= kAlt, "a modifier key is Ctrl, Shift or Alt");
    repeatThread().requestStop();
    setLedState(kLedDim, 0);
}

void ModifierBtn::input(int32 value, uint8 modifier)
{
    const bool pressed = value != 0;
    if (pressed && isModal())
        return;
    if (IValue* modifiers = sharedValues() ? sharedValues()->value(JMU_SharedValues::kModifiers) : nullptr) {
        // The other keys' bits are kept: with 6 held, releasing bit 2 leaves 4. Clearing a bit
        // that is not set leaves the value as it was, so refreshLed can send a release at any
        // time.
        const int32 held = modifiers->getValue();
        modifiers->setValueNotify(pressed ? held | m_modifierBit : held & ~m_modifierBit, true);
    }
    EnumlateBtn::input(value, modifier);
}

} // namespace JMU
