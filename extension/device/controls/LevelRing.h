#pragma once

#include "base/core/object/Types.h"

#include <array>

// The ring of a unit's level knob: one brightness per LED.
constexpr Quillmark::int32 kLevelRingLeds = 15;
using LevelRing = std::array<Quillmark::uint8, kLevelRingLeds>;

// The ring of a level v of maximum, its lit LEDs at brightness: one LED per fourteenth of
// the range after the first, all of them at the maximum, one per step for a maximum of 1 or
// less, none at 0; never more than the ring has.
LevelRing levelRing(Quillmark::int32 v, Quillmark::int32 maximum, Quillmark::uint8 brightness);
