#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The texts of IApplicationService in UTF-16, kept in the same way.
class IApplicationServiceWide : public FUnknown {
public:
    static constexpr FUID iid { 0xC47D9E02, 0x6B3A4F18, 0xA5E2087D, 0x3C91B6F4 };

    virtual const char16* getApplicationName16() = 0;
    virtual const char16* getVersion16() = 0;
    virtual const char16* getBuild16() = 0;
    // As copyModuleFolder8, in UTF-16 units.
    virtual tresult copyModuleFolder16(char16* buffer, int32 size) = 0;
    // Reserved; 0.
    virtual int32 getReserved() = 0;

protected:
    ~IApplicationServiceWide() = default;
};

} // namespace Quillmark
