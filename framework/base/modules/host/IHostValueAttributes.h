#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The display attributes of a host value.
class IHostValueAttributes : public FUnknown {
public:
    static constexpr FUID iid { 0xF9EAE1EF, 0x63734416, 0x856041B3, 0x8BF8BB15 };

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
    virtual tresult reserved13() = 0;
    virtual tresult reserved14() = 0;
    virtual tresult reserved15() = 0;
    virtual tresult reserved16() = 0;
    virtual tresult reserved17() = 0;
    virtual tresult reserved18() = 0;
    virtual tresult reserved19() = 0;
    virtual tresult reserved20() = 0;
    virtual tresult reserved21() = 0;
    virtual tresult reserved22() = 0;
    virtual tresult reserved23() = 0;
    virtual tresult reserved24() = 0;
    virtual tresult reserved25() = 0;
    virtual tresult reserved26() = 0;
    virtual tresult reserved27() = 0;
    virtual tresult reserved28() = 0;
    virtual tresult reserved29() = 0;
    virtual tresult setDefault(float value) = 0;
    virtual tresult reserved31() = 0;
    virtual tresult reserved32() = 0;
    // Sets flag; options is 0.
    virtual tresult setFlag(int32 flag, int32 options) = 0;

protected:
    ~IHostValueAttributes() = default;
};

} // namespace Quillmark
