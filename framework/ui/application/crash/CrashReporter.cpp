/*
 * Turns a fault signal into a report, an error box and a decision on how the process goes on.
 * onFault is the one callback given to the platform, for the installed handler and for guarded
 * message steps alike; it claims the reporting flag, translates the fault and picks a filter.
 * messageStepFilter may leave the signal handler by abandoning the step, and runMessageStep then
 * shows the box in ordinary code and ends the process or resumes. The atomics carry the outcome
 * between the two halves. CrashReport::prepare has to run before either way of catching faults is
 * switched on.
 */
#include "ui/application/crash/CrashReporter.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "platform/process/CrashSignals.h"
#include "platform/process/SignalSafe.h"
#include "ui/application/controller/UController.h"
#include "ui/application/crash/CrashHandlerService.h"
#include "ui/application/crash/CrashReport.h"
#include "ui/application/crash/ICrashHandler.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <atomic>
#include <string>

namespace Quillmark {

namespace {

using platform::FaultKind;

// One row of the translation from the platform's fault kind to the code and name that the report
// and the crash handler receive.
struct ExceptionKind {
    FaultKind kind;
    uint32 code;
    const char8* name;
};

// These two codes have names because messageStepFilter tests for them as well, to keep breakpoints
// and single steps quiet.
constexpr uint32 kBreakpointCode = 0x80000003;
constexpr uint32 kSingleStepCode = 0x80000004;

// Searched from the top by pointersOf. A kind without a row keeps exception code 0 and gets a name
// built from its signal.
constexpr ExceptionKind kExceptionKinds[] = {
    { FaultKind::kMisalignment, 0x80000002, "DATATYPE_MISALIGNMENT" },
    { FaultKind::kBreakpoint, kBreakpointCode, "BREAKPOINT" },
    { FaultKind::kSingleStep, kSingleStepCode, "SINGLE_STEP" },
    { FaultKind::kAccessViolation, 0xC0000005, "ACCESS_VIOLATION" },
    { FaultKind::kPageError, 0xC0000006, "IN_PAGE_ERROR" },
    { FaultKind::kIllegalInstruction, 0xC000001D, "ILLEGAL_INSTRUCTION" },
    { FaultKind::kSubscriptOutOfRange, 0xC000008C, "ARRAY_BOUNDS_EXCEEDED" },
    { FaultKind::kFloatDivideByZero, 0xC000008E, "FLT_DIVIDE_BY_ZERO" },
    { FaultKind::kFloatInexactResult, 0xC000008F, "FLT_INEXACT_RESULT" },
    { FaultKind::kFloatInvalidOperation, 0xC0000090, "FLT_INVALID_OPERATION" },
    { FaultKind::kFloatOverflow, 0xC0000091, "FLT_OVERFLOW" },
    { FaultKind::kFloatUnderflow, 0xC0000093, "FLT_UNDERFLOW" },
    { FaultKind::kIntegerDivideByZero, 0xC0000094, "INT_DIVIDE_BY_ZERO" },
    { FaultKind::kIntegerOverflow, 0xC0000095, "INT_OVERFLOW" },
    { FaultKind::kPrivilegedInstruction, 0xC0000096, "PRIV_INSTRUCTION" },
};

// How long a fault waits while another thread reports one.
constexpr int kReportWait = 1000;
// With waits of 10 up to 1000, a thread sleeps at most 100 times, about a second, before it gives
// up.
constexpr int kReportWaitStep = 10;
// The answer of the box's second button.
constexpr int32 kCancelAnswer = 2;

// The placeholders are filled by position: first the module's file name, then the report's path. A
// translation has to keep both in this order.
TranslatableText seriousProblemText { u"A serious problem has occurred: Please try to save your project under "
                                      u"another name and then restart %s. If this problem persists please contact "
                                      u"Quillmark Technical Support with a description of what you do to create "
                                      u"this problem, and the created file %s." };
TranslatableText cascadingWarningsText { u"Click 'OK' to be informed about further occurences of serious problems, "
                                         u"or 'Cancel' to suppress these warnings in case of cascading warnings!" };

// Atomic because onFault reads it on whichever thread faults, while the main thread changes it.
std::atomic<bool> s_installed { false };
// The report's texts are made ready once, before the first fault can need them.
bool s_prepared = false;
std::atomic<bool> s_resume { false };
std::atomic<bool> s_boxesSuppressed { false };
// Set inside the signal handler and consumed by runMessageStep: building the box's text allocates,
// which must wait until the handler has been left.
std::atomic<bool> s_boxPending { false };
// The kernel id of the thread that reports a fault now; 0 when none does.
std::atomic<int> s_reportingThread { 0 };
// The name of a signal whose code the table does not name; written by the reporting thread.
char s_exceptionName[1024];

void appendName(size_t& length, const char* text)
{
    // One byte stays free for the terminator, so a name is cut at 1023 characters. The fixed
    // buffer avoids allocation inside the signal handler.
    while (*text && length + 1 < sizeof(s_exceptionName))
        s_exceptionName[length++] = *text++;
    s_exceptionName[length] = 0;
}

// "SIGSEGV code 0".
const char8* otherExceptionName(int signal, int code)
{
    size_t length = 0;
    appendName(length, "SIG");
    appendName(length, platform::signalName(signal));
    appendName(length, " code ");
    char digits[16];
    int count = 0;
    // Negating as unsigned keeps the smallest int defined: -2147483648 becomes 2147483648, which a
    // signed negation could not hold.
    unsigned value = code < 0 ? 0U - static_cast<unsigned>(code) : static_cast<unsigned>(code);
    // The digits come out lowest first, so 128 is stored as 8, 2, 1 and the loop below reads them
    // backwards. Testing at the end gives code 0 its one digit.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    if (code < 0)
        appendName(length, "-");
    // The second element stays zero, which makes each digit a terminated string for appendName.
    char number[2] = {};
    while (count > 0) {
        number[0] = digits[--count];
        appendName(length, number);
    }
    return s_exceptionName;
}

ExceptionPointers pointersOf(const platform::Fault& fault)
{
    ExceptionPointers exception;
    exception.exceptionAddress = fault.instruction;
    exception.dataAddress = fault.address;
    exception.signal = fault.signal;
    exception.signalCode = fault.code;
    exception.context = fault.context;
    for (const ExceptionKind& kind : kExceptionKinds) {
        if (kind.kind == fault.kind) {
            exception.exceptionCode = kind.code;
            exception.exceptionName = kind.name;
            return exception;
        }
    }
    // The name points into the shared static buffer, so only the thread that holds the reporting
    // flag may come here.
    exception.exceptionName = otherExceptionName(fault.signal, fault.code);
    return exception;
}

bool isBreakpoint(FaultKind kind)
{
    return kind == FaultKind::kBreakpoint || kind == FaultKind::kSingleStep;
}

// False when this thread faulted inside its own report, or another thread kept reporting for
// longer than the wait.
bool takeReportingFlag()
{
    int self = platform::signal_safe::threadId();
    for (int waited = 0;; waited += kReportWaitStep) {
        // Reset in each round, because a failed exchange overwrites it with the id of the current
        // holder. The test below uses that id to recognise a fault inside this thread's own
        // report, where waiting would never end.
        int none = 0;
        if (s_reportingThread.compare_exchange_strong(none, self))
            return true;
        if (none == self || waited >= kReportWait)
            return false;
        platform::signal_safe::sleepMilliseconds(kReportWaitStep);
    }
}

bool onFault(const platform::Fault& fault)
{
    bool inStep = platform::isGuardedThread();
    // Inside a step each fault is taken, installed or not. Outside, breakpoints are passed on
    // before the reporting flag is touched, so they never block a later report.
    if (!inStep && (!s_installed || isBreakpoint(fault.kind)))
        return false;
    // True ends the process by the signal's default action, without a second report.
    if (!takeReportingFlag())
        return true;
    ExceptionPointers exception = pointersOf(fault);
    return inStep ? CrashReporter::messageStepFilter(exception) : CrashReporter::crashReportFilter(exception);
}

std::u16string wideOf(const char8* text)
{
    String value;
    value.assignUtf8(text);
    value.toWideString();
    return value.wideText();
}

// Puts value in place of the first "%s" from at on; answers where the text after it starts.
size_t fillIn(std::u16string& text, size_t at, const std::u16string& value)
{
    // The answer lies behind the inserted value, so a "%s" within a file name is not taken for the
    // next placeholder. In "a %s b %s" with "xyz", the search hits 2 and the answer is 5.
    at = text.find(u"%s", at);
    if (at == std::u16string::npos)
        return text.size();
    text.replace(at, 2, value);
    return at + value.size();
}

void showErrorBox()
{
    // Runs after the step was abandoned, outside the signal handler. The report path is read only
    // now, since write may have changed it.
    std::u16string message = seriousProblemText.get();
    size_t next = fillIn(message, 0, wideOf(CrashReport::moduleFileName()));
    fillIn(message, next, wideOf(CrashReport::reportPath()));
    message += u"\n\n";
    message += cascadingWarningsText.get();
    if (showAlert(message.c_str(), kAlertWarning, u"OK", u"Cancel") == kCancelAnswer)
        s_boxesSuppressed = true;
}

} // namespace

void CrashReporter::installCrashReporter()
{
    if (s_installed)
        return;
    // The texts come first, as a fault may arrive as soon as the handler is in place; inside it
    // nothing could be prepared any more.
    CrashReport::prepare(true);
    s_prepared = true;
    platform::installFaultHandler(onFault);
    s_installed = true;
}

void CrashReporter::restoreExceptionFilter()
{
    // The exchange lets only the first of repeated calls reach the platform, and clears the flag
    // before the handlers go.
    if (!s_installed.exchange(false))
        return;
    platform::uninstallFaultHandler();
}

void CrashReporter::uninstallCrashReporter()
{
    restoreExceptionFilter();
}

bool CrashReporter::runMessageStep(const std::function<void()>& step)
{
    // Without an installed reporter the report's texts are still needed, here without the
    // program's path and time stamp.
    if (!s_prepared) {
        CrashReport::prepare(false);
        s_prepared = true;
    }
    // Everything below runs only after messageStepFilter abandoned the step.
    if (platform::runGuarded(onFault, step))
        return true;
    if (s_boxPending.exchange(false))
        showErrorBox();
    // Without resuming, the step was left only to show the box, and the process ends here by the
    // signal that was passed to abandonGuardedRun.
    if (!s_resume)
        platform::endProcessBySignal(platform::abandonedSignal());
    // Released only after the box is closed, so another thread's fault meanwhile does not start a
    // report of its own.
    s_reportingThread = 0;
    // The abandoned step did not run to its end, so a modal flag it had set would stay on.
    if (UController* controller = UController::instance())
        controller->setModalFlag(false);
    return false;
}

void CrashReporter::setResumeAfterFault(bool resume)
{
    s_resume = resume;
}

bool CrashReporter::areBoxesSuppressed()
{
    return s_boxesSuppressed;
}

bool CrashReporter::messageStepFilter(const ExceptionPointers& exception)
{
    // The handler is called before the quiet test, so it also sees breakpoints and faults whose
    // boxes the user suppressed.
    ICrashHandler* handler = CrashHandlerService::handler();
    if (handler)
        handler->handleCrash(exception);
    bool quiet = exception.exceptionCode == kBreakpointCode || exception.exceptionCode == kSingleStepCode
        || s_boxesSuppressed;
    if (!quiet && !handler)
        CrashReport::write(exception);
    // No one to show the box to while the answers are scripted.
    bool box = !quiet && !ModalAnswerPolicy::isScripted();
    if (!box && !s_resume) {
        // A fault that wrote nothing leaves the next one free to report, should the process
        // survive it.
        if (quiet)
            s_reportingThread = 0;
        return false;
    }
    // Stored even when false: with resuming on, a quiet fault abandons the step too, but must not
    // bring up a box.
    s_boxPending = box;
    // Control does not come back from here, which is why no answer follows.
    platform::abandonGuardedRun(exception.signal);
}

bool CrashReporter::crashReportFilter(const ExceptionPointers& exception)
{
    if (ICrashHandler* handler = CrashHandlerService::handler())
        handler->handleCrash(exception);
    else
        CrashReport::write(exception);
    // The reporting flag stays taken, so a fault of another thread while this one is passed on
    // waits and then ends the process.
    return false;
}

} // namespace Quillmark
