/*
 * Works out what each rack output should play by joining the host's visible audio ports with the
 * asking rack's Dante device list. A port's index among the visible audio ports doubles as the
 * computer's transmit channel, and the receive channels that carry it stand for rack outputs,
 * counted from 0 in the code and from 1 in the items sent. A sync gathers the entries of all racks
 * before it sends any. Fitting a patch starts from existing outputs instead: it prunes the bus
 * lists, places the remaining buses and hands one result to every rack.
 */
#include "extension/iounit/OutputPatches.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/iounit/BusCapacity.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/RuxZVDM.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostPortOwner.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

constexpr int32 kRackOutputs = ITQ16D_Device::kMonitorCapacity;
// A unit whose version word has a low byte up to kOldVersionLow and a high byte below
// kOldVersionHigh knows no "mute" for an output.
constexpr uint16 kOldVersionLow = 1;
constexpr uint16 kOldVersionHigh = 14;
constexpr const char8* kOff = "off";

using Patch = std::array<int32, kRackOutputs>;

// One rack's result while a pass gathers it. entries[r] belongs to receive channel r and so to
// output r + 1; it holds a visible audio-port index, kUnassignedOutput or kForeignFeed.
struct RackPatch {
    ITQ16D_Device* rack;
    Patch entries;
};

// Item numbers start at 1: the output patch prefix with 3 gives "mixer/output_patch/patch3".
std::string itemName(const char8* prefix, int32 number)
{
    return prefix + std::to_string(number);
}

String numberText(int32 number)
{
    return String(std::to_string(number).c_str());
}

// Runs visit(port, index) for each visible audio port of the host, index counting them.
template<class Visit>
void forEachVisibleAudioPort(CR_Device& controlRoom, Visit visit)
{
    IHostPortList* ports = controlRoom.portRegistry();
    if (!ports)
        return;
    int32 visible = 0;
    for (int32 index = 0; index < ports->countPorts(); ++index) {
        IHostPort* port = ports->getPort(index);
        // Skipped ports do not advance the index: an audio port, a hidden one and another audio
        // port give visits with 0 and 1. Inputs count as well as outputs, so a visitor has to
        // filter by direction or owner itself; filtering before the count would shift the numbers
        // away from the transmit channels.
        if (port && port->isKind(IHostPort::kAudioKind) && !port->isHidden())
            visit(port, visible++);
    }
}

// Runs visit(rack, receive) for every receive channel of a rack (of only, when given) that
// carries the computer's transmit channel, as the asking rack's device list says.
template<class Visit>
void forEachReceiver(ITQ16D_Device& asking, int32 transmit, ITQ16D_Device* only, Visit visit)
{
    TxPortList routes;
    asking.collectDanteChannels(transmit, routes, only);
    for (TxPortObject* route : routes) {
        if (ITQ16D_Device* rack = findRackByDanteName(route->name))
            visit(rack, route->number);
        // Freed whether or not a rack was found; visit gets only the rack and the number, so
        // nothing refers to the route afterwards.
        delete route;
    }
}

// Adds to what the set already holds, so one set can gather several channels and a port they share
// counts once. A channel without a routing list adds nothing.
void addChannelPorts(IMixerObject* channel, std::set<IHostPort*>& ports)
{
    OPtr<IRoutingList> list = channelPorts(channel);
    for (int32 index = 0; list && index < list->countEntries(); ++index) {
        if (IHostPort* port = list->getPort(index))
            ports.insert(port);
    }
}

// One push of the output patch. All racks start unassigned, the marking and entering steps
// overwrite entries with the last writer winning, and nothing reaches a rack before send. It keeps
// plain pointers to racks and channels, so it is meant to live for one call, as in
// syncOutputPatch.
class OutputPatchPass {
public:
    explicit OutputPatchPass(ITQ16D_Device& asking)
        : m_asking(asking)
        , m_controlRoom(IoUnits::extensionHostContext())
    {
        IoUnits::forEachRack([this](ITQ16D_Device* rack) {
            RackPatch patch { rack, {} };
            patch.entries.fill(kUnassignedOutput);
            m_patches.push_back(patch);
        });
    }

    // Receive channels fed by another Dante device than the computer.
    void markForeignFeeds()
    {
        String computer;
        driverDeviceName(computer);
        // Without the computer's own name its feeds cannot be told from foreign ones, so nothing
        // is marked.
        if (computer.isEmpty())
            return;
        for (DanteDeviceInfo* entry : m_asking.deviceEntries()) {
            ITQ16D_Device* rack = entry->active && entry->type == DanteDeviceInfo::kOtherDevice
                ? findRackByDanteName(entry->name)
                : nullptr;
            if (!rack)
                continue;
            for (auto& receive : entry->channels) {
                if (receive.value->name.compare(computer, String::kIgnoreCase) != 0)
                    setEntry(rack, receive.key, kForeignFeed);
            }
        }
    }

    // The host's output ports that belong to no output bus, synchronizer or speaker output.
    void enterFreePorts()
    {
        // Collects the speaker outputs up to the first missing number. enterSpeakerPorts searches
        // this list too, so this step has to run before it.
        for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
            IMixerObject* speakers = findNthMixerChannel(m_controlRoom.controlRoom(), kSpeakerOutChannel, number);
            if (!speakers)
                break;
            m_speakerChannels.push_back(speakers);
        }
        std::set<IHostPort*> excluded;
        for (IMixerObject* speakers : m_speakerChannels)
            addChannelPorts(speakers, excluded);
        IMixerObject* buses = JLU::findChannelsChild(m_controlRoom.mixerObject());
        for (int32 index = 0; buses && index < buses->countChildren(); ++index) {
            IMixerObject* bus = buses->getChild(index);
            if (isChannelClass(bus, kOutputChannel))
                addChannelPorts(bus, excluded);
        }
        OPtr<IHostPortOwner> synclane = synclaneObject();
        // Excluded ports still use up their index: of four output ports 0 to 3 with port 1 on a
        // bus, 0, 2 and 3 are entered.
        forEachVisibleAudioPort(m_controlRoom, [&](IHostPort* port, int32 index) {
            if (port->getDirection() == IHostPort::kOutput && !excluded.count(port)
                && !(synclane && synclane->ownsPort(port)))
                enterPort(index);
        });
    }

    // The speaker output's ports; with a surround format each port's speaker number, and
    // the speaker output given before, when the control room still has it, as plain ports.
    void enterSpeakerPorts(IMixerObject* speakerChannel, IMixerObject* previous)
    {
        const SpeakerPositions* positions = speakerPositions(speakerChannel);
        OPtr<IRoutingList> list = channelPorts(speakerChannel);
        for (int32 slot = 0; list && slot < list->countEntries(); ++slot) {
            const int32 index = m_controlRoom.audioPortIndex(list->getPort(slot));
            if (index < 0)
                continue;
            // slot is the port's place in the routing list and picks its speaker position; slots
            // past the format's count stay plain outputs. The number is stored by port index, so
            // send finds it for every output that plays this port.
            if (positions && slot < positions->count)
                m_speakerNumbers[index] = positions->positions[size_t(slot)];
            enterPort(index);
        }
        if (!positions || !previous || previous == speakerChannel)
            return;
        // previous comes from an earlier push, so its address is only compared with the speaker
        // outputs just collected before its ports are read. Ports it shares with the new speaker
        // output keep their speaker number; the others are sent as plain output numbers.
        for (IMixerObject* speakers : m_speakerChannels) {
            if (speakers != previous)
                continue;
            OPtr<IRoutingList> previousPorts = channelPorts(previous);
            for (int32 slot = 0; previousPorts && slot < previousPorts->countEntries(); ++slot)
                enterPort(m_controlRoom.audioPortIndex(previousPorts->getPort(slot)));
        }
    }

    void send()
    {
        for (const RackPatch& patch : m_patches) {
            IUnitCommunication* session = patch.rack->getSession();
            // Without a session there is no unit to ask, so the current version word is used.
            const uint16 version = session ? session->unitVersionWord(patch.rack->getUnitDescriptor())
                                           : IUnitCommunication::kCurrentVersionWord;
            for (int32 output = 1; output <= kRackOutputs; ++output) {
                const int32 entry = patch.entries[size_t(output - 1)];
                // Negative entries find no speaker, since only indexes from 0 up are stored.
                // Example: entry 5 at receive channel 2 belongs to item 3, sent as "sur4" when
                // port 5 has speaker number 4 and as "3" when it has none.
                const auto speaker = m_speakerNumbers.find(entry);
                // The last argument is true only for a rack's final item, with which the patch
                // goes out, so that item has to stay the last one of the loop.
                patch.rack->setSetupValue(itemName(kOutputPatchItem, output).c_str(),
                    outputPatchText(entry, output, speaker == m_speakerNumbers.end() ? 0 : speaker->second, version),
                    String(""), output == kRackOutputs);
            }
        }
    }

private:
    void enterPort(int32 index)
    {
        if (index < 0)
            return;
        // One port may feed several receive channels, on one rack or on several; each of them gets
        // the index.
        forEachReceiver(m_asking, index, nullptr, [&](ITQ16D_Device* rack, int32 receive) { setEntry(rack, receive, index); });
    }
    // Overwrites what an earlier step entered. Receive channels outside 0 to kRackOutputs - 1 have
    // no output here and are ignored, as is a rack the pass did not collect.
    void setEntry(ITQ16D_Device* rack, int32 receive, int32 value)
    {
        if (receive < 0 || receive >= kRackOutputs)
            return;
        for (RackPatch& patch : m_patches) {
            if (patch.rack == rack)
                patch.entries[size_t(receive)] = value;
        }
    }

    ITQ16D_Device& m_asking;
    CR_Device m_controlRoom;
    std::vector<RackPatch> m_patches;
    std::vector<IMixerObject*> m_speakerChannels;
    // Visible audio-port index of a port of the selected speaker output -> its speaker.
    std::map<int32, int32> m_speakerNumbers;
};

bool hasChild(IMixerObject* parent, IMixerObject* channel)
{
    IMixerObject* channels = JLU::findChannelsChild(parent);
    for (int32 index = 0; channels && index < channels->countChildren(); ++index) {
        if (channels->getChild(index) == channel)
            return true;
    }
    return false;
}

// Only buses that pass this test contribute ports to busPortIndexes. An output that plays a port
// of a removed or over-capacity bus therefore loses its entry in applyOutputPatch, unless another
// placed bus has the same port.
bool isPlacedBus(ITQ16D_Device& rack, const DirectMonitorInfo& record)
{
    return record.overCapacity == 0 && record.removed == 0
        && isDirectMonitorCandidate(record.channel, rack.controlRoomAccess());
}

// The first record of the list of that class that is not removed, or null.
DirectMonitorInfo* firstBusOfClass(BusList& list, const char8* className)
{
    for (DirectMonitorInfo* record : list) {
        if (record->removed == 0 && record->className.compare(String(className), String::kCaseSensitive) == 0)
            return record;
    }
    return nullptr;
}

// Takes the buses that no longer reach their rack out of every rack's active list and
// re-points the speaker-output buses to the selected speaker output.
void dropUnreachedBuses(IMixerObject* selected, bool flag)
{
    IoUnits::forEachRack([selected, flag](ITQ16D_Device* each) {
        ITQ16D_Device& rack = *each;
        BusList* list = rack.projectBusList(rack.activeProject());
        if (!list)
            return;
        bool removed = false;
        // Runs from the end, so that taking a record out does not shift the ones still to be
        // visited.
        for (int32 index = list->count() - 1; index >= 0; --index) {
            DirectMonitorInfo* record = list->at(index);
            if (!record->channel)
                continue;
            // Membership comes first because it only compares the channel's address; the later
            // tests work on the channel itself.
            if (!isChannelInMixer(rack.controlRoomAccess(), record->channel)) {
                // The call stands left of the ||, so it still runs when an earlier record has
                // already set removed.
                removed = rack.removeDirectMonitor(record, list) || removed;
            } else if (!rack.feedsMonitor(record->channel, nullptr)) {
                // The record leaves the list before it is deleted. Record pointers taken before
                // this function may be dangling after it, so callers have to look records up
                // again.
                list->removeAt(index);
                delete record;
                removed = true;
            } else if (record->type == DirectMonitorInfo::kOtherChannel && isChannelClass(record->channel, kSpeakerOutChannel)
                && selected && record->channel != selected) {
                rack.assignSpeakerOutBus(selected, record);
            }
        }
        if (removed || flag)
            rack.refreshDirectMonitorBuses();
    });
}

// The visible audio-port indexes of the ports of the list's placed buses.
std::set<int32> busPortIndexes(ITQ16D_Device& rack, BusList& list)
{
    std::set<int32> indexes;
    for (DirectMonitorInfo* record : list) {
        if (!isPlacedBus(rack, *record))
            continue;
        OPtr<IRoutingList> ports = channelPorts(record->channel);
        // A port without an index may add a negative number; that matches nothing, because
        // applyOutputPatch looks up only values from 0 up.
        for (int32 slot = 0; ports && slot < ports->countEntries(); ++slot)
            indexes.insert(rack.controlRoomAccess().audioPortIndex(ports->getPort(slot)));
    }
    return indexes;
}

} // namespace

OPtr<IHostPortOwner> synclaneObject()
{
    OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(IoUnits::extensionHostContext());
    return adoptRef(queryInterfaceOf<IHostPortOwner>(tree ? tree->findChild(kSynclaneObject, 0) : nullptr));
}

bool isChannelInMixer(CR_Device& controlRoom, IMixerObject* channel)
{
    return channel
        && (channel == controlRoom.mixerObject() || hasChild(controlRoom.mixerObject(), channel)
            || hasChild(controlRoom.controlRoom(), channel));
}

DirectMonitorInfo* findBusOfChannel(BusList& list, IMixerObject* channel)
{
    for (DirectMonitorInfo* record : list) {
        if (record->channel == channel)
            return record;
    }
    return nullptr;
}

namespace {

// The current companion mutes the routes to each output whose entry changed or went; an
// entry that is new had no routes.
void muteChangedOutputs(const OutputPatch& stored, const OutputPatch& fitted)
{
    RuxZVDM* companion = RuxZVDM::current();
    if (!companion)
        return;
    std::map<int32, int32> now;
    for (const auto& entry : fitted)
        now[entry.key] = entry.value;
    // Example: stored 2->5 and 3->6 against fitted 2->5, 3->7 and 4->8 mutes output 3 only: 2 is
    // unchanged and 4 is new.
    for (const auto& entry : stored) {
        const auto found = now.find(entry.key);
        if (entry.key >= 0 && entry.key < kRackOutputs && (found == now.end() || found->second != entry.value))
            companion->muteRoutesToOutput(entry.key, stored);
    }
}

} // namespace

// The caller's patch is only read and the work is done on fitted, while speakerPorts is the
// caller's own object and is emptied when no speaker output is selected.
void applyOutputPatch(ITQ16D_Device& rack, OutputPatch& patch, SpeakerPorts& speakerPorts, bool flag)
{
    CR_Device& controlRoom = rack.controlRoomAccess();
    OutputPatch fitted;
    for (const auto& output : patch)
        fitted.add(output.key, output.value);
    IMixerObject* selected = selectedSpeakerChannel(controlRoom);
    if (!selected)
        speakerPorts.removeAll();
    // Has to come before the port set and the record lookups below, since it may delete records or
    // give them another channel.
    dropUnreachedBuses(selected, flag);

    BusList& list = rack.activeBusList();
    const std::set<int32> busPorts = busPortIndexes(rack, list);
    for (int32 output = 0; output < kRackOutputs; ++output) {
        // With bus ports 4 and 5, an output that plays port 7 is removed, while one with a
        // negative entry stays. The loop counts output numbers instead of walking the patch, so
        // removing an entry does not disturb it.
        if (fitted.contains(output) && fitted.lookup(output).value >= 0 && !busPorts.count(fitted.lookup(output).value))
            fitted.remove(output);
    }
    DirectMonitorInfo* speakerRecord = firstBusOfClass(list, kSpeakerOutChannel);
    DirectMonitorInfo* mixerRecord = firstBusOfClass(list, DirectMonitorInfo::kMixerClassName);
    // The speaker output is placed first, the mixer bus second and the other buses last, all into
    // the same fitted patch. Changing the order changes which bus gets to choose its outputs
    // first.
    if (speakerRecord && speakerRecord->channel) {
        const int32 reserved = fitBusRecordToCapacity(rack, *speakerRecord);
        patchSpeakerOutput(controlRoom, speakerRecord->channel, fitted, speakerPorts, reserved, speakerRecord->validPins);
    }
    if (mixerRecord && mixerRecord->channel)
        patchChannelPorts(controlRoom, mixerRecord->channel, fitted, speakerPorts, fitBusRecordToCapacity(rack, *mixerRecord));
    for (DirectMonitorInfo* record : list) {
        if (record != speakerRecord && record != mixerRecord && isPlacedBus(rack, *record))
            patchChannelPorts(controlRoom, record->channel, fitted, speakerPorts, 0);
    }
    // Compares against the patch the rack still stores, so it has to run before assignOutputPatch
    // replaces that one.
    muteChangedOutputs(rack.outputPatch(), fitted);
    IoUnits::forEachRack([&](ITQ16D_Device* each) {
        each->assignOutputPatch(fitted, speakerPorts);
        // The asking rack's own list already holds these two records, so only the other racks
        // adopt them. Either pointer is null when the list has no such bus.
        if (each != static_cast<ITQ16D_Device*>(&rack))
            each->adoptMonitorPorts(speakerRecord, mixerRecord);
    });
}

String outputPatchText(int32 entry, int32 output, int32 speaker, uint16 versionWord)
{
    if (entry == kForeignFeed)
        return String(kOff);
    if (entry == kUnassignedOutput) {
        // Both bytes have to be low: 0x0D01 (high 13, low 1) gives "off", while 0x0E01 and 0x0D02
        // give "mute".
        const bool old = (versionWord & 0xFF) <= kOldVersionLow && (versionWord >> 8) < kOldVersionHigh;
        return String(old ? kOff : "mute");
    }
    if (speaker > 0)
        return String(("sur" + std::to_string(speaker)).c_str());
    return numberText(output);
}

void syncOutputPatch(ITQ16D_Device& rack, IMixerObject* speakerChannel)
{
    OutputPatchPass pass(rack);
    // Later steps overwrite earlier ones, so the order sets the priority: a receive channel marked
    // as foreign still gets a port index when the device list also shows it carrying one, and the
    // speaker ports are entered last.
    pass.markForeignFeeds();
    pass.enterFreePorts();
    pass.enterSpeakerPorts(speakerChannel, rack.currentSpeakerChannel());
    pass.send();
}

void syncSystemLinkSource(ITQ16D_Device& rack)
{
    // Every rack is reset first, even when the host has no synchronizer, so a rack that no longer
    // receives one of its ports keeps no old channel number.
    IoUnits::forEachRack([](ITQ16D_Device* each) { each->setSetupValue(kSystemLinkItem, String(kOff), String(""), true); });
    OPtr<IHostPortOwner> synclane = synclaneObject();
    CR_Device controlRoom(IoUnits::extensionHostContext());
    if (!synclane || !controlRoom.portRegistry())
        return;
    forEachVisibleAudioPort(controlRoom, [&](IHostPort* port, int32 index) {
        // Ownership is tested inside the visit, because the index has to count all visible audio
        // ports and not just the synchronizer's.
        if (!synclane->ownsPort(port))
            return;
        forEachReceiver(rack, index, nullptr, [](ITQ16D_Device* receiver, int32 receive) {
            // Receive channel 0 is sent as "1". If a rack receives several of the synchronizer's
            // ports, the last one visited stays.
            receiver->setSetupValue(kSystemLinkItem, numberText(receive + 1), String(""), true);
        });
    });
}

void sendCascadePatches(ITQ16D_Device& rack)
{
    IoUnits::forEachRack([&rack](ITQ16D_Device* each) {
        std::array<String, kRackOutputs> values;
        // Receive channels that no output reaches are sent as "off", which also replaces a number
        // from an earlier push.
        values.fill(String(kOff));
        for (auto& output : each->outputPatch()) {
            if (output.key < 0 || output.key >= kRackOutputs || output.value < 0)
                continue;
            // Every output, the 16th too, may feed a receive channel of its own rack.
            forEachReceiver(rack, output.value, each, [&](ITQ16D_Device*, int32 receive) {
                if (receive >= 0 && receive < kRackOutputs)
                    values[size_t(receive)] = numberText(output.key + 1);
            });
        }
        for (int32 channel = 1; channel <= kRackOutputs; ++channel)
            each->setSetupValue(itemName(kCascadePatchItem, channel).c_str(), values[size_t(channel - 1)], String(""),
                channel == kRackOutputs);
    });
}

} // namespace RUX
