#pragma once

#include "headamp/zorp/ZorpOsLayer.h"

#include <cstdint>

namespace ZORP {

constexpr std::uint8_t kZorpTimerIdle = 0;
constexpr std::uint8_t kZorpTimerRunning = 2;
constexpr std::uint8_t kZorpTimerDue = 3;

// A timer of services and hosts, in the milliseconds of nowMs, which wrap.
struct ZorpTimer {
    std::uint8_t state { kZorpTimerIdle };
    std::uint32_t start { 0 };
    std::uint32_t wait { 0 };

    void run(std::uint32_t milliseconds)
    {
        state = kZorpTimerRunning;
        start = nowMs();
        wait = milliseconds;
    }

    // Whether a running timer reached its wait. When the clock wrapped below the start, the
    // time to the wrap is taken from the wait and the start moves to now.
    bool reached()
    {
        auto now = nowMs();
        auto elapsed = now - start;
        if (now < start && elapsed < wait) {
            wait -= elapsed;
            start = now;
        }
        return now - start >= wait;
    }
};

} // namespace ZORP
