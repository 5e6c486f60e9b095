/*
 * Creates the isolate, flip and modifier buttons and ties those that react to linking to the
 * unit's link group. The flip buttons are enrolled and withdrawn by this area, whereas each
 * modifier button handles its own membership. refresh() redraws the LEDs and passes on the console
 * device, which only the isolate button uses, and shutdown() releases the modifier keys.
 */
#include "extension/faderunit/buttons/modifiers/ModifierArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/modifiers/FlipButton.h"
#include "extension/faderunit/buttons/modifiers/IsolateButton.h"
#include "extension/faderunit/buttons/modifiers/ModifierButton.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/runtime/messages/FMessenger.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

constexpr uint8 kFirstFlip = 1;
// Must match the 3 that ModifierButton adds to its modifier to get its element, or a button would
// be stored under a different element from the one it was constructed with.
constexpr uint8 kFirstModifier = 3;
constexpr uint8 kModifierCount = 3;

} // namespace

namespace JLU {

// Only the flip buttons need withdrawing, because a FlipButton does not leave the group in its own
// destructor. They can still be found here, as the base class part of the area is destroyed after
// this body.
ModifierArea::~ModifierArea()
{
    FMessenger* messenger = FMessenger::instance();
    for (uint8 row = 0; messenger && row < 2; ++row) {
        if (auto* flip = dynamic_cast<FlipButton*>(findElement(uint8(kFirstFlip + row)))) {
            messenger->cancelMessages(static_cast<CmObject*>(flip));
            messenger->removeFromGroup(m_groupId, flip);
        }
    }
}

void ModifierArea::build(IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
    StripMap* stripMap, UnitState* unitState, IConsoleDevice* consoleDevice)
{
    // Gives back whichever button holds the element. A newly made one is dropped when the place is
    // taken, so the setup below acts on the button in use.
    const auto add = [this](uint8 element, KIV_Command* button) -> KIV_Command* {
        const OPtr<KIV_Command> made = adoptRef(button);
        if (!findElement(element))
            addElement(element, made.get());
        return findElement(element);
    };
    // Kept so that the destructor can leave the same group without asking the unit values again.
    m_groupId = unitValues->group(UnitValues::linkGroup);
    FMessenger* messenger = FMessenger::instance();
    for (uint8 row = 0; row < 2; ++row) {
        auto* flip = dynamic_cast<FlipButton*>(
            add(uint8(kFirstFlip + row), new FlipButton(hostContext, device, row, unitValues, unitState)));
        if (!flip)
            continue;
        // Initialized before joining, so the button already has its watched values when the first
        // link message arrives.
        flip->initialize();
        if (messenger)
            messenger->addToGroup(m_groupId, flip);
    }
    for (uint8 index = 0; index < kModifierCount; ++index) {
        // The index serves as both offset and enum value: index 2 gives element 5 and kAlt.
        auto* modifier = dynamic_cast<ModifierButton*>(add(uint8(kFirstModifier + index),
            new ModifierButton(hostContext, device, ModifierButton::Modifier(index), unitValues, unitState)));
        if (!modifier)
            continue;
        modifier->joinLinkGroup();
        modifier->setLedState(KIV_Button::kLedDim, 0);
    }
    add(IsolateButton::kElement, new IsolateButton(hostContext, device, unitValues, consoleDevice, stripMap, unitState));
}

int32 ModifierArea::refresh(IConsoleDevice* consoleDevice)
{
    // Flip buttons do not count towards the result: an area holding only those still returns 1.
    int32 result = 1;
    for (uint8 row = 0; row < 2; ++row) {
        if (auto* flip = dynamic_cast<FlipButton*>(findElement(uint8(kFirstFlip + row))))
            flip->showState();
    }
    for (uint8 index = 0; index < kModifierCount; ++index) {
        // The base class is enough here, since only the LED is touched; modifier buttons have no
        // console device to renew.
        if (auto* modifier = dynamic_cast<KIV_Button*>(findElement(uint8(kFirstModifier + index)))) {
            modifier->setLedState(KIV_Button::kLedDim, 0);
            result = 0;
        }
    }
    if (auto* isolate = dynamic_cast<IsolateButton*>(findElement(IsolateButton::kElement))) {
        isolate->setConsoleDevice(consoleDevice);
        result = 0;
    }
    return result;
}

int32 ModifierArea::shutdown()
{
    for (uint8 index = 0; index < kModifierCount; ++index) {
        // Goes to all three buttons, held or not. The zero input sends key up and clears the
        // button's bit, and ModifierButton lets it through even while the host is modal.
        if (KIV_Command* modifier = findElement(uint8(kFirstModifier + index)))
            modifier->input(0, 0);
    }
    return 0;
}

} // namespace JLU
