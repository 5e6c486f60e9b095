#include "sim/common/Options.h"

#include <cstdio>
#include <cstring>

namespace sim {

bool Options::parse(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0)
            return false;
        std::string name = argument.substr(2);
        if (flags.count(name)) {
            m_values.insert_or_assign(name, std::string(1, '1'));
            continue;
        }
        if (!valued.count(name) || i + 1 >= argc)
            return false;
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
