#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of a text value.
class IHostStringValue : public IHostValue {
public:
    static constexpr FUID iid { 0x96512EB9, 0x2DE84960, 0xB2684A13, 0x1CF7C5F8 };

protected:
    ~IHostStringValue() = default;
};

} // namespace Quillmark
