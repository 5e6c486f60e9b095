#include "sim/common/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

bool Options::parse(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
            m_error = argument + " is no option";
            return false;
        }
        const std::string name = argument.substr(2);
        if (flags.count(name)) {
            m_values.insert_or_assign(name, std::string(1, '1'));
            continue;
        }
        if (!valued.count(name)) {
            m_error = "unknown option " + argument;
            return false;
        }
        if (i + 1 >= argc) {
            m_error = argument + " needs a value";
            return false;
        }
        m_values[name] = argv[++i];
    }
    return true;
}

bool Options::has(const std::string& name) const
{
    return m_values.count(name) != 0;
}

std::string Options::text(const std::string& name, const std::string& fallback) const
{
    auto entry = m_values.find(name);
    return entry == m_values.end() ? fallback : entry->second;
}

std::uint64_t Options::number(const std::string& name, std::uint64_t fallback) const
{
    auto entry = m_values.find(name);
    if (entry == m_values.end())
        return fallback;
    return std::stoull(entry->second, nullptr, 0);
}

std::string Options::unreadable(std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        auto entry = m_values.find(name);
        if (entry == m_values.end())
            continue;
        // Not blocking: a FIFO's open would wait for its writer.
        const int file = ::open(entry->second.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            return "cannot read " + entry->second + " (--" + name + "): " + std::strerror(errno);
        ::close(file);
    }
    return {};
}

std::optional<int> Options::earlyExit(
    bool parsed, const char* program, const char* usage, std::initializer_list<const char*> files) const
{
    if (!parsed)
        return refuseUse(program, m_error);
    if (has("help")) {
        std::fputs(usage, stdout);
        return 0;
    }
    const std::string reason = unreadable(files);
    if (!reason.empty())
        return refuseUse(program, reason);
    return std::nullopt;
}

int refuseUse(const char* program, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", program, reason.c_str(), program);
    return 2;
}

bool helpAsked(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace sim
