#include "base/modules/host/HostLogRoute.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "platform/system/Assert.h"
#include "platform/system/DebugOutput.h"

#include <atomic>
#include <utility>

namespace Quillmark {

namespace {

// The log of the route that lives, for the debugging output's sink, which is a plain function.
std::atomic<IHostLog*> theLog { nullptr };

} // namespace

std::unique_ptr<HostLogRoute> HostLogRoute::open(IHostServiceDirectory* directory)
{
    // A second instance of the module in this image (a second host) leaves the output with
    // the route that lives.
    if (theLog.load())
        return nullptr;
    OPtr<IHostLog> log = lookupHostService<IHostLog>(directory);
    if (!log)
        return nullptr;
    return std::make_unique<HostLogRoute>(std::move(log));
}

HostLogRoute::HostLogRoute(OPtr<IHostLog> log)
    : m_log(std::move(log))
{
    QM_ASSERT(m_log, "a route has a log to write to");
    [[maybe_unused]] IHostLog* before = theLog.exchange(m_log.get());
    QM_ASSERT(!before, "one route at a time in a program image");
    platform::routeDebugOutput(&toLog);
}

HostLogRoute::~HostLogRoute()
{
    platform::routeDebugOutput(nullptr);
    theLog.store(nullptr);
}

void HostLogRoute::toLog(const char* text)
{
    // A writer that fetched the sink just before the route ended finds standard error again.
    IHostLog* log = theLog.load();
    if (!log) {
        platform::debugOutput(text);
        return;
    }
    log->writeLog(text);
}

} // namespace Quillmark
