#include "ThreadTestSupport.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace ThreadTestSupport {

namespace {

// The scheduler state letter of the thread ('R' running, 'S' sleeping...); 0 when gone.
char stateOf(platform::ThreadId thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return 0;
    // The state follows the command name, which is in parentheses and may hold spaces.
    auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

} // namespace

bool waitFor(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool waitUntilBlocked(platform::ThreadId thread)
{
    return waitFor([thread] {
        char state = stateOf(thread);
        return state == 0 || state == 'S' || state == 'D';
    });
}

} // namespace ThreadTestSupport
