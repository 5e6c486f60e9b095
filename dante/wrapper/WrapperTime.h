#pragma once

#include <cstdint>

// The wrapper's sleeps (the 10 ms rounds of its waits, the 5 s pause before a conmon
// reconnect, the pumps' 100 ms), through one hook so that tests can scale them. Time
// values themselves come from the stack's clock, which tests replace on their own.
namespace Dante {

using SleepHook = void (*)(std::int64_t milliseconds);

// Sleeps for the time, or hands it to the hook.
void sleepMilliseconds(std::int64_t milliseconds);
// Installs a hook (null: real sleeps) and answers the one it replaces.
SleepHook setSleepHook(SleepHook hook);

} // namespace Dante
