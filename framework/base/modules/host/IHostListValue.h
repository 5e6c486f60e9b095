#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of one text of a list.
class IHostListValue : public IHostValue {
public:
    static constexpr FUID iid { 0x5730772A, 0x32DA4950, 0xBD57EC7C, 0x821EDC4E };

protected:
    ~IHostListValue() = default;
};

} // namespace Quillmark
