#pragma once

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A program a test runs to its end, as a WatchedChild within its bound (kBoundMs), its
// output passed on to the test's standard error.

// Runs program with the arguments, in folder, with the variables added to the environment,
// waits for it and answers its exit code; -1 when it did not exit by itself (ended by a
// signal, or killed at the bound), 126 or 127 when it could not be run (as a shell answers).
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& variables, const std::string& folder);

// What the shell command printed on its standard output; empty when it could not run.
std::string outputOf(const std::string& command);

// The running test program's own file.
std::string ownProgram();

} // namespace TestSupport
