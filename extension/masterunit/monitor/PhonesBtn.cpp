/*
 * Toggles a mode value that belongs to the unit's shared values and draws the key from it. Both a
 * press and an outside change of the mode reach the LED through update. When the headphone channel
 * disappears, refreshLed also clears the mode, so drawing the key can change shared state.
 */
#include "extension/masterunit/monitor/PhonesBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

PhonesBtn::PhonesBtn(IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues, IControlDevice* device)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_phonesMode(sharedValues ? sharedValues->value(JMU_SharedValues::kPhonesMode) : nullptr)
{
    // The watches are set before the first refresh, which may already reset the mode.
    setColour(255, 165, 0);
    watch(m_controlRoom.controlRoom());
    watch(m_phonesMode.get());
    refreshLed();
}

PhonesBtn::~PhonesBtn()
{
    unwatch(m_phonesMode.get());
    unwatch(m_controlRoom.controlRoom());
}

bool PhonesBtn::hasHeadphones() const
{
    return findMixerChannel(m_controlRoom.controlRoom(), "HeadphoneChannel") != nullptr;
}

void PhonesBtn::input(int32 value, uint8)
{
    // Releases are dropped, so one push toggles once: mode 0 becomes 1, and a value other than 0
    // becomes 0.
    if (isModal() || value == 0 || !m_phonesMode || !hasHeadphones())
        return;
    m_phonesMode->setValueNotify(m_phonesMode->getValue() == 0 ? 1 : 0, true);
}

void PhonesBtn::refreshLed()
{
    const bool headphones = hasHeadphones();
    // The control room object can exist without a ControlRoomChannel, so the channel is looked up
    // separately from the headphones.
    if ((m_phonesMode && !headphones) || !findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel")) {
        setLedState(kLedOff, 1);
        if (m_phonesMode)
            m_phonesMode->setValueNotify(0, false);
        return;
    }
    if (m_phonesMode && headphones)
        setLedState(m_phonesMode->getValue() != 0 ? kLedOn : kLedDim, 1);
}

void PhonesBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (message != UValue::kChanged || !identity)
        return;
    if ((m_phonesMode && identity == identityOf(m_phonesMode.get()))
        || (m_controlRoom.controlRoom() && identity == identityOf(m_controlRoom.controlRoom())))
        refreshLed();
}

} // namespace JMU
