#pragma once

#include "dante/stack/browse/BrowseArray.h"
#include "dante/stack/browse/BrowseEncodings.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/protocol/TxtRecord.h"

#include <cstddef>
#include <cstdint>

// The browse node tree: what browsing has found. Devices by name, the parts their service
// adverts describe, their channels by id and the labels of each channel. Every node keeps
// on which network each part was seen, so that it goes only when its last advert is gone
// on every network.
namespace dante {

// The browse types, one bit per service type (the presence bits of the tree).
enum : unsigned {
    DB_TYPE_MEDIA_DEVICE = 0x01,
    DB_TYPE_MEDIA_CHANNEL = 0x02,
    DB_TYPE_CONMON_DEVICE = 0x04,
    DB_TYPE_SAFE_MODE_DEVICE = 0x08,
    DB_TYPE_UPGRADE_MODE_DEVICE = 0x10,
    DB_TYPE_VIA_DEVICE = 0x20,
    DB_TYPE_AES67_DEVICE = 0x40,
    DB_TYPE_ALL = 0x7F,
    DB_TYPE_DEVICE_PARTS = DB_TYPE_MEDIA_DEVICE | DB_TYPE_CONMON_DEVICE | DB_TYPE_SAFE_MODE_DEVICE
        | DB_TYPE_UPGRADE_MODE_DEVICE | DB_TYPE_VIA_DEVICE,
};

// Removals of a device or channel advert the tree does not hold.
inline constexpr aud_error_t DB_ERR_NO_SUCH_DEVICE = 512;
inline constexpr aud_error_t DB_ERR_NO_SUCH_CHANNEL = 513;

inline constexpr std::size_t DB_NAME_SIZE = 32;
inline constexpr std::size_t DB_ROUTER_INFO_SIZE = 64;
// Slots of a presence: primary, secondary, and the localhost slot for any later network.
inline constexpr std::size_t DB_PRESENCE_SLOTS = 3;
inline constexpr std::size_t DB_MAX_NETWORKS = 2;

// How a browse runs; the engines read it, the browse object stores and passes it.
struct db_browse_config {
    std::uint32_t networkCount;
    // Per network; 0 until the first advert names it.
    std::int32_t interfaceIndex[DB_MAX_NETWORKS];
    std::uint32_t networkMask;
    std::uint32_t acceptLocalhost;
    aud_utime_t resolveTimeout;
};

struct db_presence {
    std::uint32_t slot[DB_PRESENCE_SLOTS];
    std::uint32_t all;
};

struct db_media_part {
    std::uint16_t port;
    db_version arcpVersion;
    db_version arcpMin;
    db_version routerVersion;
    char routerInfo[DB_ROUTER_INFO_SIZE];
    std::uint8_t manufacturer[DB_ID_SIZE];
    std::uint8_t model[DB_ID_SIZE];
};

struct db_conmon_part {
    std::uint16_t port;
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
    std::uint8_t vendor[DB_ID_SIZE];
    std::uint32_t vendorAddress; // network order
    std::uint8_t manufacturer[DB_ID_SIZE];
    std::uint8_t model[DB_ID_SIZE];
};

// Safe-mode and upgrade-mode adverts.
struct db_mode_part {
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
    std::uint16_t mode;
};

struct db_via_part {
    std::uint16_t port;
    std::uint8_t id[DB_ID_SIZE];
    std::uint16_t process;
    db_version minimum;
    db_version current;
};

struct db_browse_network;
struct db_browse_channel;

struct db_browse_device {
    db_browse_network* tree;
    db_presence presence;
    char name[DB_NAME_SIZE];
    char hostLabel[DB_NAME_SIZE];
    db_media_part media;
    db_conmon_part conmon;
    db_mode_part safeMode;
    db_mode_part upgradeMode;
    db_via_part via;
    db_array<db_browse_channel> channels;
    // The channels room is made for when a device's first channel arrives.
    static constexpr std::size_t kInitialChannels = 2;
};

struct db_browse_label;

struct db_browse_channel {
    db_browse_device* device;
    db_presence presence;
    char name[DB_NAME_SIZE];
    std::uint16_t id;
    db_encodings encodings;
    db_encoding_list encodingList;
    db_array<db_browse_label> labels;
};

struct db_browse_label {
    db_browse_channel* channel;
    db_presence presence;
    char name[DB_NAME_SIZE];
};

struct db_sap_session;

enum : int {
    DB_NODE_DEVICE = 0,
    DB_NODE_CHANNEL = 1,
    DB_NODE_LABEL = 2,
    DB_NODE_SESSION = 3,
};

enum : int {
    DB_NODE_ADDED = 0,
    DB_NODE_MODIFIED = 1,
    DB_NODE_REMOVED = 2,
};

struct db_node {
    int kind;
    union {
        db_browse_device* device;
        db_browse_channel* channel;
        db_browse_label* label;
        db_sap_session* session;
    };
};

using db_node_changed_callback = void (*)(void* user, const db_node* node, int change);
using db_tree_changed_callback = void (*)(void* user);

struct db_browse_network {
    void* user;
    unsigned types;
    // Its network count selects the slot of a network index.
    const db_browse_config* config;
    db_node_changed_callback nodeChanged;
    db_tree_changed_callback treeChanged;
    // Set by every operation that changes the tree; the browse clears it before a pass.
    bool changed;
    db_array<db_browse_device> devices;
};

// NOMEMORY; the config pointer stays the caller's.
aud_error_t db_browse_network_new(unsigned types, const db_browse_config* config, db_browse_network** out);
// Frees every node without notifications.
void db_browse_network_delete(db_browse_network* tree);
void db_browse_network_set_callbacks(db_browse_network* tree, void* user, db_node_changed_callback nodeChanged,
    db_tree_changed_callback treeChanged);
// Removes every device; with notify each is reported removed (its channels and labels are not).
void db_browse_network_clear(db_browse_network* tree, bool notify);

// The slot a network index counts in.
std::size_t db_browse_network_slot(const db_browse_network* tree, unsigned network);
// Case-insensitive; null when absent.
db_browse_device* db_browse_network_find_device(db_browse_network* tree, const char* name);

// Device parts. Each finds or creates the device (INVALIDPARAMETER for a name of 32 bytes
// or more), sets the type's bit in the network's slot and copies the fields, reporting
// the device when anything was new.
aud_error_t db_browse_network_update_media(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_arcp* txt);
aud_error_t db_browse_network_update_conmon(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_cmcp* txt);
aud_error_t db_browse_network_update_safe_mode(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, const db_txt_mode_device* txt);
aud_error_t db_browse_network_update_upgrade_mode(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, const db_txt_mode_device* txt);
aud_error_t db_browse_network_update_via(db_browse_network* tree, unsigned network, const char* name,
    const char* hostLabel, std::uint16_t port, const db_txt_via* txt);

// Clears one type's bit (a single device-part type) of the exactly named device in the
// network's slot. DB_ERR_NO_SUCH_DEVICE when there is none.
aud_error_t db_browse_network_remove_presence(db_browse_network* tree, unsigned network, const char* name,
    unsigned type);
// Clears every device-part bit of the network's slot; channels are not touched.
aud_error_t db_browse_network_remove_all_presence(db_browse_network* tree, unsigned network, const char* name);

// Channel adverts: the channel's own (default) name, or a label of it.
aud_error_t db_browse_network_set_channel_name(db_browse_network* tree, unsigned network, const char* device,
    const char* channel, std::uint16_t id, const db_encodings* encodings);
aud_error_t db_browse_network_add_channel_label(db_browse_network* tree, unsigned network, const char* device,
    const char* label, std::uint16_t id, const db_encodings* encodings);
// DB_ERR_NO_SUCH_DEVICE, or DB_ERR_NO_SUCH_CHANNEL when no channel or label has the name.
aud_error_t db_browse_network_remove_channel_advert(db_browse_network* tree, unsigned network, const char* device,
    const char* advert);

} // namespace dante
