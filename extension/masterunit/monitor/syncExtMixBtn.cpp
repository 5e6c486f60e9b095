/*
 * Drives the external-return and mix proxies from two kinds of key, told apart by the LED id.
 * bind() looks the proxy up on the object target() returns, input() writes it, and refreshLed()
 * draws it. The keys also share a held-source value: a press stores the key's LED id there, and a
 * release clears it if it is still the key's own. update() binds again when the control room or
 * the phones mode changes, and otherwise redraws or drops the held state.
 */
#include "extension/masterunit/monitor/syncExtMixBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

namespace {

bool isFrom(const FUnknown* identity, IValue* value)
{
    return value && identity == identityOf(value);
}

} // namespace

syncExtMixBtn::syncExtMixBtn(IHostServiceDirectory* hostContext, uint8 ledId, JMU_SharedValues* sharedValues,
    IValue* syncValue, IControlDevice* device)
    : Jmu_Btn(hostContext, device, ledId, kAreaId, 0, nullptr, nullptr)
    , m_controlRoom(hostContext)
    , m_sync(syncValue)
    , m_phonesMode(sharedValues ? sharedValues->value(JMU_SharedValues::kPhonesMode) : nullptr)
    , m_heldSource(sharedValues ? sharedValues->value(JMU_SharedValues::kHeldSource) : nullptr)
{
    setColour(255, 0, 0);
    watch(m_controlRoom.controlRoom());
    watch(m_phonesMode.get());
    watch(m_heldSource.get());
    watch(m_sync.get());
    bind();
    refreshLed();
}

syncExtMixBtn::~syncExtMixBtn()
{
    unwatch(m_sync.get());
    unwatch(m_heldSource.get());
    unwatch(m_phonesMode.get());
    unwatch(m_controlRoom.controlRoom());
    unwatch(m_proxy.get());
}

IMixerObject* syncExtMixBtn::target() const
{
    IMixerObject* room = m_controlRoom.controlRoom();
    // The headphone channel may be missing, in which case the result is null and bind() leaves the
    // key without a proxy.
    if (m_phonesMode && m_phonesMode->getValue() != 0)
        return findMixerChannel(room, "HeadphoneChannel");
    return room;
}

void syncExtMixBtn::bind()
{
    // Unwatched first, while the pointer still names the old value; after that each early return
    // leaves m_proxy null.
    unwatch(m_proxy.get());
    m_proxy = nullptr;
    if (!findMixerChannel(m_controlRoom.controlRoom(), "ControlRoomChannel"))
        return;
    IMixerObject* object = target();
    if (!object)
        return;
    m_proxy = object->findValue(ledId() == kExtReturns ? "inputExtReturnProxy" : "inputMixProxy");
    watch(m_proxy.get());
}

void syncExtMixBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are stopped by modal mode. A release goes through, so a key held when a dialog
    // opens can still give up its held state.
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    if (!m_proxy || !target())
        return;
    if (pressed) {
        // The external-return key toggles, 0 to 1 and back; the mix key writes only when the proxy
        // is 0, so pressing it again changes nothing.
        if (ledId() == kExtReturns)
            m_proxy->setValueNotify(m_proxy->getValue() == 0 ? 1 : 0, true);
        else if (m_proxy->getValue() == 0)
            m_proxy->setValueNotify(1, true);
        if (m_heldSource)
            m_heldSource->setValueNotify(ledId(), false);
    } else if (m_heldSource && m_heldSource->getValue() == ledId()) {
        // Cleared only by the key that still owns it: if LED 1 is held and LED 2 is then pressed,
        // the value is 2, the release of LED 1 leaves it alone and the release of LED 2 writes 0.
        m_heldSource->setValueNotify(0, false);
    }
    refreshLed();
}

void syncExtMixBtn::refreshLed()
{
    IMixerObject* room = m_controlRoom.controlRoom();
    // Index 0 asks for the first external return, so one is enough to enable LED 1; the mix key
    // skips this test.
    const bool active = findMixerChannel(room, "ControlRoomChannel") && m_proxy
        && (ledId() != kExtReturns || findNthMixerChannel(room, "ExternalReturnChannel", 0));
    if (!active) {
        setLedState(kLedOff, 1);
        return;
    }
    setLedState(m_proxy->getValue() != 0 ? kLedOn : kLedDim, 1);
}

void syncExtMixBtn::update(FUnknown* changed, int32 message)
{
    const FUnknown* identity = identityOf(changed);
    if (!identity)
        return;
    if (message == UValue::kDestroyed) {
        if (isFrom(identity, m_proxy.get())) {
            unwatch(m_proxy.get());
            m_proxy = nullptr;
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    IMixerObject* room = m_controlRoom.controlRoom();
    if ((room && identity == identityOf(room)) || isFrom(identity, m_phonesMode.get())) {
        bind();
        refreshLed();
    } else if (isFrom(identity, m_proxy.get())) {
        refreshLed();
    } else if (isFrom(identity, m_heldSource.get())) {
        // Another id in the held source means that this key has lost its hold, although its
        // release has not come yet.
        if (m_pressed && m_heldSource->getValue() != ledId()) {
            m_pressed = false;
            refreshLed();
        }
    } else if (isFrom(identity, m_sync.get()) && !m_pressed) {
        // While the key is held a sync change is passed over; the redraw at the end of input()
        // catches up on release.
        refreshLed();
    }
}

} // namespace JMU
