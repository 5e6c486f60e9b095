#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The knob mode that all knobs of the process share: how dragging turns a knob. Skins set
// it, the preferences change it, and the knobs read it.
namespace KnobMode {

enum Mode : int16 {
    kCircular = 0,
    kRelativeCircular = 1,
    kLinear = 2,
};

// kLinear until set.
int16 get();
void set(int16 mode);

} // namespace KnobMode

} // namespace Quillmark
