/*
 * Runs a channel-visibility agent on the console device and, on a repeated press, undoes it from
 * what was recorded beforehand. A press enters through input, which picks either apply or
 * revertView: apply saves the anchors, the hidden flags and the selection before it runs the
 * agent, and revertView reads them back after "ShowAll". Those records live in ChannelViewRecords,
 * the StripMap and SharedState rather than in the button, and the linked state decides which
 * anchor copy is used. Scrolling turns a target channel into a position by counting the channels
 * that the walk to it skips.
 */
#include "extension/faderunit/buttons/channelview/CVChAgentButton.h"

#include "extension/faderunit/core/ChannelFilterBit.h"
#include "extension/faderunit/core/ChannelViewRecords.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// An unchecked downcast, valid only for pointers that were stored as mixer objects, as agentHeldOf
// does. Null stays null.
IMixerObject* agentChannelOf(FUnknown* held)
{
    return static_cast<IMixerObject*>(held);
}

FUnknown* agentHeldOf(IMixerObject* channel)
{
    return static_cast<FUnknown*>(channel);
}

} // namespace

namespace JLU {

CVChAgentButton::CVChAgentButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    const char8* agentName, UnitValues* unitValues, IConsoleDevice* consoleDevice, StripMap* stripMap)
    : KIV_Button(hostContext, device, element, 4, 0, 255, 0, nullptr, nullptr)
    , m_agentName(agentName)
    , m_unitValues(unitValues)
    , m_consoleDevice(consoleDevice)
    , m_stripMap(stripMap)
    , m_transport(lookupHostService<IHostTransport>(hostContext))
{
    // The console device is left out of this check because it may be null; the methods that use it
    // test it first.
    QM_ASSERT(agentName && unitValues && stripMap, "an agent button has its agent and its unit's records");
}

CVChAgentButton::~CVChAgentButton()
{
    setLedState(kLedOff, 0);
}

bool CVChAgentButton::isLinked() const
{
    // Asked anew on each call, so a button follows linking and unlinking without being told.
    return SharedState::instance().isLinked(m_stripMap->unitIndex);
}

IValue* CVChAgentButton::knobModeValue() const
{
    // The value delivered is modifierKeys, which apply and revertView compare with kAltAlone.
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::modifierKeys);
}

IValue* CVChAgentButton::channelFilterValue() const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, UnitValues::channelFilter);
}

// ---- input ----

float CVChAgentButton::transportTime() const
{
    // The query hands over a reference of its own, which the release below gives back once the
    // seconds are read.
    IValue* time = m_transport ? queryInterfaceOf<IValue>(m_transport->getValue("time")) : nullptr;
    if (!time)
        return 0.0f;
    const float seconds = time->getFloatValue();
    time->release();
    return seconds;
}

void CVChAgentButton::input(int32 value, uint8)
{
    // Only presses are dropped while modal. A release still passes, so the LED cannot stay lit
    // when a dialog opens during a press.
    if (value && isModal())
        return;
    setLedState(value ? kLedOn : kLedDim, 0);
    if (!value)
        return;
    const float position = transportTime();
    const char8* current = ChannelViewRecords::currentAgent(*m_stripMap).narrowText();
    const bool same = current && std::strcmp(current, m_agentName) == 0;
    const bool timed = std::strcmp(m_agentName, "ShowCycle") == 0 || std::strcmp(m_agentName, "ShowPlaying") == 0;
    // An exact comparison is enough, since the question is only whether the time differs at all
    // from the one stored by apply.
    const bool moved = !(m_lastTime == position);
    // revertView runs only if the first two tests fail, and its result 1 leads to a new apply.
    // "ShowCycle" applied at 12.0 and pressed again at 12.0 is undone; pressed at 15.5 it is
    // applied again.
    if (!same || (timed && moved) || revertView() == 1)
        apply(position);
}

void CVChAgentButton::apply(float position)
{
    IValue* keys = knobModeValue();
    // Returns before any record or the current agent's name is touched, so an agent applied
    // earlier can still be undone.
    if (keys && keys->getValue() == UnitValues::kAltAlone && std::strcmp(m_agentName, "ShowSelected") == 0) {
        scrollToSelected();
        return;
    }
    // Anchors, hidden flags and selection must be saved before runAgent, because the agent changes
    // the visibility they describe.
    setLeftAnchor(m_firstChannel);
    setRightAnchor(m_lastChannel);
    recordHidden();
    recordSelection();
    if (m_consoleDevice)
        m_consoleDevice->runAgent(m_agentName);
    ChannelViewRecords::currentAgent(*m_stripMap) = String(m_agentName);
    m_lastTime = position;
}

int32 CVChAgentButton::revertView()
{
    IValue* keys = knobModeValue();
    const bool alt = keys && keys->getValue() == UnitValues::kAltAlone;
    // With Alt alone the present range becomes the scroll target, and the recorded hiding and
    // selection are not restored, so all channels stay shown around the current position.
    if (alt) {
        setLeftAnchor(m_firstChannel);
        setRightAnchor(m_lastChannel);
    }
    if (m_consoleDevice)
        m_consoleDevice->runAgent("ShowAll");
    if (!alt) {
        // The order matters: rehide uses the selection as its tool and overwrites it, so the
        // recorded selection can only be put back afterwards.
        if (rehide() == 1)
            return 1;
        ChannelViewRecords::selectRecorded(hostContext(), ChannelViewRecords::selectionRecord(*m_stripMap), false);
    }
    if (getChAlign(hostContext()) && alt) {
        scrollToRight(ChannelViewRecords::rightAnchor(*m_stripMap).get());
        return 0;
    }
    // Without free scroll the console is scrolled back in any case; with it, only when
    // needsScrollBack says so.
    if (needsScrollBack() || !getFreeScroll(hostContext()))
        scrollToLeft(ChannelViewRecords::leftAnchor(*m_stripMap).get());
    return 0;
}

// ---- records ----

int32 CVChAgentButton::rehide()
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return 1;
    const std::vector<uint32>& record = ChannelViewRecords::hiddenRecord(*m_stripMap);
    // The record is read by mixer position, so it must reach every present channel. With 40
    // entries and 41 channels the result is 1, and input applies the agent again.
    if (record.size() < size_t(mixer->countChildren()))
        return 1;
    // "HideSelected" works on the selection, so the channels recorded as hidden are selected
    // first.
    ChannelViewRecords::selectRecorded(hostContext(), record, false);
    if (m_consoleDevice)
        m_consoleDevice->runAgent("HideSelected");
    return 0;
}

void CVChAgentButton::recordHidden()
{
    // Without a mixer this returns before the clear, and the earlier record stays as it was.
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return;
    std::vector<uint32>& record = ChannelViewRecords::hiddenRecord(*m_stripMap);
    record.clear();
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        // A null child or a missing console device adds no entry. The record is then shorter than
        // the channel count, which makes rehide return 1.
        if (channel && m_consoleDevice)
            record.push_back(ChannelViewRecords::isHidden(m_consoleDevice, channel) ? 1 : 0);
    }
}

void CVChAgentButton::recordSelection()
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return;
    // Holds 1 or 0 per channel in mixer order, the form that selectRecorded is given in
    // revertView.
    std::vector<uint32>& record = ChannelViewRecords::selectionRecord(*m_stripMap);
    record.clear();
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        IValue* selected = channel ? channel->findValue("selected") : nullptr;
        if (selected && m_consoleDevice)
            record.push_back(selected->getValue() != 0 ? 1 : 0);
    }
}

// ---- anchors and range ----

void CVChAgentButton::setLeftAnchor(IMixerObject* channel)
{
    if (!isLinked()) {
        m_stripMap->firstObject = agentHeldOf(channel);
        return;
    }
    // While linked the argument is ignored: the left anchor is the first non-null entry in unit
    // order. If unit 0 has none and unit 1 has one, unit 1's is taken; if no unit has one, the
    // anchor stays null and scrollToLeft does nothing.
    SharedState& state = SharedState::instance();
    state.firstObject = nullptr;
    for (int32 unit = 0; unit < SharedState::kUnitCount && !state.firstObject; ++unit)
        state.firstObject = state.unitFirstObjects[size_t(unit)];
}

void CVChAgentButton::setRightAnchor(IMixerObject* channel)
{
    if (!isLinked()) {
        m_stripMap->lastObject = agentHeldOf(channel);
        return;
    }
    SharedState& state = SharedState::instance();
    state.lastObject = nullptr;
    // Walks from the last unit down, so the anchor is the rightmost range end that any linked unit
    // reported.
    for (int32 unit = SharedState::kUnitCount - 1; unit >= 0 && !state.lastObject; --unit)
        state.lastObject = state.unitLastObjects[size_t(unit)];
}

IMixerObject* CVChAgentButton::getFirstChannel() const
{
    if (!isLinked())
        return m_firstChannel;
    return agentChannelOf(SharedState::instance().unitFirstObjects[size_t(m_stripMap->unitIndex)].get());
}

void CVChAgentButton::setFirstChannel(IMixerObject* channel)
{
    // The linked entry and the member are separate stores; a range reported in one state does not
    // change the other.
    if (isLinked())
        SharedState::instance().unitFirstObjects[size_t(m_stripMap->unitIndex)] = agentHeldOf(channel);
    else
        m_firstChannel = channel;
}

void CVChAgentButton::setLastChannel(IMixerObject* channel)
{
    if (isLinked())
        SharedState::instance().unitLastObjects[size_t(m_stripMap->unitIndex)] = agentHeldOf(channel);
    else
        m_lastChannel = channel;
}

// ---- the channel operations ----

bool CVChAgentButton::passesFilter(IMixerObject* channel) const
{
    // Without a filter value no channel passes here, whereas countVisibleChannels counts every
    // channel that is not hidden in that case.
    IValue* filter = channelFilterValue();
    return channel && filter && (filter->getValue() & channelFilterBit(hostContext(), *channel)) != 0;
}

bool CVChAgentButton::inScrollArea(IMixerObject* channel) const
{
    // testChannel answers nonzero when the channel does not match the named property, so three
    // nonzero answers mean outside both zones and not hidden.
    return m_consoleDevice && channel && m_consoleDevice->testChannel(channel, "leftZone") != 0
        && m_consoleDevice->testChannel(channel, "rightZone") != 0 && m_consoleDevice->testChannel(channel, "hidden") != 0;
}

int32 CVChAgentButton::countVisibleChannels() const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return 0;
    IValue* filter = channelFilterValue();
    int32 count = 0;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        // A channel that cannot be tested counts as visible.
        if (!channel || !m_consoleDevice) {
            ++count;
            continue;
        }
        if (ChannelViewRecords::isHidden(m_consoleDevice, channel))
            continue;
        if (!filter || (filter->getValue() & channelFilterBit(hostContext(), *channel)) != 0)
            ++count;
    }
    return count;
}

bool CVChAgentButton::skippedUpTo(FUnknown* target, bool fromLeft, int32& index, int32& skipped) const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer || !m_consoleDevice || !target)
        return false;
    const int32 count = mixer->countChildren();
    // The result is the return value: index and skipped are meaningful only when it is true. After
    // a failed walk they hold leftovers, so callers must test it first.
    skipped = 0;
    for (int32 step = 0; step < count; ++step) {
        // From the right the index runs down: with 40 channels, step 3 is index 36.
        index = fromLeft ? step : count - 1 - step;
        IMixerObject* channel = mixer->getChild(index);
        // Tested before the comparison with the target, so a target that is itself filtered out is
        // included in skipped.
        if (!inScrollArea(channel) || !passesFilter(channel))
            ++skipped;
        // Compared by identity, since one object may be reached through different interface
        // pointers.
        if (channel && identityOf(channel) == identityOf(target))
            return true;
    }
    return false;
}

void CVChAgentButton::setScroll(int32 value)
{
    if (IValue* scroll = m_consoleDevice ? m_consoleDevice->findValue("horizontalScroll") : nullptr)
        scroll->setValueNotify(value, true);
}

void CVChAgentButton::scrollToLeft(FUnknown* target)
{
    int32 index = 0;
    int32 skipped = 0;
    // The scroll value counts only scrollable channels: a target at index 12 with 3 skipped before
    // it gives 9. A null or unknown target leaves the scroll alone.
    if (skippedUpTo(target, true, index, skipped))
        setScroll(index - skipped);
}

void CVChAgentButton::scrollToRight(FUnknown* target)
{
    int32 index = 0;
    int32 skipped = 0;
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    IValue* scroll = m_consoleDevice ? m_consoleDevice->findValue("horizontalScroll") : nullptr;
    if (!mixer || !scroll || !skippedUpTo(target, false, index, skipped))
        return;
    const int32 count = mixer->countChildren();
    // Writes the channel count and reads back what the value kept, which serves as the right end
    // to count from. With 40 channels, 32 kept, the target at index 30 and 2 skipped, the result
    // is 32 - 9 + 2 = 25.
    scroll->setValueNotify(count, true);
    const int32 kept = scroll->getValue();
    scroll->setValueNotify(kept - (count - 1 - index) + skipped, true);
}

IMixerObject* CVChAgentButton::findSelectedChannel() const
{
    const OPtr<IMixerObject> mixer = ChannelViewRecords::mixer(hostContext());
    if (!mixer)
        return nullptr;
    const bool fromRight = getChAlign(hostContext());
    const int32 count = mixer->countChildren();
    for (int32 step = 0; step < count; ++step) {
        IMixerObject* channel = mixer->getChild(fromRight ? count - 1 - step : step);
        // Walks from the side the channels are aligned to, so among several selected channels the
        // one nearest that side wins.
        IValue* selected = channel ? channel->findValue("selected") : nullptr;
        if (selected && selected->getValue() != 0 && inScrollArea(channel) && passesFilter(channel))
            return channel;
    }
    return nullptr;
}

void CVChAgentButton::scrollToSelected()
{
    // May be null when nothing suitable is selected; both scroll methods then do nothing.
    IMixerObject* channel = findSelectedChannel();
    if (getChAlign(hostContext()))
        scrollToRight(agentHeldOf(channel));
    else
        scrollToLeft(agentHeldOf(channel));
}

bool CVChAgentButton::needsScrollBack() const
{
    // The count is passed as a callback, so bankFull decides if and when the mixer is walked.
    return SharedState::instance().bankFull(hostContext(), m_stripMap->unitIndex, [this] { return countVisibleChannels(); });
}

} // namespace JLU
