#include "extension/net/MonitorSession.h"

using namespace Quillmark;

MonitorSession::MonitorSession(ISessionCore* owner, uint64 interfaceId, KWSession* workgroupSession)
    : RCSessionBase(owner, kMonitorSession, interfaceId, workgroupSession)
{
}

MonitorSession::~MonitorSession()
{
    shutdown();
}
