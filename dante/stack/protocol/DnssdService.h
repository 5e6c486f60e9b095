#pragma once

#include "dante/stack/support/Error.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/io/Socket.h"

#include <dns_sd.h>

#include <vector>

// One connection to the DNS-SD client library (one started operation): its reference, a
// handle on its socket, the socket's watch on an event loop (none in select mode), and the
// callbacks deferred until the library's callbacks of a processing pass have returned.
namespace dante {

using dt_deferred_callback = void (*)(void* context, void* extra);

struct dt_deferred_entry {
    dt_deferred_callback callback;
    void* context;
    void* extra;
};

struct dt_dnssd_service {
    DNSServiceRef ref { nullptr };
    aud_socket_t socket { AUD_SOCKET_INVALID };
    aud_loop* loop { nullptr };
    std::vector<dt_deferred_entry> deferred;
    // While a pass runs deferred callbacks: the entries it runs, and where closing the
    // record (which its owner may free meanwhile) tells the pass to leave it alone.
    std::vector<dt_deferred_entry>* running { nullptr };
    bool* closedWhileRunning { nullptr };
};

// Takes over a started operation: borrows its socket and, with a loop, watches it for
// reading with handler. On failure the operation is deallocated and the record left empty.
aud_error_t dt_dnssd_service_adopt(dt_dnssd_service* service, DNSServiceRef ref, aud_loop* loop,
    aud_watch_handler handler, void* context);
bool dt_dnssd_service_is_open(const dt_dnssd_service* service);
// -1 when closed.
int dt_dnssd_service_descriptor(const dt_dnssd_service* service);
// Unwatches the socket: INVALIDSTATE without a connection or a loop; a failure is logged.
aud_error_t dt_dnssd_remove_handler(dt_dnssd_service* service);
// Blanks the deferred callbacks, unwatches, drops the socket handle and deallocates the
// operation; nothing for a closed record.
void dt_dnssd_service_close(dt_dnssd_service* service);

// Hands over the replies that wait (the library's callbacks run inside), then runs the
// deferred callbacks, which may close the record and free its owner. DNSSDFAIL when the library reports an error (logged with it).
aud_error_t dt_dns_sd_process_result(dt_dnssd_service* service);
// Registers callback(context, extra) to run after the pass; a (callback, context) pair is
// registered once.
void dt_dnssd_defer(dt_dnssd_service* service, dt_deferred_callback callback, void* context, void* extra);
// Blanks the entries of the pair.
void dt_dnssd_clear_deferred(dt_dnssd_service* service, dt_deferred_callback callback, void* context);

} // namespace dante
