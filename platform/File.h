#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Calls on open file descriptors. Every call that fails answers the errno value, negated
// where the call answers a count or a position, and is retried when a signal interrupts
// it. Descriptors are opened close-on-exec.

enum class FileDisposition {
    // Creates the file, or empties an existing one.
    CreateAlways,
    // Opens only a file that exists.
    OpenExisting,
};

struct FileOpenOptions {
    bool read = false;
    bool write = false;
    FileDisposition disposition = FileDisposition::OpenExisting;
    // Each write reaches the disk before it returns.
    bool writeThrough = false;
    // Tells the system that the file is read from start to end.
    bool sequential = false;
    // Refuses (ELOOP) a path whose last component is a symbolic link.
    bool noFollow = false;
};

// The descriptor, or -errno.
int openFile(const char* path, const FileOpenOptions& options);
// 0 or errno.
int closeFile(int descriptor);

// The byte count, or -errno.
std::int64_t readFile(int descriptor, void* buffer, std::int64_t count);
std::int64_t writeFile(int descriptor, const void* buffer, std::int64_t count);
// Origin 0 from the start, 1 from the current position, 2 from the end. The new position,
// or -errno.
std::int64_t seekFile(int descriptor, std::int64_t offset, int origin);
// The size in bytes, or -errno.
std::int64_t fileSize(int descriptor);
// Cuts or extends the file to size bytes; 0 or errno.
int resizeFile(int descriptor, std::int64_t size);
// Writes the file's data and metadata out to the disk; 0 or errno.
int syncFile(int descriptor);

// The block size of the file system that holds path, or of the nearest folder above it that
// exists; 0 when none can be had.
std::uint32_t blockSizeOf(const char* path);

// The system's text for an errno value.
std::string errorText(int error);

} // namespace platform
