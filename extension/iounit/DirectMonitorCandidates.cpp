/*
 * Decides which mixer channels may become direct-monitoring buses and lays their ports onto the
 * first rack's outputs. A channel is offered when no current record covers it, the free monitor
 * channels suffice and the first rack feeds it; canAddDirectMonitorBus puts these tests to the
 * project outputs and the control-room channels. The patch functions work on an OutputPatch, which
 * maps a rack output to a port index; -1 holds an output that has no port yet. Records and
 * channels are read anew on each call, so answers follow the host's present state.
 */
#include "extension/iounit/DirectMonitorCandidates.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerControlRoom.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr int32 kRackOutputs = ITQ16D_Device::kMonitorCapacity;
// The host whose versions below kEarlyHostVersion offer no control room.
constexpr const char8* kEarlyHost = "Lumbra";
constexpr long kEarlyHostVersion = 8;
constexpr const char8* kIoChanged = "ioChanged";

IMixerObject* controlRoomChannel(CR_Device& controlRoom, const char8* name, int32 number)
{
    return findNthMixerChannel(controlRoom.controlRoom(), name, number);
}

String channelSpeakerText(IMixerObject* channel)
{
    String text;
    outputArrangementName(IoUnits::extensionHostContext(), channel, text);
    return text;
}

bool sameDisplayName(IMixerObject* channel, const DirectMonitorInfo& record)
{
    return channel && record.nameText().compare(String(channel->getTitle()), String::kCaseSensitive) == 0;
}

// The first output 0 to 15 whose patch value is value, or -1.
int32 outputWithValue(OutputPatch& patch, int32 value)
{
    // The search ascends, so the lowest output wins when several hold the same value, as they do
    // for -1.
    for (int32 output = 0; output < kRackOutputs; ++output) {
        if (patch.contains(output) && patch.lookup(output).value == value)
            return output;
    }
    return -1;
}

void setPatch(OutputPatch& patch, int32 output, int32 value)
{
    if (patch.contains(output))
        patch.lookup(output).value = value;
    else
        patch.add(output, value);
}

int32 portsOnFirstRack(IMixerObject* channel)
{
    int32 count = 0;
    if (ITQ16D_Device* first = IoUnits::firstRack())
        first->isChannelOnRack(channel, &count);
    return count;
}

// The fits and feeds tests of canAddDirectMonitorBus for one channel.
bool offerable(IMixerObject* channel)
{
    return fitsDirectMonitorCapacity(channel, nullptr) && firstRackFeedsMonitor(channel);
}

} // namespace

// The object is only compared by address with the channels the host has now, and no call is made
// on it. A record's pointer to a channel that is gone can therefore be tested here before it is
// used.
bool isDirectMonitorCandidate(IMixerObject* object, CR_Device& controlRoom)
{
    if (!object)
        return false;
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        if (object == controlRoomChannel(controlRoom, kSpeakerOutChannel, number)
            || object == controlRoomChannel(controlRoom, kStudioChannel, number))
            return true;
    }
    if (object == findMixerChannel(controlRoom.controlRoom(), kHeadphoneChannel))
        return true;
    // The mixer counts only while the first rack offers control-room ports, because channelPorts
    // reads the mixer's ports from there.
    if (object == controlRoom.mixerObject() && firstRackControlRoomPorts())
        return true;
    IMixerObject* channels = JLU::findChannelsChild(controlRoom.mixerObject());
    for (int32 index = 0; channels && index < channels->countChildren(); ++index) {
        if (channels->getChild(index) == object)
            return true;
    }
    return false;
}

bool hasCurrentBusRecord(CR_Device&, IMixerObject* channel, int32 type, ITQ16D_Device* rack)
{
    ITQ16D_Device* walked = rack ? rack : IoUnits::firstRack();
    if (!walked || !channel)
        return false;
    // The walk ends at the first index for which the rack returns no record.
    for (int32 n = 0; DirectMonitorInfo* record = walked->directMonitorAt(n); ++n) {
        if (record->type != type || record->overCapacity != 0 || record->channel != channel || record->removed != 0)
            continue;
        // The record must still carry the channel's present title. After a renaming the old record
        // no longer counts, and the channel is treated as having none.
        if (!sameDisplayName(channel, *record))
            continue;
        // A changed speaker arrangement makes a record outdated in the same way. Mixer records are
        // accepted without this comparison.
        if (record->isMixerRecord()
            || record->speaker.compare(channelSpeakerText(channel), String::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

bool busPortsUnchanged(IMixerObject* channel, const DirectMonitorInfo& record)
{
    OPtr<IRoutingList> list = channelPorts(channel);
    // Ports that cannot be read, or an empty list, count as unchanged, so a missing answer from
    // the host is not taken for a new routing.
    if (!list || list->countEntries() == 0)
        return true;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    for (int32 slot = 0; slot < list->countEntries(); ++slot) {
        IHostPort* port = list->getPort(slot);
        // A slot without a port matches only a record that holds a negative index there.
        const bool same = port ? controlRoom.audioPortIndex(port) == record.portAt(slot)
                               : record.portAt(slot) < 0;
        if (!same)
            return false;
    }
    return true;
}

IMixerObject* speakerOutChannelOfRecords(ITQ16D_Device* rack)
{
    ITQ16D_Device* walked = rack ? rack : IoUnits::firstRack();
    if (!walked)
        return nullptr;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    for (int32 n = 0; DirectMonitorInfo* record = walked->directMonitorAt(n); ++n) {
        // The candidate test must come before isChannelClass, which makes a call on the channel:
        // it filters out records whose channel the host no longer has.
        if (record->type == DirectMonitorInfo::kOtherChannel && isDirectMonitorCandidate(record->channel, controlRoom)
            && isChannelClass(record->channel, kSpeakerOutChannel) && record->removed == 0)
            return record->channel;
    }
    return nullptr;
}

bool canAddDirectMonitorBus()
{
    if (!IoUnits::extensionHostContext())
        return false;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    IMixerObject* channels = JLU::findChannelsChild(controlRoom.mixerObject());
    for (int32 index = 0; channels && index < channels->countChildren(); ++index) {
        IMixerObject* channel = channels->getChild(index);
        if (isChannelClass(channel, kOutputChannel)
            && !hasCurrentBusRecord(controlRoom, channel, DirectMonitorInfo::kProjectOutput, nullptr)
            && offerable(channel))
            return true;
    }
    // Only the currently selected speaker output is considered. Speaker outputs share one bus, so
    // a record for any of them rules out another, whereas studio channels are checked one by one.
    IMixerObject* speakers = controlRoomChannel(controlRoom, kSpeakerOutChannel, controlRoom.getOutputSelect());
    if (speakers && !speakerOutChannelOfRecords(nullptr) && offerable(speakers))
        return true;
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        IMixerObject* studio = controlRoomChannel(controlRoom, kStudioChannel, number);
        if (studio && !hasCurrentBusRecord(controlRoom, studio, DirectMonitorInfo::kOtherChannel, nullptr)
            && offerable(studio))
            return true;
    }
    IMixerObject* headphones = findMixerChannel(controlRoom.controlRoom(), kHeadphoneChannel);
    if (headphones && !hasCurrentBusRecord(controlRoom, headphones, DirectMonitorInfo::kOtherChannel, nullptr)
        && offerable(headphones))
        return true;
    IMixerObject* mixer = controlRoom.mixerObject();
    if (mixer && !hasCurrentBusRecord(controlRoom, mixer, DirectMonitorInfo::kOtherChannel, nullptr)
        && fitsDirectMonitorCapacity(mixer, nullptr))
        return firstRackFeedsMonitor(mixer);
    return false;
}

int32 speakerOutputWidth(CR_Device& controlRoom)
{
    int32 widest = 0;
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        IMixerObject* speakers = controlRoomChannel(controlRoom, kSpeakerOutChannel, number);
        // The first missing number ends the search. Outputs with 2, 6 and 2 ports on the first
        // rack give 6.
        if (!speakers)
            break;
        widest = std::max(widest, portsOnFirstRack(speakers));
    }
    return widest;
}

bool fitsDirectMonitorCapacity(IMixerObject* channel, ITQ16D_Device* rack)
{
    CR_Device controlRoom(IoUnits::extensionHostContext());
    if (!isDirectMonitorCandidate(channel, controlRoom))
        return false;
    const int32 free = rack ? rack->freeMonitorChannelsOfRecords() : firstRackFreeMonitorChannels();
    if (isChannelClass(channel, kSpeakerOutChannel))
        return free >= speakerOutputWidth(controlRoom);
    OPtr<IRoutingList> list = channelPorts(channel);
    // Other channels need room for each slot in their list; when the list cannot be read, the
    // channel does not fit.
    return list && free >= list->countEntries();
}

int32 firstRackFreeMonitorChannels()
{
    ITQ16D_Device* first = IoUnits::firstRack();
    return first ? first->freeMonitorChannels() : 0;
}

bool firstRackFeedsMonitor(IMixerObject* channel)
{
    ITQ16D_Device* first = IoUnits::firstRack();
    return first && first->feedsMonitor(channel, nullptr);
}

IChannelRouting* firstRackControlRoomPorts()
{
    ITQ16D_Device* first = IoUnits::firstRack();
    return first ? first->controlRoomPorts() : nullptr;
}

void patchChannelPorts(CR_Device& controlRoom, IMixerObject* channel, OutputPatch& patch, SpeakerPorts&,
    int32 reserved)
{
    OPtr<IRoutingList> list = channelPorts(channel);
    if (!list)
        return;
    // reserved is taken off the ports still to be placed: 4 ports on the first rack with 2
    // reserved leave 2. At 0 or below nothing is placed, but the freeing pass still runs.
    const int32 need = portsOnFirstRack(channel) - reserved;
    for (int32 slot = 0; slot < list->countEntries(); ++slot) {
        const int32 index = controlRoom.audioPortIndex(list->getPort(slot));
        // For each slot without a port, one output holding the same negative value is released,
        // which makes room for the ports placed below.
        const int32 output = index < 0 ? outputWithValue(patch, index) : -1;
        if (output >= 0)
            patch.remove(output);
    }
    int32 placed = 0;
    for (int32 slot = 0; need > 0 && slot < list->countEntries() && placed < need; ++slot) {
        const int32 index = controlRoom.audioPortIndex(list->getPort(slot));
        if (!isValidPortIndex(index))
            continue;
        // A port counts as placed even when it already has an output, which it then keeps. With
        // need 2, valid ports 3, 4 and 5 and a patch of output 0 to port 3, port 3 stays, port 4
        // goes to output 1 and port 5 is left out.
        ++placed;
        if (outputWithValue(patch, index) >= 0)
            continue;
        for (int32 output = 0; output < kRackOutputs; ++output) {
            if (!patch.contains(output)) {
                patch.add(output, index);
                break;
            }
        }
    }
}

// speakerPorts is both input and result: the outputs the speaker bus held before are kept where
// possible, and the list is first brought to the wanted size. Ports then fill it in order, and a
// port that already sits on another output may bring that output into the list.
void patchSpeakerOutput(CR_Device& controlRoom, IMixerObject* speakerChannel, OutputPatch& patch,
    SpeakerPorts& speakerPorts, int32 reserved, int32 wanted)
{
    OPtr<IRoutingList> list = channelPorts(speakerChannel);
    if (!list)
        return;
    if (wanted == 0)
        wanted = speakerOutputWidth(controlRoom);
    // Marking a taken output with -1 keeps it from being found free again. When the patch has too
    // few free outputs, the list stays shorter than wanted.
    for (int32 output = 0; output < kRackOutputs && speakerPorts.count() < wanted; ++output) {
        if (!patch.contains(output)) {
            patch.add(output, -1);
            speakerPorts.add(output);
        }
    }
    // Shrinking from the end leaves the earlier outputs in their places.
    while (speakerPorts.count() > wanted) {
        const int32 last = speakerPorts.at(speakerPorts.count() - 1);
        speakerPorts.removeAt(speakerPorts.count() - 1);
        patch.remove(last);
    }
    // The old ports must be wiped before the new ones are placed; otherwise outputWithValue below
    // would find leftovers of the previous speaker channel and take them as placed.
    for (int32 output : speakerPorts)
        setPatch(patch, output, -1);
    const int32 need = portsOnFirstRack(speakerChannel) - reserved;
    int32 cursor = 0;
    int32 handled = 0;
    std::set<int32> moved;
    for (int32 slot = 0; slot < list->countEntries() && handled < need && cursor < speakerPorts.count(); ++slot) {
        const int32 index = controlRoom.audioPortIndex(list->getPort(slot));
        if (!isValidPortIndex(index))
            continue;
        ++handled;
        // With speakerPorts 4 and 5, ports 0 and 1, and port 0 already on output 2, port 0 is put
        // into moved without using a place, port 1 goes to output 4, and output 5 keeps -1.
        const int32 output = outputWithValue(patch, index);
        if (output < 0)
            setPatch(patch, speakerPorts.at(cursor++), index);
        else if (speakerPorts.contains(output))
            ++cursor;
        else
            moved.insert(index);
    }
    for (int32 place = cursor; place < speakerPorts.count(); ++place)
        setPatch(patch, speakerPorts.at(place), -1);
    ITQ16D_Device* first = IoUnits::firstRack();
    if (moved.empty() || !first)
        return;
    // A moved port that an output bus of the first rack uses stays where it is.
    for (int32 n = 0; DirectMonitorInfo* record = first->directMonitorAt(n); ++n) {
        // The candidate test again comes before channelPorts, so no record's channel is asked for
        // its ports after the host has dropped it.
        if (record->className.compare(kOutputChannel, String::kCaseSensitive) != 0 || record->overCapacity != 0
            || record->removed != 0 || !isDirectMonitorCandidate(record->channel, controlRoom))
            continue;
        OPtr<IRoutingList> busPorts = channelPorts(record->channel);
        for (int32 slot = 0; busPorts && slot < busPorts->countEntries(); ++slot)
            moved.erase(controlRoom.audioPortIndex(busPorts->getPort(slot)));
    }
    for (int32 index : moved) {
        for (int32 output = 0; output < kRackOutputs; ++output) {
            if (!patch.contains(output) || patch.lookup(output).value != index || speakerPorts.contains(output))
                continue;
            // Runs backwards because removeAt shifts the entries behind the removed one. In the
            // example above, output 5 is given up, output 4 stays for its port, and output 2 is
            // added, so the list ends as 4, 2.
            for (int32 place = speakerPorts.count() - 1; place >= 0; --place) {
                const int32 listed = speakerPorts.at(place);
                if (patch.contains(listed) && patch.lookup(listed).value < 0) {
                    speakerPorts.removeAt(place);
                    patch.remove(listed);
                }
            }
            speakerPorts.add(output);
        }
    }
}

bool isEarlyLumbra()
{
    OPtr<IHostApplicationInfo> info = queryHostService<IHostApplicationInfo>(IoUnits::extensionHostContext());
    const char8* name = info ? info->getApplicationName() : nullptr;
    if (!name || String(name).compare(kEarlyHost, String::kIgnoreCase) != 0)
        return false;
    const std::string version = info->getApplicationVersion() ? info->getApplicationVersion() : "";
    const size_t space = version.rfind(' ');
    // The number is read after the last space, or from the start when there is none. A version
    // text ending in " 7.5" gives 7, since strtol stops at the dot, and so counts as early.
    const char8* number = version.c_str() + (space == std::string::npos ? 0 : space + 1);
    char8* end = nullptr;
    const long major = std::strtol(number, &end, 10);
    // A version that does not begin with a number counts as early too, so ioChangedValue gives
    // nothing for it.
    return end == number || major < kEarlyHostVersion;
}

IMixerObject* controlRoomOutput(CR_Device& controlRoom)
{
    // The interface reference is released on return, while the output is passed on as a plain
    // pointer.
    OPtr<IMixerControlRoom> section = adoptRef(queryInterfaceOf<IMixerControlRoom>(controlRoom.mixerObject()));
    return section ? section->getControlRoomOutput() : nullptr;
}

IPtr<IValue> ioChangedValue()
{
    // Null stands for no host context, an early host, or no control-room output, so callers must
    // test the result before using it.
    if (!IoUnits::extensionHostContext() || isEarlyLumbra())
        return nullptr;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    IMixerObject* output = controlRoomOutput(controlRoom);
    return output ? IPtr<IValue>(output->findValue(kIoChanged)) : nullptr;
}

} // namespace RUX
