#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class ICrashHandler;

// The process's one place to register a crash handler (CrashHandlerService).
class ICrashHandlerService : public FUnknown {
public:
    static constexpr FUID iid { 0x05C15D6C, 0x3EA341C1, 0xB41A86E4, 0x41AC35FE };

    // Stores handler (borrowed; it must outlive the process's faults) and answers true when
    // none is stored yet; otherwise false: the first registration stays.
    virtual bool setCrashHandler(ICrashHandler* handler) = 0;
};

} // namespace Quillmark
