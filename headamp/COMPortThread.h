#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/thread/FLock.h"
#include "base/core/thread/FThread.h"

namespace PRAM {

class COMPortThreadObserver;

// The serial port's thread "COM Port Thread": while running it tells its observer, then
// waits kTurnMilliseconds (stop ends the wait at once). A framework thread starts once, so
// the port makes a new one for each opening.
class COMPortThread final : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kTurnMilliseconds = 500;

    explicit COMPortThread(COMPortThreadObserver* observer);

    Quillmark::uint32 run() override;
    // Asks the thread to end after its turn; the caller waits with waitDone.
    void stop() override;
    bool isRunning();

private:
    COMPortThreadObserver* m_observer;
    bool m_running { true };
    Quillmark::FLock m_runningLock { "LockForIsCondition" };
    Quillmark::FEvent m_wake;
};

} // namespace PRAM
