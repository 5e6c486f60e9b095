/*
 * Steps a host preset through a cycle and shows on the LED whether it is away from zero. attach
 * takes the control room and the preset and then starts the timer; presses, host changes and timer
 * ticks all end in refreshLed. A press and a lit LED depend on the same conditions: control room
 * not disabled, preset found, speaker-out channel present.
 */
#include "extension/faderunit/buttons/controlroom/CRDownMixButton.h"

#include "extension/model/MixerChildLookup.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRDownMixButton::CRDownMixButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, 0, 255, 0, true)
{
}

CRDownMixButton::~CRDownMixButton()
{
    unwatch(m_preset.get());
    unwatch(m_controlRoom.get());
    // The timer was made with this button as its receiver, so it is stopped before the button
    // goes.
    if (m_timer)
        m_timer->stop();
    showLed(kLedOff);
}

void CRDownMixButton::attach()
{
    if (hasUpdateHandler()) {
        m_controlRoom = hostObject("PLX Control Room").get();
        watch(m_controlRoom.get());
        if (m_controlRoom) {
            m_preset = m_controlRoom->findValue("blendshiftor:presetSelect");
            watch(m_preset.get());
        }
        refreshLed();
    }
    m_timer = adoptRef(new UTimer(this, kRefreshTag, kRefreshMs));
}

bool CRDownMixButton::hasSpeakerOut() const
{
    if (!m_controlRoom || m_controlRoom->countChildren() == 0)
        return false;
    // Looks only in the first child, whatever its name, unlike controlRoomChannel, which goes by
    // the name "Channels".
    IMixerObject* first = m_controlRoom->getChild(0);
    return findChildByName(first, "SpeakerOutChannel") != nullptr;
}

void CRDownMixButton::input(int32 value, uint8)
{
    if (!value || isModal())
        return;
    if (isDisabled(m_controlRoom.get()) || !m_preset || !hasSpeakerOut())
        return;
    // The modulo wraps the step: preset 1 becomes 2, and preset 3 becomes (3 + 1) % 4 = 0.
    write(m_preset.get(), (m_preset->getValue() + 1) % kPresetCount);
    refreshLed();
}

void CRDownMixButton::refreshLed()
{
    if (isDisabled(m_controlRoom.get()) || !m_preset || !hasSpeakerOut()) {
        showLed(kLedOff);
        return;
    }
    showLed(m_preset->getValue() != 0 ? kLedOn : kLedDim);
}

void CRDownMixButton::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !m_controlRoom || !m_preset)
        return;
    const FUnknown* identity = identityOf(changed);
    if (identity == identityOf(m_controlRoom.get()) || identity == identityOf(m_preset.get()))
        refreshLed();
}

int32 CRDownMixButton::handleMessage(FMessage& message)
{
    // The sender is compared as well as the message name, so a tick of another timer goes on to
    // the base class.
    if (message.isMessage("Timer") && m_timer && message.getObject("Timer") == static_cast<CmObject*>(m_timer.get())) {
        refreshLed();
        return 1;
    }
    return CRButton::handleMessage(message);
}

} // namespace JLU
