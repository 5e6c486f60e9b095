/*
 * Turns key presses and releases into writes of the channel's mute, for one strip or a range.
 * input drops events while the value is missing or disabled or a modal state holds, and passes the
 * rest to onPress and onRelease. m_latched links the two: a press on an unmuted channel writes 1
 * and sets the latch, so its release writes nothing; the next press clears the latch and its
 * release writes 0. The range record reached through range() carries a held strip over to the
 * presses of others.
 */
#include "extension/faderunit/buttons/strip/CSMuteButton.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_MuteButton.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

CSMuteButton::CSMuteButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId, UnitValues* unitValues,
    StripMap* stripMap, IConsoleDevice* mixerWindow)
    : CSMultiSettingButton(hostContext, device, kElement, areaId, 255, 0, 0, unitValues, stripMap, mixerWindow, kMuteKind,
        "mute")
{
}

bool CSMuteButton::rangeMode() const
{
    // Read at each call, so a change of the setup item counts even between a press and its
    // release.
    kiv_setup::IKIV_MuteButton* behaviour = getMuteButtonSetup(hostContext());
    return behaviour && behaviour->getValue() == 0;
}

void CSMuteButton::input(int32 value, uint8)
{
    IValue* mute = this->value();
    if (!mute || !mute->isEnabled() || isModal())
        return;
    // Taken before onPress, which may fill the record, so it tells whether a strip was held
    // already.
    IMixerObject* anchor = range().anchor.get();
    const int32 modifier = modifierState();
    if (value)
        onPress(modifier, anchor != nullptr);
    else
        onRelease(modifier, anchor && anchor == stripChannel());
}

void CSMuteButton::onPress(int32 modifier, bool hadAnchor)
{
    StripMap::RangeRecord& record = range();
    if (hadAnchor && rangeMode()) {
        if (zoneOf(stripChannel()) != record.zone)
            return;
        // A muting range is written as it grows. With state 0 the latch ends up false and the
        // write waits for rangeApply at the release.
        if (record.state == 1)
            extendRangeToStrip();
        m_latched = record.state != 0;
        widen();
        return;
    }
    // The latch turns before the write, whose change report may come at once and shows it.
    const bool wasLatched = m_latched;
    m_latched = !wasLatched;
    if (!wasLatched) {
        if (modifier == UnitValues::kShiftAlone)
            extendFromFirstActive(value(), valueName());
        else if (modifier != UnitValues::kAltAlone)
            setChannelState(stripChannel(), 1);
    }
    if (hadAnchor)
        return;
    record.state = m_latched ? 1 : 0;
    record.anchor = stripChannel();
    record.second = stripChannel();
    record.zone = zoneOf(stripChannel());
}

void CSMuteButton::onRelease(int32 modifier, bool anchorWasStrip)
{
    if (modifier == UnitValues::kShiftAlone) {
        if (!m_latched)
            extendFromFirstActive(value(), valueName());
        clearRange();
        return;
    }
    if (modifier == UnitValues::kAltAlone) {
        setAllVisible(0);
        clearRange();
        return;
    }
    if (!m_latched) {
        StripMap::RangeRecord& record = range();
        if (!rangeMode())
            setChannelState(stripChannel(), 0);
        else if (zoneOf(stripChannel()) == record.zone)
            rangeApply(record.anchor.get(), record.second.get(), record.state);
    }
    if (anchorWasStrip)
        clearRange();
}

// Walks the mixer's children until it meets the strip or a one-strip range. With anchor and second
// both at child 4, a press at 7 gives 4 to 7; then 2 comes before both ends and gives 2 to 7; then
// 5 has passed just the anchor and changes nothing; then 9 has passed both and gives 2 to 9. The
// zone follows the anchor when that moves.
void CSMuteButton::widen()
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    if (!mixer)
        return;
    StripMap::RangeRecord& record = range();
    IMixerObject* strip = stripChannel();
    bool passedAnchor = false;
    bool passedSecond = false;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (record.anchor == record.second && channel == record.anchor) {
            record.second = strip;
            return;
        }
        if (channel == strip) {
            if (record.anchor == record.second) {
                record.second = record.anchor;
                record.anchor = strip;
                record.zone = zoneOf(strip);
            } else if (!passedAnchor && !passedSecond) {
                record.anchor = strip;
                record.zone = zoneOf(strip);
            } else if (passedAnchor && passedSecond) {
                record.second = strip;
            }
            return;
        }
        passedAnchor = passedAnchor || channel == record.anchor;
        passedSecond = passedSecond || channel == record.second;
    }
}

void CSMuteButton::setChannelState(IMixerObject* channel, int32 state)
{
    IValue* mute = channel ? channel->findValue(valueName()) : nullptr;
    if (!mute)
        return;
    UValueEditGuard edit(*mute);
    mute->setValueNotify(state, true);
}

void CSMuteButton::refreshLed()
{
    IValue* mute = value();
    // Taking the latch from the value lets a mute changed elsewhere count at the next press. A
    // missing or disabled value leaves the latch as it was.
    if (mute && mute->isEnabled())
        m_latched = isOn(mute);
    showValue(value(), true, true);
}

} // namespace JLU
