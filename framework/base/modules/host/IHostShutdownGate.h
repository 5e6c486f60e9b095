#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Tells whether the host allows a module's service to end now.
class IHostShutdownGate : public FUnknown {
public:
    static constexpr FUID iid { 0x1BC82887, 0x0EE84A33, 0x8981D81E, 0x7B58EC93 };

    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    virtual tresult reserved3() = 0;
    virtual tresult reserved4() = 0;
    virtual tresult reserved5() = 0;
    virtual tresult reserved6() = 0;
    virtual tresult reserved7() = 0;
    virtual tresult reserved8() = 0;
    virtual tresult reserved9() = 0;
    virtual tresult reserved10() = 0;
    virtual tresult reserved11() = 0;
    virtual tresult reserved12() = 0;
    virtual bool mayTerminate() = 0;

protected:
    ~IHostShutdownGate() = default;
};

} // namespace Quillmark
