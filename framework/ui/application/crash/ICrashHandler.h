#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// A fault as the crash reporter hands it on: the exception code of its kind and the code's
// name, the instruction that faulted and the address it touched, the signal with its code,
// and the interrupted thread's machine context.
struct ExceptionPointers {
    uint32 exceptionCode = 0;
    const char8* exceptionName = "";
    const void* exceptionAddress = nullptr;
    const void* dataAddress = nullptr;
    int32 signal = 0;
    int32 signalCode = 0;
    void* context = nullptr;
};

// A component's own handler of the process's faults, registered with the crash-handler
// service; while one is registered the crash reporter writes no report. It is called inside
// the signal handler of the faulting thread: it may only do what is safe there (no
// allocation, no locks), and the process ends after it unless the message step resumes.
class ICrashHandler : public FUnknown {
public:
    virtual void handleCrash(const ExceptionPointers& exception) = 0;
};

} // namespace Quillmark
