/*
 * Selects channels from a strip key and, with Alt, moves the unit's target channels to the strip.
 * input sorts out releases, which only clear the range, and hands presses to press, where the
 * modifier picks a single toggle, an extension, a retarget or a range step. Gesture writes go
 * through setChannelState, which switches the mixer's selection mode for the time of the write.
 * The target channels and the open plug-in live in the StripMap, which is brought up to date
 * before the window and the edit group are told.
 */
#include "extension/faderunit/buttons/strip/CSSelectButton.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr const char8* kSelectMixer = "Mixer";
constexpr const char8* kSelectUpdateLock = "UpdateLockMessage";
constexpr const char8* kSelectEditMessage = "EditMessage";

// The selection mode service of the host's "Mixer", or null.
OPtr<TrackMixer::IMixerSelectionMode> selectionModes(IHostServiceDirectory* hostContext)
{
    const OPtr<IMixerObject> mixer = JLU::findHostMixerObject(hostContext, kSelectMixer);
    if (!mixer)
        return nullptr;
    return adoptRef(queryInterfaceOf<TrackMixer::IMixerSelectionMode>(mixer.get()));
}

void postSelectMessage(int32 group, const char8* name)
{
    // The message carries nothing but its name; without a messenger nothing is posted.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postToGroup(group, new FMessage(name));
}

} // namespace

namespace JLU {

CSSelectButton::CSSelectButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId,
    UnitValues* unitValues, StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 0, 255, 0, unitValues, stripMap, mixerWindow,
        kSelectKind, "selected")
{
}

void CSSelectButton::input(int32 value, uint8)
{
    // The modal test covers presses alone, so a release still clears a range begun before the
    // modal state.
    if (!this->value() || (value && isModal()))
        return;
    const int32 modifier = modifierState();
    if (value) {
        press(modifier);
    } else {
        // A release with a modifier clears the range from any strip; a plain one does so only on
        // the anchor strip, so letting go of a strip that joined keeps the range.
        const bool gesture = modifier == UnitValues::kControlAlone || modifier == UnitValues::kShiftAlone || modifier == UnitValues::kAltAlone;
        if (gesture || (range().anchor && range().anchor == stripChannel()))
            clearRange();
    }
    postUpdateLock();
}

void CSSelectButton::press(int32 modifier)
{
    IValue* selected = value();
    if (modifier == UnitValues::kControlAlone) {
        setChannelState(stripChannel(), isOn(selected) ? 0 : 1);
        return;
    }
    if (modifier == UnitValues::kShiftAlone) {
        extendFromFirstActive(selected, valueName());
        return;
    }
    if (modifier == UnitValues::kAltAlone) {
        applyToAllVisible(valueName());
        return;
    }
    StripMap::RangeRecord& record = range();
    if (record.anchor) {
        extendRangeToStrip();
        return;
    }
    record.anchor = stripChannel();
    record.zone = zoneOf(stripChannel());
    // Written directly, so the mixer's current selection mode applies and not the gesture mode.
    // The record's state is 1 whichever way this toggle goes.
    selected->setValueNotify(isOn(selected) ? 0 : 1, true);
    record.state = 1;
}

void CSSelectButton::applyToAllVisible(const char8*)
{
    writeValue(stripChannel(), valueName(), 1);
    // The strip is selected by now; without a window, or when the targets stay, nothing more
    // happens.
    if (!mixerWindow() || !retarget())
        return;
    StripMap& map = *stripMap();
    IValue* mode = twinValue(*unitValues(), map.unitIndex, UnitValues::paneSection2);
    // The open plug-in belongs to the old targets, so the pane goes back to the inserts section
    // and the window's target display is cleared before the new targets are set.
    if (mode && mode->getValue() == UnitValues::kPluginSection) {
        mode->setValueNotify(UnitValues::kInsertsSection, false);
        if (map.openPlugin) {
            map.openInsertList = nullptr;
            map.openPlugin = nullptr;
            mixerWindow()->clearTargetDisplay();
        }
    }
    mixerWindow()->setTargetChannels(map.focusChannelA, map.focusChannelB);
    postSelectMessage(unitValues()->group(UnitValues::editGroup), kSelectEditMessage);
}

// With one target, the strip replaces it. With two, target A stays as partner, the old B is
// dropped, and whichever of partner and strip comes first in the mixer becomes A. With A at child
// 3 and B at 8, a strip at 5 gives 3 and 5; a strip at 1 gives 1 and 3.
bool CSSelectButton::retarget()
{
    StripMap& map = *stripMap();
    IMixerObject* strip = stripChannel();
    if (!map.focusChannelB) {
        if (!map.focusChannelA || map.focusChannelA == strip)
            return false;
        map.focusChannelA = strip;
        return true;
    }
    const bool stripIsTarget = map.focusChannelA == strip || map.focusChannelB == strip;
    // A strip that is already a target still goes on when another channel's insert list is open.
    const bool otherInsertOpen = map.openInsertList && map.openInsertList != strip;
    if (stripIsTarget && !otherInsertOpen)
        return false;
    IMixerObject* partner = map.focusChannelA;
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kSelectMixer);
    for (int32 index = 0; mixer && index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (channel != partner && channel != strip)
            continue;
        map.focusChannelA = channel;
        map.focusChannelB = channel == strip ? partner : strip;
        return true;
    }
    // Without a mixer, or with neither channel among its children, the targets stay as they were.
    return false;
}

void CSSelectButton::setChannelState(IMixerObject* channel, int32 state)
{
    IValue* selected = channel ? channel->findValue(valueName()) : nullptr;
    if (!selected)
        return;
    const OPtr<TrackMixer::IMixerSelectionMode> modes = selectionModes(hostContext());
    if (!modes) {
        selected->setValueNotify(state, true);
        return;
    }
    // The mode belongs to the mixer, not to this button: left switched, it would also govern the
    // direct write of the next plain press.
    const int32 old = modes->getSelectionMode();
    modes->setSelectionMode(kGestureSelection);
    selected->setValueNotify(state, true);
    modes->setSelectionMode(old);
}

void CSSelectButton::refreshLed()
{
    showValue(value(), true, false);
    postUpdateLock();
}

void CSSelectButton::postUpdateLock() const
{
    // This group comes from the shared values, not from the unit's own as the edit group does.
    postSelectMessage(SharedValues::getInstance().group(SharedValues::lockGroup), kSelectUpdateLock);
}

} // namespace JLU
