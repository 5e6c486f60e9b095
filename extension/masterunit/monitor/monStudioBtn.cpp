/*
 * Toggles one studio's input proxy from a key and mirrors it on the key's LED. bind() finds the
 * proxy value for the current phones mode and watches it, input() flips it, and update() answers
 * its change with refreshLed(), so the LED shows the value and not the press. A change of the
 * control room or the phones mode runs bind() again before the LED is redrawn, since the proxy may
 * then belong to another channel.
 */
#include "extension/masterunit/monitor/monStudioBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

monStudioBtn::monStudioBtn(IHostServiceDirectory* hostContext, uint8 ledId, JMU_SharedValues* sharedValues,
    IControlDevice* device)
    : Jmu_Btn(hostContext, device, ledId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_phonesMode(sharedValues ? sharedValues->value(JMU_SharedValues::kPhonesMode) : nullptr)
{
    setColour(0, 255, 0);
    watch(m_controlRoom.controlRoom());
    watch(m_phonesMode.get());
    bind();
    refreshLed();
}

monStudioBtn::~monStudioBtn()
{
    unwatch(m_phonesMode.get());
    unwatch(m_controlRoom.controlRoom());
    unwatch(m_proxy.get());
}

IMixerObject* monStudioBtn::studio() const
{
    // The index counts from 0: LED 5 asks for studio channel 0, LED 8 for channel 3.
    return findNthMixerChannel(m_controlRoom.controlRoom(), "StudioChannel", ledId() - kFirstLed);
}

void monStudioBtn::bind()
{
    // The old proxy has to be unwatched while m_proxy still points to it. Clearing it next means
    // that the early returns below leave the key unbound, not tied to the previous channel.
    unwatch(m_proxy.get());
    m_proxy = nullptr;
    IMixerObject* room = m_controlRoom.controlRoom();
    // Needed even with the phones mode on, when the proxy itself comes from the headphone channel.
    if (!findMixerChannel(room, "ControlRoomChannel"))
        return;
    const bool phones = m_phonesMode && m_phonesMode->getValue() != 0;
    IMixerObject* target = findMixerChannel(room, phones ? "HeadphoneChannel" : "ControlRoomChannel");
    if (!target)
        return;
    // The names count from 1, unlike the index in studio(): LED 7 gives 7 - 5 + 1 = 3, so
    // "inputStudioProxy3".
    const std::string name = "inputStudioProxy" + std::to_string(ledId() - kFirstLed + 1);
    m_proxy = target->findValue(name.c_str());
    watch(m_proxy.get());
}

void monStudioBtn::input(int32 value, uint8)
{
    // A release (value 0) is ignored, so a press and its release flip the proxy once.
    if (isModal() || value == 0 || !studio() || !m_proxy)
        return;
    m_proxy->setValueNotify(m_proxy->getValue() == 0 ? 1 : 0, true);
}

void monStudioBtn::refreshLed()
{
    if (!findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel") || !m_proxy || !studio()) {
        setLedState(kLedOff, 1);
        return;
    }
    setLedState(m_proxy->getValue() != 0 ? kLedOn : kLedDim, 1);
}

void monStudioBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity || forgetDestroyedControlRoom(m_controlRoom, changed, message))
        return;
    IMixerObject* room = m_controlRoom.controlRoom();
    const bool fromRoom = room && identity == identityOf(room);
    const bool fromProxy = m_proxy && identity == identityOf(m_proxy.get());
    if (message == UValue::kDestroyed) {
        if (fromProxy) {
            unwatch(m_proxy.get());
            m_proxy = nullptr;
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    if (fromRoom || (m_phonesMode && identity == identityOf(m_phonesMode.get()))) {
        bind();
        refreshLed();
    } else if (fromProxy) {
        refreshLed();
    }
}

} // namespace JMU
