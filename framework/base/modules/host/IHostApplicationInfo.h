#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host application's name and version, as texts the host keeps.
class IHostApplicationInfo : public FUnknown {
public:
    static constexpr FUID iid { 0xCC0B7716, 0x362B4EE5, 0x89EE5F41, 0x5458463F };

    virtual const char8* getApplicationName() = 0;
    virtual const char8* getApplicationVersion() = 0;

protected:
    ~IHostApplicationInfo() = default;
};

} // namespace Quillmark
