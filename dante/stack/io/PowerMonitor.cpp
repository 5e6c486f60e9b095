/*
 * Turns suspend and resume events into the states asleep, waking and awake, and reports each
 * change through the monitor's callback. A resume goes straight to awake or, with a positive
 * delay, arms a one-shot timer on the loop whose expiry completes the change.
 */
#include "dante/stack/io/PowerMonitor.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Loop.h"

#include <cstdio>

namespace dante {
namespace {

void changeState(aud_power_state_monitor* monitor, int state)
{
    monitor->state = state;
    // The state is stored first, so a callback that reads the monitor or passes in another event
    // sees the new one.
    if (monitor->callback)
        monitor->callback(monitor, state, monitor->context);
}

// Clears the timer pointer before reporting, so that a suspend passed in from the callback does
// not free the timer that is firing.
void wakeDelayTimeout(aud_timer*, void* context)
{
    auto* monitor = static_cast<aud_power_state_monitor*>(context);
    std::fprintf(stderr, "%s: wakeup delay complete\n", "aud_power_state_monitor_wake_delay_timeout");
    // The loop frees the one-shot timer once this returns.
    monitor->wakeDelayTimer = nullptr;
    changeState(monitor, AUD_POWER_STATE_AWAKE);
}

void suspend(aud_power_state_monitor* monitor)
{
    if (monitor->state == AUD_POWER_STATE_ASLEEP)
        return;
    // A suspend during the wake delay drops the timer, which would otherwise report awake while
    // the machine sleeps.
    if (monitor->wakeDelayTimer) {
        aud_timer_free(monitor->wakeDelayTimer);
        monitor->wakeDelayTimer = nullptr;
    }
    changeState(monitor, AUD_POWER_STATE_ASLEEP);
}

void resume(aud_power_state_monitor* monitor)
{
    // A second resume event for the same wake-up ends here, since the first has already left the
    // asleep state.
    if (monitor->state != AUD_POWER_STATE_ASLEEP)
        return;
    if (!aud_utime_is_positive(monitor->wakeDelay) || monitor->wakeDelayTimer) {
        changeState(monitor, AUD_POWER_STATE_AWAKE);
        return;
    }
    // With a delay of 2 s the monitor reports waking now and awake 2 s later.
    aud_error_t result = aud_loop_schedule(monitor->loop, wakeDelayTimeout, nullptr, &monitor->wakeDelay,
        nullptr, monitor, &monitor->wakeDelayTimer);
    if (result == AUD_SUCCESS) {
        changeState(monitor, AUD_POWER_STATE_WAKING);
    } else {
        aud_env_log(monitor->env, AUD_LOGLEVEL_ERROR, "%s: error starting wake delay: %u)\n",
            "aud_power_state_monitor_wndproc", result);
        monitor->wakeDelayTimer = nullptr;
        changeState(monitor, AUD_POWER_STATE_AWAKE);
    }
}

} // namespace

void aud_power_state_monitor_event(aud_power_state_monitor* monitor, int event)
{
    const char* name = "aud_power_state_monitor_wndproc";
    aud_env_log(monitor->env, AUD_LOGLEVEL_NOTICE, "%s(%p,%u,%p,%p): starting (state=%d)\n", name,
        static_cast<void*>(monitor), event, nullptr, nullptr, monitor->state);
    if (event == AUD_POWER_EVENT_SUSPEND)
        suspend(monitor);
    else if (event == AUD_POWER_EVENT_RESUME_AUTOMATIC || event == AUD_POWER_EVENT_RESUME_SUSPEND)
        resume(monitor);
    aud_env_log(monitor->env, AUD_LOGLEVEL_NOTICE, "%s(%p,%u,%p,%p): finished\n", name,
        static_cast<void*>(monitor), event, nullptr, nullptr);
}

} // namespace dante
