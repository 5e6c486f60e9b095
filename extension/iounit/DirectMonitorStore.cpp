/*
 * Writes the direct-monitoring bus records of a rack to the host and turns the stored form back
 * into records bound to live mixer channels. RecordKey formats the key of a value and RecordPlace
 * carries it to or from an attribute list or the host store, so the same reading code serves
 * project and global records. Loading goes through readBusRecord and then resolveBusChannel, and a
 * record that finds no channel feeding the monitor is deleted. storeGlobalBuses writes nothing
 * until loadGlobalBuses has marked the rack as loaded. While a project is pending,
 * loadStoredProjectBuses also consults the cached records through isRemovedInCache.
 */
#include "extension/iounit/DirectMonitorStore.h"

#include "extension/iounit/BusListOperations.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/model/CR_Device.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostProjectAttributes.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace RUX {

namespace {

// A formatted key: the prefix, the record number and the field, with a port slot.
struct RecordKey {
    // Gives for example "DRMBUS3_NAME" for the prefix "DRMBUS", record 3 and the field "NAME".
    // With the cache prefix the same field becomes "DRMBUS_CACHE3_NAME", so both sets can stand in
    // one attribute list.
    RecordKey(const char8* prefix, int32 n, const char8* field)
    {
        std::snprintf(text, sizeof text, "%s%d_%s", prefix, int(n), field);
    }
    // The key of one port slot, slots counting from 0 while records count from 1: record 2, slot 0
    // gives "DRMBUS2_PORT0".
    RecordKey(const char8* prefix, int32 n, int32 slot)
    {
        std::snprintf(text, sizeof text, "%s%d_PORT%d", prefix, int(n), int(slot));
    }
    // The key of a record count, "DRMBUS_ENTRY" or "DRMBUS_CACHE_ENTRY". The global records keep
    // their count under kEntryKey instead.
    explicit RecordKey(const char8* prefix) { std::snprintf(text, sizeof text, "%s_ENTRY", prefix); }

    // Callers pass this buffer straight from a temporary key, which lives until the end of the
    // full expression. The pointer must not be kept beyond that call.
    char8 text[DirectMonitorStore::kKeyLength];
};

// Where records are read from and written to: an attribute list, or the host store's
// section of the racks. Every value is read only in its own kind.
class RecordPlace {
public:
    // Both pointers are borrowed, so the caller's OPtr has to outlive the place. The attribute
    // list wins when both are given; with neither, reads return false and writes do nothing, which
    // lets callers pass a store that was not found.
    RecordPlace(IHostAttributes* attributes, IHostValueStore* store)
        : m_attributes(attributes)
        , m_store(store)
    {
    }

    // Callers put their default into value first and mostly ignore the result: a missing
    // attribute, or one of another kind, leaves that default standing.
    bool readInt(const char8* key, int32& value) const
    {
        if (m_attributes) {
            VariantValue found;
            // The kOwner bit is masked out before the kind is compared, so a value matches whether
            // or not that flag is set. The other readers do the same.
            if (m_attributes->getAttribute(key, found) != kResultOk || (found.type & ~VariantValue::kOwner) != VariantValue::kInteger)
                return false;
            value = int32(found.intValue);
            return true;
        }
        return m_store && m_store->getInt(ITQ16D_Device::kStoreSection, key, &value) == kResultOk;
    }
    bool readText(const char8* key, String& text) const
    {
        if (m_attributes) {
            VariantValue found;
            if (m_attributes->getAttribute(key, found) != kResultOk
                || (found.type & ~VariantValue::kOwner) != VariantValue::kString8 || !found.string8)
                return false;
            text.assign(found.string8);
            return true;
        }
        // The store fills a buffer of fixed size, so its capacity goes along with the call. The
        // text is assigned only after a successful read, leaving the caller's string unchanged on
        // failure.
        char8 stored[ITQ16D_Device::kStoredTextLength] {};
        if (!m_store || m_store->getString(ITQ16D_Device::kStoreSection, key, stored, ITQ16D_Device::kStoredTextLength) != kResultOk)
            return false;
        text.assign(stored);
        return true;
    }
    // The name is taken as a reference to an array, so a buffer of another length does not
    // compile. On failure the name keeps its former content; unlike the texts, readBusRecord does
    // not empty it.
    bool readName(const char8* key, char16 (&name)[DirectMonitorInfo::kNameLength]) const
    {
        if (m_attributes) {
            VariantValue found;
            if (m_attributes->getAttribute(key, found) != kResultOk
                || (found.type & ~VariantValue::kOwner) != VariantValue::kString16 || !found.string16)
                return false;
            copyWideName(name, found.string16);
            return true;
        }
        char16 stored[DirectMonitorInfo::kNameLength] {};
        if (!m_store || m_store->getString16(ITQ16D_Device::kStoreSection, key, stored, DirectMonitorInfo::kNameLength) != kResultOk)
            return false;
        copyWideName(name, stored);
        return true;
    }
    void writeInt(const char8* key, int32 value) const
    {
        if (m_attributes) {
            VariantValue variant;
            variant.type = VariantValue::kInteger;
            variant.intValue = value;
            m_attributes->setAttribute(key, variant);
        } else if (m_store) {
            m_store->setInt(ITQ16D_Device::kStoreSection, key, value);
        }
    }
    void writeText(const char8* key, const String& text) const
    {
        // The conversion works in place, so it is done on a copy and the caller's text keeps its
        // form. The copy also has to live until the set call returns, because only a pointer into
        // it is passed.
        String narrow(text);
        narrow.toMultiByte();
        if (m_attributes) {
            VariantValue variant;
            variant.type = VariantValue::kString8;
            variant.string8 = narrow.narrowText();
            m_attributes->setAttribute(key, variant);
        } else if (m_store) {
            m_store->setString(ITQ16D_Device::kStoreSection, key, narrow.narrowText());
        }
    }
    void writeName(const char8* key, const char16* name) const
    {
        if (m_attributes) {
            VariantValue variant;
            variant.type = VariantValue::kString16;
            variant.string16 = name;
            m_attributes->setAttribute(key, variant);
        } else if (m_store) {
            m_store->setString16(ITQ16D_Device::kStoreSection, key, name);
        }
    }

private:
    IHostAttributes* m_attributes;
    // Used only while m_attributes is null, and then under the rack's kStoreSection.
    IHostValueStore* m_store;
};

// May come back null; RecordPlace tolerates that, so a caller needs its own check only where it
// must stop early.
OPtr<IHostValueStore> hostStore()
{
    return lookupHostService<IHostValueStore>(IoUnits::extensionHostContext());
}

// The project's stored attribute list "R700", or null.
OPtr<IHostAttributes> storedProjectList(FUnknown* project)
{
    OPtr<IHostProjectAttributes> holder = adoptRef(queryInterfaceOf<IHostProjectAttributes>(project));
    VariantValue stored;
    if (!holder || holder->getProjectAttribute(DirectMonitorStore::kProjectAttribute, stored) != kResultOk
        || (stored.type & ~VariantValue::kOwner) != VariantValue::kObject)
        return nullptr;
    return adoptRef(queryInterfaceOf<IHostAttributes>(stored.object));
}

// The text starts empty and is returned whatever outputArrangementName reports. It is one of the
// three texts resolveBusChannel compares, so records and live channels must both get it from here.
String channelSpeaker(IMixerObject* channel)
{
    String text;
    outputArrangementName(IoUnits::extensionHostContext(), channel, text);
    return text;
}

// Writes the port count and the audio-port index of every slot of the channel's ports;
// nothing when they cannot be read.
void writeChannelPorts(const RecordPlace& place, const char8* prefix, int32 n, IMixerObject* channel)
{
    OPtr<IRoutingList> list = channelPorts(channel);
    if (!list)
        return;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    place.writeInt(RecordKey(prefix, n, "PORTS").text, list->countEntries());
    for (int32 slot = 0; slot < list->countEntries(); ++slot) {
        IHostPort* port = list->getPort(slot);
        // A slot without a port is still written, as -1, so that the stored slots stay without
        // gaps up to the stored count.
        place.writeInt(RecordKey(prefix, n, slot).text, port ? controlRoom.audioPortIndex(port) : -1);
    }
}

// Whether the stored type of record n is an output bus's: an integer 0 or a value of
// another kind; false when there is none.
bool storedAsOutputBus(IHostAttributes* attributes, const char8* prefix, int32 n)
{
    VariantValue type;
    if (attributes->getAttribute(RecordKey(prefix, n, "TYPE").text, type) != kResultOk)
        return false;
    // With the integer 0 this is true and with the integer 1 false; a text value counts as an
    // output bus as well.
    return (type.type & ~VariantValue::kOwner) != VariantValue::kInteger || type.intValue == 0;
}

// A missing count gives 0, a stored -3 gives 0 and a stored 100 gives 64. The result bounds the
// slot loop in readBusRecord.
int32 storedPortCount(const RecordPlace& place, const char8* prefix, int32 n)
{
    int32 count = 0;
    place.readInt(RecordKey(prefix, n, "PORTS").text, count);
    return std::clamp(count, 0, DirectMonitorStore::kMostStoredPorts);
}

// The stored number of records under key, start when there is none. A count above
// kMostStoredRecords is taken as that, with a line on the debugging output, so that a
// damaged store costs no endless walk; the records below it are read as they stand.
int32 storedRecordCount(const RecordPlace& place, const char8* key, int32 start)
{
    // A negative count is returned as it stands; the callers' loops start at 1 and simply do not
    // run. Of 5000 stored records, 1024 are walked.
    int32 count = start;
    place.readInt(key, count);
    if (count <= DirectMonitorStore::kMostStoredRecords)
        return count;
    // Room for the whole key beside the words, so that the message is never cut.
    char8 line[DirectMonitorStore::kKeyLength + 128];
    std::snprintf(line, sizeof line, "deskbridge: the I/O rack's stored \"%s\" counts %d records; the first %d are read\n",
        key, int(count), int(DirectMonitorStore::kMostStoredRecords));
    platform::debugOutput(line);
    return DirectMonitorStore::kMostStoredRecords;
}

} // namespace

// The two records must be different objects, since the destination's ports are emptied before the
// source's are read. Both end up pointing at the same channel.
void DirectMonitorStore::copyBusRecord(DirectMonitorInfo& source, DirectMonitorInfo& destination)
{
    // The source is changed too: the speaker text is looked up once and kept there, which is why
    // the parameter is not const.
    if (source.channel && source.speaker.isEmpty())
        source.speaker = channelSpeaker(source.channel);
    destination.added = source.added;
    destination.removed = source.removed;
    destination.type = source.type;
    destination.portCount = source.portCount;
    destination.overCapacity = source.overCapacity;
    destination.validPins = source.validPins;
    copyWideName(destination.name, source.name);
    destination.className.assign(source.className);
    destination.speaker.assign(source.speaker);
    destination.channel = source.channel;
    destination.ports.removeAll();
    // Only slots below portCount are taken. With a portCount of 2 and ports in slots 0 and 5, the
    // destination gets slot 0 alone.
    for (int32 slot = 0; slot < source.portCount; ++slot) {
        if (source.ports.contains(slot) && !destination.ports.contains(slot))
            destination.ports.add(slot, source.ports.lookup(slot).value);
    }
}

// Leaves added, removed, overCapacity and validPins as they were, so a record already in use keeps
// its state. If the channel's ports cannot be read, the former port count and port map stay too.
void DirectMonitorStore::fillBusFromChannel(IMixerObject* channel, DirectMonitorInfo& record)
{
    record.type = isChannelClass(channel, kOutputChannel) ? DirectMonitorInfo::kProjectOutput
                                                          : DirectMonitorInfo::kOtherChannel;
    copyWideName(record.name, channel ? channel->getTitle() : nullptr);
    record.className.assign(channelClassName(channel));
    record.speaker = channelSpeaker(channel);
    record.channel = channel;
    OPtr<IRoutingList> list = channelPorts(channel);
    if (!list)
        return;
    CR_Device controlRoom(IoUnits::extensionHostContext());
    record.portCount = list->countEntries();
    record.ports.removeAll();
    for (int32 slot = 0; slot < record.portCount; ++slot) {
        IHostPort* port = list->getPort(slot);
        // An empty slot is kept as -1, the same value writeChannelPorts stores for it.
        record.ports.add(slot, port ? controlRoom.audioPortIndex(port) : -1);
    }
}

// Expects a fresh record: slots already in its port map are not overwritten, and overCapacity is
// not touched. The caller supplies the type because it has already examined the stored one to
// decide whether to read the record.
void DirectMonitorStore::readBusRecord(IHostAttributes* attributes, DirectMonitorInfo& record, int32 n, int32 type,
    bool cache)
{
    // The host store is looked up only without an attribute list, so a project record can never
    // pick up a global value of the same key.
    const OPtr<IHostValueStore> store = attributes ? nullptr : hostStore();
    const RecordPlace place(attributes, store.get());
    const char8* prefix = cache ? kCachePrefix : kRecordPrefix;
    record.type = type;
    record.added = 0;
    record.removed = 0;
    place.readInt(RecordKey(prefix, n, "ADDED").text, record.added);
    place.readInt(RecordKey(prefix, n, "REMOVED").text, record.removed);
    if (!place.readText(RecordKey(prefix, n, "CLASSNAME").text, record.className))
        record.className.assign("");
    place.readName(RecordKey(prefix, n, "NAME").text, record.name);
    if (!place.readText(RecordKey(prefix, n, "SPEAKER").text, record.speaker))
        record.speaker.assign("");
    // A stored record names its channel only by texts and ports. The pointer stays null until
    // resolveBusChannel finds the live object.
    record.channel = nullptr;
    record.validPins = 0;
    place.readInt(RecordKey(prefix, n, "VALIDPINS").text, record.validPins);
    record.portCount = storedPortCount(place, prefix, n);
    for (int32 slot = 0; slot < record.portCount; ++slot) {
        // A slot whose index is missing within the stored count becomes -1 rather than being left
        // out, so the map covers each slot below portCount.
        int32 index = -1;
        place.readInt(RecordKey(prefix, n, slot).text, index);
        if (!record.ports.contains(slot))
            record.ports.add(slot, index);
    }
}

// Project outputs are sought among the mixer's channels and other channels among those of the
// control room; a record of another type resolves to nothing. A record that already has a channel
// can be passed again, and keeps it as long as that object is still among the children.
bool DirectMonitorStore::resolveBusChannel(DirectMonitorInfo& record, BusList& list)
{
    CR_Device& controlRoom = m_rack.controlRoomAccess();
    IMixerObject* channels = nullptr;
    if (record.type == DirectMonitorInfo::kProjectOutput) {
        channels = JLU::findChannelsChild(controlRoom.mixerObject());
    } else if (record.type == DirectMonitorInfo::kOtherChannel) {
        // The mixer itself is not a child of a channel list, so a record with its name is bound
        // directly, without comparing class, speaker or ports.
        if (record.nameText().compare(DirectMonitorInfo::kMixerClassName, String::kCaseSensitive) == 0) {
            record.channel = controlRoom.mixerObject();
            return m_rack.feedsMonitor(record.channel, nullptr);
        }
        channels = JLU::findChannelsChild(controlRoom.controlRoom());
    }
    if (!channels)
        return false;
    // The search stops at the first exact match. The first child that agrees in its texts but not
    // in its ports is remembered, and used only if the whole list yields nothing better.
    IMixerObject* exact = nullptr;
    IMixerObject* fallback = nullptr;
    for (int32 index = 0; index < channels->countChildren() && !exact; ++index) {
        IMixerObject* child = channels->getChild(index);
        if (!child)
            continue;
        // Identity decides before any text is compared, so a channel renamed or rewired since the
        // record was made is still recognised.
        if (child == record.channel) {
            exact = child;
            break;
        }
        if (record.nameText().compare(String(child->getTitle()), String::kCaseSensitive) != 0
            || record.className.compare(channelClassName(child), String::kCaseSensitive) != 0
            || record.speaker.compare(channelSpeaker(child), String::kCaseSensitive) != 0)
            continue;
        // Tells apart channels that look alike. If two children named "Out" both match in texts
        // and ports and another record of the list holds the first, the second is taken. The
        // record itself is skipped, as it may already be in the list.
        const bool held = std::any_of(list.begin(), list.end(),
            [&record, child](DirectMonitorInfo* other) { return other != &record && other->channel == child; });
        if (busPortsUnchanged(child, record) && !held)
            exact = child;
        else if (!fallback && !busPortsUnchanged(child, record))
            fallback = child;
    }
    // Replaces the former pointer even when nothing matched, leaving null instead of a channel
    // that has gone. The record may also be bound while the result is false, when the rack does
    // not feed the channel.
    record.channel = exact ? exact : fallback;
    return record.channel && m_rack.feedsMonitor(record.channel, nullptr);
}

// Does nothing unless the project is the active one and the rack has a list for it. The cache flag
// changes only the prefix, so the ordinary records and the cached ones do not overwrite each
// other.
void DirectMonitorStore::storeProjectBuses(FUnknown* project, bool cache)
{
    OPtr<IHostAttributes> attributes = lookupHostService<IHostAttributes>(IoUnits::extensionHostContext());
    BusList* list = m_rack.projectBusList(project);
    if (!project || project != m_rack.activeProject() || !attributes || !list)
        return;
    const RecordPlace place(attributes.get(), nullptr);
    const char8* prefix = cache ? kCachePrefix : kRecordPrefix;
    // Advances only for records that are written, which keeps the numbers without gaps. Of three
    // records with the second skipped, the others become 1 and 2 and the stored count is 2.
    int32 n = 1;
    for (DirectMonitorInfo* record : *list) {
        if (!isDirectMonitorCandidate(record->channel, m_rack.controlRoomAccess())
            || record->type != DirectMonitorInfo::kProjectOutput)
            continue;
        // Takes over the current title first, because resolveBusChannel later compares the stored
        // name with the channel's title; an outdated name would not match.
        copyWideName(record->name, record->channel->getTitle());
        place.writeInt(RecordKey(prefix, n, "ADDED").text, record->added);
        place.writeInt(RecordKey(prefix, n, "REMOVED").text, record->removed);
        place.writeInt(RecordKey(prefix, n, "TYPE").text, record->type);
        place.writeName(RecordKey(prefix, n, "NAME").text, record->name);
        place.writeText(RecordKey(prefix, n, "CLASSNAME").text, record->className);
        place.writeText(RecordKey(prefix, n, "SPEAKER").text, record->speaker);
        writeChannelPorts(place, prefix, n, record->channel);
        ++n;
    }
    OPtr<IHostProjectAttributes> holder = adoptRef(queryInterfaceOf<IHostProjectAttributes>(project));
    if (holder) {
        VariantValue stored;
        stored.type = VariantValue::kObject;
        stored.object = attributes.get();
        holder->setProjectAttribute(kProjectAttribute, stored);
    }
    place.writeInt(RecordKey(prefix).text, n - 1);
}

void DirectMonitorStore::clearProjectCache(FUnknown* project)
{
    OPtr<IHostAttributes> attributes = lookupHostService<IHostAttributes>(IoUnits::extensionHostContext());
    OPtr<IHostProjectAttributes> holder = adoptRef(queryInterfaceOf<IHostProjectAttributes>(project));
    if (attributes && holder)
        RecordPlace(attributes.get(), nullptr).writeInt(RecordKey(kCachePrefix).text, 0);
}

void DirectMonitorStore::storeGlobalBuses()
{
    const OPtr<IHostValueStore> store = hostStore();
    // Writing before the stored records were read would replace them with a default list that does
    // not contain them yet.
    if (!store || !m_rack.globalBusesLoaded())
        return;
    const RecordPlace place(nullptr, store.get());
    place.writeText(ITQ16D_Device::kSelectedCardKey, m_rack.selectedCardName());
    int32 n = 1;
    for (DirectMonitorInfo* record : m_rack.defaultBusList()) {
        if (isDirectMonitorCandidate(record->channel, m_rack.controlRoomAccess()))
            storeGlobalBusRecord(*record, n++);
    }
    // The count bounds the next load: records with higher numbers, left from a longer list, stay
    // in the store but are not read.
    place.writeInt(kEntryKey, n - 1);
}

// The name comes from the live channel rather than from the record, so a rename is stored even if
// the record has not followed it. The channel must not be null here. ADDED is not written for
// global records.
void DirectMonitorStore::storeGlobalBusRecord(DirectMonitorInfo& record, int32 n)
{
    const OPtr<IHostValueStore> store = hostStore();
    const RecordPlace place(nullptr, store.get());
    place.writeInt(RecordKey(kRecordPrefix, n, "REMOVED").text, record.removed);
    place.writeInt(RecordKey(kRecordPrefix, n, "TYPE").text, record.type);
    place.writeName(RecordKey(kRecordPrefix, n, "NAME").text, record.channel->getTitle());
    place.writeText(RecordKey(kRecordPrefix, n, "CLASSNAME").text, record.className);
    place.writeText(RecordKey(kRecordPrefix, n, "SPEAKER").text, record.speaker);
    place.writeInt(RecordKey(kRecordPrefix, n, "VALIDPINS").text, record.validPins);
    writeChannelPorts(place, kRecordPrefix, n, record.channel);
}

void DirectMonitorStore::loadGlobalBuses()
{
    const OPtr<IHostValueStore> store = hostStore();
    const RecordPlace place(nullptr, store.get());
    // Without a stored count this is -1 and the loop does not run.
    const int32 entries = storedRecordCount(place, kEntryKey, -1);
    // Set even when there is no store or no record, so that a rack starting with nothing stored
    // can write its buses later.
    m_rack.markGlobalBusesLoaded();
    BusList& defaults = m_rack.defaultBusList();
    for (int32 n = 1; n <= entries; ++n) {
        // A record without a stored type keeps -1 and is skipped like one of another type.
        int32 type = -1;
        place.readInt(RecordKey(kRecordPrefix, n, "TYPE").text, type);
        if (type != DirectMonitorInfo::kOtherChannel)
            continue;
        auto* record = new DirectMonitorInfo;
        readBusRecord(nullptr, *record, n, type, false);
        // Resolving against the default list lets the records loaded so far count as holders of
        // their channels.
        const bool resolved = resolveBusChannel(*record, defaults);
        // Still needed after resolving, because a match whose ports have changed is accepted
        // without asking whether another record holds the channel. The first record loaded for a
        // channel stays.
        const bool twice = std::any_of(defaults.begin(), defaults.end(),
            [record](DirectMonitorInfo* other) { return other->channel == record->channel; });
        if (!resolved || twice)
            delete record;
        else
            defaults.add(record);
    }
    // A loaded bus follows its channel's renaming from now on.
    BusListOperations operations(m_rack);
    // The old watches go before the new ones are set, so that the watched names correspond to the
    // list as it is now.
    operations.unwatchBusNames(DirectMonitorInfo::kOtherChannel, false);
    operations.watchBusNames(DirectMonitorInfo::kOtherChannel);
}

// True means only that the project has a stored attribute list; the list may still receive no
// record, for example when none of the stored channels exists any more.
bool DirectMonitorStore::loadStoredProjectBuses(FUnknown* project, BusList& list)
{
    OPtr<IHostAttributes> attributes = storedProjectList(project);
    if (!attributes)
        return false;
    const RecordPlace place(attributes.get(), nullptr);
    const int32 entries = storedRecordCount(place, RecordKey(kRecordPrefix).text, 0);
    for (int32 n = 1; n <= entries; ++n) {
        if (!storedAsOutputBus(attributes.get(), kRecordPrefix, n))
            continue;
        const int32 storedPorts = storedPortCount(place, kRecordPrefix, n);
        auto* record = new DirectMonitorInfo;
        readBusRecord(attributes.get(), *record, n, DirectMonitorInfo::kProjectOutput, false);
        // The order matters: resolveBusChannel sets the channel that isRemovedInCache is then
        // asked about. The cache is consulted only while the project is pending.
        if (!resolveBusChannel(*record, list)
            || (m_rack.isProjectPending() && isRemovedInCache(project, record->channel))) {
            delete record;
            continue;
        }
        // Each record is measured on its own against the channels free at that moment, before it
        // joins the list. With 6 free, 8 stored ports give 1 and 6 stored ports give 0.
        record->overCapacity = storedPorts > m_rack.freeMonitorChannels() ? 1 : 0;
        list.add(record);
    }
    return true;
}

bool DirectMonitorStore::isRemovedInCache(FUnknown* project, IMixerObject* channel)
{
    // Reads the cache afresh on each call. Without an attribute list, or without a list for the
    // project in the rack, the answer is false and the caller keeps its record.
    OPtr<IHostAttributes> attributes = storedProjectList(project);
    BusList* list = m_rack.projectBusList(project);
    if (!attributes || !list)
        return false;
    const RecordPlace place(attributes.get(), nullptr);
    const int32 entries = storedRecordCount(place, RecordKey(kCachePrefix).text, 0);
    for (int32 n = 1; n <= entries; ++n) {
        if (!storedAsOutputBus(attributes.get(), kCachePrefix, n))
            continue;
        DirectMonitorInfo record;
        readBusRecord(attributes.get(), record, n, DirectMonitorInfo::kProjectOutput, true);
        // The cached record must be resolved first, since only that gives it a channel to compare.
        // It is matched against the list the rack holds for the project, not the one
        // loadStoredProjectBuses is filling for its caller.
        if (resolveBusChannel(record, *list) && record.removed != 0 && record.channel == channel)
            return true;
    }
    return false;
}

} // namespace RUX
