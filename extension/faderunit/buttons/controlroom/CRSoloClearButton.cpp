/*
 * Clears the host's solos or listens and blinks while there are some. The listen mode decides
 * which of two watched values counts, read afresh at each use. refreshLed starts or stops the
 * blink timer from that value, and the timer's messages turn the LED over. A press that clears
 * sets m_held, which makes refreshLed leave the LED alone until the release.
 */
#include "extension/faderunit/buttons/controlroom/CRSoloClearButton.h"

#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CRSoloClearButton::CRSoloClearButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, 255, 0, 0, false)
{
}

CRSoloClearButton::~CRSoloClearButton()
{
    unwatch(m_soloDisplay.get());
    unwatch(m_listenDisplay.get());
    setSoloListenReceiver(hostContext(), false, this);
    if (m_blinkTimer)
        m_blinkTimer->stop();
    showLed(kLedOff);
}

void CRSoloClearButton::attach()
{
    setSoloListenReceiver(hostContext(), true, this);
    m_blinkTimer = adoptRef(new UTimer(this, kBlinkTag, kBlinkMs));
    // The timer starts out stopped, but it has to exist before the refreshLed below, which returns
    // early without it and otherwise decides whether to blink.
    m_blinkTimer->stop();
    if (hasUpdateHandler()) {
        if (const OPtr<IMixerObject> mixer = hostObject("PLX Mixer")) {
            m_soloDisplay = mixer->findValue("soloDisplay");
            m_listenDisplay = mixer->findValue("listenDisplay");
        }
        watch(m_soloDisplay.get());
        watch(m_listenDisplay.get());
    }
    refreshLed();
}

IValue* CRSoloClearButton::displayValue() const
{
    return getSoloListen(hostContext()) ? m_listenDisplay.get() : m_soloDisplay.get();
}

void CRSoloClearButton::refreshLed()
{
    IValue* display = displayValue();
    if (m_held || !m_blinkTimer || !display)
        return;
    if (display->getValue() != 0) {
        m_blinkTimer->start(kBlinkMs);
        return;
    }
    m_blinkTimer->stop();
    showLed(kLedOff);
}

void CRSoloClearButton::input(int32 value, uint8)
{
    if (value && isModal())
        return;
    m_held = false;
    if (!value) {
        // While the blink timer runs, the LED is left to its ticks; otherwise the release darkens
        // it.
        if (!m_blinkTimer || !m_blinkTimer->isRunning())
            showLed(kLedOff);
        return;
    }
    IValue* display = displayValue();
    if (!display || display->getValue() == 0)
        return;
    if (m_blinkTimer)
        m_blinkTimer->stop();
    write(display, 0);
    // Lit and marked as held only after the write: a refresh that the write sets off would find 0
    // and darken the LED, and this order makes the lit state the last one.
    showLed(kLedOn);
    m_held = true;
}

void CRSoloClearButton::update(FUnknown* changed, int32 message)
{
    // Only the value in use counts. A change of the other one is ignored, and "SoloListen"
    // refreshes the LED when the mode switches.
    if (message == UValue::kChanged && displayValue() && identityOf(changed) == identityOf(displayValue()))
        refreshLed();
}

int32 CRSoloClearButton::handleMessage(FMessage& message)
{
    if (message.isMessage("SoloListen")) {
        refreshLed();
        return 1;
    }
    if (message.isMessage("Timer") && m_blinkTimer
        && message.getObject("Timer") == static_cast<CmObject*>(m_blinkTimer.get())) {
        // Inverts the present state: off becomes on, anything else becomes off.
        showLed(ledState() == kLedOff ? kLedOn : kLedOff);
        return 1;
    }
    return CRButton::handleMessage(message);
}

} // namespace JLU
