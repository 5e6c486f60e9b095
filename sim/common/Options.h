#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace sim {

// Command-line options of the form "--name value" and flags "--name".
class Options {
public:
    // Flags are the names that take no value. False on an unknown or incomplete option, which
    // error() then names.
    bool parse(int argc, char** argv, const std::set<std::string>& valued, const std::set<std::string>& flags);
    // Why parse failed: "unknown option --x", "--x needs a value" or "x is no option".
    const std::string& error() const { return m_error; }
    // The first of the named options given whose file cannot be opened for reading, as
    // "cannot read FILE (--name): REASON"; empty when each can. A FIFO passes without a writer.
    std::string unreadable(std::initializer_list<const char*> names) const;
    // The exit code of a command line that ends the program before it starts: 2 after
    // refuseUse when parsing failed or a file that files names cannot be read, 0 after the
    // usage on the standard output when --help was given; else none.
    std::optional<int> earlyExit(
        bool parsed, const char* program, const char* usage, std::initializer_list<const char*> files = {}) const;

    bool has(const std::string& name) const;
    std::string text(const std::string& name, const std::string& fallback = {}) const;
    std::uint64_t number(const std::string& name, std::uint64_t fallback) const;

private:
    std::map<std::string, std::string> m_values;
    std::string m_error;
};

// Says on the standard error "program: reason" and that --help lists the options; returns 2,
// the exit code of a wrong use.
int refuseUse(const char* program, const std::string& reason);

// True when an argument asks for help ("--help" or "-h"): the usage is printed on the
// standard output then, and the program ends with 0.
bool helpAsked(int argc, char** argv, const char* usage);

} // namespace sim
