#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Opening a file in the application from any thread.
class IApplicationFileOpener : public FUnknown {
public:
    static constexpr FUID iid { 0x8E25A0D3, 0x41C74B6A, 0x9F0E3B58, 0x67D1C2A9 };

    // path and projectFolder are FNPath objects; projectFolder may be null (or no path,
    // which counts as none). On the main thread the file opens at once: 0 when it opened,
    // else 1. Elsewhere copies of both are posted to the main thread and 0 answered. 1 when
    // path is no FNPath.
    virtual tresult openFile(FUnknown* path, FUnknown* projectFolder) = 0;

protected:
    ~IApplicationFileOpener() = default;
};

} // namespace Quillmark
