#pragma once

namespace platform {

// The system log (syslog) under a source name: opened once per process, closed at its end.
// The name is kept, not copied: pass text that lives as long as the process.
void openSystemLog(const char* source);
void closeSystemLog();

} // namespace platform
