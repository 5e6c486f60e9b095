/*
 * Keeps two values opposite to each other, the flag in use and the console device's "meterType",
 * and shows the second on the LED. A press writes only the flag; update then carries a change of
 * either value to the other. The flag is looked up at each use, since linking can swap the shared
 * one for the unit's own. Link messages push the flag to the device, while project notifications
 * pull it from the device.
 */
#include "extension/faderunit/buttons/extendedpane/MeterTypeButton.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace JLU {

MeterTypeButton::MeterTypeButton(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
    UnitState* unitState)
    : WatchingButton(hostContext, device, kElement, kAreaId, 0, 255, 0)
    , m_unitValues(unitValues)
    , m_unitState(unitState)
{
    QM_ASSERT(unitValues && unitState, "the meter-type button needs its unit's values and state");
}

// The project link's callbacks capture this object, so it must leave the host before the object is
// gone. m_joined keeps the group from being left when joining failed.
MeterTypeButton::~MeterTypeButton()
{
    FMessenger* messenger = FMessenger::instance();
    if (messenger) {
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined)
            messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
    }
    unwatch(m_meterType.get());
    unwatch(sharedFlag());
    unwatch(ownFlag());
    setLedState(kLedOff, 0);
    if (m_projectLink)
        m_projectLink->leave(hostContext());
}

IValue* MeterTypeButton::sharedFlag() const
{
    return SharedValues::getInstance().value(UnitValues::meterType);
}

IValue* MeterTypeButton::ownFlag() const
{
    return m_unitValues->value(UnitValues::meterType);
}

IValue* MeterTypeButton::flag() const
{
    return twinValue(*m_unitValues, m_unitState->unitIndex, UnitValues::meterType);
}

void MeterTypeButton::initialize(IConsoleDevice* consoleDevice)
{
    takeMeterType(consoleDevice);
    // The value is watched already, so a change made here reaches update, which sets the flag in
    // use to 1.
    if (m_meterType)
        m_meterType->setValueNotify(0, true);
    watch(sharedFlag());
    watch(ownFlag());
    if (FMessenger* messenger = FMessenger::instance())
        m_joined = messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
    showState();
    m_projectLink = adoptRef(new ProjectLink(
        hostContext(), [this] { followHost(); }, [this] { followHost(); }));
}

void MeterTypeButton::setConsoleDevice(IConsoleDevice* consoleDevice)
{
    takeMeterType(consoleDevice);
}

void MeterTypeButton::takeMeterType(IConsoleDevice* consoleDevice)
{
    unwatch(m_meterType.get());
    m_meterType = consoleDevice ? consoleDevice->findValue("meterType") : nullptr;
    watch(m_meterType.get());
}

void MeterTypeButton::showState()
{
    if (!m_meterType) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(m_meterType->getValue() == 0 ? kLedOn : kLedDim, 0);
}

// A target that holds the inverse already is not written, so that the two values' echoes end.
void MeterTypeButton::setInverse(IValue* target, IValue* source)
{
    // Flag 1 sets "meterType" to 0; the echo of that asks for flag 1, which is already there, and
    // the exchange stops.
    if (!target || !source)
        return;
    const int32 inverse = source->getValue() != 0 ? 0 : 1;
    if (target->getValue() != inverse)
        target->setValueNotify(inverse, true);
}

void MeterTypeButton::input(int32 value, uint8)
{
    IValue* current = flag();
    if (!value || isModal() || !current)
        return;
    // Neither the device nor the LED is touched here; both follow when update hears of the flag's
    // change.
    current->setValueNotify(current->getValue() != 0 ? 0 : 1, true);
}

void MeterTypeButton::update(FUnknown* changed, int32 message)
{
    IValue* current = flag();
    if (message != UValue::kChanged || !current || !m_meterType)
        return;
    const FUnknown* identity = identityOf(changed);
    if (identity == identityOf(current))
        setInverse(m_meterType.get(), current);
    else if (identity == identityOf(m_meterType.get()))
        setInverse(current, m_meterType.get());
    else
        return;
    showState();
}

void MeterTypeButton::followHost()
{
    setInverse(flag(), m_meterType.get());
}

int32 MeterTypeButton::handleMessage(FMessage& message)
{
    if (message.isMessage("LinkMessage")) {
        // By now flag() may give the other flag, so its state is pushed to the device. followHost
        // goes the opposite way, because there the host's value leads.
        setInverse(m_meterType.get(), flag());
        showState();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
