/*
 * Keeps a rack's direct-monitoring records matched to the host's channels while they move between
 * a list per project and one default list. Records lose their channel pointer when a project is
 * left, and get one again by comparing name, class, speaker text and ports with the channels the
 * host has now. carryProjectBuses, adoptDefaultBuses and resolveProjectBuses are the steps of that
 * round trip; the twin methods find or drop the matching record. The lists hold plain pointers, so
 * whoever takes a record out also has to delete it.
 */
#include "extension/iounit/BusListHelpers.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

bool sameText(const String& left, const String& right)
{
    // The match is exact: "Out 1" and "OUT 1" count as two buses.
    return left.compare(right, String::kCaseSensitive) == 0;
}

bool sameName(const DirectMonitorInfo& left, const DirectMonitorInfo& right)
{
    return sameText(left.nameText(), right.nameText());
}

String speakerOf(IMixerObject* channel)
{
    String text;
    outputArrangementName(IoUnits::extensionHostContext(), channel, text);
    return text;
}

} // namespace

void BusListHelpers::deleteBusList(BusList* list)
{
    if (!list)
        return;
    deleteBusRecords(*list);
    delete list;
}

BusList* BusListHelpers::listOf(FUnknown* project, const DirectMonitorInfo& record)
{
    // A negative type belongs to no list, so callers have to expect null here as well as for a
    // project without a list.
    if (record.type < 0)
        return nullptr;
    return record.type != DirectMonitorInfo::kProjectOutput ? &m_rack.defaultBusList() : m_rack.projectBusList(project);
}

bool BusListHelpers::findTwinRecord(FUnknown* project, DirectMonitorInfo& record, DirectMonitorInfo*& twin, bool strict)
{
    BusList* list = listOf(project, record);
    // A record marked over capacity gets no twin, whatever its type.
    if (!list || list->isEmpty() || record.overCapacity != 0)
        return false;
    for (DirectMonitorInfo* candidate : *list) {
        if (candidate->type != record.type || !sameName(*candidate, record)
            || !sameText(candidate->speaker, record.speaker))
            continue;
        // The loose form also asks for a channel, so two records that both lack one don't pass for
        // the same bus; the strict form would accept them.
        const bool same = strict ? candidate->channel == record.channel
                                 : sameText(candidate->className, record.className) && record.channel
                && candidate->channel == record.channel && busPortsUnchanged(record.channel, *candidate);
        if (same) {
            twin = candidate;
            return true;
        }
    }
    return false;
}

void BusListHelpers::removeTwinRecord(FUnknown* project, DirectMonitorInfo& record)
{
    BusList* list = listOf(project, record);
    if (!list)
        return;
    for (int32 index = 0; index < list->count(); ++index) {
        DirectMonitorInfo* candidate = list->at(index);
        // An output bus's twin is in its own list: the record itself and the buses bound to
        // a channel there are no twins, so that dropping a second record of a bus keeps
        // the first.
        const bool ownList = record.type == DirectMonitorInfo::kProjectOutput;
        if (candidate == &record || (ownList && candidate->channel))
            continue;
        if (candidate->type == record.type && sameName(*candidate, record)
            && sameText(candidate->className, record.className) && sameText(candidate->speaker, record.speaker)
            && busPortsUnchanged(record.channel, *candidate)) {
            list->removeAt(index);
            delete candidate;
            return;
        }
    }
}

void BusListHelpers::carryProjectBuses(FUnknown* project)
{
    BusList* list = m_rack.projectBusList(project);
    if (!list)
        return;
    for (DirectMonitorInfo* record : *list) {
        // Cleared in every record, also in those not copied below; resolveProjectBuses can later
        // find the channels again by their texts.
        record->channel = nullptr;
        if (record->type != DirectMonitorInfo::kProjectOutput || record->overCapacity != 0)
            continue;
        auto* copy = new DirectMonitorInfo;
        DirectMonitorStore::copyBusRecord(*record, *copy);
        m_rack.defaultBusList().add(copy);
    }
}

void BusListHelpers::adoptDefaultBuses(FUnknown* project, bool controlRoomOnly)
{
    BusList* list = m_rack.projectBusList(project);
    BusList& defaults = m_rack.defaultBusList();
    if (!list || defaults.isEmpty())
        return;
    DirectMonitorStore store(m_rack);
    for (DirectMonitorInfo* record : defaults) {
        if (controlRoomOnly && record->type != DirectMonitorInfo::kOtherChannel)
            continue;
        auto* copy = new DirectMonitorInfo;
        DirectMonitorStore::copyBusRecord(*record, *copy);
        // The host's project offers no state flag: it counts as clear.
        if (copy->type == DirectMonitorInfo::kProjectOutput && !controlRoomOnly)
            store.resolveBusChannel(*copy, *list);
        // Ownership is settled here: a bound copy passes to the project's list, an unbound one is
        // deleted at once.
        if (copy->channel)
            list->add(copy);
        else
            delete copy;
    }
    // Output buses leave the default list even when controlRoomOnly kept them from being copied;
    // reactivateProjectBuses takes them from the old project list instead. Counting down keeps a
    // removal from shifting records still to be visited.
    for (int32 index = defaults.count() - 1; index >= 0; --index) {
        DirectMonitorInfo* record = defaults.at(index);
        if (record->type == DirectMonitorInfo::kProjectOutput) {
            defaults.removeAt(index);
            delete record;
        }
    }
}

void BusListHelpers::resolveProjectBuses(FUnknown* project)
{
    BusList* list = m_rack.projectBusList(project);
    if (!list)
        return;
    CR_Device& controlRoom = m_rack.controlRoomAccess();
    // The index moves on only past a record that stays. If the second of three records is dropped,
    // index 1 is used again, now for the former third.
    for (int32 index = 0; index < list->count();) {
        DirectMonitorInfo* record = list->at(index);
        IMixerObject* channels = record->type == DirectMonitorInfo::kProjectOutput
            ? JLU::findChannelsChild(controlRoom.mixerObject())
            : record->type == DirectMonitorInfo::kOtherChannel ? JLU::findChannelsChild(controlRoom.controlRoom())
                                                               : nullptr;
        // Without a "Channels" container there is nothing to compare with, so the record stays as
        // it is instead of being dropped.
        if (!channels) {
            ++index;
            continue;
        }
        bool bound = false;
        // The mixer object is not a child of "Channels", so its record is recognised by name and
        // bound without the search.
        if (sameText(record->nameText(), String(DirectMonitorInfo::kMixerClassName))) {
            record->channel = controlRoom.mixerObject();
            bound = true;
        }
        IMixerObject* fallback = nullptr;
        for (int32 child = 0; !bound && child < channels->countChildren(); ++child) {
            IMixerObject* candidate = channels->getChild(child);
            if (!candidate)
                continue;
            // A channel that is still among the children is kept without comparing texts, so a
            // renamed bus does not lose its record here.
            if (candidate == record->channel) {
                bound = true;
                break;
            }
            if (!sameText(record->nameText(), String(candidate->getTitle()))
                || !sameText(record->className, String(channelClassName(candidate)))
                || !sameText(record->speaker, speakerOf(candidate)))
                continue;
            // The texts fit but the ports have changed. The first such child is remembered and
            // used only if the search ends without a better one.
            if (!busPortsUnchanged(candidate, *record)) {
                fallback = fallback ? fallback : candidate;
                continue;
            }
            // Two records of one bus must not share a channel: the first takes it, the second
            // finds it held and, without a fallback, drops out.
            const bool held = std::any_of(list->begin(), list->end(),
                [candidate](DirectMonitorInfo* other) { return other->channel == candidate; });
            if (!record->channel && !held) {
                record->channel = candidate;
                bound = true;
            }
        }
        if (!bound && fallback) {
            record->channel = fallback;
            bound = true;
        }
        // The record leaves the list first but is deleted last, because removeTwinRecord still
        // reads its texts.
        if (!bound) {
            list->removeAt(index);
            removeTwinRecord(project, *record);
            delete record;
            continue;
        }
        DirectMonitorInfo* twin = nullptr;
        if (findTwinRecord(project, *record, twin, false) && twin != record)
            twin->channel = record->channel;
        ++index;
    }
    if (list->isEmpty())
        list->removeAll();
}

} // namespace RUX
