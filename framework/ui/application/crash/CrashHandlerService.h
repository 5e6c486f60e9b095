#pragma once

#include "ui/application/crash/ICrashHandlerService.h"

namespace Quillmark {

// The crash-handler service: one static object (references are not counted), registered in
// the class registry under its interface id without a class name; creating that class
// answers it. The handler is stored once, atomically, and read by the crash reporter on
// the faulting thread.
class CrashHandlerService final : public ICrashHandlerService {
public:
    static CrashHandlerService& instance();
    // The create function of its class record: the service's interface.
    static FUnknown* getCrashHandlerService();
    // The registered handler, or null; safe inside a signal handler.
    static ICrashHandler* handler();

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    bool setCrashHandler(ICrashHandler* handler) override;

private:
    CrashHandlerService() = default;
};

} // namespace Quillmark
