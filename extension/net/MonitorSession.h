#pragma once

#include "extension/net/RCSessionBase.h"

// The monitor session: the units join it with the monitor join, and what they send on it
// reaches their devices marked as coming from the monitor session. It serves master and
// fader units only.
class MonitorSession : public RCSessionBase {
    QM_CLASS(MonitorSession, RCSessionBase)
public:
    // Not started yet: the owner calls start.
    MonitorSession(ISessionCore* owner, Quillmark::uint64 interfaceId, KWSession* workgroupSession);
    ~MonitorSession() override;
};
