/*
 * Turns a key of a knob into changes of two values: the modifiers shared by all knobs and the
 * knob's own value for that key. The constructor looks up the own value once, and input writes to
 * it from then on.
 */
#include "extension/masterunit/knobs/mfcBtn.h"

#include "extension/masterunit/knobs/MFC_Values.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JMU {

mfcBtn::mfcBtn(IHostServiceDirectory* hostContext, uint8 elementId, MultiFunctionDisplayManager* manager,
    IControlDevice* device)
    : Jmu_Btn(hostContext, device, elementId, kAreaId, 0, nullptr, nullptr)
    , m_manager(manager)
{
    // Without a manager, or from element 24 on, m_knobValue stays null and input changes no knob
    // value.
    if (!manager || elementId / kKeysPerKnob >= MultiFunctionDisplayManager::kKnobCount)
        return;
    const int32 key = knobKey();
    // Buttons use the numbers 1 and 2 themselves as keys, not the characters '1' and '2'; the push
    // has its own key, kPush.
    m_knobValue = manager->knob(elementId / kKeysPerKnob).ownValue(key == 0 ? char(MFC_Values::kPush) : char(key));
}

int32 mfcBtn::knobModifiers(uint8 modifier)
{
    // Modifier 5 (bits 0 and 2) gives 4 + 2 = 6.
    return ((modifier & 1) ? 4 : 0) | ((modifier & 2) ? 1 : 0) | ((modifier & 4) ? 2 : 0);
}

void mfcBtn::input(int32 value, uint8 modifier)
{
    const bool pressed = value != 0;
    // Only presses are held back while modal; a release goes on, so a key held when the modal
    // state began can still return to 0.
    if (pressed && isModal())
        return;
    // Set before the knob's value, so that whoever hears the press already reads the modifiers
    // held with it.
    if (IValue* modifiers = m_manager ? m_manager->modifiers() : nullptr)
        modifiers->setValueNotify(knobModifiers(modifier), true);
    if (!m_knobValue)
        return;
    if (knobKey() == 0 && !isMainTargetAvailable())
        return;
    m_knobValue->setValueNotify(pressed ? 1 : 0, true);
}

bool mfcBtn::isMainTargetAvailable() const
{
    // Uses m_manager unchecked: input calls this only with a knob value, which the constructor
    // sets only when there is a manager. A knob without a main target counts as available.
    IValue* main = m_manager->knob(ledId() / kKeysPerKnob).target(MFC_Values::kMainTarget);
    return !main || main->isEnabled();
}

} // namespace JMU
