/*
 * Polls the observer in a loop, with a locked flag to end it and an event for the pause.
 */
#include "headamp/COMPortThread.h"

#include "headamp/COMPortThreadObserver.h"

#include "base/core/thread/FLockGuard.h"

using namespace Quillmark;

namespace PRAM {

COMPortThread::COMPortThread(COMPortThreadObserver* observer)
    : FThread("COM Port Thread")
    , m_observer(observer)
{
}

uint32 COMPortThread::run()
{
    while (isRunning()) {
        m_observer->onPoll();
        m_wake.waitTimeout(kTurnMilliseconds);
    }
    return 0;
}

void COMPortThread::stop()
{
    {
        // Cleared before the signal, so that the woken loop finds it false and leaves.
        FLockGuard guard(&m_runningLock);
        m_running = false;
    }
    m_wake.signal();
}

bool COMPortThread::isRunning()
{
    FLockGuard guard(&m_runningLock);
    return m_running;
}

} // namespace PRAM
