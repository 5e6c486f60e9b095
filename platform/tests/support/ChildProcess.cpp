/*
 * Each of the first two functions starts one WatchedChild and blocks until it has ended;
 * runProgram answers with its exit code, outputOf with what it printed.
 */
#include "platform/tests/support/ChildProcess.h"

#include "platform/tests/support/WatchedChild.h"

#include <climits>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr const char* kEnv = "/usr/bin/env";
constexpr const char* kShell = "/bin/sh";

} // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& variables, const std::string& folder)
{
    // env sets the variables and the folder, then runs the program in its place.
    std::vector<std::string> line { kEnv, "--chdir=" + folder };
    for (const auto& [name, value] : variables)
        line.push_back(name + "=" + value);
    line.push_back(program);
    line.insert(line.end(), arguments.begin(), arguments.end());
    WatchedChild child(std::move(line));
    return child.wait();
}

std::string outputOf(const std::string& command)
{
    WatchedChild child({ kShell, "-c", command });
    child.wait();
    // The wait comes first: once the child's end is recorded its output has been drained, so a
    // count of npos and no waiting take everything unread.
    return child.read(std::string::npos, 0);
}

std::string ownProgram()
{
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length; a
    // failure (-1) gives an empty path.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

} // namespace TestSupport
