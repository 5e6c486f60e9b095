#pragma once

#include "base/runtime/idle/IIdleClock.h"

namespace ExtensionTest {

// The process clock of the framework's idle pass as the test sets it: time passes only when
// the test adds to now (or the pass sleeps).
class TestClock : public Quillmark::IIdleClock {
public:
    Quillmark::int32 ticks() override { return now; }
    void sleep(Quillmark::int32 milliseconds) override { now += milliseconds; }

    Quillmark::int32 now = 1000;
};

} // namespace ExtensionTest
