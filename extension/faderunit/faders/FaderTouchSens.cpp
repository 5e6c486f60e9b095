/*
 * Turns presses and releases of one strip's touch sensor into the strip's fader-touch flag and,
 * with the touch setting on, into a channel selection. A press goes through input, which first
 * checks that the fader controls something, then writes the flag with notification, then selects
 * one channel or a range of mixer channels. What the fader controls depends on the unit's flip
 * mode and the strip map, both owned by the unit. Modifier key changes arrive separately in
 * update, which clears a range record of the strip map once Shift is up. initialize has to run
 * before a touch can select, as it fetches the setting.
 */
#include "extension/faderunit/faders/FaderTouchSens.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/base/StripSlotTarget.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/settings/console/IKIV_FaderTouchChSelect.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::IMixerSelectionMode;

namespace {

// Held modifier keys as the fader sensor reads them besides one key alone: the Shift bit,
// and all three keys (the unit's screen setup while flip is on).
constexpr int32 kTouchShiftBit = 1;
constexpr int32 kTouchScreenSetupKeys = 7;
// The strips that follow edited channel A when channel B is set; the others follow B.
constexpr int32 kTouchStripsOfChannelA = 8;

IValue* touchSelectedValue(IMixerObject* channel)
{
    return channel ? channel->findValue("selected") : nullptr;
}

// Compares pointers among the mixer's direct children; -1 for a channel that is not one of them,
// which selectRange takes as "no range possible".
int32 touchChildIndex(IMixerObject* mixer, IMixerObject* child)
{
    const int32 count = mixer->countChildren();
    for (int32 index = 0; index < count; ++index) {
        if (mixer->getChild(index) == child)
            return index;
    }
    return -1;
}

// Writes "selected" := 1 with notification, in the host's range-selection mode when the
// mixer offers its selection mode.
void selectInRangeMode(IValue* selected, IMixerSelectionMode* selectionMode)
{
    if (!selectionMode) {
        selected->setValueNotify(1, true);
        return;
    }
    // The former mode is put back right after the write, so that a later selection made elsewhere
    // does not run as a range selection.
    const int32 previous = selectionMode->getSelectionMode();
    selectionMode->setSelectionMode(JLU::FaderTouchSens::kRangeSelectionMode);
    selected->setValueNotify(1, true);
    selectionMode->setSelectionMode(previous);
}

} // namespace

namespace JLU {

FaderTouchSens::FaderTouchSens(IHostServiceDirectory* hostContext, int32 strip, UnitValues* values,
    StripMap* stripMap, IUpdateHandler* updateHandler)
    : KIV_TouchSens(hostContext, kElementId)
    , m_strip(uint8(strip))
    , m_values(values)
    , m_stripMap(stripMap)
    , m_updateHandler(updateHandler)
{
    QM_ASSERT(strip >= 0 && strip < StripSlotTarget::kSlotCount, "strip index out of range");
    setAreaId(StripSlotTarget::stripAreaId(strip));
}

FaderTouchSens::~FaderTouchSens()
{
    watchModifiers(false);
}

int32 FaderTouchSens::initialize()
{
    m_faderTouchSetting = getFaderTouchSetup(hostContext());
    watchModifiers(true);
    return 0;
}

void FaderTouchSens::watchModifiers(bool watch)
{
    // Asking for the present state again does nothing, so a second initialize adds no second
    // dependency.
    if (!m_updateHandler || m_watching == watch)
        return;
    m_watching = watch;
    if (!watch) {
        // Everywhere: the shared record may have been made anew since.
        m_updateHandler->removeDependent(nullptr, this);
        m_ownModifierKeys = nullptr;
        return;
    }
    m_ownModifierKeys = m_values ? m_values->value(UnitValues::modifierKeys) : nullptr;
    // Both copies are watched; update then heeds the one that unitValue picks at the time of the
    // change.
    for (IValue* keys : { SharedValues::getInstance().value(UnitValues::modifierKeys), m_ownModifierKeys.get() }) {
        if (keys)
            m_updateHandler->addDependent(keys, this);
    }
}

int32 FaderTouchSens::setChannel(IMixerObject* channel)
{
    m_channel = channel;
    // In the screen setup a touch counts without a channel, so there the flag must outlast the
    // loss of the channel.
    if (!channel && !inScreenSetup())
        setTouched(false);
    return 0;
}

void FaderTouchSens::input(int32 value, uint8)
{
    // A release always passes, so that no strip stays touched after its channel went.
    if (value == 0) {
        setTouched(false);
        return;
    }
    if (isModal() || (!targetChannel() && !inScreenSetup()))
        return;
    // The flag is written before the selection, so its watchers see the touch even when the
    // setting is off.
    setTouched(true);
    if (!touchSelects())
        return;
    if (unitInteger(UnitValues::modifierKeys) == UnitValues::kShiftAlone) {
        selectRange();
        return;
    }
    // touchSelects demands flip off, and with flip off the controlled channel is the strip's own,
    // so m_channel is the touched one here.
    if (IValue* selected = touchSelectedValue(m_channel.get()))
        selected->setValueNotify(1, true);
}

void FaderTouchSens::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !m_stripMap)
        return;
    IValue* keys = unitValue(UnitValues::modifierKeys);
    const OPtr<IValue> changedValue = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!keys || changedValue.get() != keys)
        return;
    StripMap::RangeRecord& select = m_stripMap->ranges[0];
    // Keys 3 contain the Shift bit and leave the record alone; keys 2 do not and clear it, unless
    // spare is set.
    if ((keys->getValue() & kTouchShiftBit) || select.spare)
        return;
    select.anchor = nullptr;
    select.second = nullptr;
    select.state = 0;
    select.spare = 0;
    select.zone = String();
}

IValue* FaderTouchSens::unitValue(UnitValues::Role role) const
{
    if (!m_values)
        return nullptr;
    return twinValue(*m_values, m_stripMap ? m_stripMap->unitIndex : 0, role);
}

int32 FaderTouchSens::unitInteger(UnitValues::Role role) const
{
    IValue* value = unitValue(role);
    return value ? value->getValue() : 0;
}

// With flip on the first match wins: the open insert list, then the pair of edited channels, then
// channel A alone. With both channels set, strip 3 gets A and strip 11 gets B.
IMixerObject* FaderTouchSens::targetChannel() const
{
    if (unitInteger(UnitValues::flipMode) != UnitValues::kFlipOff && m_stripMap) {
        if (m_stripMap->openInsertList)
            return m_stripMap->openInsertList.get();
        if (m_stripMap->focusChannelB)
            return m_strip < kTouchStripsOfChannelA ? m_stripMap->focusChannelA.get() : m_stripMap->focusChannelB.get();
        if (m_stripMap->focusChannelA)
            return m_stripMap->focusChannelA.get();
    }
    return m_channel.get();
}

bool FaderTouchSens::inScreenSetup() const
{
    return unitInteger(UnitValues::flipMode) != UnitValues::kFlipOff && unitInteger(UnitValues::modifierKeys) == kTouchScreenSetupKeys;
}

bool FaderTouchSens::touchSelects() const
{
    // The setting is null until initialize has found it, and a touch then sets the flag without
    // selecting.
    if (!m_faderTouchSetting || !m_faderTouchSetting->getValue())
        return false;
    return unitInteger(UnitValues::flipMode) == UnitValues::kFlipOff && !(m_stripMap && m_stripMap->focusChannelA);
}

void FaderTouchSens::setTouched(bool touched)
{
    if (IValue* flag = m_values ? m_values->stripFlag(UnitValues::faderTouched, m_strip) : nullptr)
        flag->setValueNotify(touched ? 1 : 0, true);
}

void FaderTouchSens::selectRange()
{
    IValue* touchedSelected = touchSelectedValue(m_channel.get());
    if (!touchedSelected)
        return;
    const OPtr<IMixerObject> mixer = findHostMixerObject(hostContext(), "Mixer");
    const int32 count = mixer ? mixer->countChildren() : 0;
    // The anchor is the first selected channel in mixer order, looked up before this method writes
    // a selection of its own.
    IMixerObject* anchor = nullptr;
    for (int32 index = 0; index < count && !anchor; ++index) {
        IMixerObject* child = mixer->getChild(index);
        IValue* selected = touchSelectedValue(child);
        if (selected && selected->getValue() != 0)
            anchor = child;
    }
    const int32 anchorIndex = anchor ? touchChildIndex(mixer.get(), anchor) : -1;
    const int32 touchedIndex = anchor ? touchChildIndex(mixer.get(), m_channel.get()) : -1;
    // With nothing selected yet, or a channel outside the mixer's direct children, the touch
    // selects its channel alone.
    if (anchorIndex < 0 || touchedIndex < 0) {
        touchedSelected->setValueNotify(1, true);
        return;
    }
    const OPtr<IMixerSelectionMode> selectionMode = adoptRef(queryInterfaceOf<IMixerSelectionMode>(mixer.get()));
    const int32 last = std::max(anchorIndex, touchedIndex);
    // The range runs upwards in the mixer whichever end was touched: anchor 5 and touch 2 write
    // children 2, 3, 4 and 5, both ends included. Children without a "selected" value are passed
    // over.
    for (int32 index = std::min(anchorIndex, touchedIndex); index <= last; ++index) {
        if (IValue* selected = touchSelectedValue(mixer->getChild(index)))
            selectInRangeMode(selected, selectionMode.get());
    }
}

} // namespace JLU
