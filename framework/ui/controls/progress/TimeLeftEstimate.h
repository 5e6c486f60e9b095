#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// The estimate of the time a long operation still needs, as the progress dialogs show it.
// The caller keeps the clock's state: startTick (milliseconds) and lastShown (seconds,
// -1 before the first estimate). A fraction of 0 restarts the clock; nothing is shown in
// the first half second, and a slightly larger estimate than the last shown one is
// suppressed so that the text does not flicker upwards. True when text was changed.
bool estimateTimeLeft(float fraction, int32& startTick, uint32& lastShown, String& text);

// The tick count the estimate runs on: the controller's clock, else the system's.
int32 currentProgressTicks();

} // namespace Quillmark
