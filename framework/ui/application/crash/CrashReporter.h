#pragma once

#include "base/core/object/Types.h"

#include <functional>

namespace Quillmark {

struct ExceptionPointers;

// The crash reporter. Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) reach it on the
// faulting thread while it is installed, and during every message step of the controller's
// platform (runMessageStep), installed or not. One fault is reported at a
// time: a fault of another thread meanwhile waits briefly and then ends the process, one
// inside the report ends it at once.
//
// - Outside a message step: a registered crash handler (CrashHandlerService) is called, or
//   the report is written (CrashReport); then the process ends by the signal. A breakpoint
//   goes on to whatever handled it before.
// - In a message step: the handler is called; unless the fault is a breakpoint or a single
//   step, or the user suppressed the boxes, the report is written when there is no handler
//   and the error box is shown (Cancel suppresses later boxes and reports). Then the process
//   ends by the signal, unless resuming is switched on: then the step is abandoned, the
//   controller's modal flag is reset and the loop goes on.
class CrashReporter {
public:
    // Every fault of the process is reported from now on; the report names the program's
    // path and time stamp. Main thread only, as the rest here.
    static void installCrashReporter();
    // Puts back what handled the faults before; faults outside message steps are no longer
    // reported.
    static void restoreExceptionFilter();
    static void uninstallCrashReporter();
    static bool isInstalled();

    // Runs one message step, or a loop of them, under the crash filter, whose signal
    // handlers are in place for that time only; false when a fault abandoned it (only while
    // resuming is on).
    static bool runMessageStep(const std::function<void()>& step);

    // Whether the message loop resumes after a fault in a step; off by default, since the
    // state the fault left behind is unknown.
    static void setResumeAfterFault(bool resume);
    static bool resumesAfterFault();
    static bool areBoxesSuppressed();

    // The filters, called inside the signal handler of the faulting thread.
    // messageStepFilter leaves the step (it does not return); crashReportFilter answers true
    // when the process is to end, false when the fault goes to the previous handler.
    [[noreturn]] static void messageStepFilter(const ExceptionPointers& exception);
    static bool crashReportFilter(const ExceptionPointers& exception);
};

} // namespace Quillmark
