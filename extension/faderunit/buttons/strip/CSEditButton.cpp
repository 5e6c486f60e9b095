/*
 * Turns presses on a strip's EDIT button into the unit's one or two target channels and shows the
 * result on the LED and in the mixer window. The buttons share the strip map: press reads and
 * rewrites its targets, its open insert and its held channel, so the order of those steps matters.
 * A press runs from input through press to set or add, and from there to showAlone, pair or
 * clearTargets. The message posted afterwards brings the receiving buttons to handleMessage, where
 * they refresh their LEDs from the map. attach starts the watching and the group membership that
 * the destructor ends.
 */
#include "extension/faderunit/buttons/strip/CSEditButton.h"

#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kEditMixer = "Mixer";
constexpr const char8* kEditMessage = "EditMessage";
constexpr const char8* kEditLinkMessage = "LinkMessage";
constexpr const char8* kEditSlotMessage = "UpdateEPSlotMessage";

void postEditMessage(int32 group, const char8* name)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(group, new FMessage(name));
}

// One object can hand out different pointers for its different interfaces, so both sides are
// reduced to their FUnknown before the comparison. Null on either side counts as different, which
// lets update pass a missing mode value.
bool editSameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    const OPtr<FUnknown> leftIdentity = adoptRef(queryInterfaceOf<FUnknown>(left));
    const OPtr<FUnknown> rightIdentity = adoptRef(queryInterfaceOf<FUnknown>(right));
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

} // namespace

namespace JLU {

CSEditButton::CSEditButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId,
    UnitValues* unitValues, IConsoleDevice* mixerWindow, StripMap* stripMap)
    : KIV_Button(hostContext, device, kElement, areaId, 0, 0, 255, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_unitValues(unitValues)
    , m_mixerWindow(mixerWindow)
    , m_stripMap(stripMap)
{
    QM_ASSERT(unitValues && stripMap, "an EDIT button needs its unit's values and strip map");
}

CSEditButton::~CSEditButton()
{
    if (m_mixerWindow) {
        m_mixerWindow->clearTargetDisplay();
        m_mixerWindow->clearTargetDisplay();
    }
    // The group number is read from the unit values, so these must still exist when the button is
    // destroyed.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->removeFromGroup(m_unitValues->group(UnitValues::linkGroup), this);
    watchModes(false);
    setLedState(kLedOff, 0);
}

void CSEditButton::attach()
{
    watchModes(true);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->addToGroup(m_unitValues->group(UnitValues::linkGroup), this);
}

// Adding and removing walk the same two values, which keeps the calls from attach and the
// destructor paired. Both are watched because either may be the one in use; update sorts out the
// other.
void CSEditButton::watchModes(bool watch)
{
    if (!m_updateHandler)
        return;
    for (IValue* value :
        { SharedValues::getInstance().value(UnitValues::paneSection2), m_unitValues->value(UnitValues::paneSection2) }) {
        if (value && watch)
            m_updateHandler->addDependent(value, this);
        else if (value)
            m_updateHandler->removeDependent(value, this);
    }
}

void CSEditButton::setMixerWindow(IConsoleDevice* mixerWindow)
{
    m_mixerWindow = mixerWindow;
}

// ---- mode ----

IValue* CSEditButton::mode() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::paneSection2);
}

// A missing mode value counts as not being in the plug-in mode, so leavePluginMode can use mode()
// without a check of its own.
bool CSEditButton::inPluginMode() const
{
    IValue* value = mode();
    return value && value->getValue() == UnitValues::kPluginSection;
}

// As the write is not notified, update is not relied on to close the open insert; press and
// clearTargets do that themselves right after this call.
void CSEditButton::leavePluginMode() const
{
    if (inPluginMode())
        mode()->setValueNotify(UnitValues::kInsertsSection, false);
}

void CSEditButton::dropOpenInsert()
{
    if (!m_mixerWindow || !m_stripMap->openPlugin)
        return;
    m_stripMap->openInsertList = nullptr;
    m_stripMap->openPlugin = nullptr;
    m_mixerWindow->clearTargetDisplay();
}

// ---- input ----

void CSEditButton::input(int32 value, uint8)
{
    // A release is handled before the modal check, so a hold also ends while a dialog is open. The
    // comparison keeps the release of a second button from ending the hold of the first.
    if (!value) {
        if (m_channel && m_stripMap->heldEditChannel == m_channel)
            m_stripMap->heldEditChannel = nullptr;
        return;
    }
    if (!m_channel || !m_assigned || isModal())
        return;
    press();
}

void CSEditButton::press()
{
    StripMap& map = *m_stripMap;
    const bool held = map.heldEditChannel != nullptr;
    if (inPluginMode()) {
        // Copies are taken first because dropOpenInsert empties openInsertList, which is still
        // needed for the comparison below.
        const IPtr<IMixerObject> a = map.focusChannelA;
        const IPtr<IMixerObject> b = map.focusChannelB;
        const IPtr<IMixerObject> openInsert = map.openInsertList;
        leavePluginMode();
        dropOpenInsert();
        // Pressing the strip whose insert was open just closes that insert; the target channels
        // stay as they were.
        if (openInsert == m_channel)
            return;
        // Emptying the pair makes this press select its channel alone. With A = 3 and B = 5, a
        // press on 5 would otherwise meet a target channel in set and clear everything; now it
        // ends with A = 5.
        if (b && (a == m_channel || b == m_channel)) {
            map.focusChannelA = nullptr;
            map.focusChannelB = nullptr;
            if (m_mixerWindow)
                m_mixerWindow->clearTargetDisplay();
        }
    }
    IValue* modifier = twinValue(*m_unitValues, map.unitIndex, UnitValues::modifierKeys);
    if (modifier && modifier->getValue() == UnitValues::kShiftAlone)
        add();
    else
        set();
    postEditMessage(m_unitValues->group(UnitValues::editGroup), kEditMessage);
    // Stored last, because set and pair read heldEditChannel as the other button's channel; stored
    // earlier, a lone press could pair a channel with itself. A second press leaves the first
    // holder in place.
    if (!held)
        map.heldEditChannel = m_channel;
}

void CSEditButton::set()
{
    StripMap& map = *m_stripMap;
    if (map.focusChannelA && (map.focusChannelA == m_channel || map.focusChannelB == m_channel)) {
        clearTargets();
        return;
    }
    if (map.focusChannelA && map.heldEditChannel) {
        pair();
        return;
    }
    showAlone();
}

// Unlike set, a press on a channel that is already a target changes nothing here. With two targets
// present, the new channel joins A and the former B drops out.
void CSEditButton::add()
{
    StripMap& map = *m_stripMap;
    if (!map.focusChannelA && !map.focusChannelB) {
        showAlone();
        return;
    }
    if (map.focusChannelA == m_channel || map.focusChannelB == m_channel)
        return;
    pair();
}

void CSEditButton::showAlone()
{
    m_stripMap->focusChannelB = nullptr;
    m_stripMap->focusChannelA = m_channel;
    if (m_mixerWindow)
        m_mixerWindow->setTargetChannels(m_channel, nullptr);
}

void CSEditButton::pair()
{
    StripMap& map = *m_stripMap;
    // The partner needs its own reference, since the loop may overwrite focusChannelA, from which
    // it can come.
    const IPtr<IMixerObject> partner = map.heldEditChannel ? map.heldEditChannel : map.focusChannelA;
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kEditMixer);
    // Whichever of the two channels comes first among the mixer's children becomes A. With the
    // partner at position 2 and this channel at 1, A is this channel. If neither is found, the
    // targets stay unchanged.
    for (int32 index = 0; mixer && index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (channel == partner) {
            map.focusChannelA = partner;
            map.focusChannelB = m_channel;
            break;
        }
        if (channel == m_channel) {
            map.focusChannelA = m_channel;
            map.focusChannelB = partner;
            break;
        }
    }
    if (m_mixerWindow)
        m_mixerWindow->setTargetChannels(map.focusChannelA, map.focusChannelB);
}

// The map is emptied even without a window, so the LEDs and later presses see no target.
void CSEditButton::clearTargets()
{
    leavePluginMode();
    StripMap& map = *m_stripMap;
    map.focusChannelA = nullptr;
    map.focusChannelB = nullptr;
    map.openInsertList = nullptr;
    map.openPlugin = nullptr;
    if (!m_mixerWindow)
        return;
    m_mixerWindow->clearTargetDisplay();
    m_mixerWindow->clearTargetDisplay();
}

// ---- channel ----

void CSEditButton::assignChannel(IMixerObject* channel)
{
    // After this change the held button's release would no longer match its channel, so the hold
    // has to be dropped here or the next press would pair with it.
    m_stripMap->heldEditChannel = nullptr;
    m_channel = channel;
    refreshLed();
}

bool CSEditButton::inMixer(IMixerObject* channel) const
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kEditMixer);
    for (int32 index = 0; mixer && index < mixer->countChildren(); ++index) {
        if (mixer->getChild(index) == channel)
            return true;
    }
    return false;
}

void CSEditButton::detach()
{
    m_channel = nullptr;
    StripMap& map = *m_stripMap;
    const bool anyTarget = map.focusChannelA || map.focusChannelB;
    // inMixer answers false when there is no mixer, so without this check a missing mixer would
    // look as if both targets had been removed.
    if (!anyTarget || !m_mixerWindow || !findHostMixerObject(hostContext(), kEditMixer))
        return;
    // B is checked first, so a B that is left afterwards is known to be in the mixer and can take
    // A's place below.
    if (map.focusChannelB && !inMixer(map.focusChannelB)) {
        map.focusChannelB = nullptr;
        if (!inPluginMode())
            m_mixerWindow->setTargetChannels(map.focusChannelA, nullptr);
    }
    if (!map.focusChannelA || inMixer(map.focusChannelA))
        return;
    // A single target belongs in A, so a surviving B moves up. In the plug-in mode the map changes
    // but the window is not given new targets.
    if (map.focusChannelB) {
        map.focusChannelA = map.focusChannelB;
        map.focusChannelB = nullptr;
        if (!inPluginMode())
            m_mixerWindow->setTargetChannels(map.focusChannelA, nullptr);
        return;
    }
    clearTargets();
    postEditMessage(m_unitValues->group(UnitValues::slotGroup), kEditSlotMessage);
}

// ---- LED and messages ----

bool CSEditButton::isTarget() const
{
    // While an insert is open it alone decides, so a target channel without the open insert shows
    // dim.
    if (m_stripMap->openInsertList)
        return m_stripMap->openInsertList == m_channel;
    return m_stripMap->focusChannelA == m_channel || m_stripMap->focusChannelB == m_channel;
}

void CSEditButton::refreshLed()
{
    if (!m_assigned || !m_channel) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(isTarget() ? kLedOn : kLedDim, 0);
}

void CSEditButton::update(FUnknown* changed, int32 message)
{
    // Both mode values are watched, so a change of the one not in use is dropped here.
    if (message != UValue::kChanged || !editSameObject(changed, mode()))
        return;
    if (!inPluginMode())
        dropOpenInsert();
    refreshLed();
}

int32 CSEditButton::handleMessage(FMessage& message)
{
    if ((message.isMessage(kEditMessage) || message.isMessage(kEditLinkMessage)) && m_channel) {
        refreshLed();
        return 1;
    }
    return KIV_Button::handleMessage(message);
}

} // namespace JLU
