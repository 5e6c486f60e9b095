/*
 * Lets one encoder control a monitoring volume and shows that volume on its LED ring. attach
 * watches the phones switch and the control room, then bindVolume picks the volume to follow.
 * Turning the knob only changes the bound value; the ring is redrawn when the resulting change
 * notification reaches update. A change of the phones switch or the control room binds again
 * before redrawing, so m_volume is the single state that input and showLevel rely on.
 */
#include "extension/faderunit/knobs/CRLevelKnob.h"

#include "extension/device/controls/IControlDevice.h"
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/KnobStepping.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The ring goes out through the monitor session.
constexpr uint8 kLevelRingOnMonitor = 1;

// Compares objects by their FUnknown, because pointers to different interfaces of one object can
// differ in address. Null matches nothing, not even another null, so an unbound member never
// matches a notification.
bool levelSameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    OPtr<FUnknown> leftIdentity = adoptRef(queryInterfaceOf<FUnknown>(left));
    OPtr<FUnknown> rightIdentity = adoptRef(queryInterfaceOf<FUnknown>(right));
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

// The volume of the channel of that name in the control room's "Channels", or null.
IValue* controlRoomVolume(IMixerObject* controlRoom, const char8* channel)
{
    IMixerObject* found = findChildByName(findChannelsChild(controlRoom), channel);
    return found ? found->findValue("volume") : nullptr;
}

} // namespace

CRLevelKnob::CRLevelKnob(IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* values)
    : KIV_REncoder(hostContext, device, kElementId)
    , m_values(values)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
    setAreaId(kAreaId);
}

CRLevelKnob::~CRLevelKnob()
{
    unwatch(m_controlRoom.get());
    m_controlRoom = nullptr;
    releaseVolume();
    unwatch(m_phones.get());
    m_phones = nullptr;
    // The volume has been released by now, so this last frame carries the default ring instead of
    // a level.
    showLevel();
}

void CRLevelKnob::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void CRLevelKnob::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

void CRLevelKnob::releaseVolume()
{
    unwatch(m_volume.get());
    m_volume = nullptr;
}

void CRLevelKnob::attach()
{
    // Without an update handler both members stay null; bindVolume then skips the disabled test
    // and the phones choice and goes straight to the control room channel.
    if (m_updateHandler) {
        m_phones = m_values ? m_values->value(UnitValues::phonesSelect) : nullptr;
        watch(m_phones.get());
        m_controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
        watch(m_controlRoom.get());
    }
    bindVolume();
    showLevel();
}

// The headphone channel while phones are selected and the host has one, else the control
// room's own channel; nothing while the control room is disabled.
void CRLevelKnob::bindVolume()
{
    // The old volume is unwatched before any early return, so a disabled control room leaves the
    // knob unbound, and input then does nothing.
    releaseVolume();
    IValue* disabled = m_controlRoom ? m_controlRoom->findValue("disableControlRoom") : nullptr;
    if (disabled && disabled->getValue() != 0)
        return;
    OPtr<IMixerObject> controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
    if (m_phones && m_phones->getValue() != 0)
        m_volume = controlRoomVolume(controlRoom.get(), "HeadphoneChannel");
    // Also reached when phones are selected but no headphone volume was found, so the knob falls
    // back instead of going dead.
    if (!m_volume)
        m_volume = controlRoomVolume(controlRoom.get(), "ControlRoomChannel");
    watch(m_volume.get());
}

void CRLevelKnob::showLevel()
{
    // The cast drops the fraction: a brightness of 0.5 gives 127.5 and so level 127.
    const uint8 level = static_cast<uint8>(static_cast<double>(brightness()) * 255.0);
    // An unbound knob still sends a frame, built from an empty Ring, so the level shown before
    // does not linger.
    const Ring ring = m_volume ? ringFor(m_volume->getValue(), m_volume->getMax(), level) : Ring {};
    IControlDevice* owner = device();
    if (!owner)
        return;
    KIV_EncodeMonoColorRingLEDWithFlag frame(kAreaId, kElementId, 0);
    for (uint8 segment : ring)
        frame.addLevel(segment);
    frame.send(owner->communication(), owner->deviceId(), kLevelRingOnMonitor);
}

void CRLevelKnob::input(int32 value, uint8)
{
    IValue* fine = SharedValues::getInstance().levelFine();
    if (isModal() || !m_volume || !fine)
        return;
    // The last argument is true while the fine value is 0, that is, for normal stepping.
    stepValueFraction(m_volume.get(), value, fine->getValue() == 0);
}

void CRLevelKnob::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kDestroyed) {
        // Drops the reference to a volume that is going away, so that input and showLevel no
        // longer use it; the ring is not redrawn here.
        if (m_updateHandler && levelSameObject(changed, m_volume.get()))
            releaseVolume();
        return;
    }
    if (message != UValue::kChanged)
        return;
    // Either object can change which volume applies, so the choice is made again from the start
    // rather than only redrawing.
    if (levelSameObject(changed, m_phones.get()) || levelSameObject(changed, m_controlRoom.get())) {
        bindVolume();
        showLevel();
        return;
    }
    if (levelSameObject(changed, m_volume.get()))
        showLevel();
}

int32 CRLevelKnob::handleMessage(FMessage& message)
{
    if (!message.isMessage("PanelBrightness"))
        return 0;
    // The base class handles the message first, because showLevel scales the ring by brightness()
    // and should read it afterwards.
    KIV_REncoder::handleMessage(message);
    showLevel();
    return 1;
}

} // namespace JLU
