/*
 * Switches a flag of its own fader unit, and does so only while the control room has a headphone
 * channel. attach takes the control room, clears the flag and searches for the channel; later
 * changes of the control room repeat the search. The flag itself is not watched, so input
 * refreshes the LED after writing it.
 */
#include "extension/faderunit/buttons/controlroom/CRPhonesButton.h"

#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRPhonesButton::CRPhonesButton(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues)
    : CRButton(hostContext, device, kLedId, 255, 165, 0, true)
    , m_unitValues(unitValues)
{
    QM_ASSERT(unitValues, "the phones button switches its unit's flag");
}

CRPhonesButton::~CRPhonesButton()
{
    unwatch(m_controlRoom.get());
    showLed(kLedOff);
}

IValue* CRPhonesButton::phonesFlag() const
{
    return m_unitValues->value(UnitValues::phonesSelect);
}

void CRPhonesButton::attach()
{
    if (!hasUpdateHandler())
        return;
    m_controlRoom = hostObject("PLX Control Room").get();
    watch(m_controlRoom.get());
    // Cleared before the search, since a channel found there leads to refreshLed, which reads the
    // flag.
    write(phonesFlag(), 0);
    findHeadphones();
}

void CRPhonesButton::findHeadphones()
{
    IMixerObject* found = controlRoomChannel(m_controlRoom.get(), "HeadphoneChannel");
    // An unchanged result, null after null included, ends here; the LED is shown again when the
    // channel appears, goes or is replaced.
    if (found == m_headphones.get())
        return;
    m_headphones = found;
    refreshLed();
}

void CRPhonesButton::input(int32 value, uint8)
{
    if (!value || isModal() || !m_headphones)
        return;
    write(phonesFlag(), isOn(phonesFlag()) ? 0 : 1);
    refreshLed();
}

void CRPhonesButton::refreshLed()
{
    if (!m_headphones) {
        showLed(kLedOff);
        return;
    }
    showLed(isOn(phonesFlag()) ? kLedOn : kLedDim);
}

void CRPhonesButton::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kChanged && m_controlRoom && identityOf(changed) == identityOf(m_controlRoom.get()))
        findHeadphones();
}

} // namespace JLU
