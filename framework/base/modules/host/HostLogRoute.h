#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostLog.h"

#include <memory>

namespace Quillmark {

class IHostServiceDirectory;

// Sends this program image's debugging output (platform::debugOutput: its reports and its
// assertions' texts) to the host's log while it lives, in place of standard error, so that
// what a module reports reaches the host's record; its end sends the output to standard error
// again. One route at a time per program image (open makes no second). The threads that
// write debugging output end before the route does; the host keeps its log alive while the
// module runs.
class HostLogRoute {
public:
    // The route to the log that the directory offers; null when it offers none (the output
    // stays on standard error) or a route of this image lives (the output stays with it).
    static std::unique_ptr<HostLogRoute> open(IHostServiceDirectory* directory);

    explicit HostLogRoute(OPtr<IHostLog> log);
    ~HostLogRoute();
    HostLogRoute(const HostLogRoute&) = delete;
    HostLogRoute& operator=(const HostLogRoute&) = delete;

private:
    static void toLog(const char* text);

    OPtr<IHostLog> m_log;
};

} // namespace Quillmark
