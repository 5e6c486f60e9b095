// The main of the benchmark programs that take parameters (BenchParameter.h): the
// parameters leave the command line before the benchmark library reads its own flags, and
// the benchmarks that depend on them are registered before they run.
#include "BenchParameter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (!Quillmark::BenchParameter::readCommandLine(argc, argv))
        return 1;
    Quillmark::BenchParameter::registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
