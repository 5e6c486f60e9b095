#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of an integer value in a range.
class IHostIntValue : public IHostValue {
public:
    static constexpr FUID iid { 0x037B1E33, 0xF3644539, 0x92F209B8, 0x2602C80B };

protected:
    ~IHostIntValue() = default;
};

} // namespace Quillmark
