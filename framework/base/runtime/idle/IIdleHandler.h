#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Called on every idle pass of the main thread once registered.
class IIdleHandler : public FUnknown {
public:
    static constexpr FUID iid { 0xD70BBB58, 0xC80545B8, 0xAB826418, 0x0B673A84 };

    virtual void onIdle() = 0;

protected:
    ~IIdleHandler() = default;
};

} // namespace Quillmark
