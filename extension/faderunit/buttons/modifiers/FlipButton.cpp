/*
 * Lets two buttons share one flipMode value, each claiming it with its own row number. input()
 * only writes the value; the LED follows when the change comes back through update(), which also
 * keeps the other row's button right. Both the shared and the unit's own values are watched, while
 * current() picks the pair in force, so linking needs no new watches, only the "LinkMessage" that
 * redraws the LED.
 */
#include "extension/faderunit/buttons/modifiers/FlipButton.h"

#include "extension/faderunit/buttons/modifiers/ModifierArea.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

// Row 0 becomes element 1 and row 1 element 2, since element 0 of the area is the isolate button.
FlipButton::FlipButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 row, UnitValues* unitValues,
    UnitState* unitState)
    : WatchingButton(hostContext, device, uint8(row + 1), ModifierArea::kAreaId, 255, 0, 0)
    , m_row(row)
    , m_unitValues(unitValues)
    , m_unitState(unitState)
{
    QM_ASSERT(row <= 1 && unitValues && unitState, "a flip button has row 0 or 1 and its unit's records");
}

FlipButton::~FlipButton()
{
    // Queued messages go first, so none is delivered to a button that no longer exists.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
    setLedState(kLedOff, 0);
    for (const IPtr<IValue>& value : m_watched)
        unwatch(value.get());
}

void FlipButton::initialize()
{
    const SharedValues& shared = SharedValues::getInstance();
    m_watched[0] = shared.value(UnitValues::flipMode);
    m_watched[1] = shared.value(UnitValues::paneSection2);
    m_watched[2] = m_unitValues->value(UnitValues::flipMode);
    m_watched[3] = m_unitValues->value(UnitValues::paneSection2);
    for (const IPtr<IValue>& value : m_watched)
        watch(value.get());
    showState();
}

IValue* FlipButton::current(int32 role) const
{
    // The choice is made afresh on each call from the unit's index, so callers must not keep the
    // pointer across a change of the link state.
    return twinValue(*m_unitValues, m_unitState->unitIndex, static_cast<UnitValues::Role>(role));
}

void FlipButton::showState()
{
    IValue* flip = current(UnitValues::flipMode);
    if (!flip) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(flip->getValue() == rowNumber() ? kLedOn : kLedDim, 0);
}

void FlipButton::input(int32 value, uint8)
{
    IValue* flip = current(UnitValues::flipMode);
    if (!value || isModal() || !flip)
        return;
    // For row 1 the row number is 2: a flipMode of 0 or 1 becomes 2, and 2 becomes 0. Taking over
    // from the other row therefore needs no separate step to clear it.
    flip->setValueNotify(flip->getValue() == rowNumber() ? 0 : rowNumber(), true);
}

void FlipButton::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged)
        return;
    // Identities are compared because pointers to different interfaces of one object can differ. A
    // change in the watched pair that is not in force matches neither branch and is ignored.
    const FUnknown* identity = identityOf(changed);
    IValue* flip = current(UnitValues::flipMode);
    IValue* function = current(UnitValues::paneSection2);
    if (flip && identity == identityOf(flip)) {
        showState();
    } else if (function && identity == identityOf(function)) {
        // Both flip buttons hear a change of the knob function; the test for 0 spares a second
        // notification once one of them has reset the value.
        if (flip && flip->getValue() != 0)
            flip->setValueNotify(0, true);
        // With flipMode at 0 neither row number, 1 or 2, can match, so dim is the right state.
        setLedState(kLedDim, 0);
    }
}

int32 FlipButton::handleMessage(FMessage& message)
{
    if (message.isMessage("LinkMessage")) {
        showState();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
