#pragma once

#include "dante/stack/browse/BrowseNetwork.h"

// What the tree's device and channel operations share.
namespace dante {

// Whether a bit changed; the union follows the slots.
bool db_presence_set(db_presence* presence, std::size_t slot, unsigned types);
bool db_presence_clear(db_presence* presence, std::size_t slot, unsigned types);

// The device of exactly that name (removals compare names exactly); null when absent.
db_browse_device* db_browse_network_exact_device(db_browse_network* tree, const char* name);
// Finds the device by name (ignoring case) or creates it unreported (*created set).
aud_error_t db_browse_network_obtain_device(db_browse_network* tree, const char* name, db_browse_device** out,
    bool* created);
void db_browse_network_report(db_browse_network* tree, const db_node& node, int change);
void db_browse_network_report_device(db_browse_network* tree, db_browse_device* device, int change);
// Unlinks, reports removed when asked, and frees the device with its channels.
void db_browse_network_remove_device(db_browse_network* tree, db_browse_device* device, bool notify);
// Frees the channel with its labels.
void db_browse_channel_free(db_browse_channel* channel);

} // namespace dante
