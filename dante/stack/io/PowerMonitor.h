#pragma once

#include "dante/stack/io/Clock.h"
#include "dante/stack/support/Error.h"

// Follows the computer going to sleep and waking up, with an optional settle delay after
// waking. Nothing on this system delivers the power events yet: whoever learns of them
// hands them to aud_power_state_monitor_event on the loop's thread.
namespace dante {

struct aud_env;
struct aud_loop;
struct aud_timer;

enum aud_power_state : int {
    AUD_POWER_STATE_AWAKE = 1,
    AUD_POWER_STATE_ASLEEP = 2,
    AUD_POWER_STATE_WAKING = 3,
};

enum aud_power_event : int {
    AUD_POWER_EVENT_SUSPEND,
    AUD_POWER_EVENT_RESUME_AUTOMATIC,
    AUD_POWER_EVENT_RESUME_SUSPEND,
};

struct aud_power_state_monitor;
using aud_power_state_callback = void (*)(aud_power_state_monitor* monitor, int state, void* context);

struct aud_power_state_monitor {
    aud_env* env;
    aud_loop* loop;
    aud_timer* wakeDelayTimer;
    aud_utime_t wakeDelay; // zero: no delay
    int state;
    aud_power_state_callback callback;
    void* context;
};

void aud_power_state_monitor_event(aud_power_state_monitor* monitor, int event);

} // namespace dante
