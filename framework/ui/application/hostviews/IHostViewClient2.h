#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Handed out on request ("GetIHostViewClient2"); the view calls nothing of it.
class IHostViewClient2 : public FUnknown {
public:
    static constexpr FUID iid { 0x86135F85, 0xD5524AFD, 0x8F7C3C41, 0x75F9B657 };

protected:
    ~IHostViewClient2() = default;
};

} // namespace Quillmark
