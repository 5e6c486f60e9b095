#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of a table whose cells the module provides: the value answers
// IMatrixValue, and its integer is the selected row.
class IHostMatrixValue : public IHostValue {
public:
    static constexpr FUID iid { 0x0FE5ADDE, 0x2C6D4264, 0x945F04D4, 0xFAB4C87A };

protected:
    ~IHostMatrixValue() = default;
};

} // namespace Quillmark
