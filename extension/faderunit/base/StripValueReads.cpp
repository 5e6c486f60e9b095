#include "extension/faderunit/base/StripValueReads.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>

using namespace Quillmark;

namespace JLU {

int32 integerOfValue(IValue* value)
{
    return value ? value->getValue() : 0;
}

bool isValidValue(IValue* value)
{
    return value && value->isEnabled();
}

bool isOneObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    FUnknown* identity = identityOf(left);
    return identity && identity == identityOf(right);
}

bool isMidiChannel(TrackMixer::IMixerObject* channel)
{
    const char8* kind = channel ? channel->getTypeName() : nullptr;
    return kind && std::strcmp(kind, "MidiChannel") == 0;
}

} // namespace JLU
