#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The display-monitor numbers of the fader units.
class IExtensionSetup : public FUnknown {
public:
    static constexpr FUID iid { 0x95B3A4BA, 0x03254AEC, 0x81B82603, 0xDC670E06 };

    virtual int32 getMonitor(int32 index) = 0;
    virtual void setMonitor(int32 index, int32 number) = 0;

protected:
    ~IExtensionSetup() = default;
};

} // namespace Quillmark
