#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IValue;
} // namespace Quillmark

namespace JLU {

// The writes of the unit's selector values (slot, plug-in page, insert slot) that the strips'
// knobs and buttons share. Main thread only.

// Sets value to integer without telling its dependents.
void writeSilently(Quillmark::IValue& value, Quillmark::int32 integer);
// Sets value silently to away and then to integer with notification, so that its
// dependents hear of integer once, also when it was the value already, and never of away.
void announceAgain(Quillmark::IValue& value, Quillmark::int32 integer, Quillmark::int32 away);

} // namespace JLU
