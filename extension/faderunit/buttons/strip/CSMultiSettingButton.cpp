/*
 * Runs the press gestures, LED display and value watching that strip buttons share. A press enters
 * through toggleInput, which reads the modifier state and either toggles the strip's own value or
 * walks the visible mixer channels, writing through the derived class's setChannelState. Changes
 * return through update, which refreshes the LED. The gesture's anchor, zone and state sit in the
 * strip map's record for the button's kind, so buttons of that kind sharing the map continue or
 * end each other's gestures.
 */
#include "extension/faderunit/buttons/strip/CSMultiSettingButton.h"

#include "extension/faderunit/core/ChannelFilterBit.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

#include <array>
#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

constexpr std::array<const char8*, 3> kMultiSettingZones { "leftZone", "rightZone", "centerZone" };
constexpr const char8* kMultiSettingMixer = "Mixer";
constexpr const char8* kMultiSettingHidden = "hidden";
constexpr const char8* kMultiSettingFreeze = "freeze";

} // namespace

namespace JLU {

CSMultiSettingButton::CSMultiSettingButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    uint8 areaId, uint8 red, uint8 green, uint8 blue, UnitValues* unitValues, StripMap* stripMap,
    IConsoleDevice* mixerWindow, Kind kind, const char8* valueName)
    : KIV_Button(hostContext, device, ledId, areaId, red, green, blue, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_mixerWindow(mixerWindow)
    , m_kind(kind)
    , m_valueName(valueName)
{
    QM_ASSERT(unitValues && stripMap, "a strip button needs its unit's values and strip map");
    // range() uses the kind as an array index with no check of its own.
    QM_ASSERT(kind >= 0 && kind < StripMap::kRangeKinds, "a strip button's kind selects its range record");
    QM_ASSERT(valueName, "a strip button shows a named value");
}

CSMultiSettingButton::~CSMultiSettingButton()
{
    // Inside a destructor this runs the detach of this class, not a derived override.
    detach();
    setLedState(kLedOff, 0);
    unwatch(sharedModifier());
    unwatch(ownModifier());
}

void CSMultiSettingButton::attach()
{
    // Both modifier states are watched from the start, so whichever one twinValue yields later
    // already reports here; update ignores the other.
    watch(sharedModifier());
    watch(ownModifier());
}

// ---- channel ----

void CSMultiSettingButton::assignChannel(IMixerObject* channel)
{
    // The record is shared through the strip map, so reassigning one strip also ends a gesture
    // anchored on another.
    clearRange();
    // The old value must be unwatched before m_value is replaced, since afterwards no pointer to
    // it is left to unregister with.
    unwatch(m_value.get());
    m_channel = channel;
    m_value = channel ? channel->findValue(m_valueName) : nullptr;
    watch(m_value.get());
    refreshLed();
}

void CSMultiSettingButton::detach()
{
    unwatch(m_value.get());
    m_value = nullptr;
    // The anchor may belong to another strip's button, so the record stays as long as that channel
    // is still in the mixer.
    IMixerObject* anchor = range().anchor.get();
    if (anchor && !inMixer(anchor))
        clearRange();
}

void CSMultiSettingButton::setMixerWindow(IConsoleDevice* mixerWindow)
{
    m_mixerWindow = mixerWindow;
}

bool CSMultiSettingButton::inMixer(IMixerObject* channel) const
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kMultiSettingMixer);
    if (!mixer)
        return false;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        if (mixer->getChild(index) == channel)
            return true;
    }
    return false;
}

// ---- watching ----

IValue* CSMultiSettingButton::sharedModifier() const
{
    return SharedValues::getInstance().value(UnitValues::modifierKeys);
}

IValue* CSMultiSettingButton::ownModifier() const
{
    return m_unitValues->value(UnitValues::modifierKeys);
}

int32 CSMultiSettingButton::modifierState() const
{
    IValue* modifier = twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
    return modifier ? modifier->getValue() : 0;
}

void CSMultiSettingButton::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void CSMultiSettingButton::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

void CSMultiSettingButton::update(FUnknown* changed, int32 message)
{
    const bool isValue = isSameObject(changed, m_value.get());
    if (isValue && message == UValue::kChanged)
        refreshLed();
    if (isValue && message == UValue::kDestroyed) {
        unwatch(m_value.get());
        m_value = nullptr;
    }
    // Letting go of Shift or adding another key ends the gesture. isSameObject is false for a null
    // modifier, so getValue is reached only with a real one.
    IValue* modifier = twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
    if (isSameObject(changed, modifier) && modifier->getValue() != UnitValues::kShiftAlone)
        clearRange();
}

// ---- ranges ----

StripMap::RangeRecord& CSMultiSettingButton::range() const
{
    return m_stripMap->ranges[static_cast<size_t>(m_kind)];
}

void CSMultiSettingButton::clearRange()
{
    range() = StripMap::RangeRecord {};
}

String CSMultiSettingButton::zoneOf(IMixerObject* channel) const
{
    // Without a mixer window all channels get the same empty zone, so zone comparisons match and
    // ranges run across the whole mixer.
    if (!channel || !m_mixerWindow)
        return String();
    for (const char8* zone : kMultiSettingZones) {
        // testChannel reports a match as 0, here and for the hidden test in visibleChannels.
        if (m_mixerWindow->testChannel(channel, zone) == 0)
            return String(zone);
    }
    return String();
}

std::vector<IMixerObject*> CSMultiSettingButton::visibleChannels(IMixerObject& mixer) const
{
    IValue* filter = twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::channelFilter);
    std::vector<IMixerObject*> channels;
    for (int32 index = 0; index < mixer.countChildren(); ++index) {
        IMixerObject* channel = mixer.getChild(index);
        if (!channel)
            continue;
        if (m_mixerWindow) {
            if (m_mixerWindow->testChannel(channel, kMultiSettingHidden) == 0)
                continue;
            // The filter is a bit mask: with filter 5 (binary 101), channels whose bit is 1 or 4
            // stay and one whose bit is 2 is left out.
            if (filter && (filter->getValue() & channelFilterBit(hostContext(), *channel)) == 0)
                continue;
        }
        channels.push_back(channel);
    }
    return channels;
}

void CSMultiSettingButton::rangeApply(IMixerObject* first, IMixerObject* second, int32 state)
{
    if (!first || !second)
        return;
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kMultiSettingMixer);
    if (!mixer)
        return;
    // A copy, so the zone stays fixed for the loop even if a notification from setChannelState
    // resets the record.
    const String zone = range().zone;
    IMixerObject* end = nullptr;
    for (IMixerObject* channel : visibleChannels(*mixer)) {
        if (!end && channel != first && channel != second)
            continue;
        // The first of the two met in mixer order starts the range and the other becomes its end.
        // With visible channels A B C D, first D and second B, A is skipped, B makes D the end,
        // and B, C and D are handled. If both are the same channel, it alone is set.
        if (!end)
            end = channel == first ? second : first;
        if (zoneOf(channel) == zone)
            setChannelState(channel, state);
        if (channel == end)
            return;
    }
}

void CSMultiSettingButton::extendRangeToStrip()
{
    StripMap::RangeRecord& record = range();
    // The strip takes the anchor's state instead of toggling; a press in another zone changes
    // nothing.
    if (zoneOf(m_channel.get()) == record.zone)
        rangeApply(m_channel.get(), record.anchor.get(), record.state);
}

void CSMultiSettingButton::extendFromFirstActive(IValue* value, const char8* name)
{
    if (!value)
        return;
    if (isOn(value)) {
        setChannelState(m_channel.get(), 0);
        return;
    }
    if (const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kMultiSettingMixer)) {
        // The search runs from the start of the mixer, not outwards from the strip: with channels
        // 3 and 8 on in one zone, a Shift press on 6 sets 3 to 6.
        for (IMixerObject* channel : visibleChannels(*mixer)) {
            IValue* other = channel->findValue(name);
            if (!other || !other->isEnabled() || !isOn(other))
                continue;
            const String zone = zoneOf(channel);
            if (zone == zoneOf(m_channel.get())) {
                // rangeApply reads the zone from the record, so it has to be stored before the
                // call.
                range().zone = zone;
                rangeApply(m_channel.get(), channel, 1);
            }
            // Only the first active channel counts; when its zone differs, the pressed strip stays
            // off too.
            return;
        }
    }
    setChannelState(m_channel.get(), 1);
}

void CSMultiSettingButton::applyToAllVisible(const char8* name)
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kMultiSettingMixer);
    if (!mixer)
        return;
    const std::vector<IMixerObject*> channels = visibleChannels(*mixer);
    // The decision is complete before the first write, as writing changes the values it rests on.
    // One enabled value on among eight channels sends 0 to all eight; none on sends 1.
    bool anyOn = false;
    for (IMixerObject* channel : channels) {
        IValue* other = channel->findValue(name);
        anyOn = anyOn || (other && other->isEnabled() && isOn(other));
    }
    for (IMixerObject* channel : channels)
        setChannelState(channel, anyOn ? 0 : 1);
}

void CSMultiSettingButton::setAllVisible(int32 state)
{
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), kMultiSettingMixer);
    if (!mixer)
        return;
    for (IMixerObject* channel : visibleChannels(*mixer))
        setChannelState(channel, state);
}

// ---- shared behaviour ----

void CSMultiSettingButton::writeValue(IMixerObject* channel, const char8* name, int32 state)
{
    IValue* target = channel ? channel->findValue(name) : nullptr;
    if (target)
        target->setValueNotify(state, true);
}

bool CSMultiSettingButton::isOn(IValue* value)
{
    return value && value->getValue() != 0;
}

bool CSMultiSettingButton::isSameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    // Pointers to different interfaces of one object can differ in address, so both sides are
    // asked for FUnknown and those results are compared.
    const OPtr<FUnknown> leftIdentity = adoptRef(queryInterfaceOf<FUnknown>(left));
    const OPtr<FUnknown> rightIdentity = adoptRef(queryInterfaceOf<FUnknown>(right));
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

// Example without modifiers: pressing strip 2 while it is off sets it to 1 and makes it the
// anchor. With 2 held, a press on 5 sets 2 to 5 to 1; releasing 5 keeps the record, so a press on
// 7 extends to 7. Releasing 2 ends the gesture.
void CSMultiSettingButton::toggleInput(int32 pressed, bool needsLiveValue)
{
    if ((pressed && isModal()) || !m_assigned)
        return;
    IValue* shown = m_value.get();
    if (needsLiveValue) {
        IValue* freeze = m_channel ? m_channel->findValue(kMultiSettingFreeze) : nullptr;
        if (isOn(freeze) || !shown || !shown->isEnabled())
            return;
    }
    const int32 modifier = modifierState();
    StripMap::RangeRecord& record = range();
    if (!pressed) {
        // The null test matters: without it, an empty anchor would equal the empty channel of a
        // strip that has none.
        if (modifier == UnitValues::kShiftAlone || modifier == UnitValues::kAltAlone || (record.anchor && record.anchor == m_channel))
            clearRange();
        return;
    }
    if (modifier == UnitValues::kShiftAlone) {
        extendFromFirstActive(shown, m_valueName);
        return;
    }
    if (modifier == UnitValues::kAltAlone) {
        applyToAllVisible(m_valueName);
        return;
    }
    if (record.anchor) {
        extendRangeToStrip();
        return;
    }
    // The anchor and zone are in place before the value is written and its dependents are
    // notified.
    record.anchor = m_channel;
    record.zone = zoneOf(m_channel.get());
    if (!shown)
        return;
    const int32 state = isOn(shown) ? 0 : 1;
    shown->setValueNotify(state, true);
    // Kept for extendRangeToStrip, which gives later strips this state whatever their own values
    // are.
    record.state = static_cast<uint8>(state);
}

void CSMultiSettingButton::showValue(IValue* shown, bool darkUnassigned, bool darkInactive)
{
    // The null test comes before isEnabled, which needs a value to ask.
    const bool dark = (darkUnassigned && !m_assigned) || !shown || (darkInactive && !shown->isEnabled());
    if (dark) {
        setLedState(kLedOff, 0);
        return;
    }
    setLedState(isOn(shown) ? kLedOn : kLedDim, 0);
}

} // namespace JLU
