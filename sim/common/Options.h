#pragma once

#include "sim/common/Bytes.h"
#include "sim/common/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Command-line options of the form "--name value" and flags "--name", each declared with its
// kind, so that a wrong value is refused before the program starts: a number out of its
// range, a file that cannot be read. "--help" and "-h" are always taken. A program parses,
// hands the result to earlyExit and then reads the values, which are known to be right.
class Options {
public:
    enum class Kind {
        Flag, // takes no value
        Text, // any text
        Number, // a number within its range
        File, // a regular file that the program reads whole at its start
        Stream, // a file read as it comes, a FIFO too (waiting for its writer then)
    };

    // The numbers a number option takes, which its refusal names: "WHAT from LEAST to MOST".
    struct Range {
        const char* what;
        std::uint64_t least;
        std::uint64_t most;
        NumberBase base;

        // "a port from 1 to 65535", the bounds in hex for a hex number.
        std::string wanted() const;
    };

    // One option: its name without "--", its kind and, for a number, its range. A needed
    // option must be given; a repeatable one may come more than once, each value kept.
    struct Spec {
        const char* name = "";
        Kind kind = Kind::Text;
        Range range {};
        bool isNeeded = false;
        bool isRepeatable = false;

        static Spec flag(const char* name) { return { name, Kind::Flag }; }
        static Spec text(const char* name) { return { name, Kind::Text }; }
        static Spec number(const char* name, Range range) { return { name, Kind::Number, range }; }
        static Spec file(const char* name) { return { name, Kind::File }; }
        static Spec stream(const char* name) { return { name, Kind::Stream }; }
        Spec needed() const;
        Spec repeatable() const;
    };

    // The longest time in milliseconds an option takes, which every count of milliseconds holds.
    static constexpr std::uint64_t kMostMilliseconds = std::numeric_limits<std::int32_t>::max();
    static constexpr Range kPort { "a port", 1, 65535, NumberBase::DecimalOrHex };
    // 0 asks the system for a free port.
    static constexpr Range kPortOrFree { "a port", 0, 65535, NumberBase::DecimalOrHex };
    static constexpr Range kMilliseconds { "a time in ms", 0, kMostMilliseconds, NumberBase::DecimalOrHex };
    // A time that a program waits again and again, which 0 would make a busy loop.
    static constexpr Range kPeriod { "a period in ms", 1, kMostMilliseconds, NumberBase::DecimalOrHex };
    // A reading of the system's monotonic clock.
    static constexpr Range kClockReading { "a clock reading in microseconds", 0,
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), NumberBase::DecimalOrHex };
    // The model that a unit or a host tells in its presence.
    static constexpr Range kPresenceModel { "a presence model", 0, std::numeric_limits<std::uint16_t>::max(),
        NumberBase::DecimalOrHex };
    // A key or an id of 64 bits.
    static constexpr Range kHexNumber { "a hex number", 0, std::numeric_limits<std::uint64_t>::max(), NumberBase::Hex };

    // Reads the arguments after the program's name against specs (the names distinct). False
    // at the first argument that is no option, unknown, without its value or with a wrong
    // one, which error() then names.
    bool parse(int argc, char** argv, std::initializer_list<Spec> specs);
    // Why parse failed: "unknown option --x", "--x needs a value", "x is no option" or
    // "--x VALUE: wants ...".
    const std::string& error() const { return m_error; }
    // The exit code of a command line that ends the program before it starts: 2 after
    // refuseUse when parsing failed or a needed option is missing ("--x is needed"), 0 after
    // the usage on the standard output when help was asked; else none. Help goes before the
    // needed options.
    std::optional<int> earlyExit(bool parsed, const char* program, const char* usage) const;

    bool has(const std::string& name) const;
    // The value given last.
    std::string text(const std::string& name, const std::string& fallback = {}) const;
    // Each value of a repeatable option, in the order given.
    const std::vector<std::string>& texts(const std::string& name) const;
    // The number of a number option, which must have been given (has, or needed).
    std::uint64_t number(const std::string& name) const;
    std::uint64_t number(const std::string& name, std::uint64_t fallback) const;
    // Each number of a repeatable number option, in the order given.
    std::vector<std::uint64_t> numbers(const std::string& name) const;

    // The refusal of a value: "--name VALUE: wants WANTED".
    static std::string wrongValue(const std::string& name, const std::string& value, const std::string& wanted);
    // What the file at path should be when it cannot be read as kind (File or Stream)
    // asks, with the reason: "a regular file to read (No such file or directory)"; empty
    // when it can. A folder is refused, a FIFO too where a regular file is wanted; a FIFO is
    // never waited on.
    static std::string unreadable(const std::string& path, Kind kind);
    // What a file of kind (File or Stream) should be, with why it is not: "a file or FIFO to
    // read (Input/output error)".
    static std::string wantedBecause(Kind kind, const std::string& reason);

    // The sizes a file that a program reads whole may have, by what its format holds, which
    // its refusal names: "WHAT of at most MOST bytes", "WHAT of LEAST to MOST bytes" when
    // least is above 0.
    struct FileBound {
        const char* what;
        std::size_t most;
        std::size_t least = 0;

        std::string wanted() const;
    };

    // Reads the regular file at path whole into bytes; what the file should be when it cannot
    // be opened or a read fails, as unreadable says it ("a regular file to read (Input/output
    // error)"), or when its size is outside the bound (bound.wanted()), else empty. A file
    // longer than the bound is refused by its size without a read, and one that reads on past
    // its size (a file of the process folder) once more than bound.most bytes came.
    static std::string readWhole(const std::string& path, Bytes& bytes, const FileBound& bound);

    // The exit code 2, after refuseUse ("PATH: wants a regular file to read (...)", "PATH:
    // wants WHAT of at most MOST bytes"), when the file that the program reads whole, named
    // without an option, cannot be read into bytes within the bound; else none.
    static std::optional<int> readNamedFile(
        const char* program, const std::string& path, Bytes& bytes, const FileBound& bound);

private:
    const Spec* specOf(const std::string& name) const;
    // Why value is wrong for spec, as wrongValue says it; empty when it is right.
    static std::string refusalOf(const Spec& spec, const std::string& value);

    std::vector<Spec> m_specs;
    std::map<std::string, std::vector<std::string>> m_values;
    bool m_help = false;
    std::string m_error;
};

// Says on the standard error "program: reason" and that --help lists the options; returns 2,
// the exit code of a wrong use.
int refuseUse(const char* program, const std::string& reason);

// True when an argument asks for help ("--help" or "-h"): the usage is printed on the
// standard output then, and the program ends with 0.
bool helpAsked(int argc, char** argv, const char* usage);

} // namespace sim
