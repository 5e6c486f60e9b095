/*
 * Shares out a rack's monitoring channels when the buses together need more than there are.
 * fitBusRecordToCapacity works on one record: it takes what the other counted buses leave, adjusts
 * validPins and answers the ports held back, while refitMixerBusRecord does a similar sum for the
 * mixer record alone. Since a bus's use is read from validPins, the result for one record depends
 * on what earlier calls set in the others.
 */
#include "extension/iounit/BusCapacity.h"

#include "extension/iounit/BusListHelpers.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr int32 kCapacity = ITQ16D_Device::kMonitorCapacity;

bool hasClass(const DirectMonitorInfo& record, const char8* className)
{
    return record.className.compare(String(className), String::kCaseSensitive) == 0;
}

bool isCounted(ITQ16D_Device& rack, const DirectMonitorInfo& record)
{
    return record.overCapacity == 0 && record.removed == 0
        && isDirectMonitorCandidate(record.channel, rack.controlRoomAccess());
}

int32 portsOnRack(ITQ16D_Device& rack, IMixerObject* channel)
{
    int32 count = 0;
    rack.isChannelOnRack(channel, &count);
    return count;
}

int32 busUse(ITQ16D_Device& rack, const DirectMonitorInfo& record)
{
    return record.validPins != 0 ? record.validPins : portsOnRack(rack, record.channel);
}

// The widest of the control room's first four speaker outputs, by their ports on the rack.
int32 widestSpeakerOutput(ITQ16D_Device& rack)
{
    int32 widest = 0;
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        IMixerObject* speakers = findNthMixerChannel(rack.controlRoomAccess().controlRoom(), kSpeakerOutChannel, number);
        if (!speakers)
            break;
        widest = std::max(widest, portsOnRack(rack, speakers));
    }
    return widest;
}

void followTwin(ITQ16D_Device& rack, DirectMonitorInfo& record)
{
    DirectMonitorInfo* twin = nullptr;
    // Copies nothing when the search finds no twin or answers the record itself.
    if (BusListHelpers(rack).findTwinRecord(rack.activeProject(), record, twin, false) && twin && twin != &record)
        twin->validPins = record.validPins;
}

// The channels left to the record: 16 less the uses of the other counted buses.
int32 channelsLeft(ITQ16D_Device& rack, const DirectMonitorInfo& record, bool speakerOutput)
{
    const int32 width = speakerOutputWidth(rack.controlRoomAccess());
    int32 used = 0;
    for (DirectMonitorInfo* other : rack.activeBusList()) {
        // Skipping the record's whole class keeps its own use out of the sum.
        if (!isCounted(rack, *other) || other->className.compare(record.className, String::kCaseSensitive) == 0)
            continue;
        const bool otherSpeakers = hasClass(*other, kSpeakerOutChannel);
        // While the mixer is fitted, a speaker output with no count of its own is charged the full
        // speaker width, not its ports on the rack. With a width of 8 and a headphone bus of 2
        // ports, 6 channels are left.
        used += !speakerOutput && other->validPins == 0 && otherSpeakers ? width : busUse(rack, *other);
    }
    return kCapacity - used;
}

} // namespace

int32 fitBusRecordToCapacity(ITQ16D_Device& rack, DirectMonitorInfo& record)
{
    const bool speakerOutput = hasClass(record, kSpeakerOutChannel);
    const bool mixer = record.isMixerRecord();
    int32 reserved = 0;
    if (record.channel && rack.freeMonitorChannels() < 0) {
        if (!speakerOutput && !mixer) {
            followTwin(rack, record);
            return 0;
        }
        const int32 left = channelsLeft(rack, record, speakerOutput);
        if (speakerOutput) {
            // With 6 channels left and a width of 8, a record without a count gets 6, if the
            // widest output has that many ports. A count set earlier is raised to what is left,
            // not lowered here.
            if (left >= speakerOutputWidth(rack.controlRoomAccess()))
                record.validPins = 0;
            else if (record.validPins == 0)
                record.validPins = std::min(widestSpeakerOutput(rack), left);
            else if (record.validPins < left)
                record.validPins = left;
        } else if (record.validPins != 0 && record.validPins < left) {
            record.validPins = left;
        }
        const int32 count = portsOnRack(rack, record.channel);
        // 8 ports on the rack and 6 channels left hold back 2, as does a count of 6 in validPins.
        if (record.validPins == 0 && left < count)
            reserved = count - left;
        else if (record.validPins != 0 && record.validPins < count)
            reserved = count - record.validPins;
    } else {
        // Nothing has to be cut, so an older limit is dropped. A count is then set just where the
        // ports on the rack differ from portCount: 6 against 8 gives 6, while 8 against 8 leaves 0
        // for all.
        record.validPins = 0;
        const int32 count = record.channel ? portsOnRack(rack, record.channel) : 0;
        if ((speakerOutput || mixer) && count != record.portCount)
            record.validPins = count;
    }
    followTwin(rack, record);
    return reserved;
}

void refitMixerBusRecord(ITQ16D_Device& rack)
{
    DirectMonitorInfo* speakers = nullptr;
    DirectMonitorInfo* mixer = nullptr;
    for (DirectMonitorInfo* record : rack.activeBusList()) {
        if (record->removed != 0)
            continue;
        if (!speakers && hasClass(*record, kSpeakerOutChannel))
            speakers = record;
        if (!mixer && record->isMixerRecord())
            mixer = record;
    }
    if (!mixer)
        return;
    // The speaker width stays reserved even if the list has no speaker record.
    int32 used = speakers && speakers->validPins != 0 ? speakers->validPins : speakerOutputWidth(rack.controlRoomAccess());
    for (DirectMonitorInfo* record : rack.activeBusList()) {
        if (isCounted(rack, *record) && !hasClass(*record, kSpeakerOutChannel) && !record->isMixerRecord())
            used += portsOnRack(rack, record->channel);
    }
    // With 8 used by the speakers and 2 by headphones, a mixer bus of 8 ports gets 6. A count it
    // already has stays unless the whole bus fits.
    if (kCapacity - used >= portsOnRack(rack, mixer->channel))
        mixer->validPins = 0;
    else if (mixer->validPins == 0)
        mixer->validPins = kCapacity - used;
    followTwin(rack, *mixer);
}

} // namespace RUX
