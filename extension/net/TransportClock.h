#pragma once

#include "base/core/object/Types.h"

// The one clock of the network side's periods (ticks, time-outs, back-offs, retries):
// every period is divided by the clock's divisor, 1 in the product, so that a test runs
// the same counts of ticks in a fraction of the time.
class TransportClock {
public:
    // The period in milliseconds after division; at least 1 for a positive period.
    static Quillmark::int32 period(Quillmark::int32 milliseconds);
    // Suspends the calling thread for the divided period.
    static void sleep(Quillmark::int32 milliseconds);
    // 1 restores the real periods; values below 1 count as 1.
    static void setDivisor(Quillmark::int32 divisor);
    static Quillmark::int32 divisor();
};
