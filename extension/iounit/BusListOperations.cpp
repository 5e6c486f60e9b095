/*
 * Adds, updates, marks and drops the records of the buses a rack can monitor directly, and
 * rebuilds the lists when projects or driver buses change. The active project's list is the
 * working one; control-room buses also have a twin in the default list, which serves alone while
 * there is no project list. Registration goes through registerCandidate or straight to
 * setDirectMonitorState, and pruning removes records whose channel no longer fits them. A record
 * counts as current only while channel, name and speaker text all agree, so a changed bus is
 * dropped and registered anew. Name watches follow the lists and have to be renewed after these
 * change.
 */
#include "extension/iounit/BusListOperations.h"

#include "extension/iounit/BusListHelpers.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/IDirectMonitorPage.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostProjectAttributes.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

bool sameBusText(const String& left, const String& right)
{
    return left.compare(right, String::kCaseSensitive) == 0;
}

String busSpeaker(IMixerObject* channel)
{
    String text;
    outputArrangementName(IoUnits::extensionHostContext(), channel, text);
    return text;
}

bool hasChannelName(const DirectMonitorInfo& record, IMixerObject* channel)
{
    // A null channel has no name to compare, so the answer is false and a record without a channel
    // can't count as current.
    return channel && sameBusText(record.nameText(), String(channel->getTitle()));
}

// The first record of the list with the channel, or null.
DirectMonitorInfo* recordOfChannel(BusList& list, IMixerObject* channel)
{
    for (DirectMonitorInfo* record : list) {
        if (record->channel == channel)
            return record;
    }
    return nullptr;
}

// The first record of the list that is the channel's bus as it is now: the channel with
// its current name and speaker text; a record of a changed channel is another bus.
DirectMonitorInfo* currentRecordOfChannel(BusList& list, IMixerObject* channel)
{
    for (DirectMonitorInfo* record : list) {
        if (record->channel == channel && hasChannelName(*record, channel)
            && sameBusText(record->speaker, busSpeaker(channel)))
            return record;
    }
    return nullptr;
}

// Takes the record out of the list and deletes it.
void dropRecord(BusList& list, DirectMonitorInfo* record)
{
    list.remove(record);
    delete record;
}

} // namespace

void BusListOperations::flagChange()
{
    m_rack.flagRoutingChange();
    // An open direct-monitoring page shows the rack's buses.
    IDirectMonitorPage::rebuildOpenPage();
}

bool BusListOperations::setDirectMonitorState(IMixerObject* channel, bool notify, int32 added)
{
    // A channel that doesn't feed the monitor gets no record in either list.
    if (!m_rack.feedsMonitor(channel, nullptr))
        return false;
    BusList* list = m_rack.projectBusList(m_rack.activeProject());
    if (!list) {
        setDefaultListState(channel, added);
        return false;
    }
    // A speaker record that is marked removed stands for the speaker outputs as a whole.
    // Registering with added 0 must not bring them back, so the call ends here as handled; only
    // added 1 gets past this check.
    if (added == 0 && isChannelClass(channel, kSpeakerOutChannel)) {
        for (DirectMonitorInfo* record : *list) {
            if (record->type == DirectMonitorInfo::kOtherChannel
                && sameBusText(record->className, String(kSpeakerOutChannel)) && record->removed != 0
                && record->overCapacity == 0)
                return true;
        }
    }
    if (DirectMonitorInfo* record = currentRecordOfChannel(*list, channel)) {
        // Switching a bus on takes back an earlier removal and the capacity mark; switching it off
        // leaves both as they were.
        if (added == 1) {
            record->removed = 0;
            record->overCapacity = 0;
        }
        record->added = added;
        // A control-room bus has its twin in the default list, so its state outlasts the project's
        // list. For an output bus the project's own list is searched, where the record itself has
        // to be passed over.
        BusList& twins = record->type == DirectMonitorInfo::kOtherChannel ? m_rack.defaultBusList() : *list;
        for (DirectMonitorInfo* twin : twins) {
            if (record->overCapacity != 0)
                break;
            if (twin != record && twin->type == record->type && twin->channel == channel
                && sameBusText(twin->nameText(), record->nameText()) && sameBusText(twin->speaker, record->speaker)) {
                twin->removed = record->removed;
                twin->added = added;
                break;
            }
        }
        // An existing record reports the change whatever notify says; notify counts only for a
        // newly made one.
        flagChange();
        return true;
    }
    // No record is current, so one is made from the channel as it is now. Until it is added to a
    // list, this method owns it and has to delete it on an early return.
    auto* made = new DirectMonitorInfo;
    made->added = added;
    DirectMonitorStore::fillBusFromChannel(channel, *made);
    for (int32 index = 0; index < list->count(); ++index) {
        DirectMonitorInfo* record = list->at(index);
        if (record->channel != channel || !sameBusText(record->nameText(), made->nameText()))
            continue;
        if (sameBusText(record->speaker, made->speaker) && record->overCapacity == 0) {
            delete made;
            return false;
        }
        // Same channel and name but another speaker text, so the record is out of date. If a bus
        // goes from "Stereo" to "5.1", the "Stereo" record is deleted here and the new one added
        // below. Stepping the index back makes the loop visit the record that moved into the gap:
        // removal at 2 gives 1, and the increment returns to 2.
        if (!sameBusText(record->speaker, made->speaker)) {
            list->removeAt(index--);
            delete record;
        }
    }
    list->add(made);
    if (notify)
        flagChange();
    // A new control-room bus is entered in the default list too, from where adoptDefaultBuses can
    // hand it to other projects. A matching record there only takes over the added state.
    if (made->type == DirectMonitorInfo::kOtherChannel) {
        DirectMonitorInfo* twin = nullptr;
        for (DirectMonitorInfo* record : m_rack.defaultBusList()) {
            if (record->type == made->type && record->channel == channel && sameBusText(record->nameText(), made->nameText())
                && sameBusText(record->className, made->className) && sameBusText(record->speaker, made->speaker)
                && busPortsUnchanged(channel, *record)) {
                twin = record;
                break;
            }
        }
        if (twin) {
            twin->added = added;
        } else {
            // Each list deletes its own records, so the default list needs a copy and must not
            // share the pointer.
            auto* copy = new DirectMonitorInfo;
            DirectMonitorStore::copyBusRecord(*made, *copy);
            m_rack.defaultBusList().add(copy);
        }
    }
    return true;
}

void BusListOperations::setDefaultListState(IMixerObject* channel, int32 added)
{
    BusList& defaults = m_rack.defaultBusList();
    // Output buses belong to a project, so without a project's list their state is not recorded.
    if (isChannelClass(channel, kOutputChannel))
        return;
    // As with a project's list, a removed speaker record keeps plain registration from bringing
    // the speakers back.
    if (added == 0 && isChannelClass(channel, kSpeakerOutChannel)) {
        for (DirectMonitorInfo* record : defaults) {
            if (record->type == DirectMonitorInfo::kOtherChannel
                && sameBusText(record->className, String(kSpeakerOutChannel)) && record->removed != 0)
                return;
        }
    }
    if (DirectMonitorInfo* record = currentRecordOfChannel(defaults, channel)) {
        if (added == 1)
            record->removed = 0;
        record->added = added;
        return;
    }
    auto* made = new DirectMonitorInfo;
    made->added = added;
    DirectMonitorStore::fillBusFromChannel(channel, *made);
    for (int32 index = 0; index < defaults.count(); ++index) {
        DirectMonitorInfo* record = defaults.at(index);
        if (record->channel != channel || !sameBusText(record->nameText(), made->nameText()))
            continue;
        if (sameBusText(record->speaker, made->speaker)) {
            delete made;
            return;
        }
        // A record with an outdated speaker text makes room for the new one; the index steps back
        // so that the next record isn't skipped.
        defaults.removeAt(index--);
        delete record;
    }
    defaults.add(made);
}

// Refills the record from the given speaker channel and brings the first speaker record of the
// default list to the same content. The search stops there, because one record stands for
// whichever speaker output is selected.
void BusListOperations::assignSpeakerOutBus(IMixerObject* channel, DirectMonitorInfo* record)
{
    if (!record)
        return;
    DirectMonitorStore::fillBusFromChannel(channel, *record);
    for (DirectMonitorInfo* stored : m_rack.defaultBusList()) {
        if (sameBusText(stored->className, String(kSpeakerOutChannel))) {
            // When the record is itself the default list's entry, it is already up to date and is
            // not copied onto itself.
            if (stored != record)
                DirectMonitorStore::copyBusRecord(*record, *stored);
            return;
        }
    }
}

// Returns true only if the record was deleted; the caller must not use the pointer after that. On
// false with a valid record and list, the record lives on, bound to the selected speaker output.
bool BusListOperations::removeDirectMonitor(DirectMonitorInfo* record, BusList* list)
{
    if (!record || !list)
        return false;
    // A speaker record isn't dropped as long as the control room has a selected speaker output; it
    // moves over to that channel.
    if (sameBusText(record->className, String(kSpeakerOutChannel))) {
        CR_Device& controlRoom = m_rack.controlRoomAccess();
        IMixerObject* speakers
            = findNthMixerChannel(controlRoom.controlRoom(), kSpeakerOutChannel, controlRoom.getOutputSelect());
        if (speakers) {
            assignSpeakerOutBus(speakers, record);
            return false;
        }
    }
    // The twin is looked up through the record's channel, so this has to come before the record is
    // deleted.
    dropDefaultTwin(*record);
    dropRecord(*list, record);
    return true;
}

void BusListOperations::dropDefaultTwin(DirectMonitorInfo& record)
{
    // Only control-room buses have a twin to drop, and only while a project is active; otherwise
    // the default list is left alone.
    if (!m_rack.activeProject() || record.type <= DirectMonitorInfo::kProjectOutput)
        return;
    BusList& defaults = m_rack.defaultBusList();
    DirectMonitorInfo* twin = recordOfChannel(defaults, record.channel);
    // The record may itself be the default list's entry. The caller deletes it then, and dropping
    // it here too would free it twice.
    if (twin && twin != &record)
        dropRecord(defaults, twin);
}

// The record is kept and marked instead of deleted, since the mark is what stops speakers from
// being registered again. The strict twin search can return the record itself for an output bus,
// hence the comparison before the twin is changed. The change is reported even if no record was
// found.
void BusListOperations::markDirectMonitorRemoved(IMixerObject* channel)
{
    BusList* list = m_rack.projectBusList(m_rack.activeProject());
    DirectMonitorInfo* record = list ? recordOfChannel(*list, channel) : nullptr;
    if (record) {
        DirectMonitorInfo* twin = nullptr;
        if (BusListHelpers(m_rack).findTwinRecord(m_rack.activeProject(), *record, twin, true) && twin != record
            && twin) {
            twin->removed = 1;
            twin->added = 0;
            twin->validPins = 0;
        }
        record->removed = 1;
        record->added = 0;
        record->validPins = 0;
    }
    flagChange();
}

// Copies the channel's present title into its records. Without this, a bus renamed from "Out 1" to
// "Main" would no longer match its record by name, and pruneStaleBuses would drop it as outdated.
void BusListOperations::refreshDirectMonitorChannel(IMixerObject* channel)
{
    if (!isDirectMonitorCandidate(channel, m_rack.controlRoomAccess()))
        return;
    FUnknown* project = m_rack.activeProject();
    BusList* list = m_rack.projectBusList(project);
    if (!isChannelClass(channel, kOutputChannel)) {
        if (DirectMonitorInfo* record = recordOfChannel(m_rack.defaultBusList(), channel)) {
            copyWideName(record->name, channel->getTitle());
            // Without a project the default record is the only one concerned, and it also goes
            // back to neither added nor removed.
            if (!project) {
                record->added = 0;
                record->removed = 0;
                return;
            }
        }
        if (!project)
            return;
    }
    if (DirectMonitorInfo* record = list ? recordOfChannel(*list, channel) : nullptr)
        copyWideName(record->name, channel->getTitle());
}

// The old watches are released before new ones are set, so that a name isn't watched twice after
// the lists change.
void BusListOperations::watchDirectMonitorNames()
{
    unwatchBusNames(DirectMonitorInfo::kProjectOutput, false);
    unwatchBusNames(DirectMonitorInfo::kOtherChannel, false);
    watchBusNames(DirectMonitorInfo::kProjectOutput);
    watchBusNames(DirectMonitorInfo::kOtherChannel);
}

void BusListOperations::watchBusNames(int32 type)
{
    BusList* list = type == DirectMonitorInfo::kOtherChannel ? &m_rack.defaultBusList()
                                                             : m_rack.projectBusList(m_rack.activeProject());
    IUpdateHandler* updates = m_rack.updateHandler();
    if (!list || !updates)
        return;
    ITQ16D_Device::NameWatches& watches = m_rack.nameWatches(type);
    for (DirectMonitorInfo* record : *list) {
        // Records marked over capacity are not watched, nor are those of the other type that the
        // list may hold.
        if (!isDirectMonitorCandidate(record->channel, m_rack.controlRoomAccess()) || record->type != type
            || record->overCapacity != 0)
            continue;
        IValue* name = record->channel->findValue("name");
        if (!name)
            continue;
        // The two lists run in parallel: a name and its channel share an index, and
        // unwatchBusNames relies on that.
        watches.channels.add(record->channel);
        watches.names.add(name);
        updates->addDependent(name, m_rack.dependent());
    }
}

void BusListOperations::unwatchBusNames(int32 type, bool all)
{
    // Without an active project the output-bus watches are left as they are, neither released nor
    // emptied.
    if (type == DirectMonitorInfo::kProjectOutput && !m_rack.activeProject())
        return;
    ITQ16D_Device::NameWatches& watches = m_rack.nameWatches(type);
    IUpdateHandler* updates = m_rack.updateHandler();
    for (int32 index = 0; updates && index < watches.names.count(); ++index) {
        // Unless all is set, the dependent is taken off only where the channel is still a
        // candidate; the other entries are just forgotten when the lists are emptied below.
        if (all || isDirectMonitorCandidate(watches.channels.at(index), m_rack.controlRoomAccess()))
            updates->removeDependent(watches.names.at(index), m_rack.dependent());
    }
    watches.channels.removeAll();
    watches.names.removeAll();
}

void BusListOperations::replaceProjectBusList(ITQ16D_Device* otherRack, FUnknown* project, BusList* source)
{
    if (!otherRack || !source)
        return;
    ITQ16D_Device& other = *otherRack;
    // The other rack must already hold a list for the project; one that doesn't is left without.
    if (!other.projectBusList(project))
        return;
    BusList& fresh = other.enterProjectList(project);
    copyBusList(source, &fresh);
}

// Appends copies to the destination without emptying it first. For control-room buses that fit,
// the valid pins are also passed on to the first matching record of this rack's default list.
void BusListOperations::copyBusList(BusList* source, BusList* destination)
{
    if (!source || !destination)
        return;
    for (DirectMonitorInfo* record : *source) {
        auto* copy = new DirectMonitorInfo;
        DirectMonitorStore::copyBusRecord(*record, *copy);
        destination->add(copy);
        if (copy->type != DirectMonitorInfo::kOtherChannel || record->overCapacity != 0)
            continue;
        for (DirectMonitorInfo* stored : m_rack.defaultBusList()) {
            if (stored->type == copy->type && sameBusText(stored->nameText(), copy->nameText())
                && sameBusText(stored->className, copy->className) && sameBusText(stored->speaker, copy->speaker)
                && stored->channel == copy->channel && busPortsUnchanged(copy->channel, *stored)) {
                stored->validPins = record->validPins;
                break;
            }
        }
    }
}

// Registers a bus as not added and without a notice, provided it has no current record and fits
// the capacity. Repeated calls are therefore harmless to the state of a bus already listed.
void BusListOperations::registerCandidate(IMixerObject* channel, int32 type)
{
    if (channel && !hasCurrentBusRecord(m_rack.controlRoomAccess(), channel, type, &m_rack)
        && fitsDirectMonitorCapacity(channel, &m_rack))
        setDirectMonitorState(channel, false, 0);
}

void BusListOperations::registerControlRoomBuses()
{
    CR_Device& controlRoom = m_rack.controlRoomAccess();
    for (int32 number = 0; number < kControlRoomChannelCount; ++number) {
        IMixerObject* studio = findNthMixerChannel(controlRoom.controlRoom(), kStudioChannel, number);
        // Studio channels are taken by number from 0, and the first gap ends the search: with two
        // of them, 0 and 1 are registered and 2 stops the loop.
        if (!studio)
            break;
        registerCandidate(studio, DirectMonitorInfo::kOtherChannel);
    }
    registerCandidate(findMixerChannel(controlRoom.controlRoom(), kHeadphoneChannel), DirectMonitorInfo::kOtherChannel);
    IMixerObject* speakers
        = findNthMixerChannel(controlRoom.controlRoom(), kSpeakerOutChannel, controlRoom.getOutputSelect());
    // The check asks for any speaker record instead of one for this channel, because a single
    // record serves all speaker outputs.
    if (speakers && !speakerOutChannelOfRecords(&m_rack) && fitsDirectMonitorCapacity(speakers, &m_rack))
        setDirectMonitorState(speakers, false, 0);
    if (m_rack.controlRoomPorts())
        registerCandidate(controlRoom.mixerObject(), DirectMonitorInfo::kOtherChannel);
}

// The project should be the active one: its list is checked here, but setDirectMonitorState writes
// to the active project's list.
void BusListOperations::registerProjectOutputBuses(FUnknown* project)
{
    IMixerObject* channels = JLU::findChannelsChild(m_rack.controlRoomAccess().mixerObject());
    if (!m_rack.projectBusList(project) || !channels)
        return;
    DirectMonitorStore store(m_rack);
    for (int32 index = 0; index < channels->countChildren(); ++index) {
        IMixerObject* channel = channels->getChild(index);
        if (!isChannelClass(channel, kOutputChannel))
            continue;
        // While the project is still pending, a bus that its cached data marks as removed must not
        // be registered as a new one.
        if (m_rack.isProjectPending() && store.isRemovedInCache(project, channel))
            continue;
        registerCandidate(channel, DirectMonitorInfo::kProjectOutput);
    }
}

// Removes records that no longer describe their channel, from the project's list if there is one,
// else from the default list. The result is true if any record was dealt with, which includes a
// speaker record that was only bound to another output.
bool BusListOperations::pruneStaleBuses()
{
    BusList* projectList = m_rack.projectBusList(m_rack.activeProject());
    BusList& list = projectList ? *projectList : m_rack.defaultBusList();
    bool handled = false;
    for (int32 index = list.count() - 1; index >= 0; --index) {
        if (index >= list.count())
            continue;
        DirectMonitorInfo* record = list.at(index);
        // The channel still exists, so the record stays only if it feeds the monitor and has the
        // same name and speaker text. Otherwise it is dropped, and a later registration can make a
        // new one.
        if (isDirectMonitorCandidate(record->channel, m_rack.controlRoomAccess())) {
            if (m_rack.feedsMonitor(record->channel, nullptr) && hasChannelName(*record, record->channel)
                && sameBusText(record->speaker, busSpeaker(record->channel)))
                continue;
            dropRecord(list, record);
        } else if (projectList) {
            // For a vanished channel in a project's list, this also drops the default twin and
            // lets a speaker record move to the selected output.
            removeDirectMonitor(record, &list);
        } else {
            dropRecord(list, record);
        }
        handled = true;
    }
    return handled;
}

void BusListOperations::dropVanishedBuses()
{
    if (BusList* list = m_rack.projectBusList(m_rack.activeProject())) {
        for (int32 index = list->count() - 1; index >= 0; --index) {
            DirectMonitorInfo* record = list->at(index);
            if (!isDirectMonitorCandidate(record->channel, m_rack.controlRoomAccess())) {
                dropRecord(*list, record);
                continue;
            }
            // Space may have become free, so an output bus that had not fitted gets another
            // chance. With 2 channels free, a bus of 2 ports loses the mark and one of 6 keeps it.
            if (record->type == DirectMonitorInfo::kProjectOutput && record->removed == 0 && record->overCapacity != 0
                && record->portCount <= m_rack.freeMonitorChannelsOfRecords())
                record->overCapacity = 0;
        }
    }
    watchDirectMonitorNames();
}

void BusListOperations::addDriverBuses(const ChannelList& channels)
{
    // An output record without a channel shows that the project's records are not all bound yet.
    // Pruning now could drop them, so nothing is changed.
    if (BusList* list = m_rack.projectBusList(m_rack.activeProject())) {
        for (DirectMonitorInfo* record : *list) {
            if (record->type == DirectMonitorInfo::kProjectOutput && !record->channel)
                return;
        }
    }
    pruneStaleBuses();
    for (IMixerObject* channel : const_cast<ChannelList&>(channels)) {
        if (!isChannelClass(channel, kSpeakerOutChannel))
            registerCandidate(channel, DirectMonitorInfo::kOtherChannel);
        else if (!speakerOutChannelOfRecords(&m_rack) && fitsDirectMonitorCapacity(channel, &m_rack))
            setDirectMonitorState(channel, false, 0);
    }
    driverBusesCleared();
    watchDirectMonitorNames();
    if (!m_rack.activeProject())
        DirectMonitorStore(m_rack).storeGlobalBuses();
}

void BusListOperations::driverBusesCleared()
{
    // Project lists without an attached project are left untouched.
    if (!m_rack.attachedProject() && m_rack.hasProjectBusLists())
        return;
    pruneStaleBuses();
    refreshDirectMonitorBuses();
}

FUnknown* BusListOperations::refreshDirectMonitorBuses()
{
    FUnknown* project = m_rack.activeProject();
    // With no channel free, nothing is registered or dropped. Otherwise vanished buses go before
    // output buses are registered, so waiting over-capacity records are considered ahead of new
    // ones.
    if (m_rack.freeMonitorChannelsOfRecords() > 0) {
        registerControlRoomBuses();
        dropVanishedBuses();
        registerProjectOutputBuses(project);
        watchDirectMonitorNames();
    }
    if (!project)
        DirectMonitorStore(m_rack).storeGlobalBuses();
    return project;
}

// Rebuilds the project's list from its old records. Control-room buses come from the default list,
// output buses as unbound copies of the old records, which resolveProjectBuses then binds by their
// texts. The old list is detached first and deleted last, because the passes read from it.
void BusListOperations::reactivateProjectBuses(FUnknown* project)
{
    BusList* old = m_rack.takeProjectList(project);
    if (!old)
        return;
    BusList& fresh = m_rack.enterProjectList(project);
    BusListHelpers helpers(m_rack);
    helpers.adoptDefaultBuses(project, true);
    const auto carry = [&fresh](DirectMonitorInfo* record) {
        auto* copy = new DirectMonitorInfo;
        DirectMonitorStore::copyBusRecord(*record, *copy);
        copy->channel = nullptr;
        fresh.add(copy);
    };
    // Added buses go first, so they get the free channels ahead of the rest. The free count is
    // read again for each record: with 1 channel free, a bus of 2 ports is not carried.
    for (DirectMonitorInfo* record : *old) {
        if (record->type == DirectMonitorInfo::kProjectOutput && record->added != 0 && record->overCapacity == 0
            && record->portCount <= m_rack.freeMonitorChannelsOfRecords())
            carry(record);
    }
    // Removed buses are carried whatever their size, to keep the removal mark. An added bus can be
    // carried a second time here; its first copy takes the channel, and resolveProjectBuses
    // normally drops the second because the channel is held.
    for (DirectMonitorInfo* record : *old) {
        if (record->type == DirectMonitorInfo::kProjectOutput && record->overCapacity == 0
            && (record->removed != 0 || record->portCount <= m_rack.freeMonitorChannelsOfRecords()))
            carry(record);
    }
    for (DirectMonitorInfo* record : *old) {
        if (record->type == DirectMonitorInfo::kProjectOutput && record->overCapacity != 0)
            carry(record);
    }
    helpers.resolveProjectBuses(project);
    dropVanishedBuses();
    BusListHelpers::deleteBusList(old);
}

void BusListOperations::clearProjectDirectMonitor()
{
    // The stored attribute is deleted once for the project, while every rack rebuilds its own
    // lists. A project without the attribute interface skips the first step only.
    OPtr<IHostProjectAttributes> holder = adoptRef(queryInterfaceOf<IHostProjectAttributes>(m_rack.attachedProject()));
    if (holder)
        holder->removeProjectAttribute(DirectMonitorStore::kProjectAttribute);
    IoUnits::forEachRack([](ITQ16D_Device* rack) { rack->restartOpenProjectBuses(); });
    flagChange();
}

void BusListOperations::restartOpenProjectBuses()
{
    // All watches are released before the records go, also those of channels that are no longer
    // candidates.
    unwatchBusNames(DirectMonitorInfo::kProjectOutput, true);
    unwatchBusNames(DirectMonitorInfo::kOtherChannel, true);
    m_rack.clearDefaultBusList();
    FUnknown* project = m_rack.attachedProject();
    // The old list is taken out and deleted before an empty one is entered; the refresh then fills
    // it from the host's present buses.
    BusListHelpers::deleteBusList(m_rack.takeProjectList(project));
    if (project)
        m_rack.enterProjectList(project);
    refreshDirectMonitorBuses();
    watchBusNames(DirectMonitorInfo::kProjectOutput);
    watchBusNames(DirectMonitorInfo::kOtherChannel);
}

void BusListOperations::loadProjectBuses(FUnknown* project)
{
    // A project that already has a list is left alone, so a second call can't double its records.
    if (!project || m_rack.projectBusList(project))
        return;
    BusList& list = m_rack.enterProjectList(project);
    // The order matters: adopted and stored records come before the registration of output buses,
    // which then adds only buses without a current record.
    BusListHelpers(m_rack).adoptDefaultBuses(project, false);
    registerControlRoomBuses();
    DirectMonitorStore(m_rack).loadStoredProjectBuses(project, list);
    registerProjectOutputBuses(project);
}

} // namespace RUX
