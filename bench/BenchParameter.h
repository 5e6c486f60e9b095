#pragma once

#include <cstdint>
#include <string>

namespace Quillmark {

// A whole-number parameter of a benchmark program: the number of units, strips, views or the
// document size that the program's benchmarks are registered with, given on its command line
// as --name=value among the benchmark library's own flags (--benchmark_filter and the rest),
// which keep working. Without it the parameter has its default, the size of the table rows
// that scripts/bench-table prints. --help lists the program's parameters before the
// library's flags.
//
// A parameter is a static object of the benchmark's source file. Its value is read once main
// read the command line: in a benchmark as it runs, or in a registration
// (BenchParameter::Registration), which runs before the benchmarks do, where the benchmarks
// whose arguments follow the parameter are registered (benchmark::RegisterBenchmark instead
// of BENCHMARK). The program's main is the one of BenchMain.cpp (qm_add_benchmark's
// PARAMETERS option).
class BenchParameter {
public:
    // name without the leading dashes; the value must lie within least..most.
    BenchParameter(const char* name, std::int64_t fallback, std::int64_t least, std::int64_t most,
        const char* meaning);
    BenchParameter(const BenchParameter&) = delete;
    BenchParameter& operator=(const BenchParameter&) = delete;

    // The value given on the command line, else the default.
    std::int64_t value() const;

    // Registers benchmarks with the parameters' values, once the command line is read.
    class Registration {
    public:
        explicit Registration(void (*registerBenchmarks)());
    };

    // Takes every --name=value of a parameter out of the arguments (argc shrinks), and on
    // --help prints the parameters; false, with the fault printed, on a value that is no
    // number or lies outside its range.
    static bool readCommandLine(int& argc, char** argv);
    // Runs the registrations in the order their objects were made.
    static void registerBenchmarks();

private:
    // Reads text as the value; false when it is no whole number within the range.
    bool take(const std::string& text);

    const char* m_name;
    std::int64_t m_value;
    std::int64_t m_least;
    std::int64_t m_most;
    const char* m_meaning;
};

} // namespace Quillmark
