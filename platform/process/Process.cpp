#include "platform/process/Process.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int niceOf(ProcessPriority priority)
{
    switch (priority) {
    case ProcessPriority::BelowNormal:
        return 4;
    case ProcessPriority::Normal:
        return 0;
    case ProcessPriority::AboveNormal:
        return -4;
    case ProcessPriority::High:
        return -10;
    }
    return 0;
}

int mainThreadNice()
{
    return threadNice(static_cast<ThreadId>(getpid())).value_or(0);
}

} // namespace

ProcessPriority processPriority()
{
    int nice = mainThreadNice();
    if (nice <= -7)
        return ProcessPriority::High;
    if (nice <= -2)
        return ProcessPriority::AboveNormal;
    if (nice >= 2)
        return ProcessPriority::BelowNormal;
    return ProcessPriority::Normal;
}

bool setProcessPriority(ProcessPriority priority)
{
    int shift = niceOf(priority) - niceOf(processPriority());
    bool accepted = true;
    for (ThreadId thread : processThreadIds()) {
        std::optional<int> nice = threadNice(thread);
        if (!nice)
            continue; // ended meanwhile
        if (!setThreadNice(thread, *nice + shift) && isProcessThread(thread))
            accepted = false;
    }
    return accepted;
}

std::optional<std::uint64_t> processAffinityMask()
{
    cpu_set_t set;
    if (sched_getaffinity(getpid(), sizeof(set), &set) != 0)
        return std::nullopt;
    std::uint64_t mask = 0;
    for (int cpu = 0; cpu < 64; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            mask |= std::uint64_t(1) << cpu;
    }
    return mask;
}

int currentProcessId()
{
    return static_cast<int>(getpid());
}

int processorCount()
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

std::vector<ThreadId> processThreadIds()
{
    std::vector<ThreadId> ids;
    DIR* folder = opendir("/proc/self/task");
    if (!folder)
        return ids;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        ids.push_back(static_cast<ThreadId>(std::strtoul(entry->d_name, nullptr, 10)));
    }
    closedir(folder);
    return ids;
}

bool isProcessThread(ThreadId thread)
{
    std::string path = "/proc/self/task/" + std::to_string(thread);
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace platform

namespace platform {

std::string programName()
{
    return program_invocation_short_name;
}

std::vector<std::string> commandLineArguments()
{
    std::vector<std::string> arguments;
    std::FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (!file)
        return arguments;
    std::string current;
    bool program = true;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c != 0) {
            current.push_back(static_cast<char>(c));
            continue;
        }
        if (!program)
            arguments.push_back(current);
        program = false;
        current.clear();
    }
    std::fclose(file);
    return arguments;
}

std::string workingFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

} // namespace platform
