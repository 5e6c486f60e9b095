#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
}

namespace JLU {

// How one mode value of the fader units is made: a flag, or an integer from 0 to maximum.
struct ModeValueSpec {
    bool flag;
    Quillmark::int32 maximum;
    Quillmark::int32 initial;
};

// A new value from the host's value factory with the range and initial value of spec, set
// without notification; null when the host delivers none.
Quillmark::IPtr<Quillmark::IValue> makeModeValue(Quillmark::IHostServiceDirectory* hostContext, const ModeValueSpec& spec);

// A new receiver group of the messenger; 0 when there is no messenger.
Quillmark::int32 createMessageGroup();
// Removes the group and sets its id to 0; an id of 0 is no group.
void removeMessageGroup(Quillmark::int32& group);

} // namespace JLU
