/*
 * Keeps one process-wide running flag, flipped by atomic exchange so that only the call that
 * changes it opens or closes the system log.
 */
#include "dante/stack/io/Platform.h"

#include "platform/system/SystemLog.h"

#include <atomic>

namespace dante {
namespace {

std::atomic<bool> g_started { false };
std::atomic<int> g_starts { 0 };

} // namespace

aud_error_t aud_platform_start()
{
    if (g_started.exchange(true))
        return AUD_SUCCESS;
    // Repeated starts return above: start, start, stop, start counts 2.
    ++g_starts;
    platform::openSystemLog("Dante");
    return AUD_SUCCESS;
}

aud_error_t aud_platform_stop()
{
    if (g_started.exchange(false))
        platform::closeSystemLog();
    return AUD_SUCCESS;
}

bool aud_platform_is_started()
{
    return g_started.load();
}

int aud_platform_start_count()
{
    return g_starts.load();
}

} // namespace dante
