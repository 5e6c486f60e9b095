/*
 * Scales waits by one process-wide atomic divisor, so that a change made on any thread applies to
 * the next period computed.
 */
#include "extension/net/TransportClock.h"

#include "platform/loop/SystemClock.h"

#include <algorithm>
#include <atomic>

using namespace Quillmark;

namespace {

std::atomic<int32> transportClockDivisor { 1 };

} // namespace

int32 TransportClock::period(int32 milliseconds)
{
    // Zero and negative values pass through undivided.
    if (milliseconds <= 0)
        return milliseconds;
    // With a divisor of 400, 200 ms would become 0; the floor makes it 1.
    return std::max(1, milliseconds / transportClockDivisor.load());
}

void TransportClock::sleep(int32 milliseconds)
{
    platform::sleepMilliseconds(period(milliseconds));
}

void TransportClock::setDivisor(int32 divisor)
{
    transportClockDivisor.store(std::max(1, divisor));
}

int32 TransportClock::divisor()
{
    return transportClockDivisor.load();
}
