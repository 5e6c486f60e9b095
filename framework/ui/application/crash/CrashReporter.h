#pragma once

#include "base/core/object/Types.h"

#include <functional>

namespace Quillmark {

struct ExceptionPointers;

// The crash reporter. Faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP) reach it on the
// faulting thread while it is installed, and during every message step of the controller's
// platform (runMessageStep), installed or not. One fault is reported at a time: a fault of
// another thread meanwhile waits briefly and then ends the process, one inside the report
// ends it at once.
//
// - Outside a message step: a registered crash handler (CrashHandlerService) is called, or
//   the report is written (CrashReport); then the fault goes on to whatever handled the
//   signal before (the signal's default action ends the process). A breakpoint goes on at
//   once.
// - In a message step: the handler is called; unless the fault is a breakpoint or a single
//   step, or the user suppressed the boxes, the report is written when there is no handler
//   and the error box is shown where it can be (not while modal answers are scripted).
//   Cancel suppresses later boxes and reports. After the box the process ends by the
//   signal; without one the fault goes on as outside a step. Only when resuming is switched
//   on is the step abandoned instead: the controller's modal flag is reset and the loop
//   goes on.
class CrashReporter {
public:
    // Every fault of the process is reported from now on; the report names the program's
    // path and time stamp. Main thread only, as the rest here.
    static void installCrashReporter();
    // Puts back what handled the faults before; faults outside message steps are no longer
    // reported.
    static void restoreExceptionFilter();
    static void uninstallCrashReporter();

    // Runs one message step, or a loop of them, under the crash filter, whose signal
    // handlers are in place for that time only; false when a fault abandoned it (only while
    // resuming is on).
    static bool runMessageStep(const std::function<void()>& step);

    // Whether the message loop resumes after a fault in a step; off by default, since the
    // state the fault left behind is unknown.
    static void setResumeAfterFault(bool resume);
    // Whether the user answered an error box with Cancel: no box or report follows.
    static bool areBoxesSuppressed();

    // The filters, called inside the signal handler of the faulting thread. Each answers
    // whether the process is to end by the signal's default action; false sends the fault
    // on to the previous handler. messageStepFilter returns only without a box to show and
    // without resuming: otherwise it leaves the step.
    static bool messageStepFilter(const ExceptionPointers& exception);
    static bool crashReportFilter(const ExceptionPointers& exception);
};

} // namespace Quillmark
