#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IValue;

// The steppers that the units' knobs choose by parameter kind, beside the generic stepValue.
// Each moves value by steps detents (positive turns up, 0 does nothing) and sets the result
// with notification; coarse is the knob's coarse mode. Main thread only.

// Fractions of the range on each side of the value's zero point (its position for the text
// "0"): 24 steps each side when coarse, else 240. The value first snaps to that grid and
// stops at the zero point when a step would pass it.
void stepValueFraction(IValue* value, int32 steps, bool coarse);
// An angle in degrees shown as its leading integer: coarse steps of 6 snapped to their grid,
// fine steps of 1; below 0 wraps to 360 and above 360 to 0.
void stepAngleValue(IValue* value, int32 steps, bool coarse);
// A number whose fine steps are 0.1, 0.2 from 12, 0.5 from 35, and whose coarse steps are
// 1, 2 from 10, 5 from 30, snapped to their grid.
void stepValueSmallRange(IValue* value, int32 steps, bool coarse);
// A number with fine steps of 1 and coarse steps of 5, 10 from 50, 20 from 100, 50 from 200,
// snapped to their grid.
void stepValueLargeRange(IValue* value, int32 steps, bool coarse);
// A level whose lowest integer steps show "-oo": those are skipped upwards first; then whole
// units when coarse, else tenths.
void stepLevelValue(IValue* value, int32 steps, bool coarse);
// A frequency in Hz (a "k" in the text means kHz) over the fixed table of 124 frequencies
// from 20000 down to 20; coarse moves over every fourth entry. The ends hold.
void stepFrequencyValue(IValue* value, int32 steps, bool coarse);

} // namespace Quillmark
