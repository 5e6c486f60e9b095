#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Integers in a container of the host's stored state (a module's state in a project),
// by 8-bit key.
class IHostAttributeAccess : public FUnknown {
public:
    static constexpr FUID iid { 0x14960B00, 0xA15411D5, 0xBECC00A0, 0xC9A636BC };

    virtual tresult setIntAttribute(FUnknown* container, const char8* key, int32 value) = 0;
    // True with the value in *value when the container holds the key.
    virtual bool getIntAttribute(FUnknown* container, const char8* key, int32* value) = 0;

protected:
    ~IHostAttributeAccess() = default;
};

} // namespace Quillmark
