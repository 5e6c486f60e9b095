/*
 * Reads the user, the environment and the kernel version through system calls and copies the
 * results into strings the caller owns.
 */
#include "platform/system/SystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::optional<std::string> userName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest. The entry's strings lie in this buffer,
    // so it must live until pw_name is copied.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return std::nullopt;
    return std::string(found->pw_name);
}

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<SystemVersion> systemVersion()
{
    utsname names {};
    if (uname(&names) != 0)
        return std::nullopt;
    SystemVersion version { names.sysname, names.release, names.machine };
    // "6.1.0-13-amd64": the leading numbers; missing ones stay 0.
    std::sscanf(names.release, "%d.%d.%d", &version.major, &version.minor, &version.build);
    return version;
}

} // namespace platform
