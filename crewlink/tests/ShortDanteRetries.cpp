// Linked into the program beside its main: before main runs, the wrapper's waits for a
// service become a hundredth as long and the pause between open attempts a fifth, so that
// a start without the Dante service takes seconds instead of minutes.
#include "document/CrewlinkDoc.h"

#include "dante/wrapper/WrapperTime.h"

#include <chrono>
#include <thread>

namespace {

constexpr int ShortRetryPauseMs = CrewlinkDoc::DanteRetryPauseMs / 5;

void shortSleep(std::int64_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 10));
}

struct ShortDanteRetries {
    ShortDanteRetries()
    {
        Dante::setSleepHook(shortSleep);
        CrewlinkDoc::setDanteRetryPause(ShortRetryPauseMs);
    }
};

const ShortDanteRetries shortDanteRetries;

} // namespace
