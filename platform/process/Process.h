#pragma once

#include "platform/process/Thread.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Base priority of the process. Linux has none of its own: the class is read from the
// main thread's nice value, and setting it moves every thread of the process.
enum class ProcessPriority {
    BelowNormal,
    Normal,
    AboveNormal,
    High,
};

ProcessPriority processPriority();
// Shifts the nice value of every thread by the distance between the new class and the
// current one. False when the system refuses it for any thread.
bool setProcessPriority(ProcessPriority priority);

// Processors 0 to 63 that the process may run on; empty when it cannot be read.
std::optional<std::uint64_t> processAffinityMask();

// The id of the running process.
int currentProcessId();

// Processors online in the system.
int processorCount();

// Ids of the process's threads, in the order the system lists them; empty when the list
// cannot be read.
std::vector<ThreadId> processThreadIds();

// Whether the thread is still one of the process's threads.
bool isProcessThread(ThreadId thread);

} // namespace platform

namespace platform {

// The short name the program was started under.
std::string programName();

// The arguments the program was started with, after the program's own path; empty when
// they cannot be read.
std::vector<std::string> commandLineArguments();

// The process's working folder; empty when it cannot be had.
std::string workingFolder();

} // namespace platform
