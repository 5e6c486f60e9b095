#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IValue;

// The host's object behind a value's plug target: told of each committed change.
class IPlugTargetHost : public FUnknown {
public:
    static constexpr FUID iid { 0x4FA8645D, 0x7EFB46CC, 0xBF0EF2AD, 0x7A066CB7 };

    // The host's own operation; values never call it.
    virtual void hostOperation() = 0;
    virtual void valueChanged(IValue* value, int32 tag) = 0;

protected:
    ~IPlugTargetHost() = default;
};

} // namespace Quillmark
