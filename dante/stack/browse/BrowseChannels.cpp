// The channel and label operations of the browse node tree.
#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/browse/BrowseNodes.h"
#include "dante/stack/support/Text.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

// Capacity of the first label allocation; db_array doubles it from there, to 2, 4, 8.
constexpr std::size_t kInitialLabels = 1;

// The kind and the pointer set in the node must agree, as the kind tells the receiver which member
// to read. The overload for labels below does the same with its own pair.
void report(db_browse_network* tree, db_browse_channel* channel, int change)
{
    db_node node { DB_NODE_CHANNEL, {} };
    node.channel = channel;
    db_browse_network_report(tree, node, change);
}

void report(db_browse_network* tree, db_browse_label* label, int change)
{
    db_node node { DB_NODE_LABEL, {} };
    node.label = label;
    db_browse_network_report(tree, node, change);
}

// DB_NAME_SIZE includes the terminator. A longer name is refused, not cut, so the copies made
// later hold the full text.
bool validName(const char* name)
{
    return name && std::strlen(name) < DB_NAME_SIZE;
}

// The channel of that id, or null with *place where it belongs.
db_browse_channel* findChannel(const db_browse_device* device, std::uint16_t id, std::size_t* place)
{
    // Relies on channels being sorted by ascending id, which inserting at *place preserves. With
    // ids 1, 2 and 5, a search for 3 stops at index 2 and returns null.
    std::size_t i = 0;
    while (i < device->channels.count && device->channels[i]->id < id)
        ++i;
    *place = i;
    return i < device->channels.count && device->channels[i]->id == id ? device->channels[i] : nullptr;
}

// Like findChannel, but the order is that of strcmp, so names differing only in case are different
// labels.
db_browse_label* findLabel(const db_browse_channel* channel, const char* name, std::size_t* place)
{
    std::size_t i = 0;
    while (i < channel->labels.count && std::strcmp(channel->labels[i]->name, name) < 0)
        ++i;
    *place = i;
    return i < channel->labels.count && std::strcmp(channel->labels[i]->name, name) == 0 ? channel->labels[i]
                                                                                         : nullptr;
}

// The channel leaves the array before it is reported, so a receiver that looks at the device no
// longer finds it there. It is freed last because the report still points to it. Its device stays
// valid.
void removeChannel(db_browse_network* tree, db_browse_channel* channel)
{
    db_browse_device* device = channel->device;
    std::size_t place = 0;
    findChannel(device, channel->id, &place);
    device->channels.erase(place);
    report(tree, channel, DB_NODE_REMOVED);
    db_browse_channel_free(channel);
}

// Same order as removeChannel: erase, report, delete. The channel may now be empty, so the caller
// follows up with pruneUp.
void removeLabel(db_browse_network* tree, db_browse_label* label)
{
    db_browse_channel* channel = label->channel;
    std::size_t place = 0;
    findLabel(channel, label->name, &place);
    channel->labels.erase(place);
    report(tree, label, DB_NODE_REMOVED);
    delete label;
}

// Removes a channel left without presence and labels, then a device left empty.
void pruneUp(db_browse_network* tree, db_browse_channel* channel)
{
    // Read first, because removeChannel frees the channel. After pruneUp a caller must use neither
    // the channel nor the device, as both may be gone.
    db_browse_device* device = channel->device;
    if (!channel->presence.all && !channel->labels.count)
        removeChannel(tree, channel);
    if (!device->presence.all && !device->channels.count)
        db_browse_network_remove_device(tree, device, true);
}

// The device and the channel of that id, each created when absent (and reported so when
// reportChannel is set).
aud_error_t obtainChannel(db_browse_network* tree, const char* deviceName, std::uint16_t id,
    const db_encodings* encodings, bool reportChannel, db_browse_channel** out, bool* created)
{
    *created = false;
    bool deviceCreated = false;
    db_browse_device* device = nullptr;
    aud_error_t result = db_browse_network_obtain_device(tree, deviceName, &device, &deviceCreated);
    if (result != AUD_SUCCESS)
        return result;
    // The device is reported before its new channel, so receivers learn of the parent first.
    // *created speaks of the channel alone.
    if (deviceCreated)
        db_browse_network_report_device(tree, device, DB_NODE_ADDED);
    std::size_t place = 0;
    // A channel found here keeps the encodings it was created with; the argument matters only for
    // a new one.
    if ((*out = findChannel(device, id, &place)))
        return AUD_SUCCESS;
    auto* channel = new (std::nothrow) db_browse_channel {};
    // All room is reserved before anything is linked, so a failure leaves no half-added channel.
    // Reserving the label slot now also means that a new channel's first label needs no array
    // growth.
    if (!channel || device->channels.reserve_one(db_browse_device::kInitialChannels) != AUD_SUCCESS
        || channel->labels.reserve_one(kInitialLabels) != AUD_SUCCESS) {
        delete channel;
        // The device may have been created just above and have nothing else to keep it, so it is
        // taken out again.
        if (!device->presence.all && !device->channels.count)
            db_browse_network_remove_device(tree, device, true);
        return AUD_ERR_NOMEMORY;
    }
    channel->device = device;
    channel->id = id;
    channel->encodings = *encodings;
    db_encodings_to_list(encodings, &channel->encodingList);
    device->channels.insert(place, channel);
    tree->changed = true;
    // The name path passes false and reports the channel itself once the name is set. The label
    // path passes true, so the channel is reported ahead of its label.
    if (reportChannel)
        report(tree, channel, DB_NODE_ADDED);
    *created = true;
    *out = channel;
    return AUD_SUCCESS;
}

} // namespace

// The array does not own its labels, so they are deleted here one by one. Nothing is reported or
// unlinked: the channel must already be out of its device's array.
void db_browse_channel_free(db_browse_channel* channel)
{
    for (std::size_t i = 0; i < channel->labels.count; ++i)
        delete channel->labels[i];
    delete channel;
}

aud_error_t db_browse_network_set_channel_name(db_browse_network* tree, unsigned network, const char* device,
    const char* channelName, std::uint16_t id, const db_encodings* encodings)
{
    if (!validName(channelName) || !encodings)
        return AUD_ERR_INVALIDPARAMETER;
    db_browse_channel* channel = nullptr;
    bool created = false;
    aud_error_t result = obtainChannel(tree, device, id, encodings, false, &channel, &created);
    if (result != AUD_SUCCESS)
        return result;
    // When this returns false the call ends with success, before the name is copied or a report is
    // made.
    if (!db_presence_set(&channel->presence, db_browse_network_slot(tree, network), DB_TYPE_MEDIA_CHANNEL))
        return AUD_SUCCESS;
    // Copied before the report, so that the reported channel carries its new name.
    aud_strlcpy(channel->name, channelName, sizeof channel->name);
    report(tree, channel, created ? DB_NODE_ADDED : DB_NODE_MODIFIED);
    return AUD_SUCCESS;
}

aud_error_t db_browse_network_add_channel_label(db_browse_network* tree, unsigned network, const char* device,
    const char* labelName, std::uint16_t id, const db_encodings* encodings)
{
    if (!validName(labelName) || !encodings)
        return AUD_ERR_INVALIDPARAMETER;
    db_browse_channel* channel = nullptr;
    bool channelCreated = false;
    aud_error_t result = obtainChannel(tree, device, id, encodings, true, &channel, &channelCreated);
    if (result != AUD_SUCCESS)
        return result;
    std::size_t place = 0;
    db_browse_label* label = findLabel(channel, labelName, &place);
    bool created = !label;
    if (created) {
        label = new (std::nothrow) db_browse_label {};
        if (!label || channel->labels.reserve_one(kInitialLabels) != AUD_SUCCESS) {
            delete label;
            // A channel created by this call has neither presence nor labels, so it is removed
            // again, and its device too if that is left empty. A channel already in use stays.
            pruneUp(tree, channel);
            return AUD_ERR_NOMEMORY;
        }
        // removeLabel finds its way back to the array through this pointer.
        label->channel = channel;
        aud_strlcpy(label->name, labelName, sizeof label->name);
        channel->labels.insert(place, label);
        tree->changed = true;
    }
    if (!db_presence_set(&label->presence, db_browse_network_slot(tree, network), DB_TYPE_MEDIA_CHANNEL))
        return AUD_SUCCESS;
    report(tree, label, created ? DB_NODE_ADDED : DB_NODE_MODIFIED);
    return AUD_SUCCESS;
}

aud_error_t db_browse_network_remove_channel_advert(db_browse_network* tree, unsigned network, const char* deviceName,
    const char* advert)
{
    db_browse_device* device = db_browse_network_exact_device(tree, deviceName);
    if (!device)
        return DB_ERR_NO_SUCH_DEVICE;
    std::size_t slot = db_browse_network_slot(tree, network);
    // A null advert skips the loop and ends as "no such channel". In each channel the name is
    // compared before the labels, and the first match ends the search.
    for (std::size_t i = 0; advert && i < device->channels.count; ++i) {
        db_browse_channel* channel = device->channels[i];
        if (std::strcmp(channel->name, advert) == 0) {
            if (!db_presence_clear(&channel->presence, slot, DB_TYPE_MEDIA_CHANNEL))
                return AUD_SUCCESS;
            // A channel that stays, through another presence or a label, is reported as modified.
            // One about to go is left to pruneUp, which reports it as removed, so receivers get a
            // single report.
            if (channel->presence.all || channel->labels.count)
                report(tree, channel, DB_NODE_MODIFIED);
            pruneUp(tree, channel);
            return AUD_SUCCESS;
        }
        std::size_t place = 0;
        if (db_browse_label* label = findLabel(channel, advert, &place)) {
            // A label still present elsewhere loses only this slot, without a report.
            if (db_presence_clear(&label->presence, slot, DB_TYPE_MEDIA_CHANNEL) && !label->presence.all) {
                removeLabel(tree, label);
                pruneUp(tree, channel);
            }
            // The loop must not go on after a match, since pruneUp may have freed both the channel
            // and the device.
            return AUD_SUCCESS;
        }
    }
    return DB_ERR_NO_SUCH_CHANNEL;
}

} // namespace dante
