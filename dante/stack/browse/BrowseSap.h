#pragma once

#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"
#include "dante/stack/protocol/SdpSession.h"
#include "dante/stack/io/Socket.h"

#include <cstddef>
#include <cstdint>

// The AES67 part of a browse: it listens to the SAP group for stream announcements and
// keeps every announced session, reporting each as a node of kind DB_NODE_SESSION.
namespace dante {

struct aud_env;

inline constexpr std::size_t DB_SAP_BUFFER_SIZE = 500;
// Sessions silent this long are dropped.
inline constexpr std::int64_t DB_SAP_EXPIRY_SECONDS = 3600;

struct db_sap_session {
    sdp_session sdp;
    // Monotonic seconds of the last announcement.
    std::int64_t received;
    void* userData;
    aud_list_node link;
};

struct db_browse_sap {
    aud_env* env { nullptr };
    void* owner { nullptr };
    db_node_changed_callback sessionChanged { nullptr };
    void* user { nullptr };
    aud_socket_t socket { AUD_SOCKET_INVALID };
    std::uint8_t buffer[DB_SAP_BUFFER_SIZE] {};
    sdp_session last {};
    aud_list sessions;
};

// NOMEMORY.
aud_error_t db_browse_sap_new(aud_env* env, db_browse_sap** out);
// Closes the socket and frees the sessions without notifications.
void db_browse_sap_delete(db_browse_sap* sap);
void db_browse_sap_set_callback(db_browse_sap* sap, db_node_changed_callback callback, void* user);
void db_browse_sap_set_owner(db_browse_sap* sap, void* owner);

// Listens on the SAP port and joins group on the interface of that index.
// INVALIDPARAMETER for index 0, NODEV for an unknown interface.
aud_error_t db_browse_sap_open(db_browse_sap* sap, int interfaceIndex, const char* group);
// SOCKTNOSUPPORT when not open.
aud_error_t db_browse_sap_close(db_browse_sap* sap);
// Reads one datagram and updates the sessions; INVALIDDATA when it does not parse.
aud_error_t db_browse_sap_process(aud_socket_t socket, db_browse_sap* sap);
// Applies one parsed announcement to the session list.
void db_browse_sap_update(db_browse_sap* sap, const sdp_session* announcement);
// Drops sessions not heard for DB_SAP_EXPIRY_SECONDS, reporting each removed.
void db_browse_sap_expire(db_browse_sap* sap);
// Drops every session, reporting each removed when asked.
void db_browse_sap_clear(db_browse_sap* sap, bool notify);

} // namespace dante
