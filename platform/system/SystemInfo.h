#pragma once

#include <optional>
#include <string>

namespace platform {

// The login name of the user running the process; empty when the system has no entry.
std::optional<std::string> userName();

// The value of an environment variable of the process; none when it is not set.
std::optional<std::string> environmentValue(const char* name);

// The operating system's name, release and machine as uname reports them.
struct SystemVersion {
    std::string name;
    std::string release;
    std::string machine;
    int major = 0;
    int minor = 0;
    int build = 0;
};
std::optional<SystemVersion> systemVersion();

} // namespace platform
