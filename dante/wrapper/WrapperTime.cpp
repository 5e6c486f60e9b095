/*
 * Sends sleeps through one atomic function pointer, so that a hook can be put in or taken out
 * while other threads keep sleeping.
 */
#include "dante/wrapper/WrapperTime.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Dante {
namespace {

std::atomic<SleepHook> g_sleepHook { nullptr };

} // namespace

void sleepMilliseconds(std::int64_t milliseconds)
{
    if (SleepHook hook = g_sleepHook.load()) {
        hook(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SleepHook setSleepHook(SleepHook hook)
{
    return g_sleepHook.exchange(hook);
}

} // namespace Dante
