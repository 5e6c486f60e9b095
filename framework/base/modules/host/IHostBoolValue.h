#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of an on/off value.
class IHostBoolValue : public IHostValue {
public:
    static constexpr FUID iid { 0xD2D767F5, 0xA3B74B44, 0x8A8A83FD, 0x04C1B489 };

protected:
    ~IHostBoolValue() = default;
};

} // namespace Quillmark
