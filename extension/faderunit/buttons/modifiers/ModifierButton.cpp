/*
 * Mirrors a held button in two places: as a real key on the computer's keyboard and as a bit in
 * modifierKeys, which is picked from the shared or the unit's values at each input. The keyboard
 * and the LED are served first, so they work even when that value does not exist. A link message
 * clears the bits but leaves the keyboard key and the LED to the button's own release.
 */
#include "extension/faderunit/buttons/modifiers/ModifierButton.h"

#include "extension/faderunit/buttons/modifiers/ModifierArea.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"
#include "platform/input/ISyntheticKeyboard.h"

using namespace Quillmark;

namespace {

// Indexed by Modifier, so the order must stay Shift, Control, Alt as in the enum.
constexpr std::uint8_t kModifierKeys[] = { platform::ISyntheticKeyboard::kShift,
    platform::ISyntheticKeyboard::kControl, platform::ISyntheticKeyboard::kAlt };

} // namespace

namespace JLU {

ModifierButton::ModifierButton(IHostServiceDirectory* hostContext, IControlDevice* device, Modifier modifier,
    UnitValues* unitValues, UnitState* unitState)
    : KIV_Button(hostContext, device, uint8(3 + modifier), ModifierArea::kAreaId, 255, 165, 0, nullptr, nullptr)
    , m_modifier(modifier)
    , m_unitValues(unitValues)
    , m_unitState(unitState)
{
    QM_ASSERT(modifier >= kShift && modifier <= kAlt, "a modifier button holds Shift, Control or Alt");
    QM_ASSERT(unitValues && unitState, "a modifier button needs its unit's values and state");
}

ModifierButton::~ModifierButton()
{
    // The group is looked up through the unit values again, which is why they must outlive the
    // button. A button that never joined skips the removal.
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined)
            messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
    }
    setLedState(kLedOff, 0);
}

void ModifierButton::joinLinkGroup()
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger || m_joined)
        return;
    // Stores the outcome of joining, so a failed attempt can be repeated while a successful one is
    // not made twice.
    m_joined = messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
}

IValue* ModifierButton::knobModeValue() const
{
    return twinValue(*m_unitValues, m_unitState->unitIndex, UnitValues::modifierKeys);
}

void ModifierButton::input(int32 value, uint8)
{
    // Blocks presses only; a release must still reach keyUp(), or the key would stay down on the
    // computer.
    if (value && isModal())
        return;
    platform::ISyntheticKeyboard& keyboard = platform::ISyntheticKeyboard::system();
    if (value)
        keyboard.keyDown(kModifierKeys[m_modifier]);
    else
        keyboard.keyUp(kModifierKeys[m_modifier]);
    setLedState(value ? kLedOn : kLedDim, 0);
    IValue* keys = knobModeValue();
    if (!keys)
        return;
    // Each button changes its own bit alone. With Shift and Alt held the value is 1 | 4 = 5;
    // letting go of Shift gives 5 & ~1 = 4, so Alt stays set.
    const int32 bit = 1 << m_modifier;
    keys->setValueNotify(value ? keys->getValue() | bit : keys->getValue() & ~bit, true);
}

int32 ModifierButton::handleMessage(FMessage& message)
{
    if (message.isMessage("LinkMessage")) {
        // Both values are cleared because the link change switches which one input() uses. A
        // button held across the switch would clear its bit in the new value on release and leave
        // it set in the old one.
        for (IValue* keys : { SharedValues::getInstance().value(UnitValues::modifierKeys),
                 m_unitValues->value(UnitValues::modifierKeys) }) {
            if (keys)
                keys->setValueNotify(0, true);
        }
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
