#pragma once

#include "dante/stack/support/Error.h"
#include "dante/stack/io/Logging.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The environment every stack object is made from: it owns the platform start, the log
// and, when the application gives one, the event loop. One shared environment exists per
// process; it is handed out without a domain handle or event loop, so every client runs as
// in an ad-hoc network and is pumped through its sockets and next time-out.
namespace dante {

struct aud_loop;
struct aud_domain_handle;

enum : unsigned {
    AUD_ENV_FLAG_PRIVATE = 0x01,
    AUD_ENV_FLAG_LOG_OWNED = 0x02,
    AUD_ENV_FLAG_LOOP_OWNED = 0x04,
    AUD_ENV_FLAG_CREATOR_ONLY = 0x08,
};

struct aud_env {
    aud_domain_handle* domain { nullptr };
    unsigned flags { 0 };
    int references { 0 };
    aud_log* log { nullptr };
    aud_loop* loop { nullptr };
    // Prefixes debugger output when set.
    const char* name { nullptr };
    void* userData { nullptr };
    void (*userCleanup)(void* userData) { nullptr };
};

// The shared environment: the first acquisition starts the platform layer and creates the
// log; later ones only count. INVALIDPARAMETER without out.
aud_error_t aud_env_acquire_shared(aud_env** out);
// Drops one use of the shared environment (at the last, frees its log and stops the
// platform), or frees a private environment after running its clean-up once. An
// environment that only its creator may free is left, with a message on standard error.
void aud_env_release(aud_env* env);

} // namespace dante
