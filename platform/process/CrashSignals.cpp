/*
 * Routes the processor's fault signals to one process-wide handler and lets a thread run a step
 * that can be abandoned in mid-fault. The first installation saves the earlier signal actions and
 * sets onFaultSignal; the last uninstallation puts them back. A handler that answers true ends the
 * process by the same signal, and false hands the signal to the earlier action. runGuarded
 * installs the handler for its outermost run and links nested runs through g_guard, so that
 * abandonGuardedRun can jump back to the innermost one.
 */
#include "platform/process/CrashSignals.h"

#include "platform/system/Assert.h"
#include "platform/process/SignalSafe.h"

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The position of a signal here is also its position in Installation::previous.
constexpr int kFaultSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP };
constexpr size_t kSignalCount = std::size(kFaultSignals);
// Room for the report's formatting and the backtrace, also with the sanitizers' frames.
constexpr size_t kAlternateStackSize = 256 * 1024;

struct Installation {
    int users = 0;
    struct sigaction previous[kSignalCount] = {};
    stack_t previousStack {};
    bool stackSet = false;
};

Installation g_installation;
std::atomic<FaultHandler> g_handler { nullptr };

// Lives on the stack of its runGuarded call, so g_guard must stop pointing at it before that call
// ends.
struct GuardFrame {
    sigjmp_buf jump;
    GuardFrame* outer = nullptr;
    // Whether the run made its thread the guarding one.
    bool first = false;
};

// The innermost guarded run, and the thread that runs it (0: none).
std::atomic<GuardFrame*> g_guard { nullptr };
std::atomic<int> g_guardingThread { 0 };

void leaveGuard(const GuardFrame& frame)
{
    g_guard = frame.outer;
    if (!frame.first)
        return;
    // Uninstalling comes before the thread is given up: otherwise another thread could claim the
    // guard and install while the shared installation is still being undone.
    uninstallFaultHandler();
    g_guardingThread = 0;
}
// Keeps its value until the next abandoned run; 0 before the first.
std::atomic<int> g_abandonedSignal { 0 };

int indexOf(int signal)
{
    for (size_t i = 0; i < kSignalCount; ++i) {
        if (kFaultSignals[i] == signal)
            return static_cast<int>(i);
    }
    return -1;
}

// SIGFPE covers integer faults too: a division by zero with code FPE_INTDIV becomes
// kIntegerDivideByZero.
FaultKind floatKindOf(int code)
{
    switch (code) {
    case FPE_INTDIV:
        return FaultKind::kIntegerDivideByZero;
    case FPE_INTOVF:
        return FaultKind::kIntegerOverflow;
    case FPE_FLTDIV:
        return FaultKind::kFloatDivideByZero;
    case FPE_FLTOVF:
        return FaultKind::kFloatOverflow;
    case FPE_FLTUND:
        return FaultKind::kFloatUnderflow;
    case FPE_FLTRES:
        return FaultKind::kFloatInexactResult;
    case FPE_FLTINV:
        return FaultKind::kFloatInvalidOperation;
    case FPE_FLTSUB:
        return FaultKind::kSubscriptOutOfRange;
    default:
        return FaultKind::kOther;
    }
}

FaultKind faultKindOf(int signal, int code)
{
    // A breakpoint instruction reports the kernel as its sender on some processors.
    if (signal == SIGTRAP)
        return code == TRAP_TRACE ? FaultKind::kSingleStep : FaultKind::kBreakpoint;
    // Codes up to 0 say the signal was sent by a process.
    if (code <= 0)
        return FaultKind::kOther;
    switch (signal) {
    case SIGSEGV:
        return FaultKind::kAccessViolation;
    case SIGBUS:
        return code == BUS_ADRALN ? FaultKind::kMisalignment : FaultKind::kPageError;
    case SIGFPE:
        return floatKindOf(code);
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? FaultKind::kPrivilegedInstruction
                                                        : FaultKind::kIllegalInstruction;
    default:
        return FaultKind::kOther;
    }
}

const void* instructionOf(void* context)
{
    const auto* machine = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<const void*>(machine->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<const void*>(machine->uc_mcontext.pc);
#else
    (void)machine;
    return nullptr;
#endif
}

// Puts the action of before back: a recurring fault meets it once the handler returns, and a
// sent signal or a trap is raised again for it.
void passOn(int signal, int code)
{
    int index = indexOf(signal);
    // The signal stays with its earlier action until a new first installation. An access
    // violation, for example, returns to the faulting instruction, which faults again and now
    // meets that action.
    if (index >= 0)
        ::sigaction(signal, &g_installation.previous[index], nullptr);
    // A trap does not recur: its instruction has run.
    if (code <= 0 || signal == SIGTRAP)
        ::raise(signal);
}

void onFaultSignal(int signal, siginfo_t* info, void* context)
{
    // The interrupted code may be between a failed call and its look at errno.
    int savedError = errno;
    Fault fault;
    fault.signal = signal;
    fault.code = info->si_code;
    fault.kind = faultKindOf(signal, info->si_code);
    fault.instruction = instructionOf(context);
    fault.address = info->si_addr;
    fault.context = context;
    FaultHandler handler = g_handler.load();
    if (handler && handler(fault))
        endProcessBySignal(signal);
    passOn(signal, fault.code);
    errno = savedError;
}

// The stack is made once and kept until the module ends: installations come and go with every
// message step.
class AlternateStack {
public:
    AlternateStack()
    {
        void* made = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Without this memory the installation goes on, and the handler runs on the thread's
        // ordinary stack.
        m_memory = made == MAP_FAILED ? nullptr : made;
    }
    ~AlternateStack()
    {
        if (m_memory)
            ::munmap(m_memory, kAlternateStackSize);
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;

    void* memory() const { return m_memory; }

private:
    void* m_memory = nullptr;
};

void* alternateStack()
{
    static AlternateStack stack;
    return stack.memory();
}

// Lets the handler run even when the thread's own stack is exhausted. The system keeps this
// setting per thread, so only the installing thread has it, and the same thread has to restore it.
void setAlternateStack()
{
    stack_t ours {};
    ours.ss_sp = alternateStack();
    ours.ss_size = kAlternateStackSize;
    g_installation.stackSet = ours.ss_sp && ::sigaltstack(&ours, &g_installation.previousStack) == 0;
}

void restoreAlternateStack()
{
    if (!std::exchange(g_installation.stackSet, false))
        return;
    stack_t previous = g_installation.previousStack;
    // SS_DISABLE says the thread had no alternate stack, so it is set back to having none.
    if (previous.ss_flags & SS_DISABLE) {
        previous = {};
        previous.ss_flags = SS_DISABLE;
    }
    ::sigaltstack(&previous, nullptr);
}

// The first backtrace loads the unwinder: once, before any fault.
void loadUnwinder()
{
    static bool loaded = [] {
        void* frame[1];
        return ::backtrace(frame, 1) > 0;
    }();
    (void)loaded;
}

} // namespace

void installFaultHandler(FaultHandler handler)
{
    QM_ASSERT(handler, "a fault handler is needed");
    QM_ASSERT(!g_handler.load() || g_handler.load() == handler, "one fault handler for the process");
    // Two nested installations take users from 0 to 1 to 2, and only the first goes further; on
    // the way back only the step from 1 to 0 restores anything.
    if (g_installation.users++ > 0)
        return;
    loadUnwinder();
    signal_safe::noteLocalTimeOffset();
    // Set before the signal actions, so that onFaultSignal finds it from the first signal on.
    g_handler = handler;
    setAlternateStack();
    struct sigaction action { };
    action.sa_sigaction = onFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // No further signals are blocked during the handler, but the one being handled is, since
    // SA_NODEFER is not given.
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kFaultSignals[i], &action, &g_installation.previous[i]);
}

void uninstallFaultHandler()
{
    QM_ASSERT(g_installation.users > 0, "uninstalled more often than installed");
    if (g_installation.users <= 0 || --g_installation.users > 0)
        return;
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kFaultSignals[i], &g_installation.previous[i], nullptr);
    restoreAlternateStack();
    g_handler = nullptr;
}

void endProcessBySignal(int signal)
{
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
    // Called from the handler, the signal is blocked and the raise only leaves it pending;
    // unblocking delivers it. Should the process survive that, signal 11 would give exit status
    // 139.
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    // A signal whose default action does not end the process.
    ::_exit(128 + signal);
}

bool runGuarded(FaultHandler handler, const std::function<void()>& step)
{
    int self = signal_safe::threadId();
    int guarding = 0;
    GuardFrame frame;
    // On failure guarding receives the present holder: this thread itself means a nested run,
    // which keeps the handler already installed.
    frame.first = g_guardingThread.compare_exchange_strong(guarding, self);
    if (!frame.first && guarding != self) {
        // Another thread guards its runs: this one runs unguarded.
        step();
        return true;
    }
    if (frame.first)
        installFaultHandler(handler);
    // Both fields of the frame are set before sigsetjmp and not changed after it, so leaveGuard
    // can rely on them after the jump.
    frame.outer = g_guard.load();
    // Answers 0 at first and 1 after abandonGuardedRun. The 0 argument leaves the signal mask
    // unsaved, so the jump does not restore it.
    if (sigsetjmp(frame.jump, 0) != 0) {
        leaveGuard(frame);
        return false;
    }
    // Only now is the jump buffer filled and fit to be a target.
    g_guard = &frame;
    try {
        step();
    } catch (...) {
        leaveGuard(frame);
        throw;
    }
    leaveGuard(frame);
    return true;
}

bool isGuardedThread()
{
    return g_guardingThread.load() == signal_safe::threadId() && g_guard.load();
}

void abandonGuardedRun(int signal)
{
    QM_ASSERT(isGuardedThread(), "abandoned outside a guarded run");
    GuardFrame* frame = g_guard.load();
    g_abandonedSignal = signal;
    // The jump skips the handler's normal return, which would have unblocked the signal. Left
    // blocked, the next such fault would end the process without reaching the handler.
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    siglongjmp(frame->jump, 1);
}

// Meaningful after runGuarded has answered false.
int abandonedSignal()
{
    return g_abandonedSignal.load();
}

const char* signalName(int signal)
{
    // Gives the name without its prefix, "SEGV" for SIGSEGV, and null for an unknown number.
    const char* name = ::sigabbrev_np(signal);
    return name ? name : "";
}

} // namespace platform
