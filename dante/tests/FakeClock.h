#pragma once

#include "dante/stack/io/Clock.h"

#include <cstdint>

// A clock for the stack's tests that stands still until a test sets g_now (microseconds).
namespace dante::test {

inline std::int64_t g_now = 0;

inline std::int64_t fakeNow()
{
    return g_now;
}

inline constexpr aud_clock_source kFakeClock { fakeNow, fakeNow };

} // namespace dante::test
