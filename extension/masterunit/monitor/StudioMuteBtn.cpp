/*
 * Binds a key to the mute value of one studio channel and keeps that binding current as the mixer
 * changes. A change of the control room makes update call bind and then refreshLed; a change of
 * the mute value redraws without binding again. The value may be null at any time, so input and
 * refreshLed both test it.
 */
#include "extension/masterunit/monitor/StudioMuteBtn.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

StudioMuteBtn::StudioMuteBtn(IHostServiceDirectory* hostContext, uint8 elementId, IControlDevice* device)
    : Jmu_Btn(hostContext, device, elementId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
{
    setColour(255, 0, 0);
    watch(m_controlRoom.controlRoom());
    bind();
    refreshLed();
}

StudioMuteBtn::~StudioMuteBtn()
{
    unwatch(m_mute.get());
    unwatch(m_controlRoom.controlRoom());
}

IMixerObject* StudioMuteBtn::studio() const
{
    // LED numbers start at 1 and channel indices at 0, so LED 1 finds the first studio channel.
    return findNthMixerChannel(m_controlRoom.controlRoom(), "StudioChannel", ledId() - 1);
}

void StudioMuteBtn::bind()
{
    // The old value is unwatched before the pointer is dropped; afterwards it could no longer be
    // named to unwatch.
    unwatch(m_mute.get());
    m_mute = nullptr;
    IMixerObject* channel = studio();
    if (!findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel") || !channel)
        return;
    m_mute = channel->findValue("mute");
    watch(m_mute.get());
}

void StudioMuteBtn::input(int32 value, uint8)
{
    if (isModal() || value == 0 || !studio() || !m_mute)
        return;
    m_mute->setValueNotify(m_mute->getValue() == 0 ? 1 : 0, true);
}

void StudioMuteBtn::refreshLed()
{
    if (!findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel") || !m_mute || !studio()) {
        setLedState(kLedOff, 1);
        return;
    }
    setLedState(m_mute->getValue() != 0 ? kLedOn : kLedDim, 1);
}

void StudioMuteBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    // A destroyed control room is dealt with first, before the code below asks m_controlRoom for
    // the room and compares identities.
    if (!identity || forgetDestroyedControlRoom(m_controlRoom, changed, message))
        return;
    IMixerObject* room = m_controlRoom.controlRoom();
    if (room && identity == identityOf(room)) {
        if (message != UValue::kChanged)
            return;
        // bind comes first because refreshLed draws from m_mute, which may belong to a channel
        // that is gone or has moved.
        bind();
        refreshLed();
        return;
    }
    if (!m_mute || identity != identityOf(m_mute.get()))
        return;
    // The reference is given up at once, so a later press finds no value; the next change of the
    // control room looks it up again.
    if (message == UValue::kDestroyed) {
        unwatch(m_mute.get());
        m_mute = nullptr;
        return;
    }
    refreshLed();
}

} // namespace JMU
