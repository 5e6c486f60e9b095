#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// An optional extension a platform window may answer to its interface query; a platform
// layer without one answers none, and the window then does nothing and answers false.
class IPlatformWindowExtension : public FUnknown {
public:
    static constexpr FUID iid { 0x3432129C, 0xB85942C2, 0x87C86FDB, 0x8F070146 };

    virtual bool query(int32 value) = 0;
    virtual void setFlag(bool on) = 0;

protected:
    ~IPlatformWindowExtension() = default;
};

} // namespace Quillmark
