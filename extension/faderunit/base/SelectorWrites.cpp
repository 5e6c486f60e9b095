#include "extension/faderunit/base/SelectorWrites.h"

#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

void writeSilently(IValue& value, int32 integer)
{
    value.setNotify(false);
    value.setValueNotify(integer, false);
    value.setNotify(true);
}

void announceAgain(IValue& value, int32 integer, int32 away)
{
    writeSilently(value, away);
    value.setValueNotify(integer, true);
}

} // namespace JLU
