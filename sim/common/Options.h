#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace sim {

// Command-line options of the form "--name value" and flags "--name".
class Options {
public:
    // Flags are the names that take no value. False on an unknown or incomplete option.
    bool parse(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags);

    bool has(const std::string& name) const;
    std::string text(const std::string& name, const std::string& fallback = {}) const;
    std::uint64_t number(const std::string& name, std::uint64_t fallback) const;

private:
    std::map<std::string, std::string> m_values;
};

// True when an argument asks for help ("--help" or "-h"): the usage is printed on the
// standard output then, and the program ends with 0.
bool helpAsked(int argc, char** argv, const char* usage);

} // namespace sim
