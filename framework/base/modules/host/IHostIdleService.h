#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IIdleHandler;

// The host's idle calls on its main thread.
class IHostIdleService : public FUnknown {
public:
    static constexpr FUID iid { 0x9E871847, 0xF1AB4776, 0xA06C6F94, 0x5D7FDD4D };

    // The slot of a host operation that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    // The service holds a reference to a registered handler until it is removed.
    virtual tresult addIdleHandler(IIdleHandler* handler) = 0;
    virtual tresult removeIdleHandler(IIdleHandler* handler) = 0;

protected:
    ~IHostIdleService() = default;
};

} // namespace Quillmark
