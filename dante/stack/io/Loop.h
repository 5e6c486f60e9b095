#pragma once

#include "dante/stack/io/Clock.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/io/SocketSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class WakeupEvent;
}

// The stack's event loop: it watches sockets, runs timers and posted callbacks for the
// stack's clients, all on the thread that runs it.
namespace dante {

struct aud_loop;
struct aud_timer;

using aud_timer_callback = void (*)(aud_timer* timer, void* context);
using aud_post_callback = void (*)(void* context);

enum aud_watch_kind : int {
    AUD_WATCH_READ = 0,
    AUD_WATCH_WRITE = 1,
    AUD_WATCH_EXCEPTION = 2,
    AUD_WATCH_KINDS = 3,
};

// Called when the socket is ready, or with cancelled set when the watch ends with all
// the others.
using aud_watch_handler = void (*)(bool cancelled, aud_socket_t socket, int kind, void* context);

// Timer states: armed (the loop sets 3 for a periodic and 4 for a re-armed timer while it
// dispatches), to be freed after the dispatch, idle.
enum : int {
    AUD_TIMER_ARMED = 0,
    AUD_TIMER_FREE_AFTER_DISPATCH = 2,
    AUD_TIMER_ARMED_PERIODIC_IN_DISPATCH = 3,
    AUD_TIMER_ARMED_IN_DISPATCH = 4,
    AUD_TIMER_IDLE = 5,
};

struct aud_timer {
    std::uint32_t tag;
    aud_loop* loop;
    aud_timer_callback callback;
    void* context;
    int state;
    aud_utime_t due;
    aud_utime_t period;
    // Freed by the loop once its callback has run (timed callbacks of one shot).
    bool freeAfterFiring;
    aud_list_node link;
};

struct aud_watch {
    aud_socket_t socket;
    int kind;
    aud_watch_handler handler;
    void* context;
    // 0 active, 1 added while dispatching, 2 removed while dispatching.
    int state;
    aud_list_node link;
};

struct aud_watch_registry {
    aud_list watches[AUD_WATCH_KINDS];
    aud_socket_set sockets[AUD_WATCH_KINDS];
    unsigned changed { 0 };
};

struct aud_posted {
    aud_post_callback callback;
    void* context;
};

struct aud_loop {
    aud_loop();
    ~aud_loop();

    aud_list timers;
    // Timers armed while dispatching, merged into the queue after the pass.
    aud_list armedInDispatch;
    // Timers freed while dispatching, freed when the pass ends.
    std::vector<aud_timer*> freeAfterPass;
    std::vector<aud_posted> posted[2];
    int postQueue { 0 };
    aud_watch_registry registry;
    bool dispatching { false };
    bool tearingDown { false };
    std::unique_ptr<platform::WakeupEvent> wakeup;
};

// Null without memory or when the system refuses the wake-up descriptor.
aud_loop* aud_loop_create();
// Ends every watch (handlers called as cancelled), frees every timer; INVALIDSTATE while
// dispatching.
aud_error_t aud_loop_destroy(aud_loop* loop);
// Makes a pass that waits return; from any thread.
void aud_loop_wake(aud_loop* loop);
// Waits until a watched socket is ready, a timer is due or the loop is woken, at most the
// given time (null: until then), then serves watches, due timers and posted callbacks
// once.
aud_error_t aud_loop_run_once(aud_loop* loop, const aud_utime_t* maxWait);
// When the first timer is due; false when no timer is armed.
bool aud_loop_next_due(const aud_loop* loop, aud_utime_t* due);

aud_error_t aud_timer_create(aud_loop* loop, aud_timer_callback callback, void* context, aud_timer** out);
// First expiry at due (null: now + period), then every period (which must be positive).
aud_error_t aud_timer_start_periodic(aud_timer* timer, const aud_utime_t* due, const aud_utime_t* period);
// Due at due, plus delay when both are given, or now + delay.
aud_error_t aud_timer_start_oneshot(aud_timer* timer, const aud_utime_t* due, const aud_utime_t* delay);
// A timer made and started in one step: one-shot without a period (freed by the loop once
// it has fired), else periodic. out may be null.
aud_error_t aud_loop_schedule(aud_loop* loop, aud_timer_callback callback, const aud_utime_t* due,
    const aud_utime_t* delay, const aud_utime_t* period, void* context, aud_timer** out);
aud_error_t aud_timer_cancel(aud_timer* timer);
// Freed at once, or after the pass that is running.
aud_error_t aud_timer_free(aud_timer* timer);
// Null while idle.
const aud_utime_t* aud_timer_due(const aud_timer* timer);
bool aud_timer_is_active(const aud_timer* timer);

// Runs callback(context) on the loop's next pass. The slot is its 1-based place in one of
// the loop's two queues, bit 31 telling which.
aud_error_t aud_loop_post(aud_loop* loop, aud_post_callback callback, void* context, std::uint32_t* slot);
// NOTFOUND for an unknown slot or one holding another callback or context; NOTINITIALISED
// without a loop.
aud_error_t aud_loop_cancel_post(aud_loop* loop, std::uint32_t slot, aud_post_callback callback, void* context);

enum : int {
    AUD_WATCH_MODE_EITHER = 0,
    AUD_WATCH_MODE_MUST_EXIST = 1,
    AUD_WATCH_MODE_MUST_NOT_EXIST = 2,
};

// Adds, replaces (with a handler) or removes (without one) the watch of a socket for one
// kind. Mode 1: NOTFOUND when there is none; mode 2: ALREADY when there is one.
aud_error_t aud_socket_watch(aud_loop* loop, aud_socket_t socket, int kind, aud_watch_handler handler,
    void* context, int mode);
aud_error_t aud_socket_watch_remove_all(aud_loop* loop);

} // namespace dante
