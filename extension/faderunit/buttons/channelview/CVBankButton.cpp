/*
 * Shows and toggles a bank-mode value that is held both in the shared values and in the unit's
 * own. The button watches both from attach on, while bankValue picks the one to use at each call,
 * so update ignores a change of the other. A "LinkMessage" therefore needs only a redraw and no
 * new watch.
 */
#include "extension/faderunit/buttons/channelview/CVBankButton.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

CVBankButton::CVBankButton(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
    StripMap* stripMap)
    : WatchingButton(hostContext, device, kElement, 4, 0, 255, 0)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
{
    // A precondition for the whole class: bankValue uses both pointers without a check.
    QM_ASSERT(unitValues && stripMap, "the bank button needs its unit's records");
}

CVBankButton::~CVBankButton()
{
    if (FMessenger* messenger = FMessenger::instance()) {
        // Pending messages are cancelled and the group is left here so that none reaches a
        // destroyed button; m_joined limits the leaving to a join that succeeded.
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined)
            messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
    }
    unwatch(SharedValues::getInstance().value(UnitValues::bankMode));
    // Uses the pointer kept by attach, so the object unwatched is the one that was watched.
    unwatch(m_watchedValue.get());
    setLedState(kLedOff, 0);
}

void CVBankButton::attach()
{
    if (hasUpdateHandler()) {
        watch(SharedValues::getInstance().value(UnitValues::bankMode));
        m_watchedValue = m_unitValues->value(UnitValues::bankMode);
        watch(m_watchedValue.get());
    }
    setLedState(kLedDim, 0);
    // Joined even without an update handler, so link messages still bring a refresh.
    if (FMessenger* messenger = FMessenger::instance())
        m_joined = messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
}

IValue* CVBankButton::bankValue() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::bankMode);
}

void CVBankButton::refresh()
{
    IValue* bank = bankValue();
    if (!bank) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(bank->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void CVBankButton::input(int32 value, uint8)
{
    IValue* bank = bankValue();
    if (!value || isModal() || !bank)
        return;
    // Any nonzero bank value counts as on: 0 becomes 1 and lights the LED, 1 or 2 becomes 0 and
    // dims it. The LED is set here directly and doesn't wait for update.
    const int32 on = bank->getValue() == 0 ? 1 : 0;
    bank->setValueNotify(on, true);
    setLedState(on ? kLedOn : kLedDim, 0);
}

void CVBankButton::update(FUnknown* changed, int32 message)
{
    IValue* bank = bankValue();
    if (message == UValue::kChanged && bank && identityOf(changed) == identityOf(bank))
        refresh();
}

int32 CVBankButton::handleMessage(FMessage& message)
{
    if (message.isMessage("LinkMessage")) {
        refresh();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
