#include "platform/tests/support/WatchedDebugOutput.h"

#include "platform/system/DebugOutput.h"

#include <mutex>

namespace TestSupport {

namespace {

// Static storage: a writer that fetched the watcher just before the watch ended still finds it.
struct Kept {
    std::mutex lock;
    std::string text;
};

Kept& kept()
{
    static Kept theKept;
    return theKept;
}

void keep(const char* text)
{
    std::lock_guard<std::mutex> guard(kept().lock);
    kept().text += text;
}

} // namespace

WatchedDebugOutput::WatchedDebugOutput()
{
    take();
    platform::watchDebugOutput(&keep);
}

WatchedDebugOutput::~WatchedDebugOutput()
{
    platform::watchDebugOutput(nullptr);
}

std::string WatchedDebugOutput::take()
{
    std::lock_guard<std::mutex> guard(kept().lock);
    std::string text;
    text.swap(kept().text);
    return text;
}

} // namespace TestSupport
