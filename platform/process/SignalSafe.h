#pragma once

#include <cstddef>
#include <cstdint>

// Calls that a fault handler may make (CrashSignals.h): none allocates, takes a lock that the
// faulting code may hold, or faults on a bad address.
namespace platform::signal_safe {

// Copies up to size bytes from address into buffer without faulting; answers how many of
// the first ones were readable (0 for an unreadable address).
size_t readMemory(const void* address, void* buffer, size_t size);

// Where an address lies in the loaded program and libraries: the file, the 1-based number of
// its loaded segment that holds the address and the offset in that segment; the file's own
// address of it (what its symbol table and line tables name) too. Everything 0 or empty
// when no loaded file holds the address. The file text stays valid while the file is
// loaded; the program's own is read into the storage of the location.
struct CodeLocation {
    const char* file = "";
    int segment = 0;
    uintptr_t offset = 0;
    uintptr_t fileAddress = 0;
    char programFile[4096] = {};
};
void locateCode(const void* address, CodeLocation& location);

// The return addresses of the interrupted thread's calls, innermost first, starting at the
// instruction that faulted; answers how many were written. Called inside the fault handler
// with the fault's machine context. When the instruction cannot be read (a call to a bad
// address) the walk goes on from the caller.
int backtrace(void* context, const void* instruction, const void** frames, int capacity);

// Files: an open for appending that writes through (-1 when it fails), whole writes, close.
int openForAppend(const char* path);
bool writeAll(int file, const char* text, size_t size);
void closeFile(int file);
// Makes the folder when it does not exist; true when it is there afterwards.
bool ensureFolder(const char* path);

// The local date and time of now, by the time zone's offset read at the fault handler's
// installation.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};
LocalTime localTimeNow();
// Read by installFaultHandler; safe calls use it afterwards.
void noteLocalTimeOffset();

// The kernel's id of the calling thread.
int threadId();
void sleepMilliseconds(int milliseconds);

} // namespace platform::signal_safe
