#pragma once

#include "base/core/object/Types.h"

namespace JMU {

// The master unit's areas by the ids its items carry.
struct JMU_Area {
    static constexpr Quillmark::uint8 DspAccessArea = 0;
    // The eight multi-function knobs: knob k's encoder, touch sensor, push button and colour
    // LED at element 3k, its two buttons at 3k+1 and 3k+2.
    static constexpr Quillmark::uint8 MultiFuncKnobArea = 3;
    static constexpr Quillmark::uint8 StudioArea = 4;
    static constexpr Quillmark::uint8 MonitorArea = 5;
    static constexpr Quillmark::uint8 ControlRoomArea = 6;
    static constexpr Quillmark::uint8 AutomationArea = 7;
    static constexpr Quillmark::uint8 UserAssignableArea = 8;
    static constexpr Quillmark::uint8 CommArea = 9;
    static constexpr Quillmark::uint8 EditArea = 10;
    static constexpr Quillmark::uint8 NaviArea = 11;
    static constexpr Quillmark::uint8 NumericKeysArea = 12;
    static constexpr Quillmark::uint8 WheelArea = 13;
};

} // namespace JMU
