/*
 * Clears the mixer's solo or listen state from one key and blinks the key's LED while that state
 * is active. The listen mode decides through shown() which of the two values input(), refreshLed()
 * and onIdle() work on. m_pressed is the state they share with update(): while it is set, neither
 * the blinking nor a value change touches the LED, so the key keeps the state shown at the press
 * until its release.
 */
#include "extension/masterunit/monitor/soloClrBtn.h"

#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace JMU {

soloClrBtn::soloClrBtn(IHostServiceDirectory* hostContext, IControlDevice* device)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_listenMode(getSoloListen(hostContext))
{
    setColour(255, 255, 0);
    setSoloListenReceiver(hostContext, true, this);
    if (TrackMixer::IMixerObject* mixer = m_controlRoom.mixerObject()) {
        m_solo = mixer->findValue("soloDisplay");
        m_listen = mixer->findValue("listenDisplay");
    }
    watch(m_solo.get());
    watch(m_listen.get());
    refreshLed();
    joinIdle();
    m_lastTick = now();
}

soloClrBtn::~soloClrBtn()
{
    // Idle calls and setting messages are ended before the two values they read are unwatched.
    leaveIdle();
    setSoloListenReceiver(hostContext(), false, this);
    unwatch(m_listen.get());
    unwatch(m_solo.get());
}

IValue* soloClrBtn::shown() const
{
    return m_listenMode ? m_listen.get() : m_solo.get();
}

void soloClrBtn::input(int32 value, uint8)
{
    // A press or release in modal mode clears nothing, but it still ends the held state, so a key
    // held when the dialog opened can blink again.
    if (isModal()) {
        m_pressed = false;
        refreshLed();
        return;
    }
    m_pressed = value != 0;
    if (!m_solo || !m_listen)
        return;
    // Drawn before the clearing: with a solo active the press shows on, the change to 0 is then
    // skipped by update(), and the release reads 0 and shows off.
    refreshLed();
    shown()->setValueNotify(0, true);
}

void soloClrBtn::refreshLed()
{
    if (!m_solo || !m_listen)
        return;
    setLedState(shown()->getValue() != 0 ? kLedOn : kLedOff, 1);
}

void soloClrBtn::onIdle()
{
    if (!periodPassed(m_lastTick, kBlinkMs))
        return;
    IValue* active = shown();
    // Each elapsed period flips the LED once, so a full on and off cycle takes two periods.
    if (!m_pressed && active && active->getValue() != 0)
        setLedState(ledState() == kLedOff ? kLedOn : kLedOff, 1);
}

int32 soloClrBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (!message.isMessage("SoloListen"))
        return handled;
    // The new mode can make shown() return the other value, so the LED is drawn again at once.
    m_listenMode = getSoloListen(hostContext());
    refreshLed();
    return 1;
}

void soloClrBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity)
        return;
    for (IPtr<IValue>* field : { &m_solo, &m_listen }) {
        if (!*field || identity != identityOf(field->get()))
            continue;
        if (message == UValue::kDestroyed) {
            unwatch(field->get());
            *field = nullptr;
        } else if (message == UValue::kChanged && !m_pressed) {
            // A change of the value not shown also lands here; refreshLed() reads shown() and so
            // still draws the right one.
            refreshLed();
        }
        return;
    }
}

} // namespace JMU
