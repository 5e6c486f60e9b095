#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <array>

namespace Quillmark {
class FUnknown;
class IValue;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// What the controls of one fader unit share beside its values and its strip map (which
// holds the edited channels A and B and the open insert): what each strip knob shows
// (indexed strip + 16 x knob row) and the unit's index. Main thread only.
struct UnitState {
    static constexpr Quillmark::int32 kKnobCount = 32;
    static constexpr Quillmark::int32 kStripCount = 16;

    // The knob entry of strip 0 to 15 and row 0 or 1; -1 for any other strip or row.
    static Quillmark::int32 knobIndex(Quillmark::int32 strip, Quillmark::int32 row)
    {
        if (strip < 0 || strip >= kStripCount || row < 0 || row > 1)
            return -1;
        return strip + kStripCount * row;
    }

    // The value each knob was last bound to, and the label it shows.
    std::array<Quillmark::IPtr<Quillmark::IValue>, kKnobCount> lastTarget;
    std::array<Quillmark::String, kKnobCount> knobLabel;
    // Whether the quick control of each multi-function button position (the same index) is
    // locked: the knob and the button keep it here, one record for both.
    std::array<bool, kKnobCount> qcLocked {};
    Quillmark::int32 unitIndex { 0 };
};

} // namespace JLU
