/*
 * Numbers the host channels that the first rack monitors directly and finds those that could be
 * added. rebuildBusList empties the list and registers outputs, studios, headphones, speakers and
 * the mixer in that order, so an id depends on what was registered before it and holds only until
 * the next rebuild. collectAddableChannels works from the rack's records and the host's channels,
 * not from m_entries, so it needs no rebuild first. Both go through the same channel lookups,
 * which keeps the two views comparable.
 */
#include "extension/iounit/setup/DirectMonitorBusRegistry.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/runtime/Assert.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <algorithm>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace RUX_HardwareSetup {

namespace {

// The rack checks, each asked of the first rack.
bool isDirectMonitoringBus(CR_Device& controlRoom, IMixerObject* channel, bool monitor)
{
    // The flag selects the kind of record asked for, so callers must pass the same flag for a
    // channel here as when they register it.
    const int32 type = monitor ? RUX::DirectMonitorInfo::kOtherChannel : RUX::DirectMonitorInfo::kProjectOutput;
    return RUX::hasCurrentBusRecord(controlRoom, channel, type, nullptr);
}

// The channel's ports reach the rack and monitoring channels are free.
bool isBusEligible(IMixerObject* channel)
{
    return RUX::firstRackFeedsMonitor(channel) && RUX::firstRackFreeMonitorChannels() > 0;
}

bool canMonitorBus(IMixerObject* channel)
{
    return RUX::fitsDirectMonitorCapacity(channel, nullptr);
}

bool isAddable(CR_Device& controlRoom, IMixerObject* channel, bool monitor)
{
    // The null test comes first, so callers may pass the result of a lookup that found nothing.
    return channel && !isDirectMonitoringBus(controlRoom, channel, monitor) && isBusEligible(channel)
        && canMonitorBus(channel);
}

IMixerObject* studioChannel(CR_Device& controlRoom, int32 number)
{
    return findNthMixerChannel(controlRoom.controlRoom(), RUX::kStudioChannel, number);
}

IMixerObject* headphoneChannel(CR_Device& controlRoom)
{
    return findMixerChannel(controlRoom.controlRoom(), RUX::kHeadphoneChannel);
}

// The mixer's channels of the class "OutputChannel", in the host's order.
DirectMonitorBusRegistry::Channels outputChannels(CR_Device& controlRoom)
{
    DirectMonitorBusRegistry::Channels found;
    IMixerObject* channels = JLU::findChannelsChild(controlRoom.mixerObject());
    // Without the mixer's channel list the loop does not run and the result is empty.
    for (int32 index = 0; channels && index < channels->countChildren(); ++index) {
        IMixerObject* channel = channels->getChild(index);
        if (RUX::isChannelClass(channel, RUX::kOutputChannel))
            found.push_back(channel);
    }
    return found;
}

} // namespace

DirectMonitorBusRegistry& DirectMonitorBusRegistry::shared()
{
    static DirectMonitorBusRegistry registry;
    return registry;
}

bool DirectMonitorBusRegistry::registerBus(bool monitor, IMixerObject* channel)
{
    QM_ASSERT(channel, "a bus is a host channel");
    // A channel is registered once, whatever its flag; a refused call uses up no id.
    if (contains(channel))
        return false;
    m_entries.push_back(Entry { m_nextId, monitor, channel });
    // The ids run 0, 128, 256 and so on, which leaves 127 numbers after each bus for its speaker
    // rows.
    m_nextId += kIdStep;
    return true;
}

bool DirectMonitorBusRegistry::unregisterBus(int32 id)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == m_entries.end())
        return false;
    // The id is not given out again: after 0, 128 and 256, removing 128 still makes 384 the next
    // one.
    m_entries.erase(found);
    return true;
}

void DirectMonitorBusRegistry::clear()
{
    m_entries.clear();
    m_nextId = 0;
}

bool DirectMonitorBusRegistry::contains(const IMixerObject* channel) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [channel](const Entry& entry) { return entry.channel == channel; });
}

void DirectMonitorBusRegistry::rebuildBusList(CR_Device& controlRoom)
{
    clear();
    for (IMixerObject* channel : outputChannels(controlRoom)) {
        if (isDirectMonitoringBus(controlRoom, channel, false))
            registerBus(false, channel);
    }
    Channels monitors;
    for (int32 number = 0; number < kStudioCount; ++number)
        monitors.push_back(studioChannel(controlRoom, number));
    // The lookups may yield null for channels the host does not have; the loop below skips those.
    monitors.push_back(headphoneChannel(controlRoom));
    for (IMixerObject* channel : monitors) {
        if (channel && isDirectMonitoringBus(controlRoom, channel, true))
            registerBus(true, channel);
    }
    IMixerObject* speakers = RUX::selectedSpeakerChannel(controlRoom);
    // The record must be of the speaker output selected now; a record of another speaker output
    // registers nothing.
    if (speakers && RUX::speakerOutChannelOfRecords(nullptr) == speakers)
        registerBus(true, speakers);
    IMixerObject* mixer = controlRoom.mixerObject();
    if (mixer && isDirectMonitoringBus(controlRoom, mixer, true))
        registerBus(true, mixer);
}

bool DirectMonitorBusRegistry::collectAddableChannels(CR_Device& controlRoom, Channels& outputs, Channels& monitors)
{
    // Both lists are appended to and never emptied here, and the result looks at their whole
    // content, so pass empty lists to learn whether this call found something.
    for (IMixerObject* channel : outputChannels(controlRoom)) {
        if (isAddable(controlRoom, channel, false))
            outputs.push_back(channel);
    }
    IMixerObject* speakers = RUX::selectedSpeakerChannel(controlRoom);
    // Speakers do not go through isAddable, since their record is looked up differently: one
    // speaker-output record, even of another speaker channel, keeps the selected one off the list.
    if (speakers && RUX::firstRackFreeMonitorChannels() != 0 && !RUX::speakerOutChannelOfRecords(nullptr)
        && isBusEligible(speakers) && canMonitorBus(speakers))
        monitors.push_back(speakers);
    for (int32 number = 0; number < kStudioCount; ++number) {
        if (IMixerObject* studio = studioChannel(controlRoom, number); isAddable(controlRoom, studio, true))
            monitors.push_back(studio);
    }
    if (IMixerObject* headphones = headphoneChannel(controlRoom); isAddable(controlRoom, headphones, true))
        monitors.push_back(headphones);
    if (IMixerObject* mixer = controlRoom.mixerObject(); isAddable(controlRoom, mixer, true))
        monitors.push_back(mixer);
    return !outputs.empty() || !monitors.empty();
}

} // namespace RUX_HardwareSetup
