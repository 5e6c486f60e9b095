#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A value object of the host, made by the service directory for one of the value kinds
// below; a control bound to it shows and changes it, and the value tells its target.
class IHostValue : public FUnknown {
public:
    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    virtual tresult reserved3() = 0;
    virtual tresult reserved4() = 0;
    virtual tresult reserved5() = 0;
    virtual tresult reserved6() = 0;
    // target (lent, not held) is told of changes under tag.
    virtual tresult setTarget(FUnknown* target, int32 tag) = 0;
    virtual tresult reserved8() = 0;
    virtual int32 tag() = 0;
    virtual tresult reserved10() = 0;
    virtual tresult reserved11() = 0;
    virtual tresult reserved12() = 0;
    virtual tresult reserved13() = 0;
    virtual tresult reserved14() = 0;
    virtual tresult reserved15() = 0;
    // flags is 0.
    virtual tresult setText(const char16* text, int32 flags) = 0;
    virtual tresult setValue(int32 value, int32 flags) = 0;
    virtual tresult setMin(int32 value) = 0;
    virtual tresult setMax(int32 value) = 0;

protected:
    ~IHostValue() = default;
};

} // namespace Quillmark
