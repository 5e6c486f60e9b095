#include "ui/controls/KnobMode.h"

#include <atomic>

namespace Quillmark::KnobMode {

namespace {

// A skin may be read on another thread than the one that moves the knobs.
std::atomic<int16> g_knobMode { kLinear };

} // namespace

int16 get() { return g_knobMode.load(std::memory_order_relaxed); }

void set(int16 mode) { g_knobMode.store(mode, std::memory_order_relaxed); }

} // namespace Quillmark::KnobMode
