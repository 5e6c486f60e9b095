/*
 * Keeps the devices found by browsing in one array sorted by name without regard to case, so a
 * lookup also yields the insertion place. An update builds a zeroed part from the parsed TXT data,
 * finds or creates the device, merges presence bit, host label and part, and reports the device
 * only when something differed. Removals clear bits in one network's slot and drop the device once
 * no part and no channel is left. Changes set the tree's changed flag, which a caller can reset
 * before a pass and test after it.
 */
#include "dante/stack/browse/BrowseNetwork.h"

#include "dante/stack/browse/BrowseNodes.h"
#include "dante/stack/support/Text.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

constexpr std::size_t kInitialDevices = 8;

// The insertion place of name: its own place when found (*found set), else before the
// first device that sorts after it.
std::size_t devicePlace(const db_browse_network* tree, const char* name, bool* found)
{
    *found = false;
    // With devices "A" and "C", the name "b" passes "A", stops at "C" and gives 1. An empty tree
    // gives 0, and a name after all others gives the count, which is a valid place to insert but
    // not to read.
    std::size_t i = 0;
    for (; i < tree->devices.count; ++i) {
        int order = aud_strcasecmp(tree->devices[i]->name, name);
        if (order == 0)
            *found = true;
        if (order >= 0)
            break;
    }
    return i;
}

// Expects the device to be out of the tree's array already, since nothing here unlinks it.
void freeDevice(db_browse_device* device)
{
    for (std::size_t i = 0; i < device->channels.count; ++i)
        db_browse_channel_free(device->channels[i]);
    delete device;
}

bool copyHostLabel(db_browse_device* device, const char* hostLabel)
{
    // The label is cut to the stored size before the comparison. Comparing the uncut text would
    // make an overlong label look new on every advert. A null label counts as empty and so
    // replaces a stored one.
    char label[DB_NAME_SIZE] {};
    aud_strlcpy(label, hostLabel ? hostLabel : "", sizeof label);
    if (std::strcmp(label, device->hostLabel) == 0)
        return false;
    std::memcpy(device->hostLabel, label, sizeof label);
    return true;
}

template<typename Part>
bool copyPart(Part* stored, const Part& fresh)
{
    // A byte-wise comparison includes padding, so it relies on parts that were zeroed as a whole
    // before their fields were set.
    if (std::memcmp(stored, &fresh, sizeof(Part)) == 0)
        return false;
    std::memcpy(stored, &fresh, sizeof(Part));
    return true;
}

// Sets the type's bit and the part's fields; reports the device when anything was new.
template<typename Part>
aud_error_t updatePart(db_browse_network* tree, unsigned network, const char* name, const char* hostLabel,
    unsigned type, Part db_browse_device::*member, const Part& fresh)
{
    bool created = false;
    db_browse_device* device = nullptr;
    aud_error_t result = db_browse_network_obtain_device(tree, name, &device, &created);
    if (result != AUD_SUCCESS)
        return result;
    // The slot is looked up from the network index on each call. A newly created device has no
    // bits yet, so this returns true for it and the device is certain to be reported below.
    bool changed = db_presence_set(&device->presence, db_browse_network_slot(tree, network), type);
    // The copy stands to the left of || on purpose: with changed first, short-circuiting would
    // skip the copy whenever an earlier step had already found a difference.
    changed = copyHostLabel(device, hostLabel) || changed;
    changed = copyPart(&(device->*member), fresh) || changed;
    // An advert repeated unchanged ends here without a report, so listeners are not called for
    // periodic repeats.
    if (changed)
        db_browse_network_report_device(tree, device, created ? DB_NODE_ADDED : DB_NODE_MODIFIED);
    return AUD_SUCCESS;
}

// Parts built zeroed, field by field, so that they compare byte-wise.
db_media_part mediaPart(std::uint16_t port, const db_txt_arcp* txt)
{
    db_media_part part;
    std::memset(&part, 0, sizeof part);
    part.port = port;
    // Fields are taken only when their present bit is set and otherwise stay zero. A key that
    // vanishes from a later advert therefore resets its field, and the comparison in copyPart sees
    // that as a change.
    if (txt->present & DB_ARCP_VERSION)
        part.arcpVersion = txt->arcpVersion;
    if (txt->present & DB_ARCP_MIN)
        part.arcpMin = txt->arcpMin;
    if (txt->present & DB_ARCP_ROUTER_VERSION)
        part.routerVersion = txt->routerVersion;
    if (txt->present & DB_ARCP_ROUTER_INFO)
        aud_strlcpy(part.routerInfo, txt->routerInfo, sizeof part.routerInfo);
    if (txt->present & DB_ARCP_MANUFACTURER)
        std::memcpy(part.manufacturer, txt->manufacturer, DB_ID_SIZE);
    if (txt->present & DB_ARCP_MODEL)
        std::memcpy(part.model, txt->model, DB_ID_SIZE);
    return part;
}

db_conmon_part conmonPart(std::uint16_t port, const db_txt_cmcp* txt)
{
    db_conmon_part part;
    std::memset(&part, 0, sizeof part);
    part.port = port;
    // As in mediaPart, a key missing from the TXT data leaves zeros rather than the value of an
    // earlier advert.
    if (txt->present & DB_CMCP_ID)
        std::memcpy(part.id, txt->id, DB_ID_SIZE);
    if (txt->present & DB_CMCP_PROCESS)
        part.process = txt->process;
    if (txt->present & DB_CMCP_VENDOR)
        std::memcpy(part.vendor, txt->vendor, DB_ID_SIZE);
    if (txt->present & DB_CMCP_VENDOR_ADDRESS)
        part.vendorAddress = txt->vendorAddress;
    if (txt->present & DB_CMCP_MANUFACTURER)
        std::memcpy(part.manufacturer, txt->manufacturer, DB_ID_SIZE);
    if (txt->present & DB_CMCP_MODEL)
        std::memcpy(part.model, txt->model, DB_ID_SIZE);
    return part;
}

// Unlike the media and conmon parts, this one tests no present bits and copies the parsed fields
// as they are.
db_mode_part modePart(const db_txt_mode_device* txt)
{
    db_mode_part part;
    std::memset(&part, 0, sizeof part);
    std::memcpy(part.id, txt->id, DB_ID_SIZE);
    part.process = txt->process;
    part.mode = static_cast<std::uint16_t>(txt->mode);
    return part;
}

db_via_part viaPart(std::uint16_t port, const db_txt_via* txt)
{
    db_via_part part;
    std::memset(&part, 0, sizeof part);
    part.port = port;
    std::memcpy(part.id, txt->id, DB_ID_SIZE);
    part.process = txt->process;
    part.minimum = txt->minimum;
    part.current = txt->current;
    return part;
}

// Clears the fields of parts whose type left the union (safe and upgrade mode keep theirs),
// and the host label once nothing is present.
void clearGoneParts(db_browse_device* device)
{
    // The union is tested, not one slot, so a part still advertised on another network keeps its
    // fields.
    unsigned all = device->presence.all;
    if (!(all & DB_TYPE_MEDIA_DEVICE))
        std::memset(&device->media, 0, sizeof device->media);
    if (!(all & DB_TYPE_CONMON_DEVICE))
        std::memset(&device->conmon, 0, sizeof device->conmon);
    if (!(all & DB_TYPE_VIA_DEVICE))
        std::memset(&device->via, 0, sizeof device->via);
    if (!all)
        std::memset(device->hostLabel, 0, sizeof device->hostLabel);
}

aud_error_t removeBits(db_browse_network* tree, unsigned network, const char* name, unsigned types)
{
    // Exact spelling is required here although the array is searched without regard to case: a
    // removal for "amp" leaves a device stored as "Amp" alone and returns DB_ERR_NO_SUCH_DEVICE.
    db_browse_device* device = db_browse_network_exact_device(tree, name);
    if (!device)
        return DB_ERR_NO_SUCH_DEVICE;
    // A removal of bits this slot does not hold succeeds quietly, without touching fields or
    // reporting.
    if (!db_presence_clear(&device->presence, db_browse_network_slot(tree, network), types))
        return AUD_SUCCESS;
    clearGoneParts(device);
    // Channels keep a device alive even when its last part is gone. The report is also made when
    // the union stayed the same, because the slot itself has changed.
    if (device->presence.all || device->channels.count)
        db_browse_network_report_device(tree, device, DB_NODE_MODIFIED);
    else
        db_browse_network_remove_device(tree, device, true);
    return AUD_SUCCESS;
}

} // namespace

// Returns false only if every requested bit was already in this slot. With 0x01 in the slot,
// setting 0x05 gives 0x05 and true; setting 0x01 again gives false.
bool db_presence_set(db_presence* presence, std::size_t slot, unsigned types)
{
    if ((presence->slot[slot] & types) == types)
        return false;
    presence->slot[slot] |= types;
    presence->all |= types;
    return true;
}

// The union is rebuilt from the slots, because another one may still hold the bit. With slot 0 at
// 0x05 and slot 1 at 0x01, clearing 0x01 in slot 0 leaves 0x04 there, while the union stays 0x05
// and the result is true.
bool db_presence_clear(db_presence* presence, std::size_t slot, unsigned types)
{
    if (!(presence->slot[slot] & types))
        return false;
    presence->slot[slot] &= ~types;
    presence->all = presence->slot[0] | presence->slot[1] | presence->slot[2];
    return true;
}

aud_error_t db_browse_network_new(unsigned types, const db_browse_config* config, db_browse_network** out)
{
    auto* tree = new (std::nothrow) db_browse_network {};
    if (!tree)
        return AUD_ERR_NOMEMORY;
    tree->types = types;
    // Only the pointer is kept and db_browse_network_slot reads through it on later calls, so the
    // configuration must outlive the tree.
    tree->config = config;
    if (tree->devices.reserve_one(kInitialDevices) != AUD_SUCCESS) {
        delete tree;
        return AUD_ERR_NOMEMORY;
    }
    *out = tree;
    return AUD_SUCCESS;
}

void db_browse_network_delete(db_browse_network* tree)
{
    if (!tree)
        return;
    db_browse_network_clear(tree, false);
    delete tree;
}

void db_browse_network_set_callbacks(db_browse_network* tree, void* user, db_node_changed_callback nodeChanged,
    db_tree_changed_callback treeChanged)
{
    tree->user = user;
    tree->nodeChanged = nodeChanged;
    tree->treeChanged = treeChanged;
}

void db_browse_network_clear(db_browse_network* tree, bool notify)
{
    // Taking the last device each time avoids moving the rest of the array. The loop ends because
    // db_browse_network_remove_device erases the entry.
    while (tree->devices.count) {
        db_browse_device* device = tree->devices[tree->devices.count - 1];
        db_browse_network_remove_device(tree, device, notify);
    }
}

// Without a configuration one network is assumed. With a count of 1, index 0 gives slot 0 and
// index 1 gives slot 2; with a count of 2, index 1 gives slot 1 and index 5 gives slot 2. The
// result is therefore always a valid slot.
std::size_t db_browse_network_slot(const db_browse_network* tree, unsigned network)
{
    unsigned count = tree->config ? tree->config->networkCount : 1;
    return network < count && network < DB_PRESENCE_SLOTS - 1 ? network : DB_PRESENCE_SLOTS - 1;
}

db_browse_device* db_browse_network_find_device(db_browse_network* tree, const char* name)
{
    bool found = false;
    std::size_t place = devicePlace(tree, name, &found);
    return found ? tree->devices[place] : nullptr;
}

db_browse_device* db_browse_network_exact_device(db_browse_network* tree, const char* name)
{
    db_browse_device* device = name ? db_browse_network_find_device(tree, name) : nullptr;
    return device && std::strcmp(device->name, name) == 0 ? device : nullptr;
}

aud_error_t db_browse_network_obtain_device(db_browse_network* tree, const char* name, db_browse_device** out,
    bool* created)
{
    *created = false;
    // Overlong names are refused rather than cut, since two long names with the same beginning
    // would otherwise fall onto one device.
    if (!name || !*name || std::strlen(name) >= DB_NAME_SIZE)
        return AUD_ERR_INVALIDPARAMETER;
    bool found = false;
    std::size_t place = devicePlace(tree, name, &found);
    // A device found under another spelling keeps its stored name.
    if (found) {
        *out = tree->devices[place];
        return AUD_SUCCESS;
    }
    // Room is made before the device is allocated, so the insertion below needs no failure path
    // and a failed call leaves the tree's contents as they were.
    if (tree->devices.reserve_one(kInitialDevices) != AUD_SUCCESS)
        return AUD_ERR_NOMEMORY;
    auto* device = new (std::nothrow) db_browse_device {};
    if (!device)
        return AUD_ERR_NOMEMORY;
    if ((tree->types & DB_TYPE_MEDIA_CHANNEL) && device->channels.reserve_one(db_browse_device::kInitialChannels) != AUD_SUCCESS) {
        delete device;
        return AUD_ERR_NOMEMORY;
    }
    device->tree = tree;
    aud_strlcpy(device->name, name, sizeof device->name);
    // Inserting at the place devicePlace gave keeps the array sorted, which later lookups depend
    // on.
    tree->devices.insert(place, device);
    tree->changed = true;
    *created = true;
    *out = device;
    return AUD_SUCCESS;
}

void db_browse_network_report(db_browse_network* tree, const db_node& node, int change)
{
    // The flag is set even without a node callback, so a caller that only watches the flag still
    // notices the change.
    tree->changed = true;
    if (tree->nodeChanged)
        tree->nodeChanged(tree->user, &node, change);
}

void db_browse_network_report_device(db_browse_network* tree, db_browse_device* device, int change)
{
    db_node node { DB_NODE_DEVICE, {} };
    node.device = device;
    db_browse_network_report(tree, node, change);
}

// The order matters: the device leaves the array first, so a listener sees the tree without it,
// and it is freed last, so the listener can still read it. Neither the listener nor the caller may
// keep the pointer afterwards.
void db_browse_network_remove_device(db_browse_network* tree, db_browse_device* device, bool notify)
{
    for (std::size_t i = 0; i < tree->devices.count; ++i) {
        if (tree->devices[i] == device) {
            tree->devices.erase(i);
            break;
        }
    }
    tree->changed = true;
    if (notify)
        db_browse_network_report_device(tree, device, DB_NODE_REMOVED);
    freeDevice(device);
}

aud_error_t db_browse_network_update_media(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_arcp* txt)
{
    return updatePart(tree, network, name, hostLabel, DB_TYPE_MEDIA_DEVICE, &db_browse_device::media,
        mediaPart(port, txt));
}

aud_error_t db_browse_network_update_conmon(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_cmcp* txt)
{
    return updatePart(tree, network, name, hostLabel, DB_TYPE_CONMON_DEVICE, &db_browse_device::conmon,
        conmonPart(port, txt));
}

aud_error_t db_browse_network_update_safe_mode(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, const db_txt_mode_device* txt)
{
    return updatePart(tree, network, name, hostLabel, DB_TYPE_SAFE_MODE_DEVICE, &db_browse_device::safeMode,
        modePart(txt));
}

aud_error_t db_browse_network_update_upgrade_mode(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, const db_txt_mode_device* txt)
{
    return updatePart(tree, network, name, hostLabel, DB_TYPE_UPGRADE_MODE_DEVICE, &db_browse_device::upgradeMode,
        modePart(txt));
}

aud_error_t db_browse_network_update_via(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_via* txt)
{
    return updatePart(tree, network, name, hostLabel, DB_TYPE_VIA_DEVICE, &db_browse_device::via, viaPart(port, txt));
}

aud_error_t db_browse_network_remove_presence(db_browse_network* tree, unsigned network, const char* name,
    unsigned type)
{
    // The device-part types together make 0x3D, so a zero type, the channel bit 0x02 and the AES67
    // bit 0x40 are refused.
    if (!type || (type & ~static_cast<unsigned>(DB_TYPE_DEVICE_PARTS)))
        return AUD_ERR_INVALIDPARAMETER;
    return removeBits(tree, network, name, type);
}

aud_error_t db_browse_network_remove_all_presence(db_browse_network* tree, unsigned network, const char* name)
{
    return removeBits(tree, network, name, DB_TYPE_DEVICE_PARTS);
}

} // namespace dante
