#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of a choice among the entries of a menu that the module fills: the
// value answers IMenuValue, and its menu's entries tell their own targets of a choice.
class IHostMenuValue : public IHostValue {
public:
    static constexpr FUID iid { 0xBD62FB71, 0xDCFB4856, 0x924359FB, 0xAC36E213 };

protected:
    ~IHostMenuValue() = default;
};

} // namespace Quillmark
