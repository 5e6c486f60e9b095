#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// What a fault signal's code says happened.
enum class FaultKind {
    kAccessViolation,
    kMisalignment,
    kPageError,
    kBreakpoint,
    kSingleStep,
    kIllegalInstruction,
    kPrivilegedInstruction,
    kIntegerDivideByZero,
    kIntegerOverflow,
    kFloatDivideByZero,
    kFloatOverflow,
    kFloatUnderflow,
    kFloatInexactResult,
    kFloatInvalidOperation,
    kSubscriptOutOfRange,
    // Any other code: sent by a process, or one this list does not name.
    kOther,
};

// One fault as the faulting thread's signal handler sees it.
struct Fault {
    int signal = 0;
    // The signal's si_code.
    int code = 0;
    FaultKind kind = FaultKind::kOther;
    // The instruction that faulted and, for memory faults, the address it touched.
    const void* instruction = nullptr;
    const void* address = nullptr;
    // The interrupted thread's machine context (a ucontext_t).
    void* context = nullptr;
};

// The handler of the faults of the process. It runs inside the signal handler, on an
// alternate stack where the thread has one: it may only call what is safe there
// (SignalSafe.h). It answers true when it dealt with the fault: the process then ends by the
// fault's signal. False leaves the fault to the action in place before installation, as if
// the handler had not been there (the fault recurs, or a sent signal comes again).
using FaultHandler = bool (*)(const Fault& fault);

// Catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP for handler, on an alternate stack of
// the calling thread, and loads what the backtrace needs, so that the handler loads
// nothing. Every install is matched by an uninstall; the last one puts back the actions and
// the stack that were in place before the first. Main thread only; cheap enough to bracket
// each message step.
void installFaultHandler(FaultHandler handler);
void uninstallFaultHandler();

// Ends the process by the signal with its default action, from the handler or after it.
[[noreturn]] void endProcessBySignal(int signal);

// A run of code on the calling thread from which the fault handler may abandon the thread's
// work (abandonGuardedRun) and come back here. Answers true when step returned, false when
// a fault abandoned it; then abandonedSignal() tells the signal. Runs nest. One thread guards
// at a time (the main thread): while it does, the runs of other threads are not guarded.
// handler is installed (installFaultHandler) for the time of the thread's outermost run.
bool runGuarded(FaultHandler handler, const std::function<void()>& step);
// From the handler: whether the faulting thread runs inside runGuarded.
bool isGuardedThread();
// From the handler, on the guarded thread: goes back to the innermost runGuarded, leaving
// the handler and the stack of everything between. The fault's signal is unblocked again.
[[noreturn]] void abandonGuardedRun(int signal);
// The signal of the last abandoned run.
int abandonedSignal();

// The signal's short name ("SEGV"), empty for an unknown one. Safe in the handler.
const char* signalName(int signal);

} // namespace platform
