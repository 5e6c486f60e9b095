/*
 * Runs a subclass's work on a platform thread and keeps the wanted priority and processor as
 * stored state that does not depend on a handle. start creates the thread suspended, records its
 * id, applies the stored priority and then resumes it into threadEntry, which calls run and
 * afterwards releases the thread's FThreadLocal objects. An observer, when set, hears of each
 * thread object from the constructor and the destructor here.
 */
#include "base/core/thread/FThread.h"

#include "base/core/thread/FThreadLocal.h"
#include "base/core/thread/IThreadObserver.h"
#include "platform/system/DebugOutput.h"
#include "platform/process/Process.h"

namespace Quillmark {

namespace {

IThreadObserver* g_observer = nullptr;

// The system's relative priority for each level, by the process's priority class.
constexpr int kRelativePriority[2][6] = {
    // normal class
    { platform::kPriorityIdle, -1, 0, 1, 2, platform::kPriorityTimeCritical },
    // any other class
    { platform::kPriorityIdle, -2, -1, 0, 1, platform::kPriorityTimeCritical },
};

} // namespace

FThread::FThread(const char8* name)
    : m_name(name ? name : "")
{
    // The subclass part is not constructed yet, so a virtual call that the observer makes on the
    // thread reaches FThread's own version. The same holds in the destructor, where that part is
    // already gone.
    if (g_observer)
        g_observer->threadCreated(this);
}

FThread::~FThread()
{
    if (g_observer)
        g_observer->threadDestroyed(this);
}

std::unique_ptr<FThread> FThread::describeCallingThread(const char8* name)
{
    auto thread = std::make_unique<FThread>(name);
    thread->m_started = true;
    thread->m_handle = platform::Thread::ofCallingThread();
    thread->m_threadId = thread->m_handle->id();
    return thread;
}

bool FThread::setPriority(int32 level)
{
    m_priority = level;
    if (level < kLowestPriority || level > kHighestPriority)
        return false;
    if (!m_handle)
        return true;
    bool normalClass = platform::processPriority() == platform::ProcessPriority::Normal;
    // The range check above keeps level inside the six columns. Level 3, for example, becomes 1 in
    // the normal class and 0 in any other.
    return m_handle->setPriority(kRelativePriority[normalClass ? 0 : 1][level]);
}

void FThread::stop()
{
}

uint32 FThread::run()
{
    return 0;
}

void FThread::start()
{
    if (m_started)
        return;
    // Set before the creation is tried, so a start that failed is not tried again by a later call.
    m_started = true;
    // Suspended, so that the id and the priority are in place before run begins; isCurrentThread,
    // asked from within run, compares with that id.
    m_handle = platform::Thread::createSuspended(m_name.narrowText(), [this] { threadEntry(); });
    if (!m_handle)
        return;
    m_threadId = m_handle->id();
    setPriority(m_priority);
    m_handle->resume();
}

// Runs on the new thread. The exit code has no reader on Linux.
void FThread::threadEntry()
{
    run();
    // The object may be gone from here on: its owner may destroy it once run returned.
    FThreadLocal::releaseThreadObjects();
}

bool FThread::setCPU(int32 index)
{
    m_cpu = index;
    if (!m_handle)
        return false;
    std::optional<uint64> processMask = platform::processAffinityMask();
    if (!processMask)
        return false;
    uint64 mask;
    if (index == -1)
        mask = *processMask;
    else if (index < 0)
        return false;
    else
        mask = uint64(1) << (index % 64);
    // Every wanted bit must be in the process's mask. Index 70 gives bit 6 (70 % 64), which is
    // refused when the process may only use processors 0 to 3.
    if ((mask & *processMask) != mask)
        return false;
    return m_handle->setAffinity(mask);
}

bool FThread::waitDone(int32 milliseconds)
{
    if (!m_started || !m_handle)
        return true;
    return m_handle->waitDone(milliseconds);
}

void FThread::terminate()
{
    // stop may call terminate itself when its own wait fails.
    if (!m_handle || m_terminating)
        return;
    // Makes a terminate called from within stop return at the guard above, so it neither recurses
    // nor resets the handle that the wait below still uses.
    m_terminating = true;
    stop();
    if (!m_handle->waitDone(kTerminateWaitMs)) {
        String report;
        report.printf("FThread \"%s\" did not stop when terminated; left running\n", m_name.narrowText());
        platform::debugOutput(report.narrowText());
    }
    m_handle.reset(); // joins an ended thread, lets a running one go
    m_terminating = false;
}

bool FThread::isCurrentThread() const
{
    return m_threadId == platform::currentThreadId();
}

bool FThread::setMMCSS(bool, bool)
{
    return setCPU(m_cpu);
}

bool FThread::isMMCSSAvailable()
{
    return false;
}

void FThread::setObserver(IThreadObserver* observer)
{
    g_observer = observer;
}

bool FThread::setProcessPriorityHigh(bool high)
{
    return platform::setProcessPriority(high ? platform::ProcessPriority::High : platform::ProcessPriority::Normal);
}

bool FThread::setProcessPriorityAboveNormal(bool aboveNormal)
{
    return platform::setProcessPriority(aboveNormal ? platform::ProcessPriority::AboveNormal : platform::ProcessPriority::BelowNormal);
}

bool FThread::setPriorityBoost(bool)
{
    return false;
}

} // namespace Quillmark
