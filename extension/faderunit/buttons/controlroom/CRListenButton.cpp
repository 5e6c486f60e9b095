/*
 * Toggles the setup's listen mode and shows two states on one LED: brightness follows the mode,
 * colour follows a host value. attach registers the button for the mode's messages, and the
 * destructor takes that registration back. Presses, host changes and the message all end in
 * refreshLed, which reads both states afresh.
 */
#include "extension/faderunit/buttons/controlroom/CRListenButton.h"

#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Kinds 1 and 4 of the multi-function buttons' colours.
constexpr Quillmark::uint8 kListenGreen[3] = { 0, 255, 0 };
constexpr Quillmark::uint8 kListenAmber[3] = { 200, 150, 0 };

} // namespace

namespace JLU {

CRListenButton::CRListenButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, kListenAmber[0], kListenAmber[1], kListenAmber[2], false)
{
}

CRListenButton::~CRListenButton()
{
    unwatch(m_listenPos.get());
    setSoloListenReceiver(hostContext(), false, this);
    showLed(kLedOff);
}

void CRListenButton::attach()
{
    // Joined outside the handler check, so the LED can follow the mode even when the host has no
    // update handler.
    setSoloListenReceiver(hostContext(), true, this);
    if (hasUpdateHandler()) {
        if (const OPtr<IMixerObject> mixer = hostObject("PLX Mixer"))
            m_listenPos = mixer->findValue("listenPos");
        watch(m_listenPos.get());
    }
    refreshLed();
}

void CRListenButton::input(int32 value, uint8)
{
    if (!value || isModal())
        return;
    setSoloListen(hostContext(), !getSoloListen(hostContext()));
    // Shows the new mode at once, without relying on the "SoloListen" message to reach this
    // button.
    refreshLed();
}

void CRListenButton::refreshLed()
{
    // The colour is chosen before the state is shown. Without the value it stays the amber given
    // in the constructor.
    if (m_listenPos) {
        const uint8* colour = m_listenPos->getValue() == 0 ? kListenGreen : kListenAmber;
        setColour(colour[0], colour[1], colour[2]);
    }
    showLed(getSoloListen(hostContext()) ? kLedOn : kLedDim);
}

void CRListenButton::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kChanged && m_listenPos && identityOf(changed) == identityOf(m_listenPos.get()))
        refreshLed();
}

int32 CRListenButton::handleMessage(FMessage& message)
{
    if (message.isMessage("SoloListen")) {
        refreshLed();
        return 1;
    }
    return CRButton::handleMessage(message);
}

} // namespace JLU
