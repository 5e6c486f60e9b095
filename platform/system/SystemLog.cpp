/*
 * Opens syslog with the process id in each entry.
 */
#include "platform/system/SystemLog.h"

#include <syslog.h>

namespace platform {

void openSystemLog(const char* source)
{
    openlog(source, LOG_PID, LOG_USER);
}

void closeSystemLog()
{
    closelog();
}

} // namespace platform
